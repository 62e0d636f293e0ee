// Drives a program through the window as a person would, on Qt's offscreen platform:
// each step waits until the program waits for what it answers, then clicks in the
// view, drags a window, presses keys, or operates a dialog or a message box.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <deque>
#include <functional>
#include <string>

#include "common/app/session.h"
#include "common/window/window_user.h"
#include "common/window/workbench_window.h"

namespace cad::testing {

class WindowDriver {
 public:
  using WaitKind = window::WaitKind;

  // `drawing` is shown and worked on; the transcript, when given, is kept as for a script.
  // `outPath` is where the runner would save the drawing.
  explicit WindowDriver(Drawing* drawing, Transcript* transcript = nullptr,
                        const std::string& outPath = {})
      : drawing_(drawing),
        own_(std::make_unique<window::WindowUser>(WindowSettings{"test", "", outPath, drawing, transcript})),
        user_(own_.get()) {
    listenTo(*user_);
  }
  // The runs of tools in the workbench's window: each run's user side is driven.
  explicit WindowDriver(window::WorkbenchWindow& workbench) : workbench_(&workbench) {
    QObject::connect(&workbench, &window::WorkbenchWindow::runStarted, &workbench, [this] {
      user_ = workbench_->runningUser();
      listenTo(*user_);
    });
    QObject::connect(&workbench, &window::WorkbenchWindow::runEnded, &workbench,
                     [this] { user_ = nullptr; });
  }

  window::WindowUser& user() { return *user_; }
  window::MainWindow& mainWindow() { return workbench_ ? workbench_->mainWindow() : user_->mainWindow(); }
  window::DrawingView& view() { return mainWindow().view(); }

  // Runs the program (with its own options, if any); every step must be taken, and the
  // program must wait for no more. A session that has not ended after a minute ends as
  // a failure.
  SessionOutcome run(const ProgramInfo& info, const ProgramBody& body,
                     ProgramExtras* extras = nullptr) {
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, user_, [this] {
      ADD_FAILURE() << "the session did not end; steps left: " << steps_.size();
      steps_.clear();
      user_->endProgram(false);
    });
    watchdog.start(60000);
    const SessionOutcome outcome = runSession(info, body, drawing_, *user_, extras);
    EXPECT_TRUE(steps_.empty()) << steps_.size() << " steps were not taken, the first: "
                                << (steps_.empty() ? "" : steps_.front().what);
    return outcome;
  }

  // Runs a tool of the workbench as a person chooses it from the menu or the toolbar;
  // every step must be taken, and the run must wait for no more.
  void runTool(const std::string& tool) {
    QAction* action = workbench_->toolAction(tool);
    ASSERT_NE(action, nullptr) << tool;
    ASSERT_TRUE(action->isEnabled()) << tool;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, workbench_, [this] {
      ADD_FAILURE() << "the run did not end; steps left: " << steps_.size();
      steps_.clear();
      if (user_) user_->endProgram(false);
    });
    watchdog.start(60000);
    action->trigger();
    EXPECT_TRUE(steps_.empty()) << steps_.size() << " steps were not taken, the first: "
                                << (steps_.empty() ? "" : steps_.front().what);
  }

  // A step of its own: `act` runs when the program waits for `kind`.
  void then(WaitKind kind, std::string what, std::function<void()> act) {
    steps_.push_back({kind, std::move(what), std::move(act)});
  }

  // A click at (or as near as a pixel lies to) the drawing point.
  void touch(Point p) {
    then(WaitKind::Touch, "touch", [this, p] { clickAt(p); });
  }
  // The view is moved so that `p` lies exactly on a pixel, which is clicked.
  void point(Point p) {
    then(WaitKind::Point, "point", [this, p] {
      const QSizeF size = view().size();
      const double dx = size.width() / 2 - std::floor(size.width() / 2);
      const double dy = size.height() / 2 - std::floor(size.height() / 2);
      view().showAt({p.x + dx, p.y - dy}, 1);
      clickAt(p);
    });
  }
  // Drags a window from `a` to `b`, then finishes with Enter.
  void selectWindow(Point a, Point b) {
    then(WaitKind::Selection, "select window", [this, a, b] {
      const QPoint from = pixel(a), to = pixel(b);
      QTest::mousePress(&view(), Qt::LeftButton, {}, from);
      QTest::mouseMove(&view(), (from + to) / 2);
      QTest::mouseMove(&view(), to);
      QTest::mouseRelease(&view(), Qt::LeftButton, {}, to);
      QTest::keyClick(&view(), Qt::Key_Return);
    });
  }
  // Clicks each entity near the points, then finishes with a right click.
  void selectByClicks(std::vector<Point> points) {
    then(WaitKind::Selection, "select by clicks", [this, points] {
      for (Point p : points) clickAt(p);
      QTest::mouseClick(&view(), Qt::RightButton, {}, pixel(points.back()));
    });
  }
  // Presses a button of the message box: "OK", "Cancel", "Yes" or "No".
  void answer(const char* button) {
    then(WaitKind::MessageBox, std::string("answer ") + button, [this, button] {
      QMessageBox* box = user_->messageBoxShown();
      ASSERT_NE(box, nullptr);
      auto* pressed = box->findChild<QPushButton*>(QString::fromLatin1(button));
      ASSERT_NE(pressed, nullptr) << button << " on " << box->text().toStdString();
      QTest::mouseClick(pressed, Qt::LeftButton);
    });
  }
  // Clicks a command button, check box or option button: "Form1.Command1(2)".
  void click(const std::string& control, Qt::KeyboardModifiers keys = {}) {
    then(WaitKind::Dialog, "click " + control, [this, control, keys] {
      QAbstractButton* button = widget<QAbstractButton>(control);
      ASSERT_NE(button, nullptr) << control;
      QTest::mouseClick(button, Qt::LeftButton, keys);
    });
  }
  // Types into a text box or an editable combo box (its text is selected as it gets the
  // focus) and leaves it with Tab, which hands the text over.
  void type(const std::string& control, const std::string& text) {
    typeThen(control, text, Qt::Key_Tab);
  }
  // The same, but Return: the text is taken and the dialog's default button pressed.
  void typeAndReturn(const std::string& control, const std::string& text) {
    typeThen(control, text, Qt::Key_Return);
  }
  void typeThen(const std::string& control, const std::string& text, Qt::Key key) {
    then(WaitKind::Dialog, "type " + control, [this, control, text, key] {
      QLineEdit* edit = widget<QLineEdit>(control);
      if (!edit) {
        if (auto* combo = widget<QComboBox>(control)) edit = combo->lineEdit();
      }
      ASSERT_NE(edit, nullptr) << control;
      QWidget* dialog = edit->window();
      dialog->activateWindow();
      QApplication::setActiveWindow(dialog);
      // Under a real display the window manager answers later: keys typed before it has
      // made the dialog active go to the window it still holds active.
      EXPECT_TRUE(QTest::qWaitForWindowActive(dialog)) << control;
      edit->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
      EXPECT_EQ(edit->selectedText(), edit->text()) << control << ": its text is not selected";
      QTest::keyClicks(edit, QString::fromStdString(text));
      QTest::keyClick(edit, key);
    });
  }
  // Opens a combo box's list and clicks the item.
  void pick(const std::string& control, const std::string& item) {
    then(WaitKind::Dialog, "pick " + control, [this, control, item] {
      QComboBox* combo = widget<QComboBox>(control);
      ASSERT_NE(combo, nullptr) << control;
      const int index = combo->findText(QString::fromStdString(item));
      ASSERT_GE(index, 0) << item;
      combo->showPopup();
      QAbstractItemView* list = combo->view();
      const QRect row = list->visualRect(list->model()->index(index, 0));
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    });
  }
  // Clicks the dialog's background (with the keys held).
  void clickBackground(const std::string& form, Qt::KeyboardModifiers keys) {
    then(WaitKind::Dialog, "click background of " + form, [this, form, keys] {
      window::DialogWindow* dialog = user_->dialogWindow(form);
      ASSERT_NE(dialog, nullptr) << form;
      QTest::mouseClick(dialog, Qt::LeftButton, keys, QPoint(3, 3));
    });
  }

  // Presses a key in a dialog, where the keyboard focus lies in it, as a person does.
  void key(const std::string& form, Qt::Key key) {
    then(WaitKind::Dialog, "press a key in " + form, [this, form, key] {
      window::DialogWindow* dialog = user_->dialogWindow(form);
      ASSERT_NE(dialog, nullptr) << form;
      QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, key);
    });
  }

  QPoint pixel(Point p) { return view().transform().toScreen(p).toPoint(); }
  void clickAt(Point p) {
    const QPoint at = pixel(p);
    QTest::mouseMove(&view(), at);
    QTest::mouseClick(&view(), Qt::LeftButton, {}, at);
  }
  // A widget of a shown dialog by its control's qualified name ("Form3.Combo4").
  template <class W>
  W* widget(const std::string& control) {
    const std::string form = control.substr(0, control.find('.'));
    window::DialogWindow* dialog = user_->dialogWindow(form);
    return dialog ? dialog->findChild<W*>(QString::fromStdString(control)) : nullptr;
  }

 private:
  struct Step {
    WaitKind kind;
    std::string what;
    std::function<void()> act;
  };

  void listenTo(window::WindowUser& user) {
    QObject::connect(&user, &window::WindowUser::waiting, &user, [this](WaitKind kind) { next(kind); });
  }

  void next(WaitKind kind) {
    if (steps_.empty()) {
      ADD_FAILURE() << "the program waits, but no step is left";
      user_->endProgram(false);
      return;
    }
    Step step = std::move(steps_.front());
    steps_.pop_front();
    if (step.kind != kind) {
      ADD_FAILURE() << "the program waits for another thing than \"" << step.what << "\"";
      user_->endProgram(false);
      return;
    }
    const int wait = user_->waitsBegun();
    step.act();
    // A step that only looks leaves the program in the same wait: the next step goes on.
    QTimer::singleShot(0, user_, [this, kind, wait] {
      if (user_->isWaiting() && user_->waitsBegun() == wait) next(kind);
    });
  }

  Drawing* drawing_ = nullptr;
  std::unique_ptr<window::WindowUser> own_;
  window::WorkbenchWindow* workbench_ = nullptr;
  window::WindowUser* user_ = nullptr;
  std::deque<Step> steps_;
};

}  // namespace cad::testing
