// What the play screen's panels share: the local player and its controller, the game mode,
// the keys held in this frame's key table, and a window definition from the table.
#pragma once

#include "core/Vocabulary.h"
#include "data/WindowDefine.h"
#include "data/WindowDefineTable.h"
#include "media/Input.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <cstdint>

namespace play::detail {

inline PlayerClass* LocalPlayer()
{
    return thePlayerList ? thePlayerList->GetLocalPlayer() : nullptr;
}

inline PlayerControlClass* LocalController()
{
    PlayerClass* player = LocalPlayer();
    return player ? player->controller : nullptr;
}

inline int32_t GameModeNow()
{
    return thePlayerList ? thePlayerList->gameMode : GameMode::SinglePlayer;
}

// 1 for network and skirmish games, which have alliances and share the curtain's planes.
inline bool IsNetworkOrSkirmish()
{
    const int32_t mode = GameModeNow();
    return mode == GameMode::Network || mode == GameMode::Skirmish;
}

// The key is down in this frame's key table.
inline int IsKeyHeld(int32_t vk)
{
    return theInput && vk >= 0 && vk < 256 && theInput->keyTable[vk] != 0 ? 1 : 0;
}

// Ctrl, Shift and the key held together: the hidden modes' chords.
inline int IsChordHeld(int32_t key)
{
    return IsKeyHeld(0x11) && IsKeyHeld(0x10) && IsKeyHeld(key) ? 1 : 0;
}

// The table's row of that name, or the default content's rectangle when the table lacks it.
// A map window's stand-in can be moved and resized.
inline WindowDefineClass DefinitionOr(const char* name, int32_t type, int32_t x, int32_t y, int32_t w,
                                      int32_t h, int32_t movable = 0)
{
    if (theWindowDefineTable) {
        if (const WindowDefineClass* row = theWindowDefineTable->FindByName(name)) {
            return *row;
        }
    }
    WindowDefineClass fallback;
    fallback.WindowName = name;
    fallback.WindowType = type;
    fallback.StartX = x;
    fallback.StartY = y;
    fallback.XSize = w;
    fallback.YSize = h;
    fallback.Moveable = movable;
    fallback.Sizeable = movable;
    return fallback;
}

} // namespace play::detail
