// The mission text tables "[MissionBriefing]" (19), "[MissionObjective]" (27) and
// "[MissionUnit]" (28) of "Data1.rsc": lines of text under (text id, line number), loaded
// by the pages that show them and deleted after use.
#pragma once

#include "data/DataTable.h"

#include <string>
#include <vector>

class MissionBriefingRowClass : public ObjectBaseClass {
public:
    ~MissionBriefingRowClass() override = default;

    int16_t MissionBriefingId = 0;
    int16_t MissionBriefingCount = 0;
    std::string Contents;
};

class MissionObjectiveRowClass : public ObjectBaseClass {
public:
    ~MissionObjectiveRowClass() override = default;

    int16_t MissionObjectiveId = 0;
    int16_t MissionObjectiveCount = 0;
    std::string Contents;
};

class MissionUnitRowClass : public ObjectBaseClass {
public:
    ~MissionUnitRowClass() override = default;

    int16_t MissionUnitId = 0;
    int16_t MissionUnitCount = 0;
    std::string Contents;
};

// The members and binding the three text recordsets share: text id, line number and
// "[Contents]" (3 columns), the first two named after the table.
class TextLineDaoClass : public DaoRecordsetClass {
public:
    explicit TextLineDaoClass(DaoDatabaseClass* db) : DaoRecordsetClass(db) { fieldCount = 3; }
    static std::string DatabasePath();
    std::string GetDefaultDBName() const override { return DatabasePath(); }
    void DoFieldExchange(DaoFieldExchangeClass* fx) override;
    virtual const char* IdColumn() const = 0;
    virtual const char* CountColumn() const = 0;

    int16_t id = 0;
    int16_t count = 0;
    std::string contents;
};

class MissionBriefingDaoClass : public TextLineDaoClass {
public:
    explicit MissionBriefingDaoClass(DaoDatabaseClass* db) : TextLineDaoClass(db) {}
    std::string GetDefaultSQL() const override { return "[MissionBriefing]"; }
    const char* IdColumn() const override { return "[MissionBriefingId]"; }
    const char* CountColumn() const override { return "[MissionBriefingCount]"; }
};

class MissionObjectiveDaoClass : public TextLineDaoClass {
public:
    explicit MissionObjectiveDaoClass(DaoDatabaseClass* db) : TextLineDaoClass(db) {}
    std::string GetDefaultSQL() const override { return "[MissionObjective]"; }
    const char* IdColumn() const override { return "[MissionObjectiveId]"; }
    const char* CountColumn() const override { return "[MissionObjectiveCount]"; }
};

class MissionUnitDaoClass : public TextLineDaoClass {
public:
    explicit MissionUnitDaoClass(DaoDatabaseClass* db) : TextLineDaoClass(db) {}
    std::string GetDefaultSQL() const override { return "[MissionUnit]"; }
    const char* IdColumn() const override { return "[MissionUnitId]"; }
    const char* CountColumn() const override { return "[MissionUnitCount]"; }
};

class MissionBriefingTableClass : public IndexedTableClass<MissionBriefingRowClass, MissionBriefingDaoClass> {
public:
    explicit MissionBriefingTableClass(int32_t tableNumber);
    ~MissionBriefingTableClass() override = default;
    void CopyCurrentRow();

    // Line `line` of text `id`, or null.
    MissionBriefingRowClass* GetRow(int16_t id, int16_t line) const { return GetIndexedRow(id, line); }
};

class MissionObjectiveTableClass
    : public IndexedTableClass<MissionObjectiveRowClass, MissionObjectiveDaoClass> {
public:
    explicit MissionObjectiveTableClass(int32_t tableNumber);
    ~MissionObjectiveTableClass() override = default;
    void CopyCurrentRow();

    MissionObjectiveRowClass* GetRow(int16_t id, int16_t line) const { return GetIndexedRow(id, line); }
};

class MissionUnitTableClass : public IndexedTableClass<MissionUnitRowClass, MissionUnitDaoClass> {
public:
    explicit MissionUnitTableClass(int32_t tableNumber);
    ~MissionUnitTableClass() override = default;
    void CopyCurrentRow();

    MissionUnitRowClass* GetRow(int16_t id, int16_t line) const { return GetIndexedRow(id, line); }
};

// The headings between the sections of a mission's text, as its pages show them (UTF-8).
constexpr const char* kObjectivesHeading = "미션 목표";
constexpr const char* kMainUnitsHeading = "주요 유니트 및 건물";

// A mission's text as the briefing and the objectives pages show it (KS C 5601): the lines
// of its briefing, an empty line, the objectives heading, an empty line, the objectives'
// lines, the same before the main units' lines. Each table is loaded for the occasion and
// deleted after its rows were read; a section without its first line ends the text there.
struct MissionTextClass {
    std::vector<std::string> lines;
    // 1 when all three sections had their first line.
    int32_t complete = 0;
};
MissionTextClass ReadMissionText(int16_t mission);
