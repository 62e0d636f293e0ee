/*
 * Keeps the open drawing as a shared, immutable snapshot. Each kept tool run pushes the previous
 * snapshot, with its state number and output files, onto the undo stack, and undo and redo swap a
 * step with the current ones. Every distinct drawing gets a number from nextState_, and changed()
 * compares the current number with the saved one. The files a tool makes are written by run() when
 * the run is kept and are remembered per step for keptOutputs().
 */
#include "common/app/workbench.h"

#include "common/app/run_files.h"
#include "common/app/workbench_script.h"
#include "common/files/drawing_file.h"

namespace cad {

Workbench::Workbench(std::vector<WorkbenchTool> tools, Transcript* transcript)
    : tools_(std::move(tools)), transcript_(transcript) {
  // infos_ follows the order of tools_, so an index into tools() matches tools_.at(index) in
  // run().
  for (const WorkbenchTool& tool : tools_) {
    WorkbenchToolInfo info{tool.info.name, tool.info.title, tool.summary, {}};
    for (const ProgramOption& option : tool.info.options) {
      info.options.push_back({option.name, option.help, option.outputFile, option.flag});
    }
    infos_.push_back(std::move(info));
  }
}

void Workbench::open(const std::string& path,
                     const std::function<void(const std::string&)>& warn) {
  // An empty path gives a blank drawing. The read happens before any member changes, so a file
  // that fails to read leaves the old drawing, history and path untouched.
  auto drawing = std::make_shared<Drawing>(path.empty() ? Drawing() : readDrawingFile(path, warn, DxfReadOptions{dxfEncoding_}));
  if (!hostVersion_.empty()) drawing->hostVersion = hostVersion_;
  current_ = std::move(drawing);
  path_ = path;
  undo_.clear();
  redo_.clear();
  currentOutputs_.clear();
  // A fresh number is both the current and the saved state, so changed() is false and no earlier
  // state can equal it.
  state_ = savedState_ = nextState_++;
}

void Workbench::save(const std::string& path, const std::string& dxfVersion,
                     const std::function<void(const std::string&)>& warn) {
  if (!current_) throw std::runtime_error("no drawing is open");
  OutputBatch batch;
  addDrawingFile(batch, *current_, path, savingOptions(dxfVersion, "", warn));
  // The commit comes before path_ and savedState_ change, so a failed write leaves the drawing
  // marked changed under its old path.
  batch.commit();
  path_ = path;
  savedState_ = state_;
}

Workbench::RunResult Workbench::runTool(const WorkbenchTool& tool, UserSide& user,
                                        ProgramExtras& extras,
                                        const std::function<bool()>& keep) {
  // The command is logged before the run, so a run that fails still appears in the transcript.
  if (transcript_) {
    WorkbenchCommand command;
    command.program = tool.info.name;
    for (const ProgramOption& option : tool.info.options) {
      if (auto value = extras.value(option.name)) command.options[option.name] = *value;
    }
    transcript_->command(commandText(command));
  }
  // The tool works on a copy, so that a run that fails leaves nothing behind.
  std::optional<Drawing> working;
  if (current_) working.emplace(*current_);
  RunResult result;
  result.outcome = runSession(tool.info, tool.body, working ? &*working : nullptr, user, &extras);
  // A failed run, a refusal by `keep` (asked only when the run ended normally), or the lack of a
  // drawing leaves the history as it was and returns no outputs.
  if (!result.outcome.saveDrawing() || (keep && !keep()) || !working) return result;
  for (const auto& [option, content] : extras.outputs()) {
    result.outputs[*extras.value(option)] = content;
  }
  // The step holds the drawing before this run, with that drawing's state and outputs.
  Step step{tool.info.name, current_, state_, currentOutputs_};
  undo_.push_back(std::move(step));
  redo_.clear();
  current_ = std::make_shared<const Drawing>(std::move(*working));
  currentOutputs_ = result.outputs;
  state_ = nextState_++;
  result.kept = true;
  return result;
}

WorkbenchRunReport Workbench::run(std::size_t index, UserSide& user,
                                  const std::map<std::string, std::string>& options,
                                  const std::function<bool()>& keep) {
  const WorkbenchTool& tool = tools_.at(index);
  ProgramExtras extras;
  for (const ProgramOption& option : tool.info.options) {
    const auto given = options.find(option.name);
    // A flag gets empty text; given() only checks that a value exists.
    if (given != options.end()) extras.setValue(option.name, option.flag ? "" : given->second);
  }
  RunResult result = runTool(tool, user, extras, keep);
  WorkbenchRunReport report;
  report.kept = result.kept;
  if (!result.outcome.error.empty()) {
    report.message = tool.info.name + " は中断しました（図面は元のままです）: " + result.outcome.error;
    return report;
  }
  if (!result.kept) {
    report.message = tool.info.name + " を終了しました。図面は元のままです。";
    return report;
  }
  // The tool's files are written at once, all or nothing, as the program alone does.
  OutputBatch batch;
  for (const auto& [path, content] : result.outputs) {
    batch.addText(path, content);
    report.written.push_back(path);
  }
  try {
    batch.commit();
  } catch (const std::exception& e) {
    // The drawing change is still kept when the files cannot be written; only the list of written
    // files is emptied.
    report.written.clear();
    report.message = tool.info.name + " を終了しました。ファイルは書けませんでした: " + e.what();
    return report;
  }
  report.message = tool.info.name + " を終了しました。";
  for (const std::string& path : report.written) report.message += " " + path + " を書きました。";
  return report;
}

// After the swap, the step holds the side the workbench just left, so it moves to the other stack
// unchanged.
void Workbench::swapWith(Step& step) {
  std::swap(current_, step.drawing);
  std::swap(state_, step.state);
  std::swap(currentOutputs_, step.outputs);
}

void Workbench::undo() {
  if (undo_.empty()) return;
  if (transcript_) transcript_->command("undo");
  Step step = std::move(undo_.back());
  undo_.pop_back();
  swapWith(step);
  redo_.push_back(std::move(step));
}

void Workbench::redo() {
  if (redo_.empty()) return;
  if (transcript_) transcript_->command("redo");
  Step step = std::move(redo_.back());
  redo_.pop_back();
  swapWith(step);
  undo_.push_back(std::move(step));
}

std::map<std::string, std::string> Workbench::keptOutputs() const {
  // A step keeps the files of the run that made the drawing it holds: those of the
  // kept runs are the steps' after the first, and the last run's. Oldest first, so
  // that a later run's file of the same name wins.
  std::map<std::string, std::string> outputs;
  // Example: open, run A, run B gives undo_ = [step before A, step before B holding A's files] and
  // currentOutputs_ = B's files. The loop takes undo_[1] (A's files), then at i == 2 takes B's.
  // With no kept runs the map is empty.
  for (std::size_t i = 1; i <= undo_.size(); ++i) {
    const auto& step = i < undo_.size() ? undo_[i].outputs : currentOutputs_;
    for (const auto& [path, content] : step) outputs[path] = content;
  }
  return outputs;
}

}  // namespace cad
