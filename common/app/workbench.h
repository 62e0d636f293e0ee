// The workbench's drawing and its history: the drawing open and its file, tools run on
// it one after another, each run that ends normally one step to undo and redo, and a
// run that fails leaving the drawing as it was.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/app/workbench_tool.h"
#include "common/window/workbench_front_end.h"

namespace cad {

class Workbench : public WorkbenchModel {
 public:
  // `transcript` may be nullptr.
  Workbench(std::vector<WorkbenchTool> tools, Transcript* transcript);

  // The host version every drawing opened from now on reports (empty: as the file says).
  void setHostVersion(std::string version) { hostVersion_ = std::move(version); }
  // The encoding DXF drawings opened from now on are read in; empty: as the file says.
  void setDxfEncoding(std::string encoding) { dxfEncoding_ = std::move(encoding); }
  // The files of the kept runs still in the history, by path, with their content:
  // what the tools handed over for writing beside the drawing.
  std::map<std::string, std::string> keptOutputs() const;

  struct RunResult {
    SessionOutcome outcome;
    bool kept = false;
    std::map<std::string, std::string> outputs;  // by path
  };
  // Runs the tool on a copy of the drawing (`extras` its own options as given); the
  // copy becomes the drawing, as one step of the history, when the run ends normally
  // and `keep` (when given) allows it. Its files are only handed back, not written.
  RunResult runTool(const WorkbenchTool& tool, UserSide& user, ProgramExtras& extras,
                    const std::function<bool()>& keep = {});
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }

  // ---- WorkbenchModel
  const std::vector<WorkbenchToolInfo>& tools() const override { return infos_; }
  const Drawing* drawing() const override { return current_.get(); }
  const std::string& path() const override { return path_; }
  bool changed() const override { return state_ != savedState_; }
  void open(const std::string& path, const std::function<void(const std::string&)>& warn) override;
  void save(const std::string& path, const std::string& dxfVersion,
            const std::function<void(const std::string&)>& warn) override;
  WorkbenchRunReport run(std::size_t tool, UserSide& user,
                         const std::map<std::string, std::string>& options,
                         const std::function<bool()>& keep) override;
  std::string undoName() const override { return undo_.empty() ? "" : undo_.back().tool; }
  std::string redoName() const override { return redo_.empty() ? "" : redo_.back().tool; }
  void undo() override;
  void redo() override;
  Transcript* transcript() override { return transcript_; }

 private:
  // One run in the history: its tool, the drawing on the other side of it, the files
  // it wrote, and which state of the drawing that other side is.
  struct Step {
    std::string tool;
    std::shared_ptr<const Drawing> drawing;
    std::uint64_t state = 0;
    std::map<std::string, std::string> outputs;
  };
  void swapWith(Step& step);

  std::vector<WorkbenchTool> tools_;
  std::vector<WorkbenchToolInfo> infos_;
  Transcript* transcript_;
  std::string hostVersion_;
  std::string dxfEncoding_;
  std::shared_ptr<const Drawing> current_;
  std::string path_;
  std::vector<Step> undo_, redo_;
  // Every state of the drawing has a number; the one last saved or opened counts as
  // unchanged.
  std::uint64_t state_ = 0, savedState_ = 0, nextState_ = 1;
  std::map<std::string, std::string> currentOutputs_;  // of the run that made current_
};

}  // namespace cad
