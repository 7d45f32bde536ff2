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

    // The mission's sprite sets into the sprite catalogue, for the mission of
    // theMissionNumber, from theResourcePack ("Data4.rsc", opened by the caller): the kinds
    // that any availability row of the mission allows, every weapon and bridge, the scenery
    // that the map places, the effects, the bibs and the shadows.
    void LoadMissionSprites();
    // One set for every row of the table, under (category, row id).
    void LoadTableSprites(int category, DataTableClass* table);
    // The scenery kinds that the map's owned object records place.
    void LoadMapObjectSprites();
    // One scenery kind's set and, where it has one and its row asks for it, its shadow;
    // nothing when the catalogue holds the kind already.
    void LoadMapObjectSprite(int16_t kind);
    // One effect group (10, 11, 16 or 17; any other loads nothing).
    void LoadEffectSprites(int group);
    // Row 26: the bib of every building whose row asks for one.
    void LoadBibSprites();
    // Row 25: the shadow of every building and bridge whose row asks for one.
    void LoadShadowSprites();

    // The kind table created last; used only while the constructor runs.
    DataTableClass* lastKindTable = nullptr;

private:
    template <class Table>
    Table* Register(Table* table);
};

extern GameDataClass* theGameData;
