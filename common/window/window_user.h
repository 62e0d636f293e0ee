// The person at the window as the program's user side. The program runs on the GUI
// thread; each wait (pick, selection, message box, dialog action) runs a nested event
// loop until the person answers, so the window repaints, pans and zooms meanwhile,
// and the drawing and the dialog models are only ever touched by that one thread.
#pragma once

#include <QEventLoop>
#include <QMessageBox>
#include <QObject>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "common/host/host_view.h"
#include "common/host/user_side.h"
#include "common/user/session_record.h"
#include "common/window/dialog_window.h"
#include "common/window/main_window.h"
#include "common/window/window_front_end.h"

namespace cad::window {

enum class WaitKind { Touch, Point, Selection, MessageBox, Dialog };

class WindowUser : public QObject, public UserSide {
  Q_OBJECT

 public:
  explicit WindowUser(const WindowSettings& settings);
  // A run of the workbench in its main window, which it keeps: the window's title and
  // closing stay the workbench's, and ending the run gives up its changes.
  WindowUser(const WindowSettings& settings, MainWindow& workbenchWindow);
  ~WindowUser() override;

  MainWindow& mainWindow() { return *main_; }
  // The message box waiting for an answer, or nullptr.
  QMessageBox* messageBoxShown() const { return box_; }
  // The window of a shown dialog, by its form's name; nullptr when none is shown.
  DialogWindow* dialogWindow(const std::string& formName) const;
  // False when the person closed the window during the run and chose not to save.
  bool keepsDrawing() const { return keepDrawing_; }
  bool closedDuringRun() const { return endRequested_; }
  // Whether the program waits for the person now, and how many waits have begun.
  bool isWaiting() const { return loop_ != nullptr; }
  int waitsBegun() const { return waitsBegun_; }
  // Ends the program at its wait, as closing the window does; `keepDrawing` says
  // whether the drawing is then saved as it stands.
  void endProgram(bool keepDrawing);
  // Asks the person whether to end the run now (a program alone: whether to save the
  // drawing as it stands), and ends it at its wait when they agree. Returns whether
  // the run is ending.
  bool askToEnd();
  // After the run: forgets the program's dialogs, shows `outcome` in the prompt line
  // and, when `waitForClose`, waits until the person closes the window.
  void finish(const std::string& outcome, bool waitForClose);

  // ---- UserSide
  void setProgramTitle(const std::string& title) override;
  void promptLine(const std::string& text) override;
  TouchAnswer touch() override;
  PointAnswer point() override;
  SelectionAnswer selection() override;
  int messageBox(const std::string& text, int style, const std::string& title) override;
  DialogAction dialogAction(const DialogActionCheck& check) override;
  void refuse(const AnswerSource& source, const std::string& why) override;
  void note(const std::string& text) override;
  void showHost(HostView* host) override;
  void formShown(const Form& form) override;
  void formHidden(const Form& form) override;

 signals:
  // The program has started to wait; emitted from within the wait's event loop.
  void waiting(cad::window::WaitKind kind);

 private:
  // Runs the event loop until `answered` holds; throws EndProgram when the person
  // closed the window instead.
  void waitFor(WaitKind kind, const std::function<bool()>& answered);
  void wake();
  // The main window's close button while the program runs: asks whether to save.
  bool allowClose();
  // Brings the shown dialogs in step with their models; only a dialog wait lets the
  // person operate them.
  void syncDialogs(bool operable);

  // Shows in the prompt line what the program waits for: its own prompt while it is the
  // prompt of this kind of wait, else what the wait is.
  void showPrompt(WaitKind kind);

  WindowSettings settings_;
  std::unique_ptr<MainWindow> ownWindow_;  // null in the workbench's window
  MainWindow* main_;
  SessionRecord record_;
  QString programTitle_;
  QString programPrompt_;
  // The kind of wait the program's prompt was set for: the first wait after it was set.
  std::optional<WaitKind> promptFor_;
  HostView* host_ = nullptr;
  QEventLoop* loop_ = nullptr;
  QMessageBox* box_ = nullptr;
  std::map<const Form*, std::unique_ptr<DialogWindow>> dialogs_;
  std::deque<DialogAction> actions_;  // given by the person, not yet taken by the program
  int waitsBegun_ = 0;
  bool endRequested_ = false;
  bool keepDrawing_ = true;
  bool ended_ = false;
};

}  // namespace cad::window
