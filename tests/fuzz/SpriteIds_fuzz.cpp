// Sprite-id files: the reader, then every entry's pixel and seat positions at the corners of
// the largest map, its footprint cell by cell and the placement's footprint centre.
#include "data/SpriteIdTable.h"
#include "fuzz/FuzzDriver.h"
#include "fuzz/FuzzFiles.h"
#include "map/BuildingPlacer.h"
#include "map/MapGrid.h"
#include "tools/content/SpriteIdWriter.h"

#include <string>
#include <vector>

// Once the table parses, each entry is put through the position and footprint calculations that
// take its stored offsets and sizes. A refused input ends the call before any lookup. The results
// are added up and used in the return value, so the calls count as used.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SpriteIdTableClass table;
    std::string error;
    if (!table.Parse(data, size, &error)) {
        return 0;
    }
    int32_t sum = 0;
    for (int32_t g = 0; g < table.GetRowCount(); ++g) {
        // A row's length isn't asked for: the null entry past its end stops the loop.
        for (int32_t e = 0; const SpriteIdEntryClass* entry = table.GetEntryAt(g, e); ++e) {
            // The first and the last cell of a map 120 cells wide and high.
            for (const PointClass cell : {PointClass{0, 0}, PointClass{119, 119}}) {
                const PointClass p = entry->GetPixelPosition(cell.x, cell.y);
                const PointClass s = MapGridClass::GetSeatPosition(*entry, cell.x, cell.y, 4);
                const PointClass c = BuildingPlacerClass::GetFootprintCentre(entry, cell.x, cell.y);
                sum += p.x + p.y + s.x + s.y + c.x + c.y;
            }
            const FootprintGridClass* f = entry->footprint;
            // An entry may have no footprint; the null test stands in the outer condition, so the
            // inner loop is never entered without one.
            for (uint32_t x = 0; f && x < f->columns; ++x) {
                for (uint32_t y = 0; y < f->rows; ++y) {
                    sum += entry->IsCellUsed(static_cast<int32_t>(x), static_cast<int32_t>(y));
                }
            }
            // Looks the entry up again by its own category and kindId, so the search runs with
            // values that came from the input.
            sum += table.FindCaseEntry(entry->category, entry->kindId) != nullptr;
            sum += table.IsOccupiedCell(entry->category, entry->kindId, 0, 0);
        }
    }
    return sum == INT32_MIN ? 1 : 0;
}

std::vector<std::vector<uint8_t>> SeedInputs()
{
    SpriteIdEntrySource base;
    base.tableName = "BuildingDb";
    base.memberName = "m_EarthBase";
    base.thirdName = "Terrain";
    base.xOffset = -12;
    base.yOffset = 5;
    base.width = 48;
    base.height = 48;
    base.columns = 2;
    base.rows = 2;
    // Four cells for two columns by two rows, one of them made from 0 and one from two values.
    base.cells = {SpriteIdCell(11), SpriteIdCell(11, 12), SpriteIdCell(0), SpriteIdCell(11)};
    // A copy of the base that differs only in its member name, which ends in Case.
    SpriteIdEntrySource caseEntry = base;
    caseEntry.memberName = "m_EarthBaseCase";
    SpriteIdEntrySource unit = base;
    unit.tableName = "VehicleDb";
    unit.memberName = "m_EarthTank";
    unit.columns = 1;
    unit.rows = 1;
    // The first file has a row of two entries and a row of one; the second has no rows, so its
    // loops would have nothing to visit.
    std::vector<std::vector<uint8_t>> seeds = {WriteSpriteIdFile({{base, caseEntry}, {unit}}),
                                               WriteSpriteIdFile({})};
    fuzz::AddPackSeeds(seeds, ".sid");
    return seeds;
}
