// The computer AI: one class without data whose members act on the player they are given;
// all AI state lives in the player. theAI is made by the game core.
//
// The AI works only through a human's channels: it presses build items with the left-click
// event, places buildings through the player's command controller and gives orders through
// theOrderProcessor (usually with a behaviour code the behaviour executor carries out). Its
// chance decisions draw theRandom in a fixed order, so every machine decides alike.
//
// players/AI.cpp: the site tests, the start bases' site search and the object services;
// players/ai/: the run and its assessment, building, production, the attack plans, and the
// raids, strikes and special units.
#pragma once

#include "core/Point.h"
#include "core/PtrList.h"

#include <cstdint>

class BuildItemClass;
class GameObjectClass;
class InfluencePointClass;
class PlayerClass;
class SpriteIdEntryClass;

// A list that shares its elements with another: its end and its removals never delete them.
class PtrRefListClass : public PtrListClass {
public:
    PtrRefListClass() = default;
    ~PtrRefListClass() { RemoveAll(); }
    PtrRefListClass(const PtrRefListClass&) = delete;
    PtrRefListClass& operator=(const PtrRefListClass&) = delete;
};

// How near an own building (or, for sea buildings, an own sea building) a site must lie.
constexpr int32_t kSiteNearBuildings = 20;
constexpr int32_t kSiteNearSeaBuildings = 30;

class AIClass {
public:
    AIClass() = default;
    // Virtual, so that a test can answer the behaviour scripts' questions in the AI's place.
    virtual ~AIClass() = default;

    // ---- The run (players/ai/AIRun.cpp).

    // The computer player's per-tick entry, from its update outside the seeding tick: the
    // influence map stepped; on a game-clock step the AI tick counter raised; once it reaches
    // the AI period, a run: build, production, assessment, attack, harvesters, the special
    // vehicles, the run index advanced (0 to 5), the map cleared when it had completed.
    void Tick(PlayerClass* player);
    // The grades of the run, written into the player.
    void Assess(PlayerClass* player);
    static int16_t GradeOfCounts(int16_t own, int16_t enemy);
    static int16_t GradeOfAirCounts(int16_t own, int16_t enemy);
    static int16_t ShipShareGrade(int16_t infantry, int16_t vehicles, int16_t aircraft, int16_t ships);
    // The player has a vehicle of kind 710 or 610.
    static int HasHarvester(const PlayerClass* player);

    // ---- Base building (players/ai/AIBuild.cpp). Builders answer 1 when they started a
    // building or parked its site search.

    int BuildPhase(PlayerClass* player) { return RunBuildPhase(player); }
    int RunBuildPhase(PlayerClass* player);
    void ContinuePendingBuild(PlayerClass* player);
    void BuildBaseGroups(PlayerClass* player);
    void BuildOtherGroups(PlayerClass* player);
    int BuildBaseAndPower(PlayerClass* player);
    int BuildTrainingCentre(PlayerClass* player);
    int BuildHelperGenerator(PlayerClass* player);
    int BuildWarFactory(PlayerClass* player);
    int BuildAirDefence(PlayerClass* player);
    int BuildTechnoLab(PlayerClass* player);
    int BuildVehicleFactory(PlayerClass* player);
    int BuildAircraftFactory(PlayerClass* player);
    int BuildSeaPort(PlayerClass* player);
    int BuildRam(PlayerClass* player);
    int BuildSeaBuilding(PlayerClass* player);
    // The need rules over the count c of the player's kind (-1: the player lacks it).
    static int NeedPowerPlant(const PlayerClass* player, int16_t c);
    static int NeedTrainingCentre(const PlayerClass* player, int16_t c);
    static int NeedHelperGenerator(int16_t c) { return c == 0 ? 1 : 0; }
    static int NeedWarFactory(const PlayerClass* player, int16_t c);
    static int NeedAirDefence(const PlayerClass* player, int16_t c);
    static int NeedAircraftFactory(const PlayerClass* player, int16_t c);
    static int NeedVehicleFactory(const PlayerClass* player, int16_t c);
    static int NeedSeaPort(const PlayerClass* player, int16_t c);
    static int NeedRam(const PlayerClass* player, int16_t c);
    // Base alert above 2.
    static int IsAlerted(const PlayerClass* player);
    int BuildStructure(PlayerClass* player, int16_t kind);
    int BuildSeaStructure(PlayerClass* player, int16_t kind);
    int QueueStructure(PlayerClass* player, int16_t kind);
    int QueueSeaStructure(PlayerClass* player, int16_t kind);
    void PlaceReadyTurrets(PlayerClass* player);
    void PlaceReadyTorpedoes(PlayerClass* player);
    void PlaceReadyStructure(PlayerClass* player, int16_t kind);
    void PlaceReadySeaStructure(PlayerClass* player, int16_t kind);
    // The cell a site search starts from; (-1, -1) without one.
    PointClass GetSearchCentre(PlayerClass* player, int16_t category, int16_t kind);
    // The site search of a new building: the centre, then rings around it; parks the search
    // in the player once more than 10 probes failed in a call.
    PointClass FindSite(PlayerClass* player, int16_t category, int16_t kind);
    PointClass ContinueSiteSearch(PlayerClass* player, int16_t category, int16_t kind);
    // The player's (network id) pending building placed at the cell through its controller.
    void PlaceBuilding(int32_t networkId, int32_t pixelX, int32_t pixelY, int32_t cellX, int32_t cellY);

    // ---- Unit production (players/ai/AIProduction.cpp). Steps answer 1 when they queued.

    int ProductionPhase(PlayerClass* player);
    // The item of (category, kind) pressed n times when it is available (state 2); else 0.
    virtual int QueueUnits(PlayerClass* player, int16_t category, int16_t kind, int32_t n);
    virtual int QueueUnit(PlayerClass* player, int16_t category, int16_t kind)
    {
        return QueueUnits(player, category, kind, 1);
    }
    int ProduceConstructionRobots(PlayerClass* player);
    int ProduceConstructionVehicles(PlayerClass* player);
    int ProduceHarvesters(PlayerClass* player);
    int ProduceRepairUnits(PlayerClass* player);
    int ProduceAmbulances(PlayerClass* player);
    int ProduceInfantry(PlayerClass* player);
    int ProduceWarVehicles(PlayerClass* player);
    int ProduceSpecialVehicles(PlayerClass* player);
    int ProduceAircraft(PlayerClass* player);
    int ProduceShips(PlayerClass* player);
    int ProduceSpecialShip(PlayerClass* player);
    int ProduceUnderGroundPorter(PlayerClass* player);
    int ProduceEarthQuaker(PlayerClass* player);
    int ProduceBigBowl(PlayerClass* player);
    int ProduceCaterpillar(PlayerClass* player);
    int ProduceWalker(PlayerClass* player);
    static int NeedConstructionRobot(const PlayerClass* player, int16_t c);
    static int NeedConstructionVehicle(const PlayerClass* player, int16_t c);
    static int NeedHarvester(const PlayerClass*, int16_t c) { return c >= 0 && c < 4 ? 1 : 0; }
    static int NeedRepairUnit(const PlayerClass* player, int16_t c);
    static int NeedAmbulance(const PlayerClass* player, int16_t c);
    static int NeedSoldier(const PlayerClass* player, int16_t centreKind, int16_t c);
    static int HasWarFactory(const PlayerClass* player);
    static int NeedAircraft(const PlayerClass* player);
    static int NeedShip(const PlayerClass* player);
    static int NeedUnderGroundPorter(const PlayerClass* player, int16_t c);
    static int NeedEarthQuaker(const PlayerClass* player, int16_t c);
    int NeedBigBowl(const PlayerClass* player, int16_t c);
    static int NeedCaterpillar(const PlayerClass* player, int16_t c);
    static int NeedWalker(const PlayerClass* player, int16_t c);
    virtual int16_t ChooseVehicleKind(PlayerClass* player);
    virtual int16_t ChooseAircraftKind(PlayerClass* player);
    virtual int16_t ChooseShipKind(PlayerClass* player);
    // The first kind (in order) whose count is >= 0 and whose share of the total is below
    // its target percent; with no units, the first kind with count 0; k1 when none
    // qualifies; -1 when the player lacks every kind.
    static int16_t PickByShare(const PlayerClass* player, int16_t category, const int16_t* kinds,
                               const int16_t* targets, int32_t n);
    static int16_t PickVehicleByShare(const PlayerClass* player, int16_t k1, int16_t k2, int16_t k3,
                                      int16_t k4, int16_t t1, int16_t t2, int16_t t3, int16_t t4);
    static int16_t PickAircraftByShare(const PlayerClass* player, int16_t k1, int16_t k2, int16_t t1,
                                       int16_t t2);
    static int16_t PickShipByShare(const PlayerClass* player, int16_t k1, int16_t k2, int16_t t1, int16_t t2);

    // ---- Defence and attack plans (players/ai/AIAttack.cpp).

    int AttackPhase(PlayerClass* player) { return RunAttackPhase(player); }
    int RunAttackPhase(PlayerClass* player);
    int DefendBase(PlayerClass* player);
    int PlanAttackA(PlayerClass* player);
    int AttackInfluencePoint(PlayerClass* player, const InfluencePointClass* point);
    int PlanAttackB(PlayerClass* player);
    int AttackBuilding(PlayerClass* player, GameObjectClass* target);
    int AdvanceGroups(PlayerClass* player);
    int AdvanceGroupAt(PlayerClass* player, const InfluencePointClass* point);
    PointClass FindAdvancePoint(PlayerClass* player, GameObjectClass* unit, int32_t px, int32_t py);

    // ---- Raids, strikes and special units (players/ai/AIRaids.cpp).

    int RaidHarvesters(PlayerClass* player);
    GameObjectClass* FindRaidTarget(PlayerClass* player);
    int SendRaider(PlayerClass* player, int16_t category, int16_t kind, uint8_t code, int32_t x, int32_t y,
                   GameObjectClass* target);
    int HuntLastEnemies(PlayerClass* player);
    void RepairDamagedUnits(PlayerClass* player);
    int RunStrikes(PlayerClass* player);
    int AirStrike(PlayerClass* player);
    int SeaStrike(PlayerClass* player);
    int OrderAirDrop(PlayerClass* player);
    int UpdateMineTanks(PlayerClass* player);
    int RunUnderGroundPorter(PlayerClass* player);
    int RunEarthQuaker(PlayerClass* player);
    int RunBigBowl(PlayerClass* player);

    // A site for the building (category, kind) from cell (x, y): (x, y) itself when it is
    // buildable, else the first buildable cell of the rings that grow from it by 4 cells a
    // side, stepping by the footprint along each side, while the ring before stays near the
    // base; (-1, -1) without a case footprint or when the rings run out.
    PointClass FindBuildSite(PlayerClass* player, int32_t x, int32_t y, int16_t category, int16_t kind);
    // The footprint of the kind may stand with its top-left cell at (x, y): a case footprint,
    // near the base, inside the map border, no footprint mark, the entry's terrain, clear for
    // building and no ore in any cell; no cell is the dock of a live power plant or the exit
    // of a live factory (any player's); and a power plant's or factory's own dock or exit
    // lies on land on the map, with no structure listed and no footprint mark.
    int IsSiteBuildable(PlayerClass* player, int16_t category, int16_t kind, int32_t x, int32_t y);
    // 1 for categories other than 4 and 7 and for the bases (70, 80); else an own building
    // within 20 cells of the footprint's centre, or for a sea building also an own sea
    // building within 30.
    int IsSiteNearBase(PlayerClass* player, int32_t x, int32_t y, int16_t category, int16_t kind,
                       const SpriteIdEntryClass* entry);
    // The ring with top-left (x, y) and side r still touches the base: 0 once r passes the
    // map's larger side; 1 for the bases; 0 without a case footprint or for categories other
    // than 4 and 7; else one of eight probes (the footprint centre, the ring's corners and
    // side middles) is near the base as IsSiteNearBase has it.
    int IsRingNearBase(PlayerClass* player, int32_t x, int32_t y, int16_t category, int16_t kind, int32_t r);

    // The object's behaviour code becomes `code`, then the code's order is given through
    // theOrderProcessor: 10, 11, 12, 14, 19 pursue the target (1019) and 15 attacks it (1011)
    // at (x, y); 16 and 18 open a carrier (1049, at (0, 0) for 16); 17 and 31 move (1000);
    // 29 boards the target (1048); any other code gives no order. Always 1. The AI keeps no
    // state, so it needs no instance.
    static int OrderObject(GameObjectClass* object, uint8_t code, int32_t x, int32_t y,
                           GameObjectClass* target);

    // 0 when a positive point of the owner's influence map lies at a squared distance below
    // [InfluenceCircle] squared from the object's cell; else 1 (also without points or map).
    int IsAwayFromFriendlyPoints(const GameObjectClass* object);
    // A free cell near (x + ox, y + oy), each offset a draw divided by its divisor and then
    // negated, zeroed or kept by a second draw mod 3; (-1, -1) when none is found.
    PointClass FindScatterPoint(PlayerClass* player, GameObjectClass* object, int32_t x, int32_t y,
                                int32_t dx, int32_t dy);
    // The owner's final grid summed (16 bits) over [InfluenceCircle] around the object's
    // cell is below -4.
    virtual int IsInEnemyInfluence(const GameObjectClass* object);
    // A free cell at the owner's nearest positive point (the home cell without points);
    // (-1, -1) when the object stands within squared distance 8 of it already.
    virtual PointClass GetNearestFriendlyPoint(GameObjectClass* object);
    // The nearest other, non-allied player with a home cell, start-rectangle centre to
    // centre; the first on ties; null when the player has no home cell.
    virtual PlayerClass* FindNearestEnemyPlayer(PlayerClass* player);
    // The first enemy harvester (710, then 610) whose square of half-side a does not meet
    // its owner's start rectangle.
    virtual GameObjectClass* FindEnemyHarvester(PlayerClass* player, int32_t a);
    // Ready combat units around the carrier board it, up to the cargo capacity counting
    // those aboard; nobody when more would come. 1 when someone was ordered.
    virtual int GatherEscorts(GameObjectClass* carrier, int32_t r);
    // Every point's distance becomes its squared distance to (x, y) and the point goes into
    // `target` in ascending distance; the target shares the points.
    static void SortPointsByDistance(const PtrListClass* points, PtrRefListClass* target, int32_t x,
                                     int32_t y);
};

extern AIClass* theAI;
