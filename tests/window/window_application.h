// The Qt application of the window tests, on the offscreen platform unless another
// is asked for, and the screenshots the tests take when SUITE_WINDOW_SCREENSHOTS
// names a folder (tools/window_screenshots.sh runs them under Xvfb).
#pragma once

#include <QApplication>
#include <QDir>
#include <QWidget>
#include <string>


namespace cad::testing {

// The application, made on first use and deleted after the last test.
QApplication& windowApplication();

// Saves what the widget shows as <name>.png in the screenshot folder, if one is named.
inline void screenshot(const std::string& name, QWidget& widget) {
  const QString folder = qEnvironmentVariable("SUITE_WINDOW_SCREENSHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  QApplication::processEvents();
  widget.grab().save(QDir(folder).filePath(QString::fromStdString(name) + ".png"));
}

}  // namespace cad::testing
