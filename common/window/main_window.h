// The main window: the drawing view, the prompt line and the cursor's coordinates in
// the status bar, and zoom to fit.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <functional>

#include "common/window/drawing_view.h"

namespace cad::window {

// The application font of every window of the suite: a CJK font for the Japanese texts.
void useSuiteFont();

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  MainWindow();

  DrawingView& view() { return *view_; }
  // The program's prompt line, exactly as the program set it.
  void setPrompt(const QString& text);
  QString prompt() const { return prompt_->text(); }
  // What the window itself says beside the prompt: how to answer, or why a click
  // was not taken.
  void setHint(const QString& text);
  QString hint() const { return hint_->text(); }
  // Decides whether a close of the window goes ahead; without it the window closes.
  void setCloseGuard(std::function<bool()> guard) { closeGuard_ = std::move(guard); }
  // Files dropped on the window go to `open` (a local path each); without it none is taken.
  void setFileDrop(std::function<void(const QString&)> open);

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  DrawingView* view_;
  QLabel* prompt_;
  QLabel* hint_;
  QLabel* coordinates_;
  std::function<bool()> closeGuard_;
  std::function<void(const QString&)> fileDrop_;
};

}  // namespace cad::window
