// A transcript read back as a session script: the user's answers it records, in order,
// so that a session a person played (in the window or on the terminal) can be replayed.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace cad {

// A transcript line that looks like an answer but cannot be read back.
class TranscriptReplayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One script line per answer of the transcript (touch, point, selection, message-box
// answer with its text, dialog action) and per workbench command (run, undo, redo);
// prompts become comments, every other line is left out. Throws TranscriptReplayError "source:line: why".
std::string scriptFromTranscript(std::string_view transcript, const std::string& sourceName);

}  // namespace cad
