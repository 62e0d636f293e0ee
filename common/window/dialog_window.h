// A dialog drawn from its model (a Form): every control as a widget, laid out by
// rules that fit any form, kept in step with the model, and the person's clicks and
// typing handed back as dialog actions. No program has window code of its own.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <functional>
#include <string>
#include <vector>

#include "common/forms/dialog_action.h"
#include "common/forms/form.h"

namespace cad::window {

class DialogWindow : public QDialog {
  Q_OBJECT

 public:
  using Act = std::function<void(DialogAction)>;
  DialogWindow(const Form& form, const QString& programTitle, Act act, QWidget* parent);

  const Form& form() const { return form_; }
  // Brings every widget in step with the model: captions, texts, ticks, list items,
  // positions, and which controls are shown and usable.
  void sync();
  // Places the window: centred on the screen when the form says so, else beside
  // the main window's top-left corner, `order` windows further down.
  void place(int order);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Bound {
    const Control* control;
    QWidget* widget;
  };

  QWidget* widgetFor(const Control& control);
  // A text typed into the box reaches the program when Return is pressed or the box is left.
  void takeTyping(QLineEdit& edit, const Control& control);
  // Lays out the controls that sit in `container` (a frame's name, empty for the form).
  void layOut(QWidget* parent, const std::string& container);
  void act(DialogAction::Verb verb, const Control& control, std::string argument = {});
  // A click on a label, a frame or the background counts only where a handler hears it.
  void clickedOn(const Control* control, Qt::KeyboardModifiers modifiers);

  const Form& form_;
  QString programTitle_;
  Act act_;
  std::vector<Bound> bound_;
  bool syncing_ = false;
};

}  // namespace cad::window
