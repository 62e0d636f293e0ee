// Form1 "測点": its controls and defaults, the enabling rules, the About box, and the
// settings it gives 実行 (with the fields it refuses).
#include "stations/station_dialog.h"

#include <gtest/gtest.h>

#include "common/forms/event_loop.h"
#include "stations/settings_reading.h"
#include "tests/stations/support/hosted_drawing.h"

namespace sokuten {
namespace {

struct Dialog {
  Dialog() : run({h.host, h.host}, h.user, extras) {
    BuildStationDialog(run);
    BuildAboutBox(run);
    run.forms.form1.show();
  }
  cad::Form& form() { return run.forms.form1; }
  void act(cad::DialogAction::Verb verb, const std::string& target, const std::string& text = "",
           const std::string& form = "") {
    cad::applyDialogAction({&run.forms.form1, &run.forms.about}, {verb, form, target, text, {}});
  }
  void click(const std::string& target) { act(cad::DialogAction::Verb::Click, target); }
  void type(const std::string& target, const std::string& text) {
    act(cad::DialogAction::Verb::Type, target, text);
  }

  testing::HostedDrawing h;
  cad::ProgramExtras extras;
  SokutenRun run;
};

TEST(StationDialog, ControlsAndDefaults) {
  Dialog d;
  cad::Form& f = d.form();
  EXPECT_EQ("測点", f.caption);
  struct Text {
    const char* name;
    const char* text;
    bool enabled;
  };
  // Text4 and Text8 start disabled. The later tests show why: a spacing box is enabled only while
  // its row is on 任意指定, and Option3 starts on 全測点. Text4 follows Check1, which starts off.
  for (const Text& t :
       {Text{"Text1", "0", true}, Text{"Text2", "0", true}, Text{"Text3", "20", true},
        Text{"Text4", "1", false}, Text{"Text5", "100", true}, Text{"Text6", "NO.", true},
        Text{"Text7", "100", true}, Text{"Text8", "20", false}}) {
    EXPECT_EQ(t.text, f(t.name).text()) << t.name;
    EXPECT_EQ(t.enabled, f(t.name).enabled) << t.name;
  }
  EXPECT_EQ("BC/ECなども描画する", f("Check1").caption);
  EXPECT_EQ(0, f("Check1").value());
  EXPECT_EQ("最初のIP番号", f("Label5").caption);
  EXPECT_FALSE(f("Label5").enabled);
  EXPECT_EQ("測点タイプ", f("Option4", 0).caption);
  EXPECT_EQ("線形旗揚げタイプ", f("Option4", 1).caption);
  EXPECT_EQ(1, f("Option4", 1).value());
  EXPECT_FALSE(f("Option4", 0).enabled);
  EXPECT_FALSE(f("Option4", 1).enabled);
  // Rows: texts and circles 任意指定, tick bars 全測点; the options have no caption.
  for (const auto& [options, chosen] :
       {std::pair{"Option1", 2}, std::pair{"Option2", 2}, std::pair{"Option3", 1}}) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(i == chosen ? 1 : 0, f(options, i).value()) << options << i;
      EXPECT_EQ("", f(options, i).caption);
    }
  }
  for (const char* heading : {"記入しない", "全測点", "任意指定", "記入文字"}) {
    bool found = false;
    for (const cad::Control& c : f.controls()) found = found || c.caption == heading;
    EXPECT_TRUE(found) << heading;
  }
  EXPECT_EQ("各座標値を計算書出力", f("Check2").caption);
  EXPECT_FALSE(f("Check2").enabled);
  EXPECT_EQ("実行", f("Command1").caption);
  EXPECT_EQ("Cancel", f("Command2").caption);
  EXPECT_TRUE(f("Command1").enabled);
}

// Command1 is disabled only while all three rows are on 記入しない; any one row leaving that choice
// enables it again. Choosing 全測点 (index 1) disables that row's spacing box.
TEST(StationDialog, RowOptionsEnableTheirSpacingAndRun) {
  Dialog d;
  cad::Form& f = d.form();
  d.click("Option1(0)");
  EXPECT_FALSE(f("Text5").enabled);
  d.click("Option2(0)");
  EXPECT_TRUE(f("Command1").enabled);
  d.click("Option3(0)");  // all three 記入しない
  EXPECT_FALSE(f("Command1").enabled);
  d.click("Option3(2)");
  EXPECT_TRUE(f("Command1").enabled);
  EXPECT_TRUE(f("Text8").enabled);
  d.click("Option3(0)");
  EXPECT_FALSE(f("Command1").enabled);
  d.click("Option2(1)");
  EXPECT_TRUE(f("Command1").enabled);
  EXPECT_FALSE(f("Text7").enabled);
  // The other rows keep their choice.
  EXPECT_EQ(1, f("Option1", 0).value());
  EXPECT_EQ(1, f("Option3", 0).value());
}

// Each click on Check1 toggles it. The label, the first-IP box and both style options all follow
// its state together.
TEST(StationDialog, Check1EnablesTheIpControlsWhenReleased) {
  Dialog d;
  cad::Form& f = d.form();
  d.click("Check1");
  for (const cad::Control* c : {&f("Label5"), &f("Text4"), &f("Option4", 0), &f("Option4", 1)}) {
    EXPECT_TRUE(c->enabled) << c->displayName();
  }
  d.click("Check1");
  for (const cad::Control* c : {&f("Label5"), &f("Text4"), &f("Option4", 0), &f("Option4", 1)}) {
    EXPECT_FALSE(c->enabled) << c->displayName();
  }
}

// Clicking the form's own background opens the About box without hiding Form1. The About box's OK
// is reached by naming the "about" form in the action.
TEST(StationDialog, LeftPressOnTheBackgroundShowsTheAboutBox) {
  Dialog d;
  EXPECT_FALSE(d.run.forms.about.visible());
  d.click("Form1");
  EXPECT_TRUE(d.run.forms.about.visible());
  EXPECT_EQ("測点について", d.run.forms.about.caption);
  EXPECT_TRUE(d.form().visible());  // modeless
  d.act(cad::DialogAction::Verb::Click, "OK", "", "about");
  EXPECT_FALSE(d.run.forms.about.visible());
}

// Lengths are read in metres and stored as thousandths, so the interval "20" becomes 20000 and
// "100" becomes 100000. The default tick bars are on every station, so the station step equals the
// interval.
TEST(ReadRunSettings, TheDefaults) {
  Dialog d;
  const auto read = ReadRunSettings(d.form());
  ASSERT_TRUE(std::holds_alternative<RunSettings>(read));
  const RunSettings& s = std::get<RunSettings>(read);
  EXPECT_EQ("NO.", s.prefix);
  EXPECT_EQ(0, s.startChainage());
  EXPECT_EQ(20000, s.interval);
  EXPECT_EQ(RowMode::kGiven, s.text.mode);
  EXPECT_EQ(100000, s.text.spacing);
  EXPECT_EQ(100000, s.circle.spacing);
  EXPECT_EQ(RowMode::kEveryStation, s.tickBar.mode);
  EXPECT_EQ(20000, s.tickBar.spacing);
  EXPECT_EQ(20000, s.stationStep());
  EXPECT_FALSE(s.specialPoints);
}

// The start chainage is station times interval plus the plus distance: 3 × 25000 + 12500 = 87500.
// "2.5ab" reads its leading 2.5, which halves to even as 2.
TEST(ReadRunSettings, StartIpNumberAndStyle) {
  Dialog d;
  d.type("Text1", "3");
  d.type("Text2", "12.5");
  d.type("Text3", "25");
  d.click("Check1");
  d.type("Text4", "2.5ab");  // leading numeric part, halves to even
  d.click("Option4(0)");
  d.click("Option1(1)");
  d.type("Text6", "No.");
  const RunSettings s = std::get<RunSettings>(ReadRunSettings(d.form()));
  EXPECT_EQ(87500, s.startChainage());
  EXPECT_EQ(12500, s.plus);
  EXPECT_EQ(2, s.firstIpNumber);
  EXPECT_TRUE(s.specialPoints);
  EXPECT_EQ(SpecialPointStyle::kStation, s.style);
  EXPECT_EQ(25000, s.text.spacing);
  EXPECT_EQ("No.", s.prefix);
}

// Each case builds a fresh Dialog, so exactly one field differs from the defaults, and the
// expected message belongs to that field. "0.0005" is 0.5 of a unit and rounds to 0, so it is
// refused like 0. "1e400" overflows a double and is refused as not a number. "1e300" parses but is
// refused as too large.
TEST(ReadRunSettings, RefusesWhatTheRunCannotUse) {
  struct Case {
    const char* field;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"Text1", "", "始点測点には数値を入力して下さい"},
      {"Text1", "1O", "始点測点には数値を入力して下さい"},
      {"Text2", "abc", "始点測点の追加距離（+）には数値を入力して下さい"},
      {"Text3", "", "測点間隔には数値を入力して下さい"},
      {"Text3", "0", "測点間隔には0.001（1mm）以上の値を入力して下さい"},
      {"Text3", "-20", "測点間隔には0.001（1mm）以上の値を入力して下さい"},
      {"Text3", "0.0004", "測点間隔には0.001（1mm）以上の値を入力して下さい"},
      {"Text3", "0.0005", "測点間隔には0.001（1mm）以上の値を入力して下さい"},  // 0.5 → 0
      {"Text5", "-100", "測点文字の間隔には0.001（1mm）以上の値を入力して下さい"},
      {"Text5", "", "測点文字の間隔には数値を入力して下さい"},
      {"Text7", "0", "測点円の間隔には0.001（1mm）以上の値を入力して下さい"},
      {"Text1", "1e300", "始点測点が大きすぎます"},
      {"Text3", "1e400", "測点間隔には数値を入力して下さい"},
  };
  // The streamed field and text name the failing case, since the loop hides which row broke.
  for (const Case& c : cases) {
    Dialog d;
    d.type(c.field, c.text);
    const auto read = ReadRunSettings(d.form());
    ASSERT_TRUE(std::holds_alternative<std::string>(read)) << c.field << " " << c.text;
    EXPECT_EQ(c.message, std::get<std::string>(read)) << c.field << " " << c.text;
  }
  // A spacing box that its row does not read is not checked.
  Dialog off;
  off.type("Text5", "-1");
  off.click("Option1(1)");
  EXPECT_TRUE(std::holds_alternative<RunSettings>(ReadRunSettings(off.form())));
  // The first IP number is read only with the special points on.
  Dialog ip;
  ip.click("Check1");
  ip.type("Text4", "3000000000");
  EXPECT_EQ("最初のIP番号が大きすぎます", std::get<std::string>(ReadRunSettings(ip.form())));
  // Blanks around a number and an exponent are fine; 1.5 mm rounds to 2.
  Dialog fine;
  fine.type("Text3", " 2e1 ");
  fine.type("Text7", "0.0015");
  EXPECT_EQ(20000, std::get<RunSettings>(ReadRunSettings(fine.form())).interval);
}

}  // namespace
}  // namespace sokuten
