// The player list: every player of the current game in creation order, and the game's mode.
// One instance, made by the game core and made anew empty at every reset of the game world.
#pragma once

#include "core/PtrList.h"
#include "core/Vocabulary.h"

#include <cstdint>

class DarkCurtainClass;

// The list owns its players and deletes them with itself.
class PlayerListClass : public PtrListClass {
public:
    // Empty, game mode 1, AI phase flag 1.
    PlayerListClass() = default;
    ~PlayerListClass() = default;

    // The objects of every player in the local player's ally list (but weapons) revealed
    // into the curtain's radar planes.
    void RevealAlliesInPlanes(DarkCurtainClass& curtain);

    int32_t aiPhaseFlag = 1; // 1 during the seeding tick of the influence maps
    int32_t gameMode = GameMode::SinglePlayer;
};

extern PlayerListClass* thePlayerList;
