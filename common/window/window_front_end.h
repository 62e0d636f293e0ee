// A person at a desktop window as the user side of a run: the drawing in a view, the
// prompt line, picks with the mouse, message boxes and every dialog drawn from its
// model. Declared without Qt, so that the runner needs no Qt header.
#pragma once

#include <memory>
#include <string>

#include "common/drawing/drawing.h"
#include "common/host/user_side.h"
#include "common/user/transcript.h"

namespace cad {

struct WindowSettings {
  std::string programName;  // "brenlow"
  std::string drawingPath;  // the file the drawing came from, empty for none
  std::string outPath;      // where the drawing is saved at the end, empty for nowhere
  const Drawing* drawing = nullptr;   // shown before the host opens and after it closes
  Transcript* transcript = nullptr;  // written as for a session script
};

class WindowFrontEnd {
 public:
  virtual ~WindowFrontEnd() = default;
  virtual UserSide& user() = 0;
  // False when the person closed the window during the run and chose not to save.
  virtual bool keepsDrawing() const = 0;
  // After the run: shows how it ended and waits until the person closes the window.
  virtual void finish(const std::string& outcome) = 0;
};

// The window, or nullptr when this build has none (Qt 6 Widgets was not found) or no
// display can be opened; `why` then says which.
std::unique_ptr<WindowFrontEnd> openWindowFrontEnd(const WindowSettings& settings,
                                                   std::string& why);

}  // namespace cad
