// The Qt application of the window tests, on the offscreen platform unless another
// is asked for, and the screenshots the tests take when SUITE_WINDOW_SCREENSHOTS
// names a folder (tools/window_screenshots.sh runs them under Xvfb).
#pragma once

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QThread>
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

// Saves the whole screen as <name>.png, window frames and all, as a person sees it under
// the window manager, if a screenshot folder is named.
inline void screenshotOfScreen(const std::string& name, QWidget& widget) {
  const QString folder = qEnvironmentVariable("SUITE_WINDOW_SCREENSHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  // Let the window manager frame and place what was just shown.
  for (int i = 0; i < 20; ++i) {
    QApplication::processEvents();
    QThread::msleep(25);
  }
  widget.screen()->grabWindow(0).save(QDir(folder).filePath(QString::fromStdString(name) + ".png"));
}

}  // namespace cad::testing
