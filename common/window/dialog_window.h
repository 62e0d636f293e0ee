// A dialog drawn from its model (a Form): every control as a widget, laid out by
// rules that fit any form, kept in step with the model, and the person's clicks and
// typing handed back as dialog actions. No program has window code of its own.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QRect>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/forms/dialog_action.h"
#include "common/forms/form.h"

namespace cad::window {

class DialogWindow : public QDialog {
  Q_OBJECT

 public:
  using Act = std::function<void(DialogAction)>;
  // `giveUp` asks whether to end the run: Escape on a form without a cancel button.
  DialogWindow(const Form& form, const QString& programTitle, Act act, std::function<void()> giveUp,
               QWidget* parent);

  const Form& form() const { return form_; }
  // Brings every widget in step with the model: captions, texts, ticks, list items,
  // positions, and which controls are shown and usable.
  void sync();
  // Places the window: centred on the screen when the form says so, else beside
  // `avoid` (the highlighted work, global pixels) where the screen has room, else beside
  // the main window's top-left corner, `order` windows further down.
  void place(int order, const QRect& avoid);
  // Moves the window beside `avoid` when it covers it.
  void keepClearOf(const QRect& avoid);
  // While the program waits for the dialog: the keyboard focus back in the text box the
  // person last typed into, its text selected, after a button of the dialog was pressed.
  void settleFocus();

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
  void pressKey(const char* key);
  // Whether a number typed into a box far outside the box's earlier values is meant:
  // asks the person; true when it is no such number.
  bool confirmFarValue(const Control& control, const QString& text);
  QPoint besideOf(const QRect& avoid) const;
  // A click on a label, a frame or the background counts only where a handler hears it.
  void clickedOn(const Control* control, Qt::KeyboardModifiers modifiers);

  const Form& form_;
  QString programTitle_;
  Act act_;
  std::function<void()> giveUp_;
  std::vector<Bound> bound_;
  bool syncing_ = false;
  bool asking_ = false;
  bool refusedTyping_ = false;  // the person took back a far value: the Return is not a press
  QPointer<QLineEdit> lastBox_;  // the text box that had the focus last
  bool returnFocus_ = false;     // a button was pressed since
  // The numbers each text box held, as the program filled them in or took them.
  std::map<const Control*, std::vector<double>> earlierValues_;
};

}  // namespace cad::window
