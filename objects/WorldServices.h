// The questions that the map and object code asks of the players' set-up, the combat rules
// and the unit groups, and those the mouse cursor asks of the command controller and the
// control panel. Whoever owns the answers installs an implementation as theWorldServices; a
// question asked while none is installed is a fault of the caller's set-up and stops the
// program with a message naming the question, rather than quietly answering "no".
#pragma once

#include <cstdint>

class GameObjectClass;
class ObjectKindClass;
class PlayerClass;
class PlayerControlClass;
class UnitGroupClass;

class WorldServicesClass {
public:
    virtual ~WorldServicesClass() = default;

    // Combat: the crusher runs the victim over; 1 when it did.
    virtual int Crush(GameObjectClass* crusher, GameObjectClass* victim) = 0;

    // The players and their kinds.
    virtual PlayerClass* GetLocalPlayer() = 0;
    virtual PlayerControlClass* GetController(PlayerClass* player) = 0;
    virtual uint32_t GetLocalFlag(PlayerClass* player) = 0;
    virtual uint8_t GetColour(PlayerClass* player) = 0;
    virtual ObjectKindClass* GetLocalKind(int16_t category, int16_t kind) = 0;
    // The group's members are sent to free cells near the object.
    virtual void MoveNear(UnitGroupClass* group, GameObjectClass* object) = 0;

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
};

// The installed services; not owned here.
extern WorldServicesClass* theWorldServices;

// theWorldServices; when none is installed, says which question found none and aborts.
WorldServicesClass& WorldServices(const char* question);
