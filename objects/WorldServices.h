// The questions that the map and object code asks of the computer AI, and those the mouse cursor asks of the
// command controller and the control panel. Whoever owns the answers installs an implementation as
// theWorldServices; a question asked while none is installed is a fault of the caller's set-up and stops the
// program with a message naming the question, rather than quietly answering "no".
#pragma once

#include "core/Point.h"

#include <cstdint>

class GameObjectClass;
class PlayerClass;
class PlayerControlClass;

class WorldServicesClass {
public:
    virtual ~WorldServicesClass() = default;

    // What the mouse cursor's image asks of the player's command controller about the
    // hovered object: whether the selection can be loaded into it, repair, heal, dock at,
    // help build it or deliver ore to it; whether it is a carrier with passengers or a
    // mine tank ready to lay.
    virtual int CanLoadSelectionInto(PlayerControlClass* controller, const GameObjectClass* object) = 0;
    virtual int HasPassengers(PlayerControlClass* controller, const GameObjectClass* object) = 0;
    virtual int SelectionCanRepair(PlayerControlClass* controller, const GameObjectClass* object) = 0;
    virtual int SelectionCanHeal(PlayerControlClass* controller, const GameObjectClass* object) = 0;
    virtual int SelectionCanDockAt(PlayerControlClass* controller, const GameObjectClass* object) = 0;
    virtual int IsMineTankReady(PlayerControlClass* controller, const GameObjectClass* object) = 0;
    virtual int CanHelpBuild(PlayerControlClass* controller, const GameObjectClass* object) = 0;
    virtual int SelectionCanDeliverOre(PlayerControlClass* controller, const GameObjectClass* object) = 0;
    // The control panel's attack order button is down.
    virtual int IsAttackOrderDown() = 0;

    // The computer AI. A random cell within the spreads around (x, y), clamped to the map,
    // then the nearest cell there the object may stand in; x = -1 when none.
    virtual PointClass FindScatterPoint(PlayerClass* player, GameObjectClass* object, int32_t x, int32_t y,
                                        int32_t spreadX, int32_t spreadY) = 0;
    // One building of the kind ordered through the player's build menu, its site picked and
    // the building placed; 1 on success.
    virtual int BuildStructure(PlayerClass* player, int16_t kind) = 0;
};

// The installed services; not owned here.
extern WorldServicesClass* theWorldServices;

// theWorldServices; when none is installed, says which question found none and aborts.
WorldServicesClass& WorldServices(const char* question);
