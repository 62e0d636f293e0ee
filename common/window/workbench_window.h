// The workbench's window: the drawing view with a menu and a toolbar of the tools,
// which run one after another on the drawing open, Undo and Redo of whole runs, a
// list of layers to show or hide, and the drawing's file: open (dialog, recent files,
// drag and drop), save and save as, native or DXF.
#pragma once

#include <QAction>
#include <QDockWidget>
#include <QListWidget>
#include <QMenu>
#include <QObject>
#include <map>
#include <memory>
#include <vector>

#include "common/window/main_window.h"
#include "common/window/window_user.h"
#include "common/window/workbench_front_end.h"

namespace cad::window {

class WorkbenchWindow : public QObject {
  Q_OBJECT

 public:
  explicit WorkbenchWindow(WorkbenchModel& model);
  ~WorkbenchWindow() override;

  MainWindow& mainWindow() { return *main_; }
  // The user side of the run in progress; nullptr between runs.
  WindowUser* runningUser() const { return running_.get(); }
  QAction* toolAction(const std::string& name) const;
  QAction* undoAction() const { return undo_; }
  QAction* redoAction() const { return redo_; }
  QAction* saveAction() const { return save_; }
  QListWidget& layerList() { return *layers_; }

  // Runs a tool on the drawing: asks for its own options first when it has any.
  void runTool(std::size_t index);
  // The options a tool run asks for start from these (the last ones given).
  void setToolOptions(const std::string& tool, std::map<std::string, std::string> options);
  // Opens a drawing after asking whether to save the one open, when it changed; an
  // empty path is a new drawing. Returns whether it was opened.
  bool openDrawing(const QString& path);
  // Saves to `path` ("2013" or "2000" for a DXF name); tells the person of a failure.
  bool saveDrawing(const QString& path, const std::string& dxfVersion);
  // The file dialog of 名前を付けて保存; returns whether the drawing was saved.
  bool saveAs();

 signals:
  // A tool's run has begun (the program waits for its first answer soon) or ended.
  void runStarted(const QString& tool);
  void runEnded(const QString& tool, bool kept);

 private:
  void buildMenus();
  void chooseFile();
  bool save();
  // Before the drawing is replaced or the window closed: whether to go on, after saving
  // the drawing if the person asks for that.
  bool settleChanges();
  bool allowClose();
  // The shown drawing, title, layers and actions in step with the model.
  void refresh();
  void refreshLayers();
  void rememberRecent(const QString& path);
  void refreshRecent();
  // The tool's own options from the person; false when they cancelled.
  bool askOptions(const WorkbenchToolInfo& tool, std::map<std::string, std::string>& options);
  void warnAbout(const std::vector<std::string>& warnings, const QString& what);

  WorkbenchModel& model_;
  std::unique_ptr<MainWindow> main_;
  std::unique_ptr<WindowUser> running_;
  std::vector<QAction*> toolActions_;
  std::vector<QAction*> fileActions_;  // what is disabled while a tool runs
  QAction* undo_ = nullptr;
  QAction* redo_ = nullptr;
  QAction* save_ = nullptr;
  QMenu* recent_ = nullptr;
  QDockWidget* layerDock_ = nullptr;
  QListWidget* layers_ = nullptr;
  std::map<std::string, std::map<std::string, std::string>> toolOptions_;
  bool closeAfterRun_ = false;
  std::string dxfVersion_ = "2013";  // of 保存 to a DXF name
};

}  // namespace cad::window
