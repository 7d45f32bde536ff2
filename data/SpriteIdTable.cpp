// The mission sprite-id table: its reader and its lookups.
#include "data/SpriteIdTable.h"

#include "core/ByteReader.h"
#include "core/Globals.h"
#include "core/PackEntry.h"
#include "core/Vocabulary.h"
#include "data/KindNames.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteSet.h"

namespace {

// The fewest bytes an entry can take: three text counts, offsets, size, cell size, counts.
constexpr size_t kMinEntryBytes = 3 * 4 + 8 + 8 + 8 + 8;
// An empty group is just its uint32 entry count, so 4 bytes is the least that a group can occupy.
constexpr size_t kMinGroupBytes = 4;

// Values above 2,147,483,647 come out negative, for example 0xFFFFFFFF as -1, which is what lets
// Parse test sizes and cell sizes with plain comparisons against 0.
int32_t AsInt32(uint32_t v)
{
    return static_cast<int32_t>(v);
}

bool IsPosition(int32_t v)
{
    return v >= INT16_MIN && v <= INT16_MAX;
}

// Bridge is absent here, so the structure lookups built on this test find nothing for a bridge,
// although GetPixelPosition places bridges like buildings.
bool IsStructureCategory(int32_t category)
{
    return category == Category::Building || category == Category::SeaBuilding ||
           category == Category::Scenery;
}

} // namespace

SpriteIdEntryClass::~SpriteIdEntryClass()
{
    delete footprint;
}

// Looks the set up on every call through category and kindId, so the answer is meaningful only
// after ResolveKind has filled both. A missing catalogue, set or frame gives (0, 0), which leaves
// a unit's position at the plain cell centre.
PointClass SpriteIdEntryClass::HotSpot() const
{
    const SpriteSetClass* set =
        theSpriteCatalog ? static_cast<const SpriteSetClass*>(theSpriteCatalog->Get(category, kindId))
                         : nullptr;
    const SpriteFrameClass* first = set ? set->GetFrame(0, 0, 0) : nullptr;
    return first ? PointClass{first->hotSpotX, first->hotSpotY} : PointClass{};
}

// Works in cells of theCellSize, the global map cell, not the cell size stored with the entry's
// footprint.
PointClass SpriteIdEntryClass::GetPixelPosition(int32_t x, int32_t y) const
{
    const int32_t w = theCellSize.x;
    const int32_t h = theCellSize.y;
    switch (category) {
    case Category::Infantry:
    case Category::AirCraft:
    case Category::Vehicle:
    case Category::Weapon:
    case Category::Ship: {
        // Subtracting the hot spot puts that point of the picture on the cell centre. With
        // 32-pixel cells, x = 3 and a hot spot of 10, the result is 96 + 16 - 10 = 102. The
        // halving drops the odd pixel of an odd cell size.
        const PointClass hot = HotSpot();
        return {x * w + w / 2 - hot.x, y * h + h / 2 - hot.y};
    }
    case Category::Building:
    case Category::SeaBuilding:
    case Category::Scenery:
    case Category::Bridge:
        // A "Case" entry is given pixels already.
        if (kindId >= kCaseKindOffset) {
            return {x + xOffset, y + yOffset};
        }
        return {x * w + xOffset, y * h + yOffset};
    default:
        return {x, y};
    }
}

// Accepts any non-zero word 0, which is wider than IsOccupiedCell: a word 0 of 5 counts as used
// here but not as occupied there.
int SpriteIdEntryClass::IsCellUsed(int32_t x, int32_t y) const
{
    const FootprintCellClass* cell = footprint ? footprint->GetCell(x, y) : nullptr;
    return cell && cell->terrainWords[0] != 0 ? 1 : 0;
}

// Without a footprint or a cell at (x, y) the value is dropped silently, and GetCellMark then
// reads 0 there, the same answer as for a stored 0.
void SpriteIdEntryClass::SetCellMark(int32_t x, int32_t y, int32_t value)
{
    if (FootprintCellClass* cell = footprint ? footprint->GetCell(x, y) : nullptr) {
        cell->mark = value;
    }
}

int32_t SpriteIdEntryClass::GetCellMark(int32_t x, int32_t y) const
{
    const FootprintCellClass* cell = footprint ? footprint->GetCell(x, y) : nullptr;
    return cell ? cell->mark : 0;
}

void SpriteIdTableClass::Clear()
{
    DeleteAllRows();
}

int SpriteIdTableClass::Read(const char* fileName)
{
    // Emptied here as well as in Parse, because Parse does not run when the pack lacks the entry
    // and the previous mission's rows would otherwise survive.
    Clear();
    return ReadPackEntry(fileName, "sprite-id file", "is not used",
                         [this](const uint8_t* bytes, size_t size, std::string* error) {
                             return Parse(bytes, size, error);
                         }) == 1
               ? 1
               : 0;
}

int SpriteIdTableClass::Parse(const uint8_t* bytes, size_t size, std::string* error)
{
    Clear();
    ByteReader in(bytes, size);
    // Every failure leaves through this helper, which clears the table, so groups already read are
    // never left behind half complete.
    auto refuse = [&](const std::string& why) { return in.Refuse(why, error, [this] { Clear(); }); };

    uint32_t groups = 0;
    if (!in.U32(groups)) {
        return refuse("the group count runs past the end");
    }
    // Dividing the remaining bytes avoids the overflow that multiplying the count could cause.
    // With 10 bytes left, at most 2 groups pass. A false count is refused before any row is made.
    if (groups > in.Remaining() / kMinGroupBytes) {
        return refuse("group count " + std::to_string(groups) + " is more than the file holds");
    }
    for (uint32_t g = 0; g < groups; ++g) {
        const std::string group = "group " + std::to_string(g);
        // The row is added before its entries are counted, so an empty group still gets a row and
        // row numbers stay equal to group numbers.
        AddRow(AsInt32(g));
        uint32_t entries = 0;
        if (!in.U32(entries)) {
            return refuse("the entry count of " + group + " runs past the end");
        }
        // An entry needs at least 44 bytes, so 100 remaining bytes admit at most 2 entries.
        if (entries > in.Remaining() / kMinEntryBytes) {
            return refuse("entry count " + std::to_string(entries) + " of " + group +
                          " is more than the file holds");
        }
        for (uint32_t e = 0; e < entries; ++e) {
            const std::string where = group + ", entry " + std::to_string(e);
            SpriteIdEntryClass* entry = new SpriteIdEntryClass;
            // The entry joins the table before it is filled, so a refusal at any later step cleans
            // it up through Clear with the rest.
            Put(AsInt32(g), AsInt32(e), entry);
            uint32_t xOffset = 0, yOffset = 0, width = 0, height = 0, cellWidth = 0, cellHeight = 0;
            uint32_t columns = 0, rows = 0;
            if (!in.Text(entry->tableName) || !in.Text(entry->memberName) || !in.Text(entry->thirdName)) {
                return refuse("a name of " + where + " runs past the end");
            }
            if (!in.U32(xOffset) || !in.U32(yOffset) || !in.U32(width) || !in.U32(height)) {
                return refuse("the picture of " + where + " runs past the end");
            }
            entry->xOffset = AsInt32(xOffset);
            entry->yOffset = AsInt32(yOffset);
            entry->width = AsInt32(width);
            entry->height = AsInt32(height);
            // Must precede the pixel count below: a negative size, read as unsigned, would turn
            // into a huge product.
            if (entry->width < 0 || entry->height < 0) {
                return refuse("the picture size of " + where + " is negative");
            }
            // Positions are 16-bit: the offset is added to a cell's pixel position.
            if (!IsPosition(entry->xOffset) || !IsPosition(entry->yOffset)) {
                return refuse("the offset (" + std::to_string(entry->xOffset) + ", " +
                              std::to_string(entry->yOffset) + ") of " + where +
                              " is outside -32,768 to 32,767");
            }
            // Computed in 64 bits because 65,536 x 65,536 would wrap to 0 in 32 bits and pass the
            // check. The narrowing to size_t happens only once the product is known to fit the
            // remaining bytes.
            const uint64_t pixels = static_cast<uint64_t>(width) * height;
            if (pixels > in.Remaining() || !in.Take(static_cast<size_t>(pixels))) {
                return refuse("the picture of " + where + " runs past the end");
            }
            if (!in.U32(cellWidth) || !in.U32(cellHeight) || !in.U32(columns) || !in.U32(rows)) {
                return refuse("the footprint of " + where + " runs past the end");
            }
            const int32_t cw = AsInt32(cellWidth);
            const int32_t ch = AsInt32(cellHeight);
            // The grid is sized by dividing the picture by the cell size.
            if (cw <= 0 || ch <= 0) {
                return refuse("the cell size " + std::to_string(cw) + " x " + std::to_string(ch) + " of " +
                              where + " is not above 0");
            }
            // Division truncates: a picture 100 pixels wide with 32-pixel cells gives 3 columns. A
            // picture narrower than one cell gives 0, and then no cell is copied. The check above
            // rules out division by zero.
            const int32_t builtColumns = entry->width / cw;
            const int32_t builtRows = entry->height / ch;
            if (builtColumns > kFootprintMaxCells || builtRows > kFootprintMaxCells) {
                return refuse("the footprint of " + where + " is larger than any map");
            }
            // The counts take part in the placement's cell arithmetic: no footprint is wider or
            // taller than the largest map.
            if (columns > static_cast<uint32_t>(kFootprintMaxCells) ||
                rows > static_cast<uint32_t>(kFootprintMaxCells)) {
                return refuse("the footprint of " + std::to_string(columns) + " x " + std::to_string(rows) +
                              " cells of " + where + " is larger than any map");
            }
            // With both counts held to 120, this is at most 120 x 120 x 16 = 230,400 bytes.
            const uint64_t cellBytes = static_cast<uint64_t>(columns) * rows * kSpriteIdCellSize;
            if (cellBytes > in.Remaining()) {
                return refuse("the " + std::to_string(columns) + " x " + std::to_string(rows) + " cells of " +
                              where + " run past the end");
            }
            entry->footprint = new FootprintGridClass(static_cast<uint32_t>(builtColumns),
                                                      static_cast<uint32_t>(builtRows), cw, ch);
            // From here on the grid's own counts are the file's and may exceed what was built, so
            // the copy below is bounded by builtColumns and builtRows instead.
            entry->footprint->columns = columns;
            entry->footprint->rows = rows;
            // Takes the whole block, including cells that will not be copied, so that the reader
            // stands at the start of the next entry.
            const uint8_t* cells = in.Take(static_cast<size_t>(cellBytes));
            // Cells the built grid lacks are consumed and dropped.
            const uint32_t copyColumns =
                columns < static_cast<uint32_t>(builtColumns) ? columns : builtColumns;
            const uint32_t copyRows = rows < static_cast<uint32_t>(builtRows) ? rows : builtRows;
            for (uint32_t x = 0; x < copyColumns; ++x) {
                for (uint32_t y = 0; y < copyRows; ++y) {
                    // The stride is the file's row count, not copyRows. With rows = 3, cell (2, 1)
                    // is record 2 x 3 + 1 = 7, at byte 112.
                    ByteReader record(cells + (static_cast<size_t>(x) * rows + y) * kSpriteIdCellSize,
                                      kSpriteIdCellSize);
                    FootprintCellClass* cell = entry->footprint->GetCell(AsInt32(x), AsInt32(y));
                    uint32_t tile = 0;
                    for (uint32_t& w : cell->terrainWords) {
                        record.U32(w);
                    }
                    record.U32(tile);
                    cell->tileGroup = TileGroupOf(tile);
                    cell->tileVariant = TileVariantOf(tile);
                }
            }
        }
    }
    // Names are resolved only once the whole file has been accepted; until then category, kindId
    // and placementTerrain keep their defaults of 0.
    ResolveNames();
    return 1;
}

// GetNext returns the item at the position and moves the position on, so each loop ends when it
// becomes null. Null rows and null entries are skipped. A visitor that always answers false turns
// the search into a walk over the whole table, as ResolveNames and GetEntryCount use it.
template <class Visit> SpriteIdEntryClass* SpriteIdTableClass::FirstEntryWhere(Visit visit) const
{
    ObjectListClass::Position rowPos = Rows().GetHeadPosition();
    while (rowPos) {
        const ObjectListClass* entries = static_cast<const ObjectListClass*>(Rows().GetNext(rowPos));
        ObjectListClass::Position pos = entries ? entries->GetHeadPosition() : nullptr;
        while (pos) {
            SpriteIdEntryClass* entry = static_cast<SpriteIdEntryClass*>(entries->GetNext(pos));
            if (entry && visit(entry)) {
                return entry;
            }
        }
    }
    return nullptr;
}

void SpriteIdTableClass::ResolveNames()
{
    FirstEntryWhere([](SpriteIdEntryClass* entry) {
        ResolveKind(entry);
        return false;
    });
}

void SpriteIdTableClass::ResolveKind(SpriteIdEntryClass* entry)
{
    if (!entry) {
        return;
    }
    // The category has to be taken before tableName is emptied, so an entry should be resolved
    // once only. The other two names are kept.
    entry->category = CategoryOfTableName(entry->tableName);
    entry->tableName.clear();
    entry->kindId = FindKindId(entry->memberName);
    entry->placementTerrain = PlacementTerrainOfName(entry->thirdName);
}

SpriteIdEntryClass* SpriteIdTableClass::GetEntryAt(int32_t group, int32_t index) const
{
    return static_cast<SpriteIdEntryClass*>(Get(group, index));
}

// A linear search through the groups on each call. When two entries share a category and kind id,
// the later one is reachable only through GetEntryAt.
SpriteIdEntryClass* SpriteIdTableClass::FindEntry(int32_t category, int32_t kindId) const
{
    return FirstEntryWhere([&](const SpriteIdEntryClass* entry) {
        return entry->category == category && entry->kindId == kindId;
    });
}

// Kind 25, for example, is looked up as 10025, the same offset by which GetPixelPosition
// recognises an entry that is given pixels.
SpriteIdEntryClass* SpriteIdTableClass::FindCaseEntry(int32_t category, int32_t kindId) const
{
    return IsStructureCategory(category) ? FindEntry(category, kindId + kCaseKindOffset) : nullptr;
}

SpriteIdEntryClass* SpriteIdTableClass::FindStructureEntry(int32_t category, int32_t kindId) const
{
    return IsStructureCategory(category) ? FindEntry(category, kindId) : nullptr;
}

// An unknown kind, a missing footprint and a cell outside it all answer 0, so callers cannot tell
// these from a cell that is present but not occupied.
int SpriteIdTableClass::IsOccupiedCell(int32_t category, int32_t kindId, int32_t x, int32_t y) const
{
    const SpriteIdEntryClass* entry = FindStructureEntry(category, kindId);
    const FootprintCellClass* cell = entry && entry->footprint ? entry->footprint->GetCell(x, y) : nullptr;
    return cell && cell->terrainWords[0] == kFootprintOccupied ? 1 : 0;
}

int SpriteIdTableClass::IsMarkedCell(int32_t category, int32_t kindId, int32_t x, int32_t y) const
{
    const SpriteIdEntryClass* entry = FindStructureEntry(category, kindId);
    const FootprintCellClass* cell = entry && entry->footprint ? entry->footprint->GetCell(x, y) : nullptr;
    return cell && cell->terrainWords[1] == kFootprintMarked ? 1 : 0;
}

// Counts by walking every row on each call.
int32_t SpriteIdTableClass::GetEntryCount() const
{
    int32_t n = 0;
    FirstEntryWhere([&](const SpriteIdEntryClass*) {
        ++n;
        return false;
    });
    return n;
}
