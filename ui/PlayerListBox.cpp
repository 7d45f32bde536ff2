// The player list box.
#include "ui/PlayerListBox.h"

#include "data/SpriteCatalog.h"
#include "media/DrawPrimitives.h"
#include "media/FontManager.h"
#include "media/SpriteFrameDraw.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "ui/Button.h"

#include <iterator>

namespace {

// Keeps a column of caption buttons, one per player name, and polls or paints the ones from topRow
// on. AddPlayer stacks new rows downwards through nextY, Update leaves the clicked row in
// selected, and Draw looks the player up again by network id, so colours follow the current player
// list while captions stay as added.
constexpr int32_t kSquareSize = 16;
constexpr int32_t kHeldColour = 117;
constexpr int32_t kNameColour = 121;

} // namespace

PlayerListBoxClass::PlayerListBoxClass(int32_t boxX, int32_t boxY, int32_t width, int32_t height,
                                       int16_t visible)
    : x(boxX), y(boxY), rowWidth(width), rowHeight(height), visibleRows(visible), nextX(boxX), nextY(boxY)
{
}

PlayerListBoxClass::~PlayerListBoxClass()
{
    rows.DeleteAll();
}

CaptionButtonClass* PlayerListBoxClass::GetRow(int32_t index) const
{
    // The cast is unchecked, so nothing but CaptionButtonClass may enter rows. Callers take null
    // as the end of the list.
    return static_cast<CaptionButtonClass*>(rows.GetAt(index));
}

void PlayerListBoxClass::AddPlayer(int32_t networkId, const std::string& name, int32_t state)
{
    for (ObjectBaseClass* item : rows) {
        // Duplicates are found by name, not network id: a second player of the same name gets no
        // row.
        if (static_cast<CaptionButtonClass*>(item)->caption == name) {
            return;
        }
    }
    rows.AddTail(new CaptionButtonClass(networkId, name, nextX, nextY, rowWidth, rowHeight, state));
    // Moves on only after a real insertion, so a refused duplicate leaves no gap: from y 100 with
    // height 20, rows land at 100, 120, 140.
    nextY += rowHeight;
}

int PlayerListBoxClass::Update()
{
    for (int32_t i = topRow; i < topRow + visibleRows; ++i) {
        CaptionButtonClass* row = GetRow(i);
        if (!row) {
            break;
        }
        if (row->IsClicked()) {
            selected = row;
            return 1;
        }
    }
    return 0;
}

void PlayerListBoxClass::Draw(int32_t xOffset)
{
    for (int32_t i = topRow; i < topRow + visibleRows; ++i) {
        CaptionButtonClass* row = GetRow(i);
        if (!row) {
            break;
        }
        const PlayerClass* player = thePlayerList ? thePlayerList->FindPlayerByNetId(row->id) : nullptr;
        // The bound keeps a colour number above 7 from reading past the table; such a row still
        // shows its name.
        if (player && player->colour < std::size(kPlayerColourIndices)) {
            FillScreenRect(row->x, row->y - 5, kSquareSize, kSquareSize,
                           kPlayerColourIndices[player->colour]);
        }
        if (theFontManager) {
            theFontManager->DrawString(row->x + 32, row->y - 4, row->caption,
                                       row->area.leftHeld ? kHeldColour : kNameColour, kTextPlain);
        }
        if (row->state == 1 && theSpriteCatalog) {
            DrawRleSpriteFrame(theSpriteCatalog->mainGamePanel, 15, 2, 0, xOffset + row->x, row->y - 3);
        }
    }
}
