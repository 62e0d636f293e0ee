/*
 * Builds the workbench window around a WorkbenchModel and keeps its menus, toolbar, title, layer
 * list and recent-file menu in step with that model through refresh(). File actions (new, open,
 * recent, drop, save, save as) go through settleChanges() before the open drawing is replaced, and
 * report model exceptions in a message box. A tool run is synchronous: runTool() creates a
 * WindowUser on the same main window and calls model_.run(), whose waits spin nested event loops,
 * so the menus stay live while running_ is set. Every handler that could replace the drawing
 * checks running_ first, and closing during a run is deferred through closeAfterRun_ until the run
 * has returned.
 */
#include "common/window/workbench_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <set>

namespace cad::window {

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

constexpr int kRecentFiles = 8;
const QString kNativeFilter = QStringLiteral("図面ファイル (*.json)");
const QString kDxf2013Filter = QStringLiteral("DXF 2013 (UTF-8) (*.dxf)");
const QString kDxf2000Filter = QStringLiteral("DXF 2000 (CP932, 古い CAD 向け) (*.dxf)");
const QString kSfcFilter = QStringLiteral("SFC (電子納品, 用紙は図面の大きさから) (*.sfc)");

// A fresh QSettings each call; both rememberRecent() and refreshRecent() read the recent-file list
// from it, so the list also holds across sessions.
QSettings settings() {
  return QSettings(QStringLiteral("CivilDrawingSuite"), QStringLiteral("workbench"));
}

}  // namespace

WorkbenchWindow::WorkbenchWindow(WorkbenchModel& model)
    : model_(model), main_(std::make_unique<MainWindow>()) {
  main_->setObjectName(QStringLiteral("Workbench"));
  buildMenus();
  // The guard captures this, so the destructor clears it again.
  main_->setCloseGuard([this] { return allowClose(); });
  main_->setFileDrop([this](const QString& path) {
    // Out of the drop's own event, so that the questions it may ask run as usual.
    QTimer::singleShot(0, this, [this, path] { openDrawing(path); });
  });
  refresh();
  main_->setPrompt(model_.drawing() ? QStringLiteral("ツールを選んでください")
                                    : QStringLiteral("図面を開いてください（ファイル → 開く、またはドラッグ＆ドロップ）"));
  main_->show();
}

// Clears the guard so that a close arriving while this object is being torn down does not call
// allowClose() on it.
WorkbenchWindow::~WorkbenchWindow() { main_->setCloseGuard({}); }

QAction* WorkbenchWindow::toolAction(const std::string& name) const {
  const auto& tools = model_.tools();
  for (std::size_t i = 0; i < tools.size(); ++i) {
    // The actions were pushed in the order of model_.tools() in buildMenus(), so index i of both
    // vectors names the same tool.
    if (tools[i].name == name) return toolActions_[i];
  }
  return nullptr;
}

void WorkbenchWindow::buildMenus() {
  QMenuBar* bar = main_->menuBar();
  QMenu* file = bar->addMenu(QStringLiteral("ファイル(&F)"));
  QAction* create = file->addAction(QStringLiteral("新規(&N)"), this, [this] { openDrawing({}); });
  create->setShortcut(QKeySequence::New);
  QAction* open = file->addAction(QStringLiteral("開く(&O)..."), this, [this] { chooseFile(); });
  open->setShortcut(QKeySequence::Open);
  recent_ = file->addMenu(QStringLiteral("最近使ったファイル(&R)"));
  file->addSeparator();
  save_ = file->addAction(QStringLiteral("保存(&S)"), this, [this] { save(); });
  save_->setShortcut(QKeySequence::Save);
  QAction* saveAsAction = file->addAction(QStringLiteral("名前を付けて保存(&A)..."), this, [this] { saveAs(); });
  saveAsAction->setShortcut(QKeySequence::SaveAs);
  file->addSeparator();
  QAction* quit = file->addAction(QStringLiteral("終了(&X)"), main_.get(), &QWidget::close);
  quit->setShortcut(QKeySequence::Quit);
  // Save as must stay last: refresh() enables fileActions_.back() only when a drawing is open.
  fileActions_ = {create, open, save_, saveAsAction};

  QMenu* edit = bar->addMenu(QStringLiteral("編集(&E)"));
  // Undo while a tool runs asks to end the run, which then leaves the drawing as it was.
  undo_ = edit->addAction(QStringLiteral("元に戻す(&U)"), this, [this] {
    // While a tool runs, the model is not undone; the run is asked to end instead, and refresh()
    // has relabelled this action to say so.
    if (running_) {
      running_->askToEnd();
      return;
    }
    model_.undo();
    refresh();
    main_->setPrompt(QStringLiteral("元に戻しました"));
  });
  undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  // No running_ check is needed here, because refresh() disables redo while a tool runs.
  redo_ = edit->addAction(QStringLiteral("やり直し(&R)"), this, [this] {
    model_.redo();
    refresh();
    main_->setPrompt(QStringLiteral("やり直しました"));
  });
  redo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));

  QMenu* tools = bar->addMenu(QStringLiteral("ツール(&T)"));
  QToolBar* toolBar = main_->addToolBar(QStringLiteral("ツール"));
  toolBar->setObjectName(QStringLiteral("tools"));
  toolBar->setMovable(false);
  toolBar->addAction(undo_);
  toolBar->addAction(redo_);
  toolBar->addSeparator();
  for (std::size_t i = 0; i < model_.tools().size(); ++i) {
    const WorkbenchToolInfo& tool = model_.tools()[i];
    QAction* action = tools->addAction(qt(tool.name), this, [this, i] { runTool(i); });
    action->setObjectName(qt(tool.name));
    action->setToolTip(qt(tool.summary));
    action->setStatusTip(qt(tool.summary));
    toolBar->addAction(action);
    toolActions_.push_back(action);
  }

  layers_ = new QListWidget;
  layers_->setObjectName(QStringLiteral("layers"));
  layerDock_ = new QDockWidget(QStringLiteral("画層"), main_.get());
  layerDock_->setObjectName(QStringLiteral("layerDock"));
  layerDock_->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);
  layerDock_->setWidget(layers_);
  main_->addDockWidget(Qt::RightDockWidgetArea, layerDock_);
  // Rebuilds the whole hidden set from every unchecked row on any change, so the view always
  // matches the list as a whole rather than one toggled row.
  connect(layers_, &QListWidget::itemChanged, this, [this] {
    std::unordered_set<int> hidden;
    for (int row = 0; row < layers_->count(); ++row) {
      const QListWidgetItem* item = layers_->item(row);
      if (item->checkState() != Qt::Checked) hidden.insert(item->data(Qt::UserRole).toInt());
    }
    main_->view().setHiddenLayers(std::move(hidden));
  });
  QMenu* view = bar->addMenu(QStringLiteral("表示(&V)"));
  view->addAction(QStringLiteral("全体表示"), &main_->view(), &DrawingView::zoomToFit);
  view->addAction(layerDock_->toggleViewAction());
}

// Returns true when there is nothing to lose (no drawing, or no change since the last open or
// save).
bool WorkbenchWindow::settleChanges() {
  if (!model_.drawing() || !model_.changed()) return true;
  const QString name =
      model_.path().empty() ? QStringLiteral("無題") : QFileInfo(qt(model_.path())).fileName();
  QMessageBox ask(main_.get());
  ask.setWindowTitle(QStringLiteral("ワークベンチ"));
  ask.setTextFormat(Qt::PlainText);
  ask.setText(QStringLiteral("図面 %1 は変更されています。保存しますか？").arg(name));
  QPushButton* yes = ask.addButton(QStringLiteral("保存"), QMessageBox::AcceptRole);
  QPushButton* no = ask.addButton(QStringLiteral("保存しない"), QMessageBox::DestructiveRole);
  QPushButton* cancel = ask.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
  ask.setDefaultButton(yes);
  ask.setEscapeButton(cancel);
  ask.exec();
  // Choosing save hands back save()'s result, which is false when its own save-as dialog is
  // cancelled or the write fails, so nothing is replaced then.
  if (ask.clickedButton() == yes) return save();
  // Only the discard button goes on; cancel, and Escape through the escape button, return false.
  return ask.clickedButton() == no;
}

// Called by the main window's close button and by the quit action.
bool WorkbenchWindow::allowClose() {
  if (running_) {
    // The run is given up first; the window closes once it has ended.
    if (running_->askToEnd()) closeAfterRun_ = true;
    return false;
  }
  return settleChanges();
}

void WorkbenchWindow::chooseFile() {
  QFileDialog dialog(main_.get(), QStringLiteral("図面を開く"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters({QStringLiteral("図面 (*.json *.dxf *.sfc)"), QStringLiteral("すべてのファイル (*)")});
  if (!model_.path().empty()) dialog.setDirectory(QFileInfo(qt(model_.path())).absolutePath());
  // Cancel or an empty selection leaves the drawing open as it was.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  openDrawing(dialog.selectedFiles().front());
}

bool WorkbenchWindow::openDrawing(const QString& path) {
  // The run holds the current drawing, so nothing is opened during one; the save question comes
  // before the model is touched.
  if (running_ || !settleChanges()) return false;
  std::vector<std::string> warnings;
  try {
    // Warnings are gathered rather than shown at once, so they appear together after the window
    // shows the new drawing.
    model_.open(path.toStdString(), [&](const std::string& w) { warnings.push_back(w); });
  } catch (const std::exception& e) {
    QMessageBox::warning(main_.get(), QStringLiteral("図面を開く"),
                         QStringLiteral("図面を開けませんでした。\n%1").arg(qt(e.what())));
    return false;
  }
  if (Transcript* transcript = model_.transcript()) {
    transcript->note(path.isEmpty() ? "a new drawing" : "opened " + path.toStdString());
  }
  // A new drawing has an empty path and is not added to the recent files.
  if (!path.isEmpty()) rememberRecent(path);
  refresh();
  main_->view().zoomToFit();
  main_->setPrompt(QStringLiteral("ツールを選んでください"));
  warnAbout(warnings, QStringLiteral("図面を開きました。"));
  return true;
}

// An untitled drawing has no path, so saving it falls back to the save-as dialog.
bool WorkbenchWindow::save() {
  if (model_.path().empty()) return saveAs();
  // A DXF file is saved in the version chosen when it was saved as DXF last; 2013 otherwise.
  return saveDrawing(qt(model_.path()), dxfVersion_);
}

bool WorkbenchWindow::saveAs() {
  if (!model_.drawing()) return false;
  QFileDialog dialog(main_.get(), QStringLiteral("名前を付けて保存"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilters({kNativeFilter, kDxf2013Filter, kDxf2000Filter, kSfcFilter});
  if (!model_.path().empty()) dialog.selectFile(qt(model_.path()));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  QString path = dialog.selectedFiles().front();
  const QString filter = dialog.selectedNameFilter();
  // The filter, not the typed name, decides the format. For example, "plan" with the DXF 2000
  // filter becomes "plan.dxf" in version "2000"; "plan.DXF" stays as typed because the comparison
  // ignores case; "plan.json" under a DXF filter becomes "plan.json.dxf".
  const QString suffix = filter == kNativeFilter ? QStringLiteral("json")
                         : filter == kSfcFilter  ? QStringLiteral("sfc")
                                                 : QStringLiteral("dxf");
  if (QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) != 0) path += "." + suffix;
  // Every filter except DXF 2000 passes "2013".
  const std::string version = filter == kDxf2000Filter ? "2000" : "2013";
  if (!saveDrawing(path, version)) return false;
  // Remembered only after a successful write, so a failed save as leaves the version used by
  // save() unchanged.
  dxfVersion_ = version;
  return true;
}

bool WorkbenchWindow::saveDrawing(const QString& path, const std::string& dxfVersion) {
  std::vector<std::string> warnings;
  try {
    model_.save(path.toStdString(), dxfVersion, [&](const std::string& w) { warnings.push_back(w); });
  } catch (const std::exception& e) {
    QMessageBox::warning(main_.get(), QStringLiteral("保存"),
                         QStringLiteral("保存できませんでした。図面は元のファイルのままです。\n%1").arg(qt(e.what())));
    return false;
  }
  if (Transcript* transcript = model_.transcript()) transcript->note("saved " + path.toStdString());
  // Saving counts as use, so the saved file moves to the head of the recent list too.
  rememberRecent(path);
  refresh();
  main_->setPrompt(QStringLiteral("保存しました: %1").arg(path));
  warnAbout(warnings, QStringLiteral("保存しました。"));
  return true;
}

void WorkbenchWindow::warnAbout(const std::vector<std::string>& warnings, const QString& what) {
  if (warnings.empty()) return;
  QString text = what + QStringLiteral("\n注意:");
  for (const std::string& w : warnings) text += "\n" + qt(w);
  QMessageBox::information(main_.get(), QStringLiteral("ワークベンチ"), text);
}

// The absolute path is stored so that different spellings of one file are deduplicated. With the
// list [a, b, c], using b gives [b, a, c], and the list is cut to kRecentFiles entries, dropping
// the oldest.
void WorkbenchWindow::rememberRecent(const QString& path) {
  QSettings store = settings();
  QStringList files = store.value("recentFiles").toStringList();
  const QString full = QFileInfo(path).absoluteFilePath();
  files.removeAll(full);
  files.prepend(full);
  while (files.size() > kRecentFiles) files.removeLast();
  store.setValue("recentFiles", files);
  refreshRecent();
}

void WorkbenchWindow::refreshRecent() {
  recent_->clear();
  const QStringList files = settings().value("recentFiles").toStringList();
  for (const QString& file : files) {
    // The path is captured by value, so each entry still opens its own file after the loop
    // variable is gone.
    recent_->addAction(QFileInfo(file).fileName(), this, [this, file] { openDrawing(file); })
        ->setToolTip(file);
  }
  // Disabled while a tool runs, because openDrawing() would refuse then anyway.
  recent_->setEnabled(!files.isEmpty() && !running_);
}

void WorkbenchWindow::refreshLayers() {
  const Drawing* drawing = model_.drawing();
  // Collects the numbers of declared layers and of layers used by top-level entities, so an
  // undeclared layer in use still gets a row. The std::set keeps the rows sorted by number without
  // duplicates.
  std::set<int> numbers;
  if (drawing) {
    for (const auto& [number, layer] : drawing->layers) numbers.insert(number);
    for (Handle h : drawing->topLevel()) numbers.insert(drawing->at(h).layer);
  }
  const std::unordered_set<int>& hidden = main_->view().hiddenLayers();
  // The blocker stops itemChanged from firing for each row added; otherwise the handler in
  // buildMenus() would rebuild the hidden set from a half-filled list.
  const QSignalBlocker quiet(layers_);
  layers_->clear();
  for (int number : numbers) {
    QString label = QString::number(number);
    if (drawing) {
      const auto named = drawing->layers.find(number);
      if (named != drawing->layers.end() && !named->second.name.empty()) {
        label += QStringLiteral("  ") + qt(named->second.name);
      }
    }
    auto* item = new QListWidgetItem(label, layers_);
    item->setData(Qt::UserRole, number);
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    // Rows start from the view's current hidden set, so hiding a layer survives a rebuild after
    // undo, redo or save.
    item->setCheckState(hidden.count(number) != 0 ? Qt::Unchecked : Qt::Checked);
  }
}

void WorkbenchWindow::refresh() {
  const bool open = model_.drawing() != nullptr;
  const bool idle = !running_;
  // During a run the view is left as the run set it; the model's drawing is shown again once
  // running_ is reset.
  if (idle) main_->view().setDrawing(model_.drawing());
  const QString file = model_.path().empty()
                           ? (open ? QStringLiteral("無題") : QString())
                           : QFileInfo(qt(model_.path())).fileName();
  main_->setWindowTitle(file.isEmpty() ? QStringLiteral("ワークベンチ")
                                       : file + QStringLiteral("[*] - ワークベンチ"));
  // The "[*]" placeholder in the title shows a mark only while the window is flagged as modified.
  main_->setWindowModified(open && model_.changed());
  // The loops first set the general rule (tools need an open drawing and no run; file actions need
  // no run), then save and save as are narrowed to an open drawing.
  for (QAction* action : toolActions_) action->setEnabled(open && idle);
  for (QAction* action : fileActions_) action->setEnabled(idle);
  save_->setEnabled(idle && open);
  fileActions_.back()->setEnabled(idle && open);
  const std::string undoName = model_.undoName(), redoName = model_.redoName();
  // While a tool runs, Undo offers to end the run.
  undo_->setEnabled(running_ || !undoName.empty());
  undo_->setText(running_ ? QStringLiteral("実行中のツールを中止(&U)")
                 : undoName.empty() ? QStringLiteral("元に戻す(&U)")
                                    : QStringLiteral("元に戻す: %1(&U)").arg(qt(undoName)));
  redo_->setEnabled(idle && !redoName.empty());
  redo_->setText(redoName.empty() ? QStringLiteral("やり直し(&R)")
                                  : QStringLiteral("やり直し: %1(&R)").arg(qt(redoName)));
  refreshRecent();
  // Layers are rebuilt only between runs, matching the view, which is also only reset then.
  if (idle) refreshLayers();
}

void WorkbenchWindow::setToolOptions(const std::string& tool,
                                     std::map<std::string, std::string> options) {
  // Replaces any options remembered for the tool; runTool() presents these to the person as the
  // starting values.
  toolOptions_[tool] = std::move(options);
}

bool WorkbenchWindow::askOptions(const WorkbenchToolInfo& tool,
                                 std::map<std::string, std::string>& options) {
  QDialog dialog(main_.get());
  dialog.setObjectName(QStringLiteral("ToolOptions"));
  dialog.setWindowTitle(qt(tool.name) + QStringLiteral(" のオプション"));
  auto* column = new QVBoxLayout(&dialog);
  auto* form = new QFormLayout;
  column->addWidget(new QLabel(qt(tool.summary)));
  column->addLayout(form);
  std::vector<std::pair<const WorkbenchToolInfo::Option*, QWidget*>> fields;
  for (const WorkbenchToolInfo::Option& option : tool.options) {
    const auto given = options.find(option.name);
    if (option.flag) {
      auto* box = new QCheckBox(qt(option.help));
      box->setObjectName(qt(option.name));
      // A flag counts as on when its name is present in the map; its value is ignored.
      box->setChecked(given != options.end());
      form->addRow(qt(option.name), box);
      fields.emplace_back(&option, box);
      continue;
    }
    auto* row = new QHBoxLayout;
    auto* edit = new QLineEdit(given != options.end() ? qt(given->second) : QString());
    edit->setObjectName(qt(option.name));
    edit->setToolTip(qt(option.help));
    edit->setPlaceholderText(qt(option.help));
    edit->setMinimumWidth(360);
    row->addWidget(edit);
    // A file to write, or one the help calls a file: offered with a file dialog.
    const bool isFile = option.outputFile || option.help.find("file") != std::string::npos;
    if (isFile) {
      auto* browse = new QPushButton(QStringLiteral("参照..."));
      // Capturing the dialog by reference holds because the button lives inside it and can only be
      // clicked during exec().
      connect(browse, &QPushButton::clicked, &dialog, [&dialog, edit, output = option.outputFile] {
        const QString chosen = output ? QFileDialog::getSaveFileName(&dialog, QStringLiteral("書き出すファイル"), edit->text(),
                                                                     QString(), nullptr, QFileDialog::DontUseNativeDialog)
                                      : QFileDialog::getOpenFileName(&dialog, QStringLiteral("読み込むファイル"), edit->text(),
                                                                     QString(), nullptr, QFileDialog::DontUseNativeDialog);
        if (!chosen.isEmpty()) edit->setText(chosen);
      });
      row->addWidget(browse);
    }
    form->addRow(qt(option.name), row);
    fields.emplace_back(&option, edit);
  }
  column->addWidget(new QLabel(QStringLiteral("空の欄は指定しません。")));
  auto* buttons = new QDialogButtonBox;
  buttons->addButton(QStringLiteral("実行"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("キャンセル"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  column->addWidget(buttons);
  if (dialog.exec() != QDialog::Accepted) return false;
  options.clear();
  for (const auto& [option, widget] : fields) {
    if (option->flag) {
      // Each widget in `fields` was created for that option's kind (check box for a flag, line
      // edit otherwise), which is what makes these casts match. A checked flag is stored with an
      // empty value.
      if (static_cast<QCheckBox*>(widget)->isChecked()) options[option->name] = "";
      continue;
    }
    // Text is trimmed, and a blank field is left out of the map entirely, as the hint label tells
    // the person.
    const QString text = static_cast<QLineEdit*>(widget)->text().trimmed();
    if (!text.isEmpty()) options[option->name] = text.toStdString();
  }
  return true;
}

void WorkbenchWindow::runTool(std::size_t index) {
  if (running_ || !model_.drawing() || index >= model_.tools().size()) return;
  const WorkbenchToolInfo& tool = model_.tools()[index];
  // A reference into toolOptions_, so the options accepted here become the defaults for the tool's
  // next run.
  std::map<std::string, std::string>& options = toolOptions_[tool.name];
  if (!tool.options.empty() && !askOptions(tool, options)) return;
  WindowSettings settings{tool.name, model_.path(), {}, model_.drawing(), model_.transcript()};
  // Setting running_ before refresh() disables tools and file actions and turns undo into the
  // end-the-run action for the whole run.
  running_ = std::make_unique<WindowUser>(settings, *main_);
  refresh();
  main_->setPrompt({});
  emit runStarted(qt(tool.name));
  WindowUser* user = running_.get();
  // Blocks until the program ends. The keep callback asks at the end whether the person, on
  // closing during the run, chose to keep the drawing.
  const WorkbenchRunReport report =
      model_.run(index, *user, options, [user] { return user->keepsDrawing(); });
  // Passing false means the window is not waited on; it stays open as the workbench's window.
  user->finish(report.message, false);
  // Reset before refresh(), so refresh() sees an idle window: it shows the model's drawing again,
  // re-enables the actions and rebuilds the layers.
  running_.reset();
  refresh();
  main_->setPrompt(qt(report.message));
  emit runEnded(qt(tool.name), report.kept);
  if (closeAfterRun_) {
    closeAfterRun_ = false;
    // Posted rather than called directly, so the close runs after this handler returns and goes
    // through allowClose() with no run, which asks about unsaved changes.
    QTimer::singleShot(0, main_.get(), &QWidget::close);
  }
}

}  // namespace cad::window
