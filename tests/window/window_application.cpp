#include "tests/window/window_application.h"

#include <gtest/gtest.h>

#include <memory>

#include "common/window/main_window.h"

namespace cad::testing {

namespace {

std::unique_ptr<QApplication> application;

// Deletes the application after the last test, while Qt is still whole.
class ApplicationEnvironment : public ::testing::Environment {
 public:
  void TearDown() override { application.reset(); }
};

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

}  // namespace

QApplication& windowApplication() {
  static int argc = 1;
  static char name[] = "window_tests";
  static char* argv[] = {name, nullptr};
  if (!application) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    application = std::make_unique<QApplication>(argc, argv);
    window::useSuiteFont();
  }
  return *application;
}

}  // namespace cad::testing
