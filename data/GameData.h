// The game data registry: owns the database tables loaded at start-up and answers
// (table number, id) with a kind's data row. The nine kind tables are registered in its
// own list under their numbers (the object categories); the others are reached through
// their process-wide pointers.
#pragma once

#include "core/ObjectList.h"
#include "data/DataTable.h"

class GameDataClass : public ObjectListClass {
public:
    // Loads the twenty start-up tables in their fixed order.
    GameDataClass();
    ~GameDataClass() override;
    GameDataClass(const GameDataClass&) = delete;
    GameDataClass& operator=(const GameDataClass&) = delete;

    // The row `id` of registered table `table` (2 to 9 and 24); null for any other table
    // number or an absent row.
    DataRowClass* GetRow(int table, int id) const;
    // The registered table of that number, or null.
    DataTableClass* GetTable(int table) const;

    // The kind table created last; used only while the constructor runs.
    DataTableClass* lastKindTable = nullptr;

private:
    template <class Table> Table* Register(Table* table);
};

extern GameDataClass* theGameData;

// Tests watch the registry make and delete what it owns: the watcher is called with the
// table's number (-1 for the sprite catalogue) right after it is made (created 1) and
// right before it is deleted (created 0).
using TableWatcher = void (*)(int32_t table, int created);
extern TableWatcher theTableWatcher;
