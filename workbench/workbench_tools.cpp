/*
 * Builds the list of programs the workbench runs on its one drawing. Each entry pairs a program's
 * kProgram with its main function and a Japanese menu description. The order of the entries is the
 * order the menu shows.
 */
#include "workbench/workbench_tools.h"

#include "alignment_import/alignment_import_program.h"
#include "bar_bending/pellick_program.h"
#include "bar_schedule/morvik_program.h"
#include "clothoid/quellin_program.h"
#include "curve_setting/torvane_program.h"
#include "leader_lines/leader_line_command.h"
#include "profile/dunmark_program.h"
#include "stations/sokuten_program.h"

namespace workbench {

// Builds a new vector on each call. The test's ScriptResult calls it once for the workbench and
// again for its own tool lookups.
std::vector<cad::WorkbenchTool> SuiteTools() {
  return {
      {brenlow::kProgram, brenlow::BrenlowMain, "鉄筋引出線：仮想線に沿って交わる鉄筋へ矢印を描きます"},
      {pellick::kProgram, pellick::PellickMain, "加工図：鉄筋の加工図と鉄筋情報を作成・修正・チェックします"},
      {morvik::kProgram, morvik::MorvikMain, "鉄筋表：図面の鉄筋グループから鉄筋表を描きます"},
      {torvane::kProgram, torvane::TorvaneMain, "曲線設置：二本の接線の間に道路の曲線を設置します"},
      {quellin::kProgram, quellin::QuellinMain, "クロソイド：パラメータからクロソイドと卵形を描きます"},
      {sokuten::kProgram, sokuten::SokutenMain, "測点：道路線形に測点と主要点を記入します"},
      {dunmark::kProgram, dunmark::DunmarkMain, "縦断：等高線と測線から地盤の縦断面を描きます"},
      {alignment_import::kProgram, alignment_import::AlignmentImportMain,
       "線形読込：LandXML ファイルの線形を図面に描きます"},
  };
}

}  // namespace workbench
