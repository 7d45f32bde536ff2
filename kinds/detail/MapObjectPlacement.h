// The walk of the scenery and bridge kinds over the map's owned object records: every
// record, in record order, whose mission sprite-id entry is of the category, with the
// entry and the pixel position the entry gives the record's cell.
#pragma once

#include "core/Point.h"

#include <cstdint>
#include <functional>

class MapObjectRecordClass;
class SpriteIdEntryClass;

namespace kinds::detail {

void ForMapRecordsOf(
    int16_t category,
    const std::function<void(const MapObjectRecordClass&, const SpriteIdEntryClass&, PointClass)>& place);

} // namespace kinds::detail
