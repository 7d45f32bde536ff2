// A player: one side of a game, the human at this machine, a computer opponent or a remote
// human. It owns everything that belongs to its side: its money, power supply, repair list,
// build menu, kind catalogue (and through it every live object of the player), command
// controller and, but for the two human single-player classes, an influence map; it keeps
// its identity from the set-up record, its alliances, its start area and home cell, its
// copies of the mission's AI, Strategy and Tatics rows, the computer AI's working fields and
// its end-of-game statistics. The player list's factory makes the six leaf classes below.
#pragma once

#include "core/ObjectBase.h"
#include "core/Point.h"
#include "core/PtrList.h"
#include "data/AITable.h"

#include <cstdint>
#include <string>

class BuildItemClass;
class BuildMenuClass;
class GameObjectClass;
class InfluenceMapClass;
class KindCatalogClass;
class MoneyClass;
class ObjectKindClass;
class PlayerControlClass;
class PowerSupplyClass;
class RepairListClass;
struct MapWindowView;

// What the set-up hands the player factory for one player.
struct PlayerSetupRecord {
    int32_t playerCode = 0; // PlayerKind
    int32_t networkId = 0;  // the id every object reference names the player by
    std::string name;
    int32_t sideCode = 0;  // 400 Earth, 380 Vizidu; the mission tables know 350 to 420
    int32_t localFlag = 0; // 1 for the player at this machine
    uint8_t colour = 0;    // the colour index every object of the player carries
};

class PlayerClass : public ObjectBaseClass {
public:
    // In this order: every AI, statistics, level, grade and strength field 0, the start
    // rectangle and home cell override (-1, -1); the mission row of (theMissionNumber, the
    // record's side); the money from its [Money], the power supply and the repair list; the
    // copies of the AI row (its recompute period replaced by the AI period) and of the
    // Strategy and Tatics rows; the identity from the record; the kind catalogue, the build
    // menu and the command controller; an influence map for every code but 1 and 2; empty
    // ally lists; the computer flag for codes 3 and 4. A row the tables lack is copied as
    // zeros and reported as a database error.
    explicit PlayerClass(const PlayerSetupRecord& record);
    // In this order: the kind catalogue (with every object of the player), the build menu,
    // the command controller, the influence map, both ally lists (emptied without deleting
    // the players in them), the money, the power supply and the repair list.
    ~PlayerClass() override;
    PlayerClass(const PlayerClass&) = delete;
    PlayerClass& operator=(const PlayerClass&) = delete;

    // The first per-tick pass: repair-list clean-up, controller, army strength from 0,
    // the kinds' update, base strength, power supply, the seeding of the influence maps in
    // the seeding tick, the release of a waiting influence map, the computer AI's tick.
    virtual void Update();
    // The second pass: controller, the money chord, build menu, repair list, the kinds'
    // behaviours and orders, and the local player's curtain reveal.
    virtual void PostUpdate();

    // Alliances. A player p counts as an ally of q when q's ally list holds p; each list
    // holds a player at most once.
    void AddAlly(PlayerClass* player);
    void RemoveAlly(PlayerClass* player);
    int IsAlly(const PlayerClass* player) const;
    void AddAlliedBy(PlayerClass* player);
    void RemoveAlliedBy(PlayerClass* player);
    int IsAlliedBy(const PlayerClass* player) const;
    // The ally list becomes the allied-by list, in that list's order.
    void CopyAlliedByToAllies();

    // 1 for player codes 1, 3 and 1000.
    int IsEarthSide() const;

    // ---- Queries on the player's own objects. Categories outside the catalogue (2 to 8)
    // have no table and every kind the catalogue lacks counts as absent.

    // The build item of (category, kind): structures for categories 4 and 7, units for the
    // others; null when absent.
    BuildItemClass* FindBuildItem(int16_t category, int16_t kind) const;
    // The player's kind object of (category, kind), or null.
    ObjectKindClass* GetObjectKind(int16_t category, int16_t kind) const;
    // Live objects of the kind; -1 when the player has no such kind.
    int16_t CountObjects(int16_t category, int16_t kind) const;
    // Objects of the kind in life state 2; -1 when the player has no such kind.
    int16_t CountCompletedObjects(int16_t category, int16_t kind) const;
    // Objects of every kind of the category but 316, 935 and 945; 0 without a table.
    int16_t CountObjectsOfCategory(int16_t category) const;
    // Objects of the category's kinds whose row names a weapon; 0 without a table.
    int16_t CountArmedObjects(int16_t category) const;
    // The first object of that kind in life state 2, or null.
    GameObjectClass* GetFirstCompletedObject(int16_t category, int16_t kind) const;
    // The home cell override clamped to the map; else the centre cell of the first completed
    // building by the anchor kind order, clamped ((-1, -1) when it carries behaviour code
    // 30); else the start rectangle's top-left corner, clamped, or (-1, -1) when unset.
    PointClass GetHomeCell() const;
    // A cell of the start rectangle from two draws of theRandom, clamped; (x1, y1) as it is
    // when the rectangle is unset.
    PointClass GetRandomStartCell() const;
    // The [Influence] of the player's own objects centred in the start rectangle.
    void ComputeBaseStrength();

    // The start units of a skirmish or network game around cell (x, y): one construction
    // vehicle, then count - 1 tanks, each in an empty cell within 5 cells; 0 when a cell ran
    // out.
    int CreateStartUnits(int32_t x, int32_t y, int32_t count);

    // ---- Drawing fan-outs (PlayerDraw.cpp).

    // Every object of the kind catalogue gets its drawn flag cleared and, when it is
    // drawable this frame, goes to theObjectRenderer: infantry and vehicles (but kind 724)
    // not arriving, aircraft, ships and sea buildings all, buildings but the energy barrier
    // (316), no weapons. Another player's objects under the dark curtain stay out.
    void AddObjectsToRenderer();
    // The projectiles (category 6) not under the dark curtain, through their kinds' Draw.
    void DrawProjectiles(const MapWindowView& window);
    // The energy barriers (building kind 316): the local player's all, another player's
    // those not under the dark curtain.
    void DrawEnergyBarriers(const MapWindowView& window);

    // ---- Radar fan-outs (PlayerRadar.cpp); the arguments are those of the kinds' radar
    // dots (ObjectKindClass::DrawOnRadar).

    // Every kind of the building and sea-building tables.
    void DrawRadarBuildings(int32_t x, int32_t y, int32_t width, int32_t height, int32_t radarX,
                            int32_t radarY, int32_t xDivisor, int32_t yDivisor);
    // Every kind of the other tables but weapons: all objects of the local player and its
    // allies, only those not under the dark curtain of everyone else.
    void DrawRadarUnits(int32_t x, int32_t y, int32_t width, int32_t height, int32_t radarX, int32_t radarY,
                        int32_t xDivisor, int32_t yDivisor);

    int32_t pendingBuildFlag = 0; // the AI's site search continues over several runs
    int32_t probeCounter = 0;
    PointClass ringOrigin{0, 0};
    int32_t ringSize = 0;
    int16_t pendingCategory = 0;
    int16_t pendingKind = 0;
    int16_t ringSide = 0;
    int32_t unitsDestroyed = 0;
    int32_t unitsLost = 0;
    int32_t buildingsDestroyed = 0;
    int32_t buildingsLost = 0;
    int32_t oreObtained = 0;
    MoneyClass* money = nullptr;             // owned
    PowerSupplyClass* powerSupply = nullptr; // owned
    RepairListClass* repairList = nullptr;   // owned
    int32_t attackTarget = 0;                // network id of the AI's last building attack
    // Start area in cells, both corners inclusive; -1 until something sets it. The building
    // kinds rebuild it every tick.
    PointClass startTopLeft{-1, -1};
    PointClass startBottomRight{-1, -1};
    PointClass homeCellOverride{-1, -1};       // (-1, -1): none
    PtrListClass* allyList = nullptr;          // the list owned, the players not
    PtrListClass* alliedByList = nullptr;      // the same
    InfluenceMapClass* influenceMap = nullptr; // owned; null for codes 1 and 2
    int16_t aiTickCounter = 0;
    int16_t aiRunIndex = 0; // 0 to 5
    int16_t baseAlert = 0;
    int16_t attackResult = 0;
    int16_t alertCopy = 0;
    int16_t powerLevel = 0;
    int16_t oreSupplyGrade = 0;
    int16_t infantryGrade = 0;
    int16_t vehicleGrade = 0;
    int16_t aircraftGrade = 0;
    int16_t shipGrade = 0;
    int16_t shipShareGrade = 0;
    int16_t baseStrength = 0; // [Influence] of own objects in the start rectangle, every tick
    int16_t armyStrength = 0; // [Influence] of every object, summed every tick
    int16_t baseThreat = 0;
    int32_t attackerId = 0;
    AIRowClass aiRow = AIRowClass(); // copies; the player never reads the tables again
    StrategyRowClass strategyRow = StrategyRowClass();
    TaticsRowClass taticsRow = TaticsRowClass();
    PlayerControlClass* controller = nullptr; // owned
    BuildMenuClass* buildMenu = nullptr;      // owned
    KindCatalogClass* kindCatalog = nullptr;  // owned
    int32_t computerFlag = 0;
    int32_t localFlag = 0;
    int32_t playerCode = 0;
    int32_t networkId = 0;
    std::string name;
    int32_t sideCode = 0;
    uint8_t colour = 0;

    // Kept for the saved game; raised by every kill of another, non-allied player's object.
    int32_t score = 0;
    int16_t aiValue = 2;
    int16_t harvesterGrade = 0;
    int16_t armyMixGrades[3] = {};
    int16_t reserved = 0;
    // Objects the computer AI has given behaviour code 5 (scouts) and 13 (raiders).
    int16_t scoutAssignments = 0;
    int16_t raidAssignments = 0;
};

// The intermediate classes add nothing to the player.
class HumanPlayerClass : public PlayerClass {
public:
    explicit HumanPlayerClass(const PlayerSetupRecord& record) : PlayerClass(record) {}
};

class ComputerPlayerClass : public PlayerClass {
public:
    explicit ComputerPlayerClass(const PlayerSetupRecord& record) : PlayerClass(record) {}
};

// A player of a network game, with the flags of the network start and the turn
// synchronisation. Only network players have them.
class NetworkPlayerClass : public PlayerClass {
public:
    explicit NetworkPlayerClass(const PlayerSetupRecord& record)
        : PlayerClass(record), localFlagCopy(record.localFlag)
    {
    }

    int32_t turnCount = 0; // turn bundles of the player that arrived
    int32_t localFlagCopy = 0;
    int32_t ready = 0;
    int32_t active = 1; // 0 once the player left
    int32_t started = 0;
    int32_t firstAck = 0;
    int32_t secondAck = 0;
};

// The leaves, by player code; each fixes what the code implies.
class EarthPlayerClass : public HumanPlayerClass {
public:
    // Code 1, side 400, local 1.
    EarthPlayerClass(int32_t networkId, const std::string& name, uint8_t colour);
};

class AlienPlayerClass : public HumanPlayerClass {
public:
    // Code 2, side 380, local 1.
    AlienPlayerClass(int32_t networkId, const std::string& name, uint8_t colour);
};

class EarthComputerClass : public ComputerPlayerClass {
public:
    // Code 3, local 0.
    EarthComputerClass(int32_t networkId, const std::string& name, int32_t side, uint8_t colour);
};

class AlienComputerClass : public ComputerPlayerClass {
public:
    // Code 4, local 0.
    AlienComputerClass(int32_t networkId, const std::string& name, int32_t side, uint8_t colour);
};

class EarthNetworkPlayerClass : public NetworkPlayerClass {
public:
    // Code 1000.
    EarthNetworkPlayerClass(int32_t networkId, const std::string& name, int32_t side, int32_t local,
                            uint8_t colour);
};

class AlienNetworkPlayerClass : public NetworkPlayerClass {
public:
    // Code 2000.
    AlienNetworkPlayerClass(int32_t networkId, const std::string& name, int32_t side, int32_t local,
                            uint8_t colour);
};

// The three keys held together that add 200 to the local player's money on every tick of a
// single-player or skirmish game: Ctrl, Shift and G (virtual-key codes; Ctrl, Shift and M
// uncover the map).
constexpr int32_t kMoneyChordKeys[3] = {0x11, 0x10, 'G'};
constexpr int32_t kMoneyChordAmount = 200;
