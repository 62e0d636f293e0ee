// The dialog "クロソイド": every control at its default, the enabling rules, the live
// length display, About, "終了" and the Escape key.
#include "clothoid/clothoid_dialog.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/forms/event_loop.h"
#include "common/host/drawing_host.h"
#include "common/host/host_errors.h"
#include "common/user/dialog_text.h"
#include "common/user/scripted_user.h"

namespace quellin {
namespace {

using V = cad::DialogAction::Verb;
using Lines = std::vector<std::string>;

// Builds both forms on one QuellinRun and shows the main form. The members are declared so that
// drawing, script, console and user exist before host, host before run, and run before form binds
// to run.forms.form1. Reordering them would construct a member from one not yet built.
struct Dialog {
  Dialog() {
    BuildClothoidDialog(run);
    BuildAboutBox(run);
    form.show();
  }

  // Leaves the action's form unset and applies it over both forms. Tests aim at a control either
  // by its name ("Check1") or by its caption ("外側に幅員線を作図する", "About").
  void act(V verb, const std::string& target, const std::string& argument = {}) {
    cad::DialogAction action;
    action.verb = verb;
    action.target = target;
    action.argument = argument;
    cad::applyDialogAction({&form, &run.forms.form2}, action);
  }
  std::string caption(const char* name) { return form(name).caption; }
  // The labels that egg mode renames: KA, KE and the four width labels.
  Lines endLabels() {
    // Label2 and Label4 are the KA and KE captions; Label7, Label9, Label11 and Label13 are the
    // outer and inner width labels.
    return {caption("Label2"), caption("Label4"), caption("Label7"),
            caption("Label9"), caption("Label11"), caption("Label13")};
  }
  bool enabled(const char* name) { return form(name).enabled; }

  cad::Drawing drawing;
  std::istringstream script;
  std::ostringstream console;
  cad::ScriptedUser user{script, "test.session", false, console};
  cad::DrawingHost host{drawing, user};
  QuellinRun run{host, user};
  cad::Form& form = run.forms.form1;
};

TEST(ClothoidDialog, EveryControlAtItsDefault) {
  Dialog d;
  EXPECT_EQ("クロソイド", d.form.caption);
  EXPECT_FALSE(d.form.controlBox);
  EXPECT_EQ("Command2", d.form.cancelButton);
  // shownControlLines gives one line per control with its name, kind, caption or text, items and
  // the ticked and disabled states.
  const Lines expected = {
      "Frame1: frame \"クロソイド要素\"",
      "Check1: check box \"卵形クロソイドを作図\" not ticked",
      "Label1: label \"パラメータ(m)\"",
      "Text1: text box text \"100\"",
      "Label2: label \"KA\"",
      "Text2: text box text \"∞\" disabled",
      "Label3: label \"接円の半径(m)\"",
      "Label4: label \"KE\"",
      "Text3: text box text \"100\"",
      "Combo1: drop-down list text \"右曲り\" items \"右曲り\" \"左曲り\"",
      "Label5: label \"クロソイド長(m)\"",
      "Label6: label \"100\"",
      "Frame2: frame \"幅員線/接円\"",
      "Check2: check box \"外側に幅員線を作図する\" not ticked",
      "Label7: label \"幅員(KA)\" disabled",
      "Text4: text box text \"5\" disabled",
      "Label8: label \"m\" disabled",
      "Label9: label \"幅員(KE)\" disabled",
      "Text5: text box text \"5\" disabled",
      "Label10: label \"m\" disabled",
      "Check3: check box \"内側に幅員線を作図する\" not ticked",
      "Label11: label \"幅員(KA)\" disabled",
      "Text6: text box text \"5\" disabled",
      "Label12: label \"m\" disabled",
      "Label13: label \"幅員(KE)\" disabled",
      "Text7: text box text \"5\" disabled",
      "Label14: label \"m\" disabled",
      "Check4: check box \"CLと幅員線の間に線を引く\" not ticked disabled",
      "Check5: check box \"接円弧を作図する\" ticked",
      "Check6: check box \"接円弧の中心と端点を結ぶ\" ticked",
      "Frame3: frame \"作図方法\"",
      "Label15: label \"座標計算間隔(m)\"",
      "Text8: text box text \"1\"",
      "Label16: label \"座標計算基準(m)\"",
      "Text9: text box text \"0\"",
      "Label17: label \"作図方法\"",
      "Combo2: drop-down list text \"スプライン\" items \"スプライン\" \"連続直線\"",
      "Check7: check box \"座標計算点に記号を記入\" not ticked",
      "Combo3: drop-down list text \"＋\" items \"●\" \"＋\" \"×\" disabled",
      "Frame4: frame \"グループ化\"",
      "Check8: check box \"グループ化する\" ticked",
      "Command1: command button \"About\"",
      "Command2: command button \"終了\"",
      "Command3: command button \"OK\"",
  };
  EXPECT_EQ(expected, cad::shownControlLines(d.form));
}

TEST(ClothoidDialog, EggModeRenamesTheEndsAndTakesTheStartRadius) {
  Dialog d;
  d.act(V::Tick, "Check1");
  EXPECT_TRUE(d.enabled("Text2"));
  EXPECT_EQ("100", d.form("Text2").text());
  EXPECT_EQ((Lines{"KAE", "KEE", "幅員(KAE)", "幅員(KEE)", "幅員(KAE)", "幅員(KEE)"}),
            d.endLabels());
  // The expected lengths fit A²(1/KE − 1/KA) with parameter A = 100. Equal radii of 100 give
  // ".000", with no leading zero. KA 200 gives 10000 × (1/100 − 1/200) = 50.000. KA 50, below KE
  // 100, gives "*****".
  EXPECT_EQ(".000", d.caption("Label6"));  // equal radii: a piece of length 0
  d.act(V::Type, "Text2", "200");
  EXPECT_EQ("50.000", d.caption("Label6"));
  d.act(V::Type, "Text2", "50");  // KE above KA
  EXPECT_EQ("*****", d.caption("Label6"));

  d.act(V::Untick, "Check1");
  EXPECT_FALSE(d.enabled("Text2"));
  EXPECT_EQ("∞", d.form("Text2").text());
  EXPECT_EQ((Lines{"KA", "KE", "幅員(KA)", "幅員(KE)", "幅員(KA)", "幅員(KE)"}), d.endLabels());
  // Leaving egg mode restores "∞" and the length A²/KE = 10000/100.
  EXPECT_EQ("100.000", d.caption("Label6"));
}

TEST(ClothoidDialog, LengthFollowsEveryEdit) {
  Dialog d;
  // Before any edit the label still holds its default text "100", not the three-decimal form.
  EXPECT_EQ("100", d.caption("Label6"));  // before any edit
  d.act(V::Type, "Text1", "10");
  // A = 10, R = 100: 10²/100 = 1.000. Further on, A = 100, R = 400 gives 25.000.
  EXPECT_EQ("1.000", d.caption("Label6"));
  d.act(V::Type, "Text1", "100");
  EXPECT_EQ("100.000", d.caption("Label6"));
  d.act(V::Type, "Text3", "400");
  EXPECT_EQ("25.000", d.caption("Label6"));
  d.act(V::Type, "Text1", "");
  // An empty parameter cannot be read, so the length shows "*****".
  EXPECT_EQ("*****", d.caption("Label6"));
}

TEST(ClothoidDialog, WidthLinesEnableTheirBoxesAndTheJoiningLines) {
  Dialog d;
  const Lines outer = {"Label7", "Text4", "Label8", "Label9", "Text5", "Label10"};
  const Lines inner = {"Label11", "Text6", "Label12", "Label13", "Text7", "Label14"};
  auto all = [&d](const Lines& names, bool on) {
    for (const std::string& name : names) {
      if (d.form(name).enabled != on) return false;
    }
    return true;
  };
  // Ticking the outer check box enables only its six controls and enables Check4.
  d.act(V::Tick, "外側に幅員線を作図する");
  EXPECT_TRUE(all(outer, true));
  EXPECT_TRUE(all(inner, false));
  EXPECT_TRUE(d.enabled("Check4"));
  d.act(V::Tick, "内側に幅員線を作図する");
  EXPECT_TRUE(all(inner, true));
  d.act(V::Untick, "外側に幅員線を作図する");
  EXPECT_TRUE(all(outer, false));
  // Check4 stays enabled while either width line is ticked and is disabled only when both are
  // unticked.
  EXPECT_TRUE(d.enabled("Check4"));  // the inner line still asks for it
  d.act(V::Untick, "内側に幅員線を作図する");
  EXPECT_TRUE(all(inner, false));
  EXPECT_FALSE(d.enabled("Check4"));
}

TEST(ClothoidDialog, TangentArcsAndMarksEnableTheirOptions) {
  Dialog d;
  d.act(V::Untick, "接円弧を作図する");
  EXPECT_FALSE(d.enabled("Check6"));
  d.act(V::Tick, "接円弧を作図する");
  EXPECT_TRUE(d.enabled("Check6"));
  d.act(V::Tick, "座標計算点に記号を記入");
  EXPECT_TRUE(d.enabled("Combo3"));
  // A pick made in Combo3 does not keep it enabled once its check box is unticked.
  d.act(V::Pick, "Combo3", "●");
  d.act(V::Untick, "座標計算点に記号を記入");
  EXPECT_FALSE(d.enabled("Combo3"));
}

TEST(ClothoidDialog, AboutOpensItsBoxAndOkClosesIt) {
  Dialog d;
  d.act(V::Click, "About");
  ASSERT_TRUE(d.run.forms.form2.visible());
  EXPECT_EQ((Lines{"Label1: label \"クロソイド作図 quellin\"", "Label2: label \"バージョン 1.0\"",
                   "Label3: label \"土木設計図面作成支援ツール\"",
                   "Command1: command button \"OK\""}),
            cad::shownControlLines(d.run.forms.form2));
  // Addressed to Form2 by name, because both forms have a button captioned "OK".
  cad::DialogAction ok;
  ok.form = "Form2";
  ok.target = "OK";
  cad::applyDialogAction({&d.form, &d.run.forms.form2}, ok);
  EXPECT_FALSE(d.run.forms.form2.visible());
  EXPECT_TRUE(d.form.visible());
}

TEST(ClothoidDialog, EndAndTheEscapeKeyEndTheProgramAndTheWindowHasNoCloseButton) {
  // Both the 終了 button and Escape on Form1 must throw cad::EndProgram with status 0.
  for (const auto& [verb, target, argument] :
       {std::tuple{V::Click, "終了", ""}, std::tuple{V::Key, "Form1", "escape"}}) {
    Dialog d;
    try {
      d.act(verb, target, argument);
      // Reached only when act returns normally instead of throwing.
      ADD_FAILURE() << target << " did not end the program";
    } catch (const cad::EndProgram& end) {
      EXPECT_EQ(0, end.status);
    }
  }
  Dialog d;
  cad::DialogAction close;
  close.verb = V::Close;
  close.target = "Form1";
  // checkDialogAction reports the action as impossible instead of applying it, since the form has
  // controlBox false.
  EXPECT_EQ(std::optional<std::string>("Form1 \"クロソイド\" has no close button"),
            cad::checkDialogAction({&d.form}, close));
}

}  // namespace
}  // namespace quellin
