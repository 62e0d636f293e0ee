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

 signals:
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  DrawingView* view_;
  QLabel* prompt_;
  QLabel* hint_;
  QLabel* coordinates_;
  std::function<bool()> closeGuard_;
};

}  // namespace cad::window
