// The workbench as its window meets it: the drawing open, its file, the tools that run
// on it one after another, and the history of runs to undo and redo. Declared without
// Qt, so that the command line needs no Qt header; the command line implements the
// model, the window shows it.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/drawing/drawing.h"
#include "common/host/user_side.h"
#include "common/user/transcript.h"

namespace cad {

// A tool the workbench offers: a program of the suite, with its own options.
struct WorkbenchToolInfo {
  struct Option {
    std::string name;  // with its dashes, "--csv"
    std::string help;
    bool outputFile = false;  // a file the tool writes beside the drawing
    bool flag = false;        // a switch without a value
  };
  std::string name;     // "torvane"
  std::string title;    // "Torvane"
  std::string summary;  // one line on what it does, for menus and tooltips
  std::vector<Option> options;
};

// How a tool run ended.
struct WorkbenchRunReport {
  bool kept = false;         // the drawing took the run's changes, as one undoable step
  std::string message;       // what the prompt line shows afterwards
  std::vector<std::string> written;  // the files the run wrote beside the drawing
};

class WorkbenchModel {
 public:
  virtual ~WorkbenchModel() = default;

  virtual const std::vector<WorkbenchToolInfo>& tools() const = 0;
  // The drawing open; nullptr before one is opened.
  virtual const Drawing* drawing() const = 0;
  // The file that 保存 writes to; empty for a new drawing.
  virtual const std::string& path() const = 0;
  // Whether the drawing differs from the file at path().
  virtual bool changed() const = 0;

  // Opens a drawing file (native or DXF) or an empty new drawing (empty path); the
  // history starts afresh. Throws std::exception with a message on failure, when the
  // drawing open stays as it was. `warn` hears what the file could not hold.
  virtual void open(const std::string& path, const std::function<void(const std::string&)>& warn) = 0;
  // Saves the drawing, atomically, in the format of the name (DXF: `dxfVersion` "2013"
  // or "2000"); the drawing then counts as unchanged and `path` is its file. Throws
  // std::exception with a message on failure, when nothing is written.
  virtual void save(const std::string& path, const std::string& dxfVersion,
                    const std::function<void(const std::string&)>& warn) = 0;

  // Runs tool `tool` on the drawing with `user` as its user, with the tool's own options
  // (by name; a flag's value is ignored). The run works on a copy: a run that ends
  // normally and `keep()` allows becomes one undoable step, any other leaves the
  // drawing as it was. Files the tool writes are written when the run is kept.
  virtual WorkbenchRunReport run(std::size_t tool, UserSide& user,
                                 const std::map<std::string, std::string>& options,
                                 const std::function<bool()>& keep) = 0;

  // The runs to undo and redo, named by their tools; empty when there is none.
  virtual std::string undoName() const = 0;
  virtual std::string redoName() const = 0;
  virtual void undo() = 0;
  virtual void redo() = 0;

  // The transcript of the session, written as for a script; nullptr for none.
  virtual Transcript* transcript() = 0;
};

// The workbench's window: runs until the person closes it. Returns false with `why`
// when this build has no window or no display can be opened.
bool runWorkbenchWindow(WorkbenchModel& model, std::string& why);

}  // namespace cad
