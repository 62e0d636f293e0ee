// The user as the host and the tools meet them: prompt line, picks, selections,
// message boxes and dialog actions. A session script, a terminal or a window.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/drawing/entity.h"
#include "common/forms/dialog_action.h"
#include "common/host/host_errors.h"
#include "common/host/object_snap.h"

namespace cad {

// The entity the user touched: by handle, or by a point near it.
struct TouchAnswer {
  std::optional<Handle> handle;
  Point point;
  AnswerSource source;
};

struct PointAnswer {
  Point point;
  AnswerSource source;
  // A script's `point X,Y snap KIND`: the user side snaps `point` before answering.
  std::optional<SnapKind> snap{};
};

struct SelectionAnswer {
  enum class Kind { Cancelled, Entities, Window };
  Kind kind = Kind::Entities;
  std::vector<Handle> handles;  // Entities: in the order picked; empty: nothing selected
  Point corner1, corner2;       // Window
  AnswerSource source;
};

// Message box styles and answers.
enum MessageBoxStyle : int {
  kOkOnly = 0,
  kOkCancel = 1,
  kYesNo = 4,
  kSystemModal = 4096,
};
enum MessageBoxAnswer : int { kAnswerOk = 1, kAnswerCancel = 2, kAnswerYes = 6, kAnswerNo = 7 };

class HostView;

class UserSide : public DialogUser {
 public:
  ~UserSide() override = default;

  // The program's title, shown on message boxes that have none of their own.
  virtual void setProgramTitle(const std::string& title) = 0;
  virtual void promptLine(const std::string& text) = 0;
  virtual TouchAnswer touch() = 0;
  virtual PointAnswer point() = 0;
  virtual SelectionAnswer selection() = 0;
  // Shows a message box and returns the button pressed (MessageBoxAnswer).
  virtual int messageBox(const std::string& text, int style, const std::string& title) = 0;
  // The answer names nothing the host can take (no entity there). A script stops
  // here; a person is told why and asked again, so this returns.
  virtual void refuse(const AnswerSource& source, const std::string& why) {
    throw ScriptMismatch(source.where, why);
  }
  // Something the host shows besides the above (point marks, redraws), for the transcript.
  virtual void note(const std::string& text) = 0;
  // The host the program works on, from its start to its end (nullptr then), for a user
  // side that shows the drawing; the others ignore it.
  virtual void showHost(HostView* /*host*/) {}
};

}  // namespace cad
