/*
 * Serves a run's user side through a desktop window. Each question the program asks installs a
 * tool or a window, then blocks in a nested QEventLoop in waitFor until a callback stores the
 * answer and calls wake. Answers go to the transcript once they arrive. Closing the window, Escape
 * or a right click leads to askToEnd, which sets endRequested_ and wakes the loop, so the wait
 * throws EndProgram. A WindowUser either owns its MainWindow or borrows the workbench's, and
 * ownWindow_ decides the title, the end question and what teardown resets.
 */
#include "common/window/window_user.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>
#include <QMetaObject>
#include <filesystem>

#include "common/host/host_errors.h"
#include "common/user/message_box_buttons.h"
#include "common/window/message_box_window.h"
#include "common/window/pick_tools.h"

namespace cad::window {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

// The view's tool for the length of one wait.
class ToolInUse {
 public:
  // Installs the tool, its hint and keyboard focus for one wait; the destructor removes them even
  // when waitFor throws EndProgram.
  ToolInUse(MainWindow& window, ViewTool& tool) : window_(window) {
    window_.view().setTool(&tool);
    window_.setHint(QString::fromUtf8(tool.hint()));
    window_.view().setFocus();
  }
  ~ToolInUse() {
    window_.view().setTool(nullptr);
    window_.setHint({});
  }
  ToolInUse(const ToolInUse&) = delete;
  ToolInUse& operator=(const ToolInUse&) = delete;

 private:
  MainWindow& window_;
};

}  // namespace

WindowUser::WindowUser(const WindowSettings& settings)
    : settings_(settings),
      ownWindow_(std::make_unique<MainWindow>()),
      main_(ownWindow_.get()),
      record_(settings.transcript) {
  main_->view().setDrawing(settings.drawing);
  // Until finish sets ended_, closing the window becomes a request to end the run.
  main_->setCloseGuard([this] { return allowClose(); });
  setProgramTitle(settings.programName);
  main_->show();
}

WindowUser::WindowUser(const WindowSettings& settings, MainWindow& workbenchWindow)
    : settings_(settings), main_(&workbenchWindow), record_(settings.transcript) {
  programTitle_ = qt(settings.programName);
}

WindowUser::~WindowUser() {
  // The close guard captures this, so it is cleared before the WindowUser goes away.
  if (ownWindow_) main_->setCloseGuard({});
  dialogs_.clear();
  // A borrowed workbench window outlives this user, so its view must drop the tool and host that
  // belong to this run.
  if (!ownWindow_) {
    main_->view().setTool(nullptr);
    main_->view().setHost(nullptr);
  }
}

DialogWindow* WindowUser::dialogWindow(const std::string& formName) const {
  for (const auto& [form, window] : dialogs_) {
    // Only a visible window counts; a hidden form's window gives nullptr.
    if (form->name() == formName && window->isVisible()) return window.get();
  }
  return nullptr;
}

void WindowUser::setProgramTitle(const std::string& title) {
  programTitle_ = qt(title);
  if (!ownWindow_) return;  // the workbench's window keeps its own title
  const std::string file = std::filesystem::path(settings_.drawingPath).filename().string();
  main_->setWindowTitle(file.empty() ? programTitle_ : programTitle_ + QStringLiteral(" - ") + qt(file));
}

void WindowUser::promptLine(const std::string& text) {
  if (record_.transcript()) record_.transcript()->prompt(text);
  programPrompt_ = qt(text);
  // A new prompt is not yet tied to a wait; the next showPrompt binds it to that wait's kind.
  promptFor_.reset();
  main_->setPrompt(programPrompt_);
}

void WindowUser::showPrompt(WaitKind kind) {
  // The program's prompt belongs to the first wait after it was set: a prompt followed by a point
  // wait and then a message box shows the prompt for the point and the generic text for the box.
  if (!promptFor_) promptFor_ = kind;
  if (!programPrompt_.isEmpty() && *promptFor_ == kind) {
    main_->setPrompt(programPrompt_);
    return;
  }
  // The program's prompt belongs to another wait (or there is none): say what this one is.
  switch (kind) {
    case WaitKind::Touch: main_->setPrompt(QStringLiteral("図形を指示してください")); return;
    case WaitKind::Point: main_->setPrompt(QStringLiteral("点を指示してください")); return;
    case WaitKind::Selection: main_->setPrompt(QStringLiteral("図形を選択してください")); return;
    case WaitKind::MessageBox:
      main_->setPrompt(QStringLiteral("メッセージ「%1」に答えてください")
                           .arg(box_ ? box_->windowTitle() : programTitle_));
      return;
    case WaitKind::Dialog: {
      QString caption;
      // The last visible shown form gives the caption; a form without a caption uses the program
      // title.
      for (const Form* form : record_.shownForms()) {
        if (form->visible()) caption = form->caption.empty() ? programTitle_ : qt(form->caption);
      }
      main_->setPrompt(QStringLiteral("ダイアログ「%1」に入力してください").arg(caption));
      return;
    }
  }
}

void WindowUser::wake() {
  if (loop_) loop_->quit();
}

void WindowUser::waitFor(WaitKind kind, const std::function<bool()>& answered) {
  record_.beforeWait();
  showPrompt(kind);
  syncDialogs(kind == WaitKind::Dialog);
  main_->view().update();
  // If the answer is already there, or an end was requested, no loop runs.
  if (!answered() && !endRequested_) {
    QEventLoop loop;
    // The outer loop is restored afterwards, so wake always quits the innermost wait.
    QEventLoop* outer = loop_;
    loop_ = &loop;
    ++waitsBegun_;
    // Queued so that waiting is emitted once the loop below is running.
    QMetaObject::invokeMethod(this, [this, kind] { emit waiting(kind); }, Qt::QueuedConnection);
    while (!answered() && !endRequested_) loop.exec();
    loop_ = outer;
  }
  // An end request throws even when the answer also arrived, and also when the request came before
  // the wait began.
  if (endRequested_) throw EndProgram{0};
}

TouchAnswer WindowUser::touch() {
  std::optional<Handle> picked;
  TouchTool tool(
      main_->view(),
      [&](Handle h) {
        picked = h;
        wake();
      },
      [this](const std::string& why) { main_->setHint(qt(why)); }, [this] { askToEnd(); });
  ToolInUse inUse(*main_, tool);
  // Touch and point waits end only with a pick; giving up ends the run by exception rather than
  // with an empty answer.
  waitFor(WaitKind::Touch, [&] { return picked.has_value(); });
  const TouchAnswer answer{picked, {}, {"window"}};
  if (record_.transcript()) record_.transcript()->touch(answer);
  return answer;
}

PointAnswer WindowUser::point() {
  std::optional<Point> picked;
  PointTool tool(
      main_->view(),
      [&](Point p) {
        picked = p;
        wake();
      },
      [this] { askToEnd(); });
  ToolInUse inUse(*main_, tool);
  waitFor(WaitKind::Point, [&] { return picked.has_value(); });
  // waitFor returns normally only once picked is set, so the dereference always has a value.
  const PointAnswer answer{*picked, {"window"}};
  if (record_.transcript()) record_.transcript()->point(answer);
  return answer;
}

SelectionAnswer WindowUser::selection() {
  std::optional<SelectionAnswer> given;
  SelectTool tool(main_->view(), [&](SelectionAnswer answer) {
    given = std::move(answer);
    wake();
  });
  ToolInUse inUse(*main_, tool);
  waitFor(WaitKind::Selection, [&] { return given.has_value(); });
  if (record_.transcript()) record_.transcript()->selection(*given);
  return *given;
}

int WindowUser::messageBox(const std::string& text, int style, const std::string& title) {
  const QString shownTitle = title.empty() ? programTitle_ : qt(title);
  std::unique_ptr<QMessageBox> box(makeMessageBox(text, style, shownTitle, main_, [this] { askToEnd(); }));
  int answer = 0;
  // Any button with a non-zero answer ends the wait.
  connect(box.get(), &QMessageBox::buttonClicked, this, [&](QAbstractButton* button) {
    answer = answerOf(button);
    wake();
  });
  box_ = box.get();
  // box_ is cleared on every exit, including the EndProgram throw, so showPrompt never reads a
  // destroyed box.
  struct Forget {
    QMessageBox*& box;
    ~Forget() { box = nullptr; }
  } forget{box_};
  box->show();
  waitFor(WaitKind::MessageBox, [&] { return answer != 0; });
  box->hide();
  if (record_.transcript()) {
    record_.transcript()->messageBox(shownTitle.toStdString(), text, messageBoxButtonsText(style),
                                     answerName(answer));
  }
  return answer;
}

DialogAction WindowUser::dialogAction(const DialogActionCheck& check) {
  for (;;) {
    // Actions from every dialog window queue here and are taken one at a time, in order.
    waitFor(WaitKind::Dialog, [&] { return !actions_.empty(); });
    DialogAction action = std::move(actions_.front());
    actions_.pop_front();
    if (check) {
      // A refused action is dropped with a beep and its reason in the hint, and the wait resumes
      // for the next action.
      if (const auto why = check(action)) {
        main_->setHint(qt(*why));
        QApplication::beep();
        continue;
      }
    }
    main_->setHint({});
    if (record_.transcript()) record_.transcript()->dialogAction(action);
    return action;
  }
}

void WindowUser::refuse(const AnswerSource& /*source*/, const std::string& why) {
  main_->setHint(qt(why));
}

void WindowUser::note(const std::string& text) {
  if (record_.transcript()) record_.transcript()->note(text);
  main_->view().update();
}

void WindowUser::showHost(HostView* host) {
  host_ = host;
  main_->view().setHost(host);
}

void WindowUser::formShown(const Form& form) {
  record_.formShown(form);
  // operator[] creates an empty slot on the first show, so a form shown again reuses its window
  // and keeps its place.
  auto& window = dialogs_[&form];
  const bool first = !window;
  if (first) {
    window = std::make_unique<DialogWindow>(
        form, programTitle_,
        [this](DialogAction action) {
          actions_.push_back(std::move(action));
          wake();
        },
        [this] { askToEnd(); }, main_);
  }
  window->sync();
  // Only a new window is placed, by its index among the dialogs so far; the first gets 0.
  if (first) window->place(static_cast<int>(dialogs_.size()) - 1, main_->view().highlightedArea());
  window->show();
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) window->raise();
}

void WindowUser::formHidden(const Form& form) {
  record_.formHidden(form);
  const auto it = dialogs_.find(&form);
  if (it != dialogs_.end()) it->second->hide();
}

void WindowUser::syncDialogs(bool operable) {
  for (const Form* form : record_.shownForms()) {
    const auto it = dialogs_.find(form);
    if (it == dialogs_.end()) continue;
    it->second->sync();
    // Dialogs can be used only during a dialog wait; during other waits they stay visible but
    // disabled.
    it->second->setEnabled(operable);
    if (operable) {
      // The dialog asks about the highlighted work: it stands beside it, not over it.
      it->second->keepClearOf(main_->view().highlightedArea());
      it->second->settleFocus();
    }
  }
}

bool WindowUser::allowClose() {
  // After finish the window closes freely; during the run a close is only a request to end.
  if (ended_) return true;
  askToEnd();
  return false;
}

bool WindowUser::askToEnd() {
  // Busy between two waits: the close is taken up at the next wait.
  if (!loop_ || endRequested_) return endRequested_;
  // The workbench's window offers no save choice: ending drops the run's changes, and cancel is
  // the default.
  if (!ownWindow_) {
    QMessageBox ask(main_);
    ask.setWindowTitle(programTitle_);
    ask.setTextFormat(Qt::PlainText);
    ask.setText(programTitle_ + QStringLiteral(" を終了しますか？\nこの実行で図面に加えた変更は取り消されます。"));
    QPushButton* end = ask.addButton(QStringLiteral("終了"), QMessageBox::DestructiveRole);
    QPushButton* cancel = ask.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    ask.setDefaultButton(cancel);
    ask.setEscapeButton(cancel);
    ask.exec();
    if (ask.clickedButton() != end) return false;
    endProgram(false);
    return true;
  }
  QMessageBox ask(main_);
  ask.setWindowTitle(programTitle_);
  ask.setTextFormat(Qt::PlainText);
  QAbstractButton* save = nullptr;
  if (settings_.outPath.empty()) {
    ask.setText(QStringLiteral("プログラムを終了しますか？\n（保存先が指定されていないため、図面は保存されません）"));
  } else {
    ask.setText(QStringLiteral("プログラムを終了します。図面を現在の状態で保存しますか？\n保存先: ") +
                qt(settings_.outPath));
    save = ask.addButton(QStringLiteral("保存して終了"), QMessageBox::AcceptRole);
  }
  QAbstractButton* discard = ask.addButton(
      settings_.outPath.empty() ? QStringLiteral("終了") : QStringLiteral("保存せずに終了"),
      QMessageBox::DestructiveRole);
  QPushButton* cancel = ask.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
  ask.setEscapeButton(cancel);
  ask.exec();
  // Cancel or Escape returns false and the run goes on.
  if (ask.clickedButton() != save && ask.clickedButton() != discard) return false;
  // save is null without an out path, so the drawing is kept only when the save button existed and
  // was clicked.
  endProgram(save != nullptr && ask.clickedButton() == save);
  return true;
}

void WindowUser::endProgram(bool keepDrawing) {
  endRequested_ = true;
  keepDrawing_ = keepDrawing;
  if (record_.transcript()) {
    record_.transcript()->note(keepDrawing_ ? "the window was closed; the drawing is saved as it stands"
                                            : "the window was closed; the drawing is not saved");
  }
  // Quits the current wait's loop; waitFor then throws EndProgram.
  wake();
}

void WindowUser::finish(const std::string& outcome, bool waitForClose) {
  // The program's forms are gone with the program: their windows go unread.
  dialogs_.clear();
  // The host and tool are dropped before ended_ is set, so the view no longer reaches into the
  // ended run.
  main_->view().setHost(nullptr);
  main_->view().setTool(nullptr);
  ended_ = true;
  main_->setPrompt(qt(outcome));
  main_->setHint(ownWindow_ ? QStringLiteral("ウィンドウを閉じると終わります") : QString());
  // Returns at once for a borrowed window, after an end the person already asked for, or when the
  // window is already closed.
  if (!waitForClose || !ownWindow_ || endRequested_ || !main_->isVisible()) return;
  QEventLoop loop;
  connect(main_, &MainWindow::closed, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace cad::window
