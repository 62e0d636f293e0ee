/*
 * Parses and writes the one-line session-script language. tokenize splits a line into words,
 * undoing quotes and escapes. parseScriptLine then picks a parser by the first word (touch, point,
 * select, a message-box answer, or one of the dialog verbs) and builds the matching ScriptAction.
 * Any malformed line throws ScriptSyntaxError with a message that names the usage. checkScriptText
 * runs every line through parseScriptLine and adds "source:line" to the error. quoteScriptText and
 * formatDialogAction write text that tokenize and parseTarget read back as the same action.
 */
#include "common/user/session_script.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include "common/text/excerpt.h"

namespace cad {

namespace {

// One word of a line: plain, or a quoted text, possibly after a plain prefix
// (`Form3."OK"` has the prefix `Form3.`).
struct Token {
  // For a quoted word, this is the text with its escapes undone and without its quotes.
  std::string text;
  // Only a quoted word has a prefix: the plain characters just before its opening quote.
  std::string prefix;
  bool quoted = false;
};

bool isSpace(char c) { return c == ' ' || c == '\t'; }
// Only ASCII letters and underscore count, so names with other characters must be quoted.
bool isNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isIdentifier(std::string_view s) {
  if (s.empty() || !isNameStart(s[0])) return false;
  for (char c : s) {
    if (!isNameStart(c) && !isDigit(c)) return false;
  }
  return true;
}

// A name that reads back unquoted as the same target: Text1, Command1(2).
bool isControlName(std::string_view s) {
  // Command1(2) gives open 8, an identifier before it, ")" last and only digits between. "A()"
  // fails the open + 2 check, so an empty index is refused.
  std::size_t open = s.find('(');
  if (open == std::string_view::npos) return isIdentifier(s);
  if (!isIdentifier(s.substr(0, open)) || s.back() != ')' || open + 2 >= s.size()) return false;
  for (char c : s.substr(open + 1, s.size() - open - 2)) {
    if (!isDigit(c)) return false;
  }
  return true;
}

std::vector<Token> tokenize(std::string_view line) {
  std::vector<Token> tokens;
  std::size_t i = 0;
  for (;;) {
    while (i < line.size() && isSpace(line[i])) ++i;
    if (i == line.size()) break;
    // "#" alone starts a comment anywhere ("#12" is a handle); "//" only at the line's start.
    std::string_view rest = line.substr(i);
    // Because the # must stand alone, "#12" stays a word and can be a handle.
    if (rest[0] == '#' && (rest.size() == 1 || isSpace(rest[1]))) break;
    // "//" counts only when no word has been read yet, so a later "//" is an ordinary word.
    if (tokens.empty() && rest.substr(0, 2) == "//") break;
    Token token;
    while (i < line.size() && !isSpace(line[i]) && line[i] != '"') token.text += line[i++];
    if (i < line.size() && line[i] == '"') {
      token.prefix = std::move(token.text);
      token.text.clear();
      token.quoted = true;
      ++i;
      for (;;) {
        // Reaching the end before the closing quote, or right after a backslash, is an error.
        if (i == line.size()) throw ScriptSyntaxError("a quoted text is not closed");
        char c = line[i++];
        if (c == '"') break;
        if (c != '\\') {
          token.text += c;
          continue;
        }
        if (i == line.size()) throw ScriptSyntaxError("a quoted text is not closed");
        char escaped = line[i++];
        if (escaped == 'n')
          token.text += '\n';
        else if (escaped == '"' || escaped == '\\')
          token.text += escaped;
        else
          throw ScriptSyntaxError(std::string("unknown escape \\") + escaped + " in a quoted text");
      }
      // Text glued to a closing quote, as in "a"b, is refused rather than joined into one word.
      if (i < line.size() && !isSpace(line[i])) {
        throw ScriptSyntaxError("a space must follow the closing quote");
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

// A word as the script spells it, cut short for messages.
std::string shown(const Token& t) {
  // A quoted word is quoted again, so the message shows it escaped as the script writes it.
  return excerpt(t.quoted ? t.prefix + quoteScriptText(t.text) : t.text);
}

double parseNumber(std::string_view text, const Token& token) {
  double value = 0;
  const char* end = text.data() + text.size();
  // The whole text must be used. from_chars does not take a leading '+', and isfinite refuses
  // "inf" and "nan". For example, "-2.5" gives -2.5, while "2.5x" and "" both throw.
  auto [at, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || at != end || !std::isfinite(value)) {
    throw ScriptSyntaxError("expected a point x,y, not " + shown(token));
  }
  return value;
}

Point parsePoint(const Token& t) {
  // The split is at the first comma, so "1,2,3" leaves "2,3" for y, which fails because not all of
  // it is read.
  std::size_t comma = t.text.find(',');
  if (t.quoted || comma == std::string::npos) {
    throw ScriptSyntaxError("expected a point x,y, not " + shown(t));
  }
  std::string_view all = t.text;
  return {parseNumber(all.substr(0, comma), t), parseNumber(all.substr(comma + 1), t)};
}

bool looksLikeHandle(const Token& t) { return !t.quoted && !t.text.empty() && t.text[0] == '#'; }

Handle parseHandle(const Token& t) {
  std::string_view digits = std::string_view(t.text).substr(1);
  long long value = 0;
  // from_chars takes a leading '-', and digitsOnly refuses it. A number too large for long long
  // gives an error code. "#12" gives 12.
  auto [at, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  bool digitsOnly = !digits.empty() && isDigit(digits[0]);
  if (!digitsOnly || error != std::errc{} || at != digits.data() + digits.size()) {
    throw ScriptSyntaxError("expected a handle #number, not " + shown(t));
  }
  // This refuses #0, negative values and anything above Handle's maximum, naming the range in the
  // message.
  if (value <= 0 || value > std::numeric_limits<Handle>::max()) {
    throw ScriptSyntaxError(shown(t) + " names no entity: handles run from #1 to #" +
                            std::to_string(std::numeric_limits<Handle>::max()));
  }
  return static_cast<Handle>(value);
}

void expectCount(const std::vector<Token>& tokens, std::size_t count, const char* usage) {
  if (tokens.size() != count) {
    // Whether the message says "too few" or "too many" depends on how the count falls against the
    // expected one.
    throw ScriptSyntaxError(std::string(tokens.size() < count ? "too few" : "too many") +
                            " words; write " + usage);
  }
}

// TARGET: Text1, Command1(2), Form3.Command1(2), "caption" or Form3."caption".
void parseTarget(const Token& t, DialogAction& action) {
  // A quoted target takes an optional prefix that must be an identifier followed by one dot. For
  // example, Form3."OK" gives form Form3 and target OK.
  if (t.quoted) {
    if (!t.prefix.empty()) {
      if (t.prefix.back() != '.' ||
          !isIdentifier(std::string_view(t.prefix).substr(0, t.prefix.size() - 1))) {
        throw ScriptSyntaxError(
            "only a dialog name and a dot may stand before a quoted caption, as in Form3.\"OK\"");
      }
      action.form = t.prefix.substr(0, t.prefix.size() - 1);
    }
    action.target = t.text;
    return;
  }
  // The split is at the first dot only when an identifier comes before it and something comes
  // after. Form3.Command1(2) gives form Form3 and target Command1(2), while "a." and ".x" stay
  // whole targets.
  std::size_t dot = t.text.find('.');
  if (dot != std::string::npos && dot + 1 < t.text.size() &&
      isIdentifier(std::string_view(t.text).substr(0, dot))) {
    action.form = t.text.substr(0, dot);
    action.target = t.text.substr(dot + 1);
    return;
  }
  action.target = t.text;
}

std::string argumentText(const Token& t) {
  // A quoted argument may have no prefix. A plain word is taken as it stands.
  if (t.quoted && !t.prefix.empty()) {
    throw ScriptSyntaxError("unexpected " + excerpt(t.prefix) + " before a quoted text");
  }
  return t.text;
}

struct DialogVerb {
  const char* word;
  DialogAction::Verb verb;
  const char* usage;
};

// Parsing finds the verb by its word, and formatDialogAction finds the word by its verb. Each verb
// appears once, so both lookups agree.
constexpr DialogVerb kDialogVerbs[] = {
    {"click", DialogAction::Verb::Click, "click TARGET"},
    {"shiftclick", DialogAction::Verb::ShiftClick, "shiftclick TARGET"},
    {"tick", DialogAction::Verb::Tick, "tick TARGET"},
    {"untick", DialogAction::Verb::Untick, "untick TARGET"},
    {"choose", DialogAction::Verb::Choose, "choose TARGET"},
    {"close", DialogAction::Verb::Close, "close DIALOG"},
    {"type", DialogAction::Verb::Type, "type TARGET \"text\""},
    {"pick", DialogAction::Verb::Pick, "pick TARGET \"item\""},
    {"scroll", DialogAction::Verb::Scroll, "scroll TARGET NUMBER"},
    {"key", DialogAction::Verb::Key, "key DIALOG escape|return"},
};

struct BoxWord {
  const char* word;
  int button;
};

// y and n as a person at a terminal answers; they stand for yes and no.
constexpr BoxWord kBoxWords[] = {{"ok", kAnswerOk},   {"cancel", kAnswerCancel}, {"yes", kAnswerYes},
                                 {"no", kAnswerNo},   {"y", kAnswerYes},         {"n", kAnswerNo}};

SelectionAnswer parseSelection(const std::vector<Token>& tokens) {
  constexpr const char* usage =
      "select #H1 #H2 ..., select window X1,Y1 X2,Y2, select none or select cancel";
  SelectionAnswer answer;
  // Checked before tokens[1] is read, because a bare "select" has no second word.
  if (tokens.size() < 2) throw ScriptSyntaxError(std::string("too few words; write ") + usage);
  const Token& first = tokens[1];
  // "none" and "cancel" must stand alone. "none" returns the answer as default-constructed, with
  // no handles.
  if (!first.quoted && (first.text == "none" || first.text == "cancel")) {
    expectCount(tokens, 2, usage);
    if (first.text == "cancel") answer.kind = SelectionAnswer::Kind::Cancelled;
    return answer;
  }
  if (!first.quoted && first.text == "window") {
    expectCount(tokens, 4, "select window X1,Y1 X2,Y2");
    answer.kind = SelectionAnswer::Kind::Window;
    answer.corner1 = parsePoint(tokens[2]);
    answer.corner2 = parsePoint(tokens[3]);
    return answer;
  }
  // Otherwise every word after "select" must be a handle, so "select #1 foo" throws.
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    if (!looksLikeHandle(tokens[i])) throw ScriptSyntaxError(std::string("write ") + usage);
    answer.handles.push_back(parseHandle(tokens[i]));
  }
  return answer;
}

// point X,Y or point X,Y snap KIND.
PointAnswer parsePointAnswer(const std::vector<Token>& tokens) {
  const std::string usage = "point X,Y or point X,Y snap " + snapWordList();
  // The expected count passed is the nearer one, so 1 word reports too few against 2, 3 words
  // report too few against 4, and 5 report too many.
  if (tokens.size() != 2 && tokens.size() != 4) expectCount(tokens, tokens.size() < 2 ? 2 : 4, usage.c_str());
  PointAnswer answer{parsePoint(tokens[1]), {}};
  if (tokens.size() == 4) {
    if (tokens[2].quoted || tokens[2].text != "snap") {
      throw ScriptSyntaxError("write " + usage + ", not " + shown(tokens[2]));
    }
    // A quoted kind is treated as unknown, so only a plain word can name a snap.
    answer.snap = tokens[3].quoted ? std::nullopt : snapKindNamed(tokens[3].text);
    if (!answer.snap) {
      throw ScriptSyntaxError("snap takes " + snapWordList() + ", not " + shown(tokens[3]));
    }
  }
  return answer;
}

}  // namespace

// Words are tried in this order: touch, point, select, message-box words, dialog verbs. The
// remaining checks only choose a more helpful message.
std::optional<ScriptAction> parseScriptLine(std::string_view line) {
  std::vector<Token> tokens = tokenize(line);
  if (tokens.empty()) return std::nullopt;
  const Token& head = tokens[0];
  if (head.quoted) throw ScriptSyntaxError("a line starts with an action word, not " + shown(head));
  const std::string& word = head.text;

  if (word == "touch") {
    expectCount(tokens, 2, "touch #HANDLE or touch X,Y");
    TouchAnswer answer;
    // A word starting with # is read as a handle, and anything else as a point.
    if (looksLikeHandle(tokens[1]))
      answer.handle = parseHandle(tokens[1]);
    else
      answer.point = parsePoint(tokens[1]);
    return answer;
  }
  if (word == "point") return parsePointAnswer(tokens);
  if (word == "select") return parseSelection(tokens);
  for (const BoxWord& box : kBoxWords) {
    if (word != box.word) continue;
    // A box answer takes at most one word: the message text the script expects, which is optional.
    // Its source is left empty.
    if (tokens.size() > 2) {
      throw ScriptSyntaxError(std::string("too many words; write ") + box.word + " or " + box.word +
                              " \"message text\"");
    }
    BoxAnswer answer{box.button, std::nullopt, {}};
    if (tokens.size() == 2) answer.text = argumentText(tokens[1]);
    return answer;
  }
  for (const DialogVerb& verb : kDialogVerbs) {
    if (word != verb.word) continue;
    // Only these four verbs take a third word. The rest take just the target.
    bool takesArgument = verb.verb == DialogAction::Verb::Type ||
                         verb.verb == DialogAction::Verb::Pick ||
                         verb.verb == DialogAction::Verb::Scroll ||
                         verb.verb == DialogAction::Verb::Key;
    expectCount(tokens, takesArgument ? 3 : 2, verb.usage);
    DialogAction action;
    action.verb = verb.verb;
    // close and key also pass through parseTarget, where the word names a dialog.
    parseTarget(tokens[1], action);
    if (takesArgument) action.argument = argumentText(tokens[2]);
    // The argument must match kEscapeKey or kReturnKey exactly.
    if (verb.verb == DialogAction::Verb::Key && action.argument != kEscapeKey &&
        action.argument != kReturnKey) {
      throw ScriptSyntaxError(std::string("key knows the keys ") + kEscapeKey + " and " +
                              kReturnKey + ", not " + shown(tokens[2]));
    }
    if (verb.verb == DialogAction::Verb::Scroll) {
      // The number is only checked and stays stored as text. A minus sign is accepted, and a value
      // too large for int throws.
      int value = 0;
      const std::string& n = action.argument;
      auto [at, error] = std::from_chars(n.data(), n.data() + n.size(), value);
      if (n.empty() || error != std::errc{} || at != n.data() + n.size()) {
        throw ScriptSyntaxError("scroll needs a whole number, not " + shown(tokens[2]));
      }
    }
    return action;
  }
  // A head like "#abc" is read as a comment missing its space. "#12" falls through to the
  // unknown-action message.
  if (word[0] == '#' && word.size() > 1 && !isDigit(word[1])) {
    throw ScriptSyntaxError("a comment needs a space after #");
  }
  if (word == "list" || word == "show") {
    throw ScriptSyntaxError(word + " is a question asked on the terminal, not an action of a script");
  }
  throw ScriptSyntaxError("unknown action " + shown(head) +
                          "; actions are touch, point, select, ok, cancel, yes, no, click, type, "
                          "tick, untick, choose, pick, scroll, shiftclick, close, key");
}

std::optional<TerminalQuestion> parseTerminalQuestion(std::string_view line) {
  std::vector<Token> tokens = tokenize(line);
  // A quoted first word returns nothing instead of throwing, so the line can still be parsed as an
  // action.
  if (tokens.empty() || tokens[0].quoted) return std::nullopt;
  TerminalQuestion question;
  if (tokens[0].text == "list") {
    // list takes a point and, optionally, a radius.
    if (tokens.size() < 2 || tokens.size() > 3) {
      throw ScriptSyntaxError("write list X,Y or list X,Y RADIUS");
    }
    question.at = parsePoint(tokens[1]);
    if (tokens.size() == 3) {
      question.radius = parseNumber(tokens[2].text, tokens[2]);
      // The negated test refuses 0 and negatives. parseNumber has already refused NaN.
      if (!(*question.radius > 0)) throw ScriptSyntaxError("the radius of list must be above 0");
    }
    return question;
  }
  if (tokens[0].text == "show") {
    expectCount(tokens, 2, "show #HANDLE");
    if (!looksLikeHandle(tokens[1])) throw ScriptSyntaxError("write show #HANDLE, as in show #12");
    question.handle = parseHandle(tokens[1]);
    return question;
  }
  return std::nullopt;
}

// Every word is kept, with quoted words unwrapped. A prefix before a quote is refused because it
// cannot be kept apart here.
std::vector<std::string> scriptWords(std::string_view line) {
  std::vector<std::string> words;
  for (Token& token : tokenize(line)) {
    if (token.quoted && !token.prefix.empty()) {
      throw ScriptSyntaxError("unexpected " + excerpt(token.prefix) + " before a quoted text");
    }
    words.push_back(std::move(token.text));
  }
  return words;
}

std::string_view scriptLineBody(std::string_view line, int lineNumber) {
  if (lineNumber == 1 && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
  // A Windows line ending leaves '\r' before the '\n' split, and it is removed here.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

void checkScriptText(std::string_view script, const std::string& sourceName) {
  int lineNumber = 0;
  while (!script.empty()) {
    const std::size_t end = script.find('\n');
    const std::string_view line = script.substr(0, end);
    script = end == std::string_view::npos ? std::string_view() : script.substr(end + 1);
    ++lineNumber;
    try {
      // The parsed action is thrown away, since only the error matters here.
      parseScriptLine(scriptLineBody(line, lineNumber));
    } catch (const ScriptSyntaxError& e) {
      throw ScriptSyntaxError(sourceName + ":" + std::to_string(lineNumber) + ": " + e.what());
    }
  }
}

// For example, a"b becomes "a\"b", and a line break becomes \n, which tokenize reads back as the
// same text.
std::string quoteScriptText(std::string_view text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') quoted += '\\';
    if (c == '\n')
      quoted += "\\n";
    else
      quoted += c;
  }
  return quoted + "\"";
}

std::string formatDialogAction(const DialogAction& action) {
  std::string out;
  for (const DialogVerb& verb : kDialogVerbs) {
    // The loop keeps the last match, and each verb appears once in the table.
    if (verb.verb == action.verb) out = verb.word;
  }
  out += ' ';
  if (!action.form.empty()) out += action.form + ".";
  // A target stays unquoted only when isControlName says it reads back unchanged. For example,
  // Command1(2) stays plain, while "Save as" is quoted; with a form this gives Form3."Save as".
  out += isControlName(action.target) ? action.target : quoteScriptText(action.target);
  switch (action.verb) {
    case DialogAction::Verb::Type:
    // Type and Pick texts are quoted. Scroll numbers and key words are written plain, as the
    // parser checks them.
    case DialogAction::Verb::Pick: out += " " + quoteScriptText(action.argument); break;
    case DialogAction::Verb::Scroll:
    case DialogAction::Verb::Key: out += " " + action.argument; break;
    default: break;
  }
  return out;
}

}  // namespace cad
