// The mission tables: "[Mission]" (table number 15, indexed by mission and country type),
// "[MissionName]" (21), "[MissionEndCondition]" (20), "[MissionStartPosition]" (23),
// "[DarkCurtain]" (22) and "[Scenario]" (18, rows numbered in load order).
#pragma once

#include "data/DataTable.h"

// Declares, for each of six database tables, a row type, a recordset type and a table type that
// joins the two. A record passes from the columns through DoFieldExchange into the recordset's
// members, and CopyCurrentRow copies those into a row object that the table stores. Rows therefore
// hold their own copies of the text and numbers. The mission table is indexed by two keys and the
// others take one. A new column needs a change in the recordset's members, its fieldCount, its
// exchange, the row and CopyCurrentRow.
class MissionRowClass : public ObjectBaseClass {
public:
    ~MissionRowClass() override = default;

    int16_t Mission = 0;       // first key
    int32_t CountryTypeId = 0; // second key: the side code
    int16_t AIKind = 0;        // keys of the computer player's rows
    std::string Map;
    int16_t Strategy = 0;
    int16_t Tatics = 0;
    std::string Tile;
    int16_t Money = 0;
    std::string SpriteIdFile;
};

// Stored under MissionId, the only key of this table.
class MissionNameRowClass : public ObjectBaseClass {
public:
    ~MissionNameRowClass() override = default;

    int16_t MissionId = 0;
    std::string MissionName;
};

// Stored under MissionId; MissionEndConditionId is plain data and takes no part in the key.
class MissionEndConditionRowClass : public ObjectBaseClass {
public:
    ~MissionEndConditionRowClass() override = default;

    int16_t MissionId = 0;
    int16_t MissionEndConditionId = 0;
    int16_t VisualType = 0; // 2: the victory shows the movie VisualName
    std::string VisualName;
};

// Stored under MissionId alone, so the position cannot be used as a key.
class MissionStartPositionRowClass : public ObjectBaseClass {
public:
    ~MissionStartPositionRowClass() override = default;

    int16_t MissionId = 0;
    int16_t X = 0; // a map cell
    int16_t Y = 0;
};

// Stored under MissionId; the flag keeps the int32_t type of the recordset member it is copied
// from.
class DarkCurtainRowClass : public ObjectBaseClass {
public:
    ~DarkCurtainRowClass() override = default;

    int16_t MissionId = 0;
    int32_t DarkCurtain = 0;
};

// Unlike the mission rows, this one is not stored under its own id but under its load position.
class ScenarioRowClass : public ObjectBaseClass {
public:
    ~ScenarioRowClass() override = default;

    int16_t ScenarioId = 0;
    std::string ScenarioName;
};

// Recordset of "[Mission]" (9 columns).
class MissionDaoClass : public DaoRecordsetClass {
public:
    // fieldCount must equal the number of exchanges in DoFieldExchange, here nine.
    explicit MissionDaoClass(DaoDatabaseClass* db) : DaoRecordsetClass(db) { fieldCount = 9; }
    static std::string DatabasePath();
    std::string GetDefaultDBName() const override { return DatabasePath(); }
    // The source is the table name alone, with no filter or sort, so nothing here fixes the order
    // in which records arrive. FirstRowOfCurrentMission depends on that order.
    std::string GetDefaultSQL() const override { return "[Mission]"; }
    void DoFieldExchange(DaoFieldExchangeClass* fx) override;

    // These members hold one record at a time; CopyCurrentRow must copy them before the recordset
    // moves on.
    int16_t mission = 0, aIKind = 0;
    std::string map, tile;
    int16_t strategy = 0, tatics = 0;
    int32_t countryTypeId = 0;
    int16_t money = 0;
    std::string spriteIdFile;
};

// Recordset of "[MissionName]" (2 columns).
class MissionNameDaoClass : public DaoRecordsetClass {
public:
    // Two exchanges, missionId and missionName, make up this count.
    explicit MissionNameDaoClass(DaoDatabaseClass* db) : DaoRecordsetClass(db) { fieldCount = 2; }
    static std::string DatabasePath();
    std::string GetDefaultDBName() const override { return DatabasePath(); }
    std::string GetDefaultSQL() const override { return "[MissionName]"; }
    void DoFieldExchange(DaoFieldExchangeClass* fx) override;

    int16_t missionId = 0;
    std::string missionName;
};

// Recordset of "[MissionEndCondition]" (4 columns).
class MissionEndConditionDaoClass : public DaoRecordsetClass {
public:
    // Matches the four exchanges; visualName is exchanged before visualType, as the members are
    // declared.
    explicit MissionEndConditionDaoClass(DaoDatabaseClass* db) : DaoRecordsetClass(db) { fieldCount = 4; }
    static std::string DatabasePath();
    std::string GetDefaultDBName() const override { return DatabasePath(); }
    std::string GetDefaultSQL() const override { return "[MissionEndCondition]"; }
    void DoFieldExchange(DaoFieldExchangeClass* fx) override;

    int16_t missionId = 0, missionEndConditionId = 0;
    std::string visualName;
    int16_t visualType = 0;
};

// Recordset of "[MissionStartPosition]" (3 columns).
class MissionStartPositionDaoClass : public DaoRecordsetClass {
public:
    // Counts missionId, x and y.
    explicit MissionStartPositionDaoClass(DaoDatabaseClass* db) : DaoRecordsetClass(db) { fieldCount = 3; }
    static std::string DatabasePath();
    std::string GetDefaultDBName() const override { return DatabasePath(); }
    std::string GetDefaultSQL() const override { return "[MissionStartPosition]"; }
    void DoFieldExchange(DaoFieldExchangeClass* fx) override;

    int16_t missionId = 0, x = 0, y = 0;
};

// Recordset of "[DarkCurtain]" (2 columns).
class DarkCurtainDaoClass : public DaoRecordsetClass {
public:
    // Counts missionId and darkCurtain.
    explicit DarkCurtainDaoClass(DaoDatabaseClass* db) : DaoRecordsetClass(db) { fieldCount = 2; }
    static std::string DatabasePath();
    std::string GetDefaultDBName() const override { return DatabasePath(); }
    std::string GetDefaultSQL() const override { return "[DarkCurtain]"; }
    void DoFieldExchange(DaoFieldExchangeClass* fx) override;

    int16_t missionId = 0;
    // An int32_t because DFX_Bool fills it; the row's DarkCurtain has the same type.
    int32_t darkCurtain = 0;
};

// Recordset of "[Scenario]" (2 columns).
class ScenarioDaoClass : public DaoRecordsetClass {
public:
    // Counts scenarioId and scenarioName.
    explicit ScenarioDaoClass(DaoDatabaseClass* db) : DaoRecordsetClass(db) { fieldCount = 2; }
    static std::string DatabasePath();
    std::string GetDefaultDBName() const override { return DatabasePath(); }
    // No sort is given here either, so a scenario's load position depends on the order the
    // database returns.
    std::string GetDefaultSQL() const override { return "[Scenario]"; }
    void DoFieldExchange(DaoFieldExchangeClass* fx) override;

    int16_t scenarioId = 0;
    std::string scenarioName;
};

// Indexed by mission and then country type, so one mission can have a row for each side. GetRow
// needs both keys, while GetFirstMap and GetFirstTile need only the current mission.
class MissionTableClass : public IndexedTableClass<MissionRowClass, MissionDaoClass> {
public:
    explicit MissionTableClass(int32_t tableNumber);
    ~MissionTableClass() override = default;
    // Not virtual: each table type declares its own, and the constructor passes *this to LoadTable
    // as the exact table type.
    void CopyCurrentRow();

    // The row of (mission number, country type), or null.
    MissionRowClass* GetRow(int16_t mission, int16_t countryType) const
    {
        // The stored CountryTypeId is int32_t but the argument is int16_t, so only codes from
        // -32768 to 32767 can be asked for.
        return GetIndexedRow(mission, countryType);
    }
    // Map and Tile of the first row of the current mission (theMissionNumber); the empty
    // string when that mission has no row.
    std::string GetFirstMap() const;
    // Reads the same row as GetFirstMap, so the two strings belong together as long as
    // theMissionNumber has not changed between the calls.
    std::string GetFirstTile() const;

private:
    // Gives a pointer to the stored row, not a copy, so it must not be used after that row is
    // deleted.
    const MissionRowClass* FirstRowOfCurrentMission() const;
};

// Adds only the copying of a record; storage and lookup come from PlainTableClass.
class MissionNameTableClass : public PlainTableClass<MissionNameRowClass, MissionNameDaoClass> {
public:
    explicit MissionNameTableClass(int32_t tableNumber);
    ~MissionNameTableClass() override = default;
    void CopyCurrentRow();
};

// CopyCurrentRow stores each record under its mission id.
class MissionEndConditionTableClass
    : public PlainTableClass<MissionEndConditionRowClass, MissionEndConditionDaoClass> {
public:
    explicit MissionEndConditionTableClass(int32_t tableNumber);
    ~MissionEndConditionTableClass() override = default;
    void CopyCurrentRow();
};

class MissionStartPositionTableClass
    : public PlainTableClass<MissionStartPositionRowClass, MissionStartPositionDaoClass> {
public:
    explicit MissionStartPositionTableClass(int32_t tableNumber);
    ~MissionStartPositionTableClass() override = default;
    void CopyCurrentRow();
};

// Rows are keyed by mission id, like those of the name table.
class DarkCurtainTableClass : public PlainTableClass<DarkCurtainRowClass, DarkCurtainDaoClass> {
public:
    explicit DarkCurtainTableClass(int32_t tableNumber);
    ~DarkCurtainTableClass() override = default;
    void CopyCurrentRow();
};

// The scenario loader keys its rows by load position; Find compares "[ScenarioId]".
class ScenarioTableClass : public PlainTableClass<ScenarioRowClass, ScenarioDaoClass> {
public:
    explicit ScenarioTableClass(int32_t tableNumber);
    ~ScenarioTableClass() override = default;
    void CopyCurrentRow();

    // The first row whose ScenarioId is the argument, or null.
    ScenarioRowClass* Find(int32_t scenarioId);

    // The key for the next stored row. Its initial 0 is set before the constructor body calls
    // LoadTable, so numbering starts at 0; after three copied records it is 3.
    int16_t loadCounter = 0;
};

// All six start null, so code that may run before the tables are made must test them.
extern MissionTableClass* theMissionTable;
extern MissionNameTableClass* theMissionNameTable;
extern MissionEndConditionTableClass* theMissionEndConditionTable;
extern MissionStartPositionTableClass* theMissionStartPositionTable;
extern DarkCurtainTableClass* theDarkCurtainTable;
extern ScenarioTableClass* theScenarioTable;
