/*
 * Tests how session scripts are read and written. Each line is parsed into a touch, point,
 * selection, message-box answer or dialog action, and bad lines are refused with a
 * ScriptSyntaxError whose exact text is checked. The fields helper turns a parsed action into one
 * flat string, so table cases compare every field at once. Other cases cover the terminal's list
 * and show questions, cutting huge words short in messages, formatting dialog actions so they
 * parse back the same, and reading the example sessions and kept fuzz inputs from disk.
 */
#include "common/user/session_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>

#include "common/user/transcript.h"
#include "tests/support/kept_fuzz_inputs.h"

namespace cad {
namespace {

// The array is indexed by the verb's integer value, so its words must stay in the same order as
// the enumerators of DialogAction::Verb.
const char* verbWord(DialogAction::Verb verb) {
  const char* words[] = {"click", "type",   "tick",       "untick", "choose",
                         "pick",  "scroll", "shiftclick", "close",  "key"};
  return words[static_cast<int>(verb)];
}

// Every field of a parsed line, spelled out so a table can compare it.
std::string fields(const std::optional<ScriptAction>& action) {
  // An empty optional comes from a blank, whitespace-only or comment line, so all of these compare
  // as "nothing".
  if (!action) return "nothing";
  struct Describe {
    std::string operator()(const TouchAnswer& a) const {
      // A handle takes precedence over the point. For example, "touch 100,-200.5" has no handle
      // and prints as "touch (100, -200.5)".
      return a.handle ? "touch #" + std::to_string(*a.handle) : "touch " + formatPoint(a.point);
    }
    std::string operator()(const PointAnswer& a) const {
      // The snap word is added only when a snap was given, so "point 10,20" prints no trailing
      // text.
      return "point " + formatPoint(a.point) + (a.snap ? std::string(" snap ") + snapWord(*a.snap) : "");
    }
    std::string operator()(const SelectionAnswer& a) const {
      switch (a.kind) {
        case SelectionAnswer::Kind::Cancelled: return "select cancelled";
        case SelectionAnswer::Kind::Window:
          return "select window " + formatPoint(a.corner1) + " " + formatPoint(a.corner2);
        // Entities leaves the switch to list its handles. An empty list, as from "select none",
        // prints "select [ ]".
        case SelectionAnswer::Kind::Entities: break;
      }
      std::string s = "select [";
      for (Handle h : a.handles) s += " " + std::to_string(h);
      return s + " ]";
    }
    std::string operator()(const BoxAnswer& a) const {
      // The text is shown between angle brackets so that empty or space-filled text can still be
      // seen and compared.
      return "answer " + std::to_string(a.button) + (a.text ? " text=<" + *a.text + ">" : "");
    }
    std::string operator()(const DialogAction& a) const {
      // Every field is bracketed, even when empty, so a missing form or argument shows up as <>
      // rather than vanishing.
      return std::string(verbWord(a.verb)) + " form=<" + a.form + "> target=<" + a.target +
             "> arg=<" + a.argument + ">";
    }
  };
  return std::visit(Describe{}, *action);
}

// Covers several parsing rules: a "#" comment after spaces is dropped, quoted text is unescaped, a
// dotted prefix becomes the form, and a bare word or a quoted caption becomes the target.
TEST(SessionScript, ParsesEveryAction) {
  struct Case {
    const char* line;
    const char* expected;
  };
  const Case cases[] = {
      {"touch #12", "touch #12"},
      {"  touch 100,-200.5  ", "touch (100, -200.5)"},
      {"touch #12   # the bar line", "touch #12"},
      {"point 1e3,0", "point (1000, 0)"},
      {"point 200000,0.000125", "point (200000, 0.000125)"},  // never in exponent form
      {"point 10,20 snap end", "point (10, 20) snap end"},
      {"point 10,20   snap per", "point (10, 20) snap per"},
      {"select #1 #5 #7", "select [ 1 5 7 ]"},
      {"select window 0,0 500,300", "select window (0, 0) (500, 300)"},
      {"select none", "select [ ]"},
      {"select cancel", "select cancelled"},
      {"ok", "answer 1"},
      {"cancel", "answer 2"},
      {"yes", "answer 6"},
      {"y", "answer 6"},
      {"n \"よろしいですか？\"", "answer 7 text=<よろしいですか？>"},
      {"no \"CADがインストールされていません。終了します。\"",
       "answer 7 text=<CADがインストールされていません。終了します。>"},
      {R"(ok "say \"no\" \\ twice\nthen stop")", "answer 1 text=<say \"no\" \\ twice\nthen stop>"},
      {"click Command1(2)", "click form=<> target=<Command1(2)> arg=<>"},
      {"click Form3.Command1(2)", "click form=<Form3> target=<Command1(2)> arg=<>"},
      {"click \"データ 作成\"", "click form=<> target=<データ 作成> arg=<>"},
      {"click Form2.\"OK\"", "click form=<Form2> target=<OK> arg=<>"},
      {"click 実行", "click form=<> target=<実行> arg=<>"},
      {"type Text1 \"1 500\"", "type form=<> target=<Text1> arg=<1 500>"},
      {"type Text6 NO.", "type form=<> target=<Text6> arg=<NO.>"},
      {"type \"NO.\" \"\"", "type form=<> target=<NO.> arg=<>"},
      {"pick Combo1 \"D13\"", "pick form=<> target=<Combo1> arg=<D13>"},
      {"scroll VScroll1 -3", "scroll form=<> target=<VScroll1> arg=<-3>"},
      {"tick Check1", "tick form=<> target=<Check1> arg=<>"},
      {"untick 平均長", "untick form=<> target=<平均長> arg=<>"},
      {"choose Option1(0)", "choose form=<> target=<Option1(0)> arg=<>"},
      {"shiftclick Form1", "shiftclick form=<> target=<Form1> arg=<>"},
      {"close Form3", "close form=<> target=<Form3> arg=<>"},
      {"key Form1 escape", "key form=<> target=<Form1> arg=<escape>"},
      {"key クロソイド \"escape\"", "key form=<> target=<クロソイド> arg=<escape>"},
      {"", "nothing"},
      {"   \t", "nothing"},
      {"# a comment", "nothing"},
      {"#", "nothing"},
      {"  // touch #12", "nothing"},
  };
  // The input line is streamed into the failure message so that a failing row names itself.
  for (const Case& c : cases) EXPECT_EQ(c.expected, fields(parseScriptLine(c.line))) << c.line;
}

// Each line must throw, and the message must match word for word. A line that parses at all is
// reported through ADD_FAILURE.
TEST(SessionScript, RefusesBadLinesSayingWhy) {
  struct Case {
    const char* line;
    const char* why;
  };
  const Case cases[] = {
      {"touch", "too few words; write touch #HANDLE or touch X,Y"},
      {"list 1,2", "list is a question asked on the terminal, not an action of a script"},
      {"show #3", "show is a question asked on the terminal, not an action of a script"},
      {"touch 100, 200", "too many words; write touch #HANDLE or touch X,Y"},
      {"touch #0", "#0 names no entity: handles run from #1 to #2147483647"},
      {"touch #x1", "expected a handle #number, not #x1"},
      {"point 100;200", "expected a point x,y, not 100;200"},
      {"point 1,inf", "expected a point x,y, not 1,inf"},
      {"point 1,2 snap", "too few words; write point X,Y or point X,Y snap end|mid|int|cen|near|per"},
      {"point 1,2 snap end now",
       "too many words; write point X,Y or point X,Y snap end|mid|int|cen|near|per"},
      {"point 1,2 near end", "write point X,Y or point X,Y snap end|mid|int|cen|near|per, not near"},
      {"point 1,2 snap END", "snap takes end|mid|int|cen|near|per, not END"},
      {"point 1,2 snap \"end\"", "snap takes end|mid|int|cen|near|per, not \"end\""},
      {"select #1 2",
       "write select #H1 #H2 ..., select window X1,Y1 X2,Y2, select none or select cancel"},
      {"select none #3",
       "too many words; write select #H1 #H2 ..., select window X1,Y1 X2,Y2, select none or select "
       "cancel"},
      {"#12 touch",
       "unknown action #12; actions are touch, point, select, ok, cancel, yes, no, click, "
       "type, tick, untick, choose, pick, scroll, shiftclick, close, key"},
      {"#note", "a comment needs a space after #"},
      {"yes \"a\" \"b\"", "too many words; write yes or yes \"message text\""},
      {"click \"open", "a quoted text is not closed"},
      {"click \"a\"b", "a space must follow the closing quote"},
      {"type Text1 \"a\\tb\"", "unknown escape \\t in a quoted text"},
      {"type Text1", "too few words; write type TARGET \"text\""},
      {"scroll VScroll1 2.5", "scroll needs a whole number, not 2.5"},
      {"key Form1", "too few words; write key DIALOG escape|return"},
      {"key Form1 Enter", "key knows the keys escape and return, not Enter"},
      {"click 3.\"OK\"",
       "only a dialog name and a dot may stand before a quoted caption, as in Form3.\"OK\""},
      {"\"click\" OK", "a line starts with an action word, not \"click\""},
  };
  for (const Case& c : cases) {
    try {
      parseScriptLine(c.line);
      ADD_FAILURE() << "accepted: " << c.line;
    } catch (const ScriptSyntaxError& e) {
      EXPECT_EQ(c.why, std::string(e.what())) << c.line;
    }
  }
}

// A huge word is quoted as an excerpt of 60 characters, in the message of the line and
// in that of the whole script alike.
// The terminal's questions: list X,Y [RADIUS] and show #H; other lines are none.
TEST(SessionScript, ReadsTheTerminalsQuestions) {
  struct Case {
    const char* line;
    std::string read;  // "list X,Y R", "show H", "none" or the refusal
  };
  const Case cases[] = {
      {"list 10,-2.5", "list 10,-2.5 default"},
      {"  list 10,20 300 ", "list 10,20 300"},
      {"show #12", "show 12"},
      {"point 1,2", "none"},
      {"# list 1,2", "none"},
      {"list", "write list X,Y or list X,Y RADIUS"},
      {"list 1,2 3 4", "write list X,Y or list X,Y RADIUS"},
      {"list 1;2", "expected a point x,y, not 1;2"},
      {"list 1,2 0", "the radius of list must be above 0"},
      {"list 1,2 -5", "the radius of list must be above 0"},
      {"show 12", "write show #HANDLE, as in show #12"},
      {"show", "too few words; write show #HANDLE"},
      {"show #0", "#0 names no entity: handles run from #1 to #2147483647"},
  };
  for (const Case& c : cases) {
    std::string read;
    try {
      const std::optional<TerminalQuestion> q = parseTerminalQuestion(c.line);
      // A question with a nonzero handle is read as show, and any other as list. Handle 0 is never
      // valid input, because "#0" is refused.
      if (!q) {
        read = "none";
      } else if (q->handle != 0) {
        read = "show " + std::to_string(q->handle);
      } else {
        std::ostringstream text;
        // Default stream formatting is used, so -2.5 prints as "-2.5" and a missing radius prints
        // as "default".
        text << "list " << q->at.x << "," << q->at.y << " ";
        if (q->radius) text << *q->radius; else text << "default";
        read = text.str();
      }
    } catch (const ScriptSyntaxError& e) {
      read = e.what();
    }
    EXPECT_EQ(c.read, read) << c.line;
  }
}

TEST(SessionScript, LongWordsAreQuotedShort) {
  // The word is 1<<20, that is 1048576, characters long. In a message it must shrink to 60
  // characters plus an ellipsis. In the touch case the '#' counts toward the 60, which leaves 59
  // x's.
  const std::string word(1 << 20, 'x');
  const std::string cut = std::string(60, 'x') + "…";
  const struct {
    std::string line;
    std::string why;
  } cases[] = {
      {word, "unknown action " + cut + "; actions are"},
      {"point " + word, "expected a point x,y, not " + cut},
      {"touch #" + word, "expected a handle #number, not #" + std::string(59, 'x') + "…"},
      {"click " + word + "\"OK\"", "only a dialog name and a dot"},
  };
  for (const auto& c : cases) {
    try {
      checkScriptText("# header\n" + c.line + "\n", "s.session");
      ADD_FAILURE() << "accepted";
    } catch (const ScriptSyntaxError& e) {
      const std::string message = e.what();
      EXPECT_EQ("s.session:2: " + c.why, message.substr(0, 13 + c.why.size()));
      // A limit of 300 bytes shows that the megabyte-long word was not copied into the message in
      // full.
      EXPECT_LT(message.size(), 300u);
    }
  }
}

// Only plain words are left unquoted. A target with a space or quote is quoted and its quotes
// escaped, type and pick arguments are quoted even without spaces, and scroll and key arguments
// are not quoted.
TEST(SessionScript, FormatsDialogActionsAsTheyReadBack) {
  struct Case {
    DialogAction action;
    const char* expected;
  };
  using V = DialogAction::Verb;
  const Case cases[] = {
      {{V::Click, "Form3", "Command1(2)", "", {}}, "click Form3.Command1(2)"},
      {{V::Click, "", "データ 作成", "", {}}, "click \"データ 作成\""},
      {{V::Click, "Form2", "say \"hi\"", "", {}}, "click Form2.\"say \\\"hi\\\"\""},
      {{V::Type, "", "Text1", "1 500", {}}, "type Text1 \"1 500\""},
      {{V::Pick, "", "Combo1", "D13", {}}, "pick Combo1 \"D13\""},
      {{V::Scroll, "", "VScroll1", "3", {}}, "scroll VScroll1 3"},
      {{V::Close, "", "Form2", "", {}}, "close Form2"},
      {{V::Key, "", "Form1", "escape", {}}, "key Form1 escape"},
  };
  for (const Case& c : cases) {
    std::string line = formatDialogAction(c.action);
    EXPECT_EQ(c.expected, line);
    // Each formatted line must parse back into a DialogAction with the same fields as the one it
    // came from.
    auto back = parseScriptLine(line);
    ASSERT_TRUE(back && std::holds_alternative<DialogAction>(*back)) << line;
    EXPECT_EQ(fields(ScriptAction(c.action)), fields(back)) << line;
  }
}

// The example sessions are the language's showcase: each of their lines must read.
TEST(SessionScript, EveryExampleSessionReads) {
  int files = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(std::string(SUITE_SOURCE_DIR) + "/examples")) {
    if (entry.path().extension() != ".session") continue;
    ++files;
    std::ifstream in(entry.path());
    std::string line;
    // Lines are counted from 1 so that a failure reads as path:line.
    for (int number = 1; std::getline(in, line); ++number) {
      EXPECT_NO_THROW(parseScriptLine(line))
          << entry.path().string() << ":" << number << ": " << line;
    }
  }
  // Without this check, a missing or empty examples folder would let the test pass without reading
  // anything.
  EXPECT_GT(files, 0);
}

// The scripts kept beside the fuzz target of the parser (fuzz/regressions/): lines that
// once filled a message with the whole of a huge word. Each is refused with a message
// that quotes a short excerpt.
TEST(SessionScript, KeptFuzzInputsAreRefusedWithShortMessages) {
  // Each value is the expected message minus its leading file name, which the check below puts
  // back in front.
  const std::map<std::string, std::string> expected = {
      {"long_word.session", ":2: expected a point x,y, not " + std::string(60, 'x') + "…"},
      {"long_quoted_text.session", ":1: a quoted text is not closed"},
  };
  test::ForEachKeptFuzzInput(
      "session_script", expected,
      [](const std::string& name, const std::filesystem::path& file, const std::string& outcome) {
        // Binary mode reads the bytes exactly as stored, with no newline translation, so the
        // parser sees the same input as the fuzz target.
        std::ifstream in(file, std::ios::binary);
        const std::string script{std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>()};
        try {
          checkScriptText(script, name);
          ADD_FAILURE() << name << " read";
        } catch (const ScriptSyntaxError& e) {
          // The whole message must equal the name followed by the listed outcome. This also checks
          // the length of the excerpt.
          EXPECT_EQ(name + outcome, std::string(e.what())) << name;
        }
      });
}

}  // namespace
}  // namespace cad
