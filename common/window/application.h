// The Qt application every window of the suite runs in: made when the first window
// opens (none is made when one exists, as in the tests), with the suite's font.
#pragma once

#include <QApplication>
#include <memory>
#include <string>

namespace cad::window {

class SuiteApplication {
 public:
  // Makes the application unless one runs; `name` is the program's.
  explicit SuiteApplication(const std::string& name);
  // Whether a window can be opened: an application runs or a display is named (Qt
  // would end the process without one). `why` then says what is missing.
  static bool available(std::string& why);

 private:
  std::string name_;
  int argumentCount_ = 1;
  char* arguments_[2] = {nullptr, nullptr};
  std::unique_ptr<QApplication> application_;
};

}  // namespace cad::window
