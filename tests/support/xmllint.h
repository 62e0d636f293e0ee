// Checks an XML text against a schema with xmllint (Debian libxml2-utils), the
// independent reader of the LandXML files the suite writes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace cad::testing {

// The LandXML 1.2 schema part the suite's alignment files are checked against.
inline std::filesystem::path LandXmlSchema() {
  return std::filesystem::path(SUITE_SOURCE_DIR) / "tests/common/files/landxml/landxml-1.2-subset.xsd";
}

// Runs `xmllint --schema` on the text; returns its exit status (0: valid).
inline int Xmllint(const std::string& text,
                   const std::filesystem::path& schema = LandXmlSchema()) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("xmllint_" + std::to_string(::getpid()) + ".xml");
  std::ofstream(file, std::ios::binary) << text;
  const std::string command =
      "xmllint --noout --schema " + schema.string() + " " + file.string() + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  std::filesystem::remove(file);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace cad::testing
