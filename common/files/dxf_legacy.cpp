/*
 * Both legacy upgrade hooks leave their input as it is: upgradeLegacy changes neither the content
 * nor the next handle, and upgradeEntity returns a copy of the record it was given.
 */
#include "common/files/dxf_legacy.h"

#include "common/files/drawing_file_error.h"

namespace cad::dxf {

void upgradeLegacy(Content& content, std::uint64_t& nextHandle, const WarningSink& warn) {
  (void)nextHandle;
  (void)warn;
  (void)content;
}

std::optional<Record> upgradeEntity(Content& content, const Record& record, std::uint64_t& nextHandle,
                                    const WarningSink& warn) {
  (void)content;
  (void)nextHandle;
  (void)warn;
  return record;
}

}  // namespace cad::dxf
