// The sprite catalogue: the one owner of the game's sprite sets. Its table holds the
// mission's sets by row (object category, effect group, 25 shadows, 26 bibs) and column
// (kind id or effect kind id); it also holds the mission's sprite-id table.
#pragma once

#include "core/TwoLevelTable.h"

class SpriteIdTableClass;
class SpriteSetClass;

class SpriteCatalogClass : public TwoLevelTableClass {
public:
    SpriteCatalogClass() = default;
    // Deletes the sprite-id table, then the table with its sets.
    ~SpriteCatalogClass();
    SpriteCatalogClass(const SpriteCatalogClass&) = delete;
    SpriteCatalogClass& operator=(const SpriteCatalogClass&) = delete;

    // Deletes every mission set with its row; the next mission's loading starts from an
    // empty table.
    void UnloadGameSprites();
    // Removes every row from the table and deletes it.
    void ClearTable();

    SpriteSetClass* curtainSet = nullptr;       // permanent
    SpriteSetClass* normalCurtainSet = nullptr; // permanent

    SpriteIdTableClass* spriteIdTable = nullptr; // owned; set by the map loader
};

// Made and deleted by the game data registry.
extern SpriteCatalogClass* theSpriteCatalog;
