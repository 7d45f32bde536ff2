// The walk over the map's owned object records.
#include "kinds/detail/MapObjectPlacement.h"

#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "map/MapGrid.h"

namespace kinds::detail {

// Resolves records to their sprite-id entries and calls back at once for those that match. A
// missing grid, catalogue, list or table ends the walk quietly with no callback.
void ForMapRecordsOf(
    int16_t category,
    const std::function<void(const MapObjectRecordClass&, const SpriteIdEntryClass&, PointClass)>& place)
{
    const MapObjectListClass* records = theMapGrid ? theMapGrid->ownedRecords : nullptr;
    const SpriteIdTableClass* ids = theSpriteCatalog ? theSpriteCatalog->spriteIdTable : nullptr;
    if (!records || !ids) {
        return;
    }
    ObjectListClass::Position pos = records->GetHeadPosition();
    while (pos) {
        const auto* record = static_cast<const MapObjectRecordClass*>(records->GetNext(pos));
        const SpriteIdEntryClass* entry =
            record ? ids->GetEntryAt(record->spriteIdRow, record->spriteIdColumn) : nullptr;
        // The entry is also null for a null record, so this one test lets both be passed on by
        // reference.
        if (entry && entry->category == category) {
            place(*record, *entry, entry->GetPixelPosition(record->cellX, record->cellY));
        }
    }
}

} // namespace kinds::detail
