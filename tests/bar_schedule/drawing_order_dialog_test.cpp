// The drawing-order dialog on its own: the two windows of ten buttons, choosing and
// removing marks, when "指定順" can be used, and taking an order over from a title.
#include "bar_schedule/drawing_order_dialog.h"

#include <gtest/gtest.h>

#include <sstream>

#include "bar_schedule/messages.h"
#include "common/host/drawing_host.h"
#include "common/user/scripted_user.h"
#include "common/user/transcript.h"

namespace morvik {
namespace {

// A run whose dialog is loaded with the given detected marks; `script` answers the
// message boxes and the touch pick of 作図順読込.
struct DialogRun {
  DialogRun(const std::vector<std::string>& marks, const std::string& scriptText = "")
      : script(scriptText),
        user(script, "test.session", false, console, &transcript),
        host(drawing, user),
        run(cad::HostConnection{host, host}, user) {
    for (const std::string& mark : marks) run.detectedSymbols.addIfNew(mark);
    BuildDrawingOrderDialog(run);
    LoadDrawingOrderDialog(run);
    run.forms.form3.show();
  }

  cad::Control& mark(int b) { return run.forms.form3("Command1", b); }
  cad::Control& order(int b) { return run.forms.form3("Command2", b); }
  cad::Control& control(const char* name) { return run.forms.form3(name); }
  bool specifiedEnabled() { return control("Command3").enabled; }
  void scroll(const char* name, int value) {
    control(name).setValueQuietly(value);
    control(name).onChange();
  }
  std::vector<std::string> orderTexts() const {
    std::vector<std::string> texts;
    for (const auto& entry : run.drawingOrder) texts.push_back(entry.text);
    return texts;
  }
  // Captions of the visible buttons of a window, top to bottom.
  std::vector<std::string> shown(const char* name) {
    std::vector<std::string> captions;
    for (int b = 0; b < kWindowButtons; ++b) {
      const cad::Control& button = run.forms.form3(name, b);
      if (button.visible) captions.push_back(button.caption);
    }
    return captions;
  }

  cad::Drawing drawing;
  std::istringstream script;
  std::ostringstream console;
  cad::Transcript transcript;
  cad::ScriptedUser user;
  cad::DrawingHost host;
  MorvikRun run;
};

const std::vector<std::string> kTwelve = {"A", "B", "C", "D", "E", "F",
                                          "G", "H", "I", "J", "K", "L"};

TEST(DrawingOrderDialog, TheFormIsTopmostAndCentredWithItsButtons) {
  DialogRun d({"S", "F"});
  EXPECT_TRUE(d.run.forms.form3.topmost);
  EXPECT_TRUE(d.run.forms.form3.centred);
  EXPECT_EQ("作図順指定", d.run.forms.form3.caption);
  EXPECT_EQ((std::vector<std::string>{"S", "F"}), d.shown("Command1"));
  EXPECT_TRUE(d.shown("Command2").empty());
  EXPECT_FALSE(d.control("VScroll1").visible);
  EXPECT_EQ("作図順読込", d.control("Command5").caption);
  EXPECT_EQ("アルファベット順", d.control("Command4").caption);
  EXPECT_EQ("指定順", d.control("Command3").caption);
  EXPECT_FALSE(d.specifiedEnabled());
}

// With 12 marks: buttons 0..9 show marks 1..10 and VScroll1 runs 1..3; at 3 they show
// marks 3..12 with the chosen ones disabled.
TEST(DrawingOrderDialog, TwelveMarksScrollThroughAWindowOfTen) {
  DialogRun d(kTwelve);
  EXPECT_EQ(std::vector<std::string>(kTwelve.begin(), kTwelve.begin() + 10), d.shown("Command1"));
  const cad::Control& bar = d.control("VScroll1");
  EXPECT_TRUE(bar.visible);
  EXPECT_EQ(1, bar.min);
  EXPECT_EQ(3, bar.max);
  d.mark(2).click();  // C
  d.mark(4).click();  // E
  d.scroll("VScroll1", 3);
  EXPECT_EQ(std::vector<std::string>(kTwelve.begin() + 2, kTwelve.end()), d.shown("Command1"));
  EXPECT_FALSE(d.mark(0).enabled);  // C
  EXPECT_TRUE(d.mark(1).enabled);   // D
  EXPECT_FALSE(d.mark(2).enabled);  // E
  d.mark(9).click();                // L, the twelfth mark
  EXPECT_EQ((std::vector<std::string>{"C", "E", "L"}), d.orderTexts());
  EXPECT_EQ(12, d.run.drawingOrder.back().symbolIndex);
}

TEST(DrawingOrderDialog, SpecifiedOrderIsEnabledExactlyWhenEveryMarkIsChosen) {
  DialogRun d({"S", "F", "HR"});
  d.mark(2).click();
  d.mark(0).click();
  EXPECT_FALSE(d.specifiedEnabled());
  d.mark(1).click();
  EXPECT_TRUE(d.specifiedEnabled());
  EXPECT_EQ((std::vector<std::string>{"HR", "S", "F"}), d.orderTexts());
  d.order(2).click();  // F leaves the order and its button comes back
  EXPECT_FALSE(d.specifiedEnabled());
  EXPECT_TRUE(d.mark(1).enabled);
  EXPECT_FALSE(d.run.detectedSymbols[1].chosen);
}

// Removing the first of three entries leaves the former second and third on the first
// two buttons and hides the third.
TEST(DrawingOrderDialog, RemovingAnEntryMovesTheLaterOnesUp) {
  DialogRun d({"A", "B", "C"});
  d.mark(0).click();
  d.mark(1).click();
  d.mark(2).click();
  d.order(0).click();
  EXPECT_EQ((std::vector<std::string>{"B", "C"}), d.shown("Command2"));
  EXPECT_FALSE(d.order(2).visible);
  EXPECT_TRUE(d.mark(0).enabled);
}

TEST(DrawingOrderDialog, MoreThanTenEntriesScrollAndShrinkBack) {
  DialogRun d(kTwelve);
  for (int b = 0; b < 10; ++b) d.mark(b).click();
  EXPECT_FALSE(d.control("VScroll2").visible);
  d.scroll("VScroll1", 3);
  d.mark(8).click();  // K
  d.mark(9).click();  // L
  EXPECT_TRUE(d.specifiedEnabled());
  const cad::Control& bar = d.control("VScroll2");
  EXPECT_TRUE(bar.visible);
  EXPECT_EQ(3, bar.max);
  d.scroll("VScroll2", 3);
  EXPECT_EQ(std::vector<std::string>(kTwelve.begin() + 2, kTwelve.end()), d.shown("Command2"));
  d.order(9).click();  // L, the last entry: eleven remain, the window keeps inside them
  EXPECT_EQ(2, d.run.windows.orderTop);
  EXPECT_EQ(std::vector<std::string>(kTwelve.begin() + 1, kTwelve.begin() + 11), d.shown("Command2"));
  d.order(0).click();  // B: ten remain, no scroll bar
  EXPECT_FALSE(d.control("VScroll2").visible);
  EXPECT_EQ(1, d.run.windows.orderTop);
  EXPECT_FALSE(d.specifiedEnabled());
}

TEST(DrawingOrderDialog, WithoutDetectedMarksOnlyTheOtherTwoButtonsCanBeUsed) {
  DialogRun d({});
  EXPECT_TRUE(d.shown("Command1").empty());
  EXPECT_FALSE(d.specifiedEnabled());
  EXPECT_TRUE(d.control("Command4").enabled);
  EXPECT_TRUE(d.control("Command5").enabled);
}

cad::Handle AddTitle(cad::Drawing& drawing, const std::string& order) {
  const cad::Handle title = drawing.add({0, 0, {}, cad::Group{{}, {{"作図順", order}}}});
  drawing.addToGroup(title, {0, 0, {}, cad::FixedText{"鉄筋質量表", {0, 0}, 0, 0, {}}});
  return title;
}

TEST(LoadOrderFromTable, ReadsTheOrderOfATitle) {
  DialogRun d({"A", "B", "C"}, "ok\ntouch #1\n");
  AddTitle(d.drawing, "3,A,C,B");
  LoadOrderFromTable(d.run);
  EXPECT_EQ((std::vector<std::string>{"A", "C", "B"}), d.orderTexts());
  EXPECT_EQ((std::vector<std::string>{"A", "C", "B"}), d.shown("Command2"));
  for (int b = 0; b < 3; ++b) EXPECT_FALSE(d.mark(b).enabled) << b;
  EXPECT_TRUE(d.specifiedEnabled());
  EXPECT_TRUE(d.run.forms.form3.visible());
  EXPECT_EQ(3, d.run.drawingOrder[1].symbolIndex);
  EXPECT_NE(std::string::npos, d.transcript.text().find(kLoadOrderPrompt));
}

TEST(LoadOrderFromTable, AnythingButATitleIsRefusedAndTheStateStays) {
  DialogRun d({"A", "B"}, "ok\ntouch #2\nok \"タイトル文字ではありません\"\n"
                          "ok\ntouch #1\nok \"タイトル文字ではありません\"\n");
  d.drawing.add({0, 0, {}, cad::Group{{}, {{"種別記号", std::string("A")}}}});
  d.drawing.add({0, 0, {}, cad::Line{{0, 0}, {10, 0}}});
  d.mark(1).click();
  LoadOrderFromTable(d.run);
  LoadOrderFromTable(d.run);
  EXPECT_EQ((std::vector<std::string>{"B"}), d.orderTexts());
  EXPECT_FALSE(d.mark(1).enabled);
  EXPECT_TRUE(d.run.forms.form3.visible());
}

// A count that does not fit its marks is refused; marks that are not detected, or
// come twice, are left out with a message; earlier choices are replaced.
TEST(LoadOrderFromTable, StoredOrdersThatDoNotFit) {
  {
    DialogRun d({"A", "B"}, "ok\ntouch #1\nok\n");
    AddTitle(d.drawing, "3,A,B");
    d.mark(0).click();
    LoadOrderFromTable(d.run);
    EXPECT_EQ((std::vector<std::string>{"A"}), d.orderTexts());
    EXPECT_NE(std::string::npos,
              d.transcript.text().find(std::string(kOrderCountMismatch) +
                                       "\\n（3 個とありますが、記号は 2 個です）"))
        << d.transcript.text();
  }
  {
    DialogRun d({"A", "B"}, "ok\ntouch #1\nok\n");
    AddTitle(d.drawing, "4,D,B,B,A");
    d.mark(0).click();
    LoadOrderFromTable(d.run);
    EXPECT_EQ((std::vector<std::string>{"B", "A"}), d.orderTexts());
    EXPECT_TRUE(d.specifiedEnabled());
    EXPECT_NE(std::string::npos,
              d.transcript.text().find(std::string(kOrderMarksSkipped) + "\\nD、B"))
        << d.transcript.text();
  }
  {
    DialogRun d({"A", "B"}, "ok\ntouch #1\n");
    AddTitle(d.drawing, "アルファベット順");
    d.mark(0).click();
    LoadOrderFromTable(d.run);
    EXPECT_TRUE(d.orderTexts().empty());
    EXPECT_TRUE(d.mark(0).enabled);
    EXPECT_FALSE(d.specifiedEnabled());
  }
}

// Loading puts both windows back at their tops together with their buttons.
TEST(LoadOrderFromTable, TheWindowsGoBackToTheTop) {
  DialogRun d(kTwelve, "ok\ntouch #1\n");
  AddTitle(d.drawing, "1,L");
  d.scroll("VScroll1", 3);
  LoadOrderFromTable(d.run);
  EXPECT_EQ(1, d.control("VScroll1").value());
  EXPECT_EQ("A", d.mark(0).caption);
  EXPECT_EQ((std::vector<std::string>{"L"}), d.orderTexts());
}

}  // namespace
}  // namespace morvik
