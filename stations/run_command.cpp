/*
 * Carries out 実行: checks the alignment, the settings and the station count, draws the station
 * marks and special points, then writes the outputs the options ask for. A settings or count
 * refusal returns and leaves the dialog open. An empty alignment, a bad paper scale, a SIMA
 * refusal and a finished run all end the program by throwing EndProgram. The drawing passes fill
 * the coordinate list, and only afterwards is it turned into CSV and SIMA text.
 */
#include "stations/run_command.h"

#include <cmath>
#include <optional>
#include <string>
#include <variant>

#include "common/host/host_errors.h"
#include "common/host/interaction.h"
#include "common/host/message_box.h"
#include "stations/coordinate_list.h"
#include "stations/landxml_export.h"
#include "stations/mark_text.h"
#include "stations/messages.h"
#include "stations/settings_reading.h"
#include "stations/sima_file.h"
#include "stations/special_points.h"
#include "stations/station_walk.h"

namespace sokuten {

namespace {

void Refuse(SokutenRun& run, const std::string& message) {
  cad::msgBox(run.user, message, cad::kOkOnly + cad::kSystemModal);
}

}  // namespace

void RunCommand(SokutenRun& run) {
  // CancelCommand never returns, so nothing below runs without an element.
  if (run.alignment.empty()) {
    Refuse(run, kNoElements);
    CancelCommand(run);
  }
  const auto read = ReadRunSettings(run.forms.form1);
  if (const auto* refusal = std::get_if<std::string>(&read)) {
    Refuse(run, *refusal);
    return;
  }
  RunSettings settings = std::get<RunSettings>(read);
  settings.uprightLabels = run.extras.given(kUprightLabelsOption);
  // The step is non-zero here because ReadRunSettings refuses a step of 0. Example: 2e6 units at a
  // step of 2e4 gives 100 stations.
  if (run.alignment.totalLength() / settings.stationStep() > kMostStations) {
    Refuse(run, kTooManyStations);
    return;
  }
  // Every station text carries the prefix: one the SIMA file cannot hold is told
  // before anything is drawn, so that it can be put right.
  if (run.extras.given(kSimaOption) && !FitsSimaField(settings.prefix)) {
    Refuse(run, std::string(kPrefixNotForSimaHead) + settings.prefix + kPrefixNotForSimaTail);
    return;
  }

  cad::Document& doc = run.host.doc;
  doc.loopend();
  // The name the import left at the alignment's start, for the files that carry one.
  cad::AlignmentNaming naming;
  if (run.extras.given(kLandXmlOption) || run.extras.given(kSimaOption)) {
    // The name is looked up at the entry point of element 1; if none is found, the empty naming
    // stays.
    naming = cad::findAlignmentName(doc, EntryPoint(run.alignment[1])).value_or(naming);
  }
  const double f = cad::LayerPaperScale(doc);
  // Negated so that a NaN scale is refused as well.
  if (!(f > 0) || !std::isfinite(f)) {
    Refuse(run, kBadPaperScale);
    throw cad::EndProgram{0};
  }
  const MarkSizes sizes(f);
  doc.setmodalscalabletextsize(sizes.text, sizes.text, 0, 0);
  std::optional<CoordinateList> list;
  if (run.extras.given(kCoordinateListOption) || run.extras.given(kSimaOption)) list.emplace();
  // Null when neither CSV nor SIMA is asked for, so the passes collect no rows.
  CoordinateList* rows = list ? &*list : nullptr;
  StationWalk(doc, settings, run.alignment, sizes, rows);
  if (settings.specialPoints) SpecialPointPass(doc, settings, run.alignment, sizes, rows);
  if (run.extras.given(kSimaOption)) {
    auto sima = SimaFile(*list, naming.name.empty() ? kSimaDefaultTitle : naming.name);
    if (const auto* refusal = std::get_if<SimaRefusal>(&sima)) {
      Refuse(run, SimaRefusalMessage(*refusal));
      throw cad::EndProgram{1};
    }
    run.extras.setOutput(kSimaOption, std::move(std::get<std::string>(sima)));
  }
  if (run.extras.given(kCoordinateListOption)) run.extras.setOutput(kCoordinateListOption, list->csv());
  if (run.extras.given(kLandXmlOption)) {
    run.extras.setOutput(kLandXmlOption, LandXmlFile(run.alignment, settings.startChainage(),
                                                     cad::landXmlStampNow(), naming));
  }
  throw cad::EndProgram{0};
}

void CancelCommand(SokutenRun& run) {
  run.host.doc.loopend();
  throw cad::EndProgram{0};
}

}  // namespace sokuten
