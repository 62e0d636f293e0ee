// drawing_convert: writes a drawing file in another format (native JSON, DXF or SFC, by
// the names' extensions), e.g. to try a program's example session on a DXF drawing.
#include <CLI/CLI.hpp>
#include <iostream>

#include "common/app/file_options.h"
#include "common/app/session.h"
#include "common/files/drawing_file.h"

int main(int argc, char** argv) {
  // version defaults to "2013"; sheet and encoding stay empty when their options are not given and
  // are passed on empty.
  std::string in, out, version = "2013", sheet, encoding;
  CLI::App cli{"drawing_convert: writes a drawing in the format of the output's extension (.dxf, .sfc or native)",
               "drawing_convert"};
  cli.add_option("input", in, "the drawing to read (native, DXF or SFC)")->required()->check(CLI::ExistingFile);
  cli.add_option("output", out, "the drawing to write")->required();
  cli.add_option("--dxf-version", version, "DXF version of a .dxf output: 2013 or 2000")
      ->check(CLI::IsMember({"2013", "2000"}));
  cli.add_option("--sfc-sheet", sheet, "paper of a .sfc output: A0 to A4 (landscape) or FREE:WxH in mm")
      ->check(cad::sfcSheetValidator());
  cli.add_option("--dxf-encoding", encoding, "encoding of a DXF input's texts, whatever the file says")
      ->check(cad::dxfEncodingValidator());
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // cli.exit prints the help or the error and returns its code; a help request returns 0 and
    // maps to kExitOk, and any other parse error maps to kExitUsage.
    return cli.exit(e) == 0 ? cad::kExitOk : cad::kExitUsage;
  }
  // Warnings from reading and writing go to standard error and do not stop the conversion.
  const auto warn = [](const std::string& what) { std::cerr << "drawing_convert: warning: " << what << "\n"; };
  try {
    const cad::Drawing drawing = cad::readDrawingFile(in, warn, cad::DxfReadOptions{encoding});
    cad::DrawingFileOptions options{{}, warn, cad::sfcSheetOf(sheet)};
    // Only "2000" changes the DXF options; "2013", the one other value the check allows, leaves
    // them as DrawingFileOptions sets them.
    if (version == "2000") options.dxf.version = cad::DxfWriteOptions::Version::kR2000;
    // The output file is added to a batch and written by commit.
    cad::OutputBatch batch;
    cad::addDrawingFile(batch, drawing, out, options);
    batch.commit();
  } catch (const std::exception& e) {
    std::cerr << "drawing_convert: " << e.what() << "\n";
    return cad::kExitBadFile;
  }
  return cad::kExitOk;
}
