// The in-game game menu.
#include "play/GameMenu.h"

#include "data/SpriteCatalog.h"
#include "media/SpriteFrameDraw.h"

void GameMenuClass::Draw()
{
    if (SpriteObjectClass* panel = theSpriteCatalog ? theSpriteCatalog->mainGamePanel : nullptr) {
        DrawRleSpriteFrame(panel, 5, 0, 0, 120, 110);
        DrawRleSpriteFrame(panel, 11, 0, 0, 149, 122);
    }
}
