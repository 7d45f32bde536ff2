// The mission tables: bindings, copies and lookups.
#include "data/MissionTable.h"

#include "core/Globals.h"
#include "core/PathName.h"

// Fills six in-memory tables from database recordsets and answers a few lookups on them. Each
// table's constructor hands the table to LoadTable; the matching recordset names its database file
// and ties columns to members, and CopyCurrentRow turns the current record into one stored row.
// The mission lookups read theMissionNumber when called, so their answer follows the current
// mission. These pointers start null and are not set here.
MissionTableClass* theMissionTable = nullptr;
MissionNameTableClass* theMissionNameTable = nullptr;
MissionEndConditionTableClass* theMissionEndConditionTable = nullptr;
MissionStartPositionTableClass* theMissionStartPositionTable = nullptr;
DarkCurtainTableClass* theDarkCurtainTable = nullptr;
ScenarioTableClass* theScenarioTable = nullptr;

// Static, so the path can be had without a recordset; GetDefaultDBName returns the same string.
// The mission, end condition and scenario tables use the Data1 path, the other three the Data2
// path.
std::string MissionDaoClass::DatabasePath()
{
    return DatabasePaths().GetData1Path();
}

// The nine exchanges match the fieldCount of 9 set in the constructor, so a column added here
// needs that number raised too.
void MissionDaoClass::DoFieldExchange(DaoFieldExchangeClass* fx)
{
    DFX_Short(fx, "[Mission]", mission);
    DFX_Short(fx, "[AIKind]", aIKind);
    DFX_Text(fx, "[Map]", map);
    DFX_Text(fx, "[Tile]", tile);
    DFX_Short(fx, "[Strategy]", strategy);
    DFX_Short(fx, "[Tatics]", tatics);
    // The only long column of this table; its member is int32_t to match.
    DFX_Long(fx, "[CountryTypeId]", countryTypeId);
    DFX_Short(fx, "[Money]", money);
    DFX_Text(fx, "[SpriteIdFile]", spriteIdFile);
}

std::string MissionNameDaoClass::DatabasePath()
{
    return DatabasePaths().GetData2Path();
}

void MissionNameDaoClass::DoFieldExchange(DaoFieldExchangeClass* fx)
{
    DFX_Short(fx, "[MissionId]", missionId);
    DFX_Text(fx, "[MissionName]", missionName);
}

std::string MissionEndConditionDaoClass::DatabasePath()
{
    return DatabasePaths().GetData1Path();
}

void MissionEndConditionDaoClass::DoFieldExchange(DaoFieldExchangeClass* fx)
{
    DFX_Short(fx, "[MissionId]", missionId);
    DFX_Short(fx, "[MissionEndConditionId]", missionEndConditionId);
    DFX_Text(fx, "[VisualName]", visualName);
    DFX_Short(fx, "[VisualType]", visualType);
}

std::string MissionStartPositionDaoClass::DatabasePath()
{
    return DatabasePaths().GetData2Path();
}

void MissionStartPositionDaoClass::DoFieldExchange(DaoFieldExchangeClass* fx)
{
    DFX_Short(fx, "[MissionId]", missionId);
    DFX_Short(fx, "[X]", x);
    DFX_Short(fx, "[Y]", y);
}

std::string DarkCurtainDaoClass::DatabasePath()
{
    return DatabasePaths().GetData2Path();
}

void DarkCurtainDaoClass::DoFieldExchange(DaoFieldExchangeClass* fx)
{
    DFX_Short(fx, "[MissionId]", missionId);
    // The flag is held as int32_t here and in the row, not as bool.
    DFX_Bool(fx, "[DarkCurtain]", darkCurtain);
}

std::string ScenarioDaoClass::DatabasePath()
{
    return DatabasePaths().GetData1Path();
}

void ScenarioDaoClass::DoFieldExchange(DaoFieldExchangeClass* fx)
{
    DFX_Short(fx, "[ScenarioId]", scenarioId);
    DFX_Text(fx, "[ScenarioName]", scenarioName);
}

// LoadTable runs in the body, when the base class and its recordset members are ready, so the
// table is filled once construction ends.
MissionTableClass::MissionTableClass(int32_t tableNumber) : IndexedTableClass(tableNumber)
{
    LoadTable(*this);
}

// The row is filled before StoreRow because both keys are read back from it. Mission comes first
// and CountryTypeId second, the order GetRow uses.
void MissionTableClass::CopyCurrentRow()
{
    const MissionDaoClass& d = *recordset;
    MissionRowClass& r = *NewRow();
    r.Mission = d.mission;
    r.CountryTypeId = d.countryTypeId;
    r.AIKind = d.aIKind;
    r.Map = d.map;
    r.Strategy = d.strategy;
    r.Tatics = d.tatics;
    r.Tile = d.tile;
    r.Money = d.money;
    r.SpriteIdFile = d.spriteIdFile;
    StoreRow(r.Mission, r.CountryTypeId);
}

// Null covers two cases: the index has no list for the mission, or the list is empty. "First"
// means first in list order, whatever the country type.
const MissionRowClass* MissionTableClass::FirstRowOfCurrentMission() const
{
    const ObjectListClass* rows = index->GetRow(theMissionNumber);
    if (!rows) {
        return nullptr;
    }
    ObjectListClass::Position pos = rows->GetHeadPosition();
    return pos ? static_cast<const MissionRowClass*>(rows->GetNext(pos)) : nullptr;
}

// An empty result can also come from a row whose Map is empty, so it does not prove that the
// mission has no row.
std::string MissionTableClass::GetFirstMap() const
{
    const MissionRowClass* row = FirstRowOfCurrentMission();
    return row ? row->Map : std::string();
}

std::string MissionTableClass::GetFirstTile() const
{
    const MissionRowClass* row = FirstRowOfCurrentMission();
    return row ? row->Tile : std::string();
}

MissionNameTableClass::MissionNameTableClass(int32_t tableNumber) : PlainTableClass(tableNumber)
{
    LoadTable(*this);
}

// The plain tables store under one key, here the mission id, which must be set before StoreRow
// reads it.
void MissionNameTableClass::CopyCurrentRow()
{
    MissionNameRowClass& r = *NewRow();
    r.MissionId = recordset->missionId;
    r.MissionName = recordset->missionName;
    StoreRow(r.MissionId);
}

MissionEndConditionTableClass::MissionEndConditionTableClass(int32_t tableNumber)
    : PlainTableClass(tableNumber)
{
    LoadTable(*this);
}

void MissionEndConditionTableClass::CopyCurrentRow()
{
    const MissionEndConditionDaoClass& d = *recordset;
    MissionEndConditionRowClass& r = *NewRow();
    r.MissionId = d.missionId;
    r.MissionEndConditionId = d.missionEndConditionId;
    r.VisualType = d.visualType;
    r.VisualName = d.visualName;
    StoreRow(r.MissionId);
}

MissionStartPositionTableClass::MissionStartPositionTableClass(int32_t tableNumber)
    : PlainTableClass(tableNumber)
{
    LoadTable(*this);
}

void MissionStartPositionTableClass::CopyCurrentRow()
{
    MissionStartPositionRowClass& r = *NewRow();
    r.MissionId = recordset->missionId;
    r.X = recordset->x;
    r.Y = recordset->y;
    StoreRow(r.MissionId);
}

DarkCurtainTableClass::DarkCurtainTableClass(int32_t tableNumber) : PlainTableClass(tableNumber)
{
    LoadTable(*this);
}

void DarkCurtainTableClass::CopyCurrentRow()
{
    DarkCurtainRowClass& r = *NewRow();
    r.MissionId = recordset->missionId;
    r.DarkCurtain = recordset->darkCurtain;
    StoreRow(r.MissionId);
}

ScenarioTableClass::ScenarioTableClass(int32_t tableNumber) : PlainTableClass(tableNumber)
{
    LoadTable(*this);
}

// The key is the counter before it is raised: the first record gets 0, the second 1, whatever
// their ScenarioId.
void ScenarioTableClass::CopyCurrentRow()
{
    ScenarioRowClass& r = *NewRow();
    r.ScenarioId = recordset->scenarioId;
    r.ScenarioName = recordset->scenarioName;
    StoreRow(loadCounter);
    ++loadCounter;
}

// Scans from the head, since the keys are load positions and not scenario ids. It also moves
// currentRow: a hit leaves it on the found row, a miss on the last row that was not null.
ScenarioRowClass* ScenarioTableClass::Find(int32_t scenarioId)
{
    Position pos = GetHeadPosition();
    while (pos) {
        ObjectBaseClass* row = GetNext(pos);
        if (!row) {
            // GetNext has already moved pos on, so skipping a null entry cannot loop forever.
            continue;
        }
        currentRow = static_cast<ScenarioRowClass*>(row);
        if (currentRow->ScenarioId == scenarioId) {
            return currentRow;
        }
    }
    return nullptr;
}
