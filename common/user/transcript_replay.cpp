#include "common/user/transcript_replay.h"

#include <vector>

#include "common/user/session_script.h"

namespace cad {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// "(x, y)" at the front of `s` as the script's "x,y"; the rest of `s` is left in it.
std::string point(std::string_view& s) {
  const std::size_t comma = s.find(", ");
  const std::size_t close = s.find(')');
  if (s.empty() || s[0] != '(' || comma == std::string_view::npos || close < comma) {
    throw std::invalid_argument("a point (x, y) was expected");
  }
  std::string xy = std::string(s.substr(1, comma - 1)) + "," +
                   std::string(s.substr(comma + 2, close - comma - 2));
  s.remove_prefix(close + 1);
  if (!s.empty() && s[0] == ' ') s.remove_prefix(1);
  return xy;
}

// A text as the transcript wrote it on one line, with its line breaks back.
std::string fromOneLine(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// "message box [title] text (buttons) -> Answer": the answer's word and the text.
std::string messageBoxAnswer(std::string_view line) {
  const std::size_t arrow = line.rfind(") -> ");
  const std::size_t titleEnd = line.find("] ");
  if (arrow == std::string_view::npos || titleEnd == std::string_view::npos || titleEnd > arrow) {
    throw std::invalid_argument("a message box line ends in \"(buttons) -> answer\"");
  }
  const std::size_t buttons = line.rfind(" (", arrow);
  const std::string_view answer = line.substr(arrow + 5);
  std::string word;
  if (answer == "OK") word = "ok";
  else if (answer == "Cancel") word = "cancel";
  else if (answer == "Yes") word = "yes";
  else if (answer == "No") word = "no";
  else throw std::invalid_argument("no button \"" + std::string(answer) + "\"");
  if (buttons == std::string_view::npos || buttons < titleEnd) return word;
  const std::string_view text = line.substr(titleEnd + 2, buttons - titleEnd - 2);
  // The transcript writes a line break as \n; a text with a backslash of its own could
  // not be told apart, so it is not checked.
  for (std::size_t at = text.find('\\'); at != std::string_view::npos; at = text.find('\\', at + 2)) {
    if (at + 1 == text.size() || text[at + 1] != 'n') return word;
  }
  return word + " " + quoteScriptText(fromOneLine(text));
}

std::string selection(std::string_view rest) {
  if (rest == "empty") return "select none";
  if (rest == "cancelled") return "select cancel";
  if (startsWith(rest, "window ")) {
    rest.remove_prefix(7);
    const std::string first = point(rest);
    const std::string second = point(rest);
    return "select window " + first + " " + second;
  }
  return "select " + std::string(rest);
}

// The script line of one transcript line; empty for a line that is no answer.
std::string scriptLine(std::string_view line) {
  if (startsWith(line, "command: ")) return std::string(line.substr(9));
  if (startsWith(line, "touch #")) return std::string(line);
  if (startsWith(line, "touch (")) {
    line.remove_prefix(6);
    return "touch " + point(line);
  }
  if (startsWith(line, "point (")) {
    line.remove_prefix(6);
    return "point " + point(line);
  }
  if (startsWith(line, "selection: ")) return selection(line.substr(11));
  if (startsWith(line, "message box [")) return messageBoxAnswer(line);
  if (startsWith(line, "action: ")) return std::string(line.substr(8));
  if (startsWith(line, "prompt: ")) return "# " + std::string(line);
  return {};
}

}  // namespace

std::string scriptFromTranscript(std::string_view transcript, const std::string& sourceName) {
  std::string script;
  int number = 0;
  while (!transcript.empty()) {
    const std::size_t end = transcript.find('\n');
    std::string_view line = scriptLineBody(transcript.substr(0, end), ++number);
    transcript.remove_prefix(end == std::string_view::npos ? transcript.size() : end + 1);
    std::string action;
    try {
      action = scriptLine(line);
      // Every answer given back must read as the action it stands for; a workbench
      // command is read by the workbench's script.
      if (!action.empty() && !startsWith(line, "command: ")) parseScriptLine(action);
    } catch (const std::exception& e) {
      throw TranscriptReplayError(sourceName + ":" + std::to_string(number) + ": " + e.what());
    }
    if (!action.empty()) script += action + "\n";
  }
  return script;
}

}  // namespace cad
