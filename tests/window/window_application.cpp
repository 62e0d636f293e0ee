#include "tests/window/window_application.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <memory>

#include "common/window/main_window.h"

namespace cad::testing {

namespace {

std::unique_ptr<QApplication> application;
QString settingsFolder;

// Deletes the application after the last test, while Qt is still whole.
class ApplicationEnvironment : public ::testing::Environment {
 public:
  void TearDown() override {
    application.reset();
    if (!settingsFolder.isEmpty()) QDir(settingsFolder).removeRecursively();
  }
};

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// A dialog or question box left open with nobody to answer it would wait for ever
// (offscreen, no person clicks): one open for half a minute fails the test running and
// is closed, so the tests go on.
void watchForUnansweredDialogs(QApplication& app) {
  auto* look = new QTimer(&app);
  QObject::connect(look, &QTimer::timeout, look, [] {
    static QWidget* seen = nullptr;
    static int seconds = 0;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal != seen) {
      seen = modal;
      seconds = 0;
      return;
    }
    if (!modal || ++seconds < 30) return;
    const auto* box = qobject_cast<QMessageBox*>(modal);
    ADD_FAILURE() << "a dialog was left unanswered: " << modal->windowTitle().toStdString()
                  << (box ? " / " + box->text().toStdString() : std::string());
    if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
    else modal->close();
    seen = nullptr;
  });
  look->start(1000);
}

}  // namespace

QApplication& windowApplication() {
  static int argc = 1;
  static char name[] = "window_tests";
  static char* argv[] = {name, nullptr};
  if (!application) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    application = std::make_unique<QApplication>(argc, argv);
    // Settings (the recent files) of this test process alone: ctest runs several side
    // by side, and one's saved file must not head another's list.
    settingsFolder = QDir::temp().filePath(
        QStringLiteral("window_tests_settings_%1").arg(QCoreApplication::applicationPid()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder);
    window::useSuiteFont();
    watchForUnansweredDialogs(*application);
  }
  return *application;
}

}  // namespace cad::testing
