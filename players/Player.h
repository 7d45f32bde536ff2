// A player: one side of a game, the human at this machine, a computer opponent or a remote
// human. It owns its kind catalogue (and through it every live object of the player) and
// its command controller; it keeps its identity from the set-up record, its alliances, its
// start area and home cell, and the army strength that its kinds sum every tick.
#pragma once

#include "core/ObjectBase.h"
#include "core/Point.h"
#include "core/PtrList.h"

#include <cstdint>
#include <string>

class GameObjectClass;
class KindCatalogClass;
class ObjectKindClass;
class PlayerControlClass;

// What the set-up hands the player factory for one player.
struct PlayerSetupRecord {
    int32_t playerCode = 0; // PlayerKind
    int32_t networkId = 0;  // the id every object reference names the player by
    std::string name;
    int32_t sideCode = 0;  // 400 Earth, 380 Vizidu
    int32_t localFlag = 0; // 1 for the player at this machine
    uint8_t colour = 0;    // the colour index every object of the player carries
};

class PlayerClass : public ObjectBaseClass {
public:
    // Counters, strengths and AI fields 0, start rectangle and home cell override (-1, -1),
    // identity from the record, then the kind catalogue (of the mission's availability row
    // for the record's side) and the command controller, and empty ally lists; the computer
    // flag is 1 for the computer player codes.
    explicit PlayerClass(const PlayerSetupRecord& record);
    // The kind catalogue first, with every object of the player; then the controller; the
    // ally lists are emptied without deleting the players in them.
    ~PlayerClass() override;
    PlayerClass(const PlayerClass&) = delete;
    PlayerClass& operator=(const PlayerClass&) = delete;

    // Alliances. A player p counts as an ally of q when q's ally list holds p; the lists hold
    // a player at most once.
    void AddAlly(PlayerClass* player);
    void RemoveAlly(PlayerClass* player);
    int IsAlly(const PlayerClass* player) const;

    // The player's kind object of (category, kind), or null when the catalogue has no such
    // table or the table no such kind.
    ObjectKindClass* GetObjectKind(int16_t category, int16_t kind) const;
    // The first object of that kind in life state 2, or null.
    GameObjectClass* GetFirstCompletedObject(int16_t category, int16_t kind) const;
    // The home cell override clamped to the map; else the centre cell of the first completed
    // building by the anchor kind order, clamped ((-1, -1) when it carries behaviour code
    // 30); else the start rectangle's top-left corner, clamped, or (-1, -1) when unset.
    PointClass GetHomeCell() const;

    int32_t unitsDestroyed = 0;
    int32_t unitsLost = 0;
    int32_t buildingsDestroyed = 0;
    int32_t buildingsLost = 0;
    // Raised by every kill of another, non-allied player's object.
    int32_t score = 0;
    int32_t oreObtained = 0;
    // Start area in cells, both corners inclusive; -1 until something sets it. The building
    // kinds rebuild it every tick.
    PointClass startTopLeft{-1, -1};
    PointClass startBottomRight{-1, -1};
    PointClass homeCellOverride{-1, -1}; // (-1, -1): none
    PtrListClass* allyList = nullptr;    // the list owned, the players not
    int16_t armyStrength = 0;            // the [Influence] of every object, summed every tick
    // Objects the computer AI has given behaviour code 5 (scouts) and 13 (raiders).
    int16_t scoutAssignments = 0;
    int16_t raidAssignments = 0;
    PlayerControlClass* controller = nullptr; // owned
    KindCatalogClass* kindCatalog = nullptr;  // owned
    int32_t computerFlag = 0;
    int32_t localFlag = 0;
    int32_t playerCode = 0;
    int32_t networkId = 0;
    std::string name;
    int32_t sideCode = 0;
    uint8_t colour = 0;
};
