// The player list of the alliance panel of network games: one toggle row per player with
// the player's colour, name and allied mark. It does not scroll.
#pragma once

#include "core/PtrList.h"

#include <cstdint>
#include <string>

class CaptionButtonClass;

// Palette indices of the player colour numbers 0 to 7.
inline constexpr uint8_t kPlayerColourIndices[8] = {115, 33, 102, 66, 140, 48, 56, 19};

class PlayerListBoxClass {
public:
    // No rows, no selection; the first row goes to (x, y).
    PlayerListBoxClass(int32_t x, int32_t y, int32_t rowWidth, int32_t rowHeight, int16_t visibleRows);
    // Deletes every row.
    ~PlayerListBoxClass();
    PlayerListBoxClass(const PlayerListBoxClass&) = delete;
    PlayerListBoxClass& operator=(const PlayerListBoxClass&) = delete;

    // A row for the player (its network id as the row's id, its name as the caption, the
    // allied mark as the toggle state) one row height under the last, unless a row has that
    // name already.
    void AddPlayer(int32_t networkId, const std::string& name, int32_t state);
    // The visible rows from the top: the first click (which flips its mark) selects its row
    // and answers 1; else 0.
    int Update();
    // Each visible row: the player's colour as a 16 x 16 square at (row x, row y - 5) when
    // the player exists, the name at (row x + 32, row y - 4) in 117 while the left button is
    // held on the row and 121 otherwise, and with the mark set the allied mark (frame
    // (15, 2, 0) of "MainGamePanel.spt") at (xOffset + row x, row y - 3).
    void Draw(int32_t xOffset);

    int32_t GetCount() const { return rows.GetCount(); }
    CaptionButtonClass* GetRow(int32_t index) const;

    // CaptionButtonClass rows, owned.
    PtrListClass rows;
    int32_t topRow = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t rowWidth = 0;
    int32_t rowHeight = 0;
    CaptionButtonClass* selected = nullptr;
    int16_t visibleRows = 0;
    int32_t nextX = 0;
    int32_t nextY = 0;
};
