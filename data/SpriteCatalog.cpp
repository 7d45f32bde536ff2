// The sprite catalogue's table of mission sets.
#include "data/SpriteCatalog.h"

#include "data/SpriteIdTable.h"

SpriteCatalogClass* theSpriteCatalog = nullptr;

SpriteCatalogClass::~SpriteCatalogClass()
{
    delete spriteIdTable;
    spriteIdTable = nullptr;
}

void SpriteCatalogClass::UnloadGameSprites()
{
    DeleteAllRows();
}

void SpriteCatalogClass::ClearTable()
{
    DeleteAllRows();
}
