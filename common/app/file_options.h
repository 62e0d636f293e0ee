// Command-line options of the drawing files that the programs, the workbench and
// drawing_convert share.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

#include "common/files/drawing_format.h"
#include "common/files/dxf/dxf_reader.h"

namespace cad {

// Checks the text of --sfc-sheet (sfcSheetOf).
inline CLI::Validator sfcSheetValidator() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (text.empty() || sfcSheetOf(text)) return "";
        return "expected A0, A1, A2, A3, A4 or FREE:WxH (whole millimetres), found " + text;
      },
      "A0..A4|FREE:WxH");
}

// Checks the name of --dxf-encoding.
inline CLI::Validator dxfEncodingValidator() {
  return CLI::Validator(
      [](const std::string& name) {
        return knownDxfEncoding(name) ? std::string() : "unknown encoding \"" + name + "\"";
      },
      "ENCODING");
}

// The options of the files a run reads and writes beside its drawing, as every runner
// takes them.
struct FileOptions {
  std::string transcript;
  std::string hostVersion;
  bool overwriteInput = false;
  std::string dxfVersion = "2013";
  std::string sfcSheet;
  std::string dxfEncoding;  // of a DXF drawing read; empty: as the file says, or guessed
};

inline void addFileOptions(CLI::App& cli, FileOptions& o) {
  cli.add_option("--transcript", o.transcript, "where to write everything shown to the user");
  cli.add_option("--host-version", o.hostVersion, "host version text the drawing host reports");
  cli.add_flag("--overwrite-input", o.overwriteInput, "allow --out to replace the input drawing");
  cli.add_option("--dxf-version", o.dxfVersion,
                 "DXF version of a .dxf output: 2013 (UTF-8) or 2000 (CP932, for older programs)")
      ->check(CLI::IsMember({"2013", "2000"}));
  cli.add_option("--sfc-sheet", o.sfcSheet,
                 "paper of a .sfc output: A0, A1, A2, A3, A4 (landscape) or FREE:WxH in mm; "
                 "by default the smallest A size that holds the drawing at its scale")
      ->check(sfcSheetValidator());
  cli.add_option("--dxf-encoding", o.dxfEncoding,
                 "encoding of a DXF drawing's texts, whatever the file says (UTF-8, CP932, CP1252, ANSI_1252 ...)")
      ->check(dxfEncodingValidator());
}

}  // namespace cad
