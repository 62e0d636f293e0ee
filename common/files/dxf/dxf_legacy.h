// Files without subclass markers, owners and block records (R12 and older) brought to
// the form of the DXF versions this suite writes, so that what they hold beyond the
// drawing model can be carried into an R2000 or R2013 file.
#pragma once

#include <cstdint>
#include <optional>

#include "common/files/dxf/dxf_content.h"
#include "common/files/dxf/dxf_entity_read.h"

namespace cad::dxf {

// Upgrades the tables, blocks and objects of a legacy file in place: subclass markers,
// handles from `nextHandle` where records have none, a block record for each block,
// the dictionaries and layouts a newer file has. Header variables stay as they are.
void upgradeLegacy(Content& content, std::uint64_t& nextHandle, const WarningSink& warn);

// One entity of a legacy file's ENTITIES section in the newer form, its text kept in
// `content.made`; nullopt, with a warning, for a kind it cannot carry.
std::optional<Record> upgradeEntity(Content& content, const Record& record, std::uint64_t& nextHandle,
                                    const WarningSink& warn);

}  // namespace cad::dxf
