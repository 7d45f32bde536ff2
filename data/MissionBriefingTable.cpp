// The mission text tables: binding and copies.
#include "data/MissionBriefingTable.h"

#include "core/PathName.h"
#include "platform/Text.h"

#include <cstdint>

std::string TextLineDaoClass::DatabasePath()
{
    return DatabasePaths().GetData1Path();
}

void TextLineDaoClass::DoFieldExchange(DaoFieldExchangeClass* fx)
{
    // The derived recordset supplies the two key column names, so one binding serves all three
    // tables. The number of exchanges matches the fieldCount of 3 set in the constructor.
    DFX_Short(fx, IdColumn(), id);
    DFX_Short(fx, CountColumn(), count);
    DFX_Text(fx, "[Contents]", contents);
}

MissionBriefingTableClass::MissionBriefingTableClass(int32_t tableNumber) : IndexedTableClass(tableNumber)
{
    LoadTable(*this);
}

void MissionBriefingTableClass::CopyCurrentRow()
{
    MissionBriefingRowClass& r = *NewRow();
    r.MissionBriefingId = recordset->id;
    r.MissionBriefingCount = recordset->count;
    r.Contents = recordset->contents;
    // Comes after the assignments, as both keys are read from the filled row.
    StoreRow(r.MissionBriefingId, r.MissionBriefingCount);
}

MissionObjectiveTableClass::MissionObjectiveTableClass(int32_t tableNumber) : IndexedTableClass(tableNumber)
{
    LoadTable(*this);
}

void MissionObjectiveTableClass::CopyCurrentRow()
{
    MissionObjectiveRowClass& r = *NewRow();
    r.MissionObjectiveId = recordset->id;
    r.MissionObjectiveCount = recordset->count;
    r.Contents = recordset->contents;
    StoreRow(r.MissionObjectiveId, r.MissionObjectiveCount);
}

MissionUnitTableClass::MissionUnitTableClass(int32_t tableNumber) : IndexedTableClass(tableNumber)
{
    LoadTable(*this);
}

void MissionUnitTableClass::CopyCurrentRow()
{
    MissionUnitRowClass& r = *NewRow();
    r.MissionUnitId = recordset->id;
    r.MissionUnitCount = recordset->count;
    r.Contents = recordset->contents;
    StoreRow(r.MissionUnitId, r.MissionUnitCount);
}

namespace {

// Lines 1, 2, ... of text `id` up to the first missing one; false when line 1 is missing.
template <class Table> bool AppendSection(std::vector<std::string>& lines, int32_t tableNumber, int16_t id)
{
    Table table(tableNumber);
    int16_t line = 1;
    for (; const auto* row = table.GetRow(id, line); ++line) {
        lines.push_back(row->Contents);
        // Leaves before ++line would go beyond the range of int16_t.
        if (line == INT16_MAX) {
            break;
        }
    }
    return line > 1;
}

void AppendHeading(std::vector<std::string>& lines, const char* heading)
{
    lines.emplace_back();
    // Headings are UTF-8 constants and are converted to match the table text, which is added
    // unchanged.
    lines.push_back(platform::Utf8ToKsc(heading));
    lines.emplace_back();
}

} // namespace

MissionTextClass ReadMissionText(int16_t mission)
{
    MissionTextClass text;
    if (!AppendSection<MissionBriefingTableClass>(text.lines, 19, mission)) {
        return text;
    }
    AppendHeading(text.lines, kObjectivesHeading);
    if (!AppendSection<MissionObjectiveTableClass>(text.lines, 27, mission)) {
        // The lines and heading added so far are still returned, with complete left at 0.
        return text;
    }
    AppendHeading(text.lines, kMainUnitsHeading);
    if (!AppendSection<MissionUnitTableClass>(text.lines, 28, mission)) {
        return text;
    }
    text.complete = 1;
    return text;
}
