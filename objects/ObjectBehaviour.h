// The behaviour executor: once per tick and object, before the order processor's update,
// it decides whether an object left to itself is given an order, by its behaviour code (a
// little script per code) and by the idle auto-actions (attack scans, serving nearby units,
// the computer players' idle orders, spy wandering). A class without data.
#pragma once

#include <cstdint>

class GameObjectClass;

// The behaviour codes that the scripts and their writers name. The map words that name them
// are the unit-mission words of the map records (missions/PlayerSetUp.h); 29 and 31 have none.
namespace BehaviourCode {
constexpr uint8_t None = 0;              // "FREE"
constexpr uint8_t Scout = 5;             // "SCOUT"
constexpr uint8_t Attack = 10;           // "ATTACK"
constexpr uint8_t OnlyAttack = 11;       // "ONLYATTACK"
constexpr uint8_t AttackBuilding = 12;   // "ATTACKBUILDING"
constexpr uint8_t OreConcern = 13;       // "ORECONCERN"
constexpr uint8_t IndividualAttack = 14; // "INDIVIDUALATTACK"
constexpr uint8_t AircraftAttack = 15;   // "AIRCRAFTATTACK"
constexpr uint8_t EarthTunnel = 16;      // "UNDERGROUNDPORTERPROCCESS"
constexpr uint8_t BigBowl = 17;          // "BIGBOWLPROCCESS"
constexpr uint8_t AlienTunnel = 18;      // "EARTHQUAKERPROCCESS"
constexpr uint8_t ShipAttack = 19;       // "SHIPATTACK"
constexpr uint8_t EnergyZero = 20;       // "ENERGYZERO"
constexpr uint8_t FlyOut = 21;           // "AIRCRAFTFLYOUTANDDELETE"
constexpr uint8_t CatchOre = 22;         // "CATCHORE"
constexpr uint8_t GenerateContinue = 23; // "GENERATECONTINUE"
constexpr uint8_t HavePlace = 24;        // "HAVEPLACE"
constexpr uint8_t CrashAndEject = 25;    // "FALCONEXPLODEANDESCAPE"
constexpr uint8_t Abduction = 26;        // "WAITANDFLYWITHENEMY"
constexpr uint8_t FilledOre = 27;        // "FILLEDORE"
constexpr uint8_t RadarAirDrop = 28;     // "RADARPARASHUTTEATTACK"
constexpr uint8_t BoardingEscort = 29;   // the AI's boarding escorts
constexpr uint8_t NoAct = 30;            // "NOACT"
constexpr uint8_t MineShot = 31;         // the AI's mine tank
constexpr uint8_t UnderGroundMove = 32;  // "UNDERGROUNDMOVE", consumed at creation
} // namespace BehaviourCode

class ObjectBehaviourClass {
public:
    ObjectBehaviourClass() = default;

    // Vehicles, ships, buildings, sea buildings, projectiles and aircraft: the behaviour code,
    // then the idle auto-actions of aircraft, vehicles and ships.
    void Update(GameObjectClass* object);
    // Infantry: the behaviour code, then the infantry's idle auto-actions.
    void UpdateInfantry(GameObjectClass* object);
    // The spy aircraft's random wandering: a move of up to 11 cells each way once in 50
    // game-clock steps of idleness.
    void WanderWhenIdle(GameObjectClass* object);
    // The object's behaviour code to its script; the owner values of codes 10, 11, 12, 14, 15
    // and 19 set when the script answers 1.
    void RunBehaviourCode(GameObjectClass* object);

    // ---- The idle auto-actions; 1 when the scan gave an order that ends this tick's
    // auto-actions.
    // An armed hostile object in the scan is attacked (else the last unarmed one, answering 0).
    int AutoAttack(GameObjectClass* object);
    int InfantryAutoAttack(GameObjectClass* object);
    int AircraftAutoAttack(GameObjectClass* object);
    // Repair vehicles (550, 730) and ambulances (540, 640): the first damaged own vehicle or
    // soldier in reach is served.
    int ServeNearby(GameObjectClass* object);
    // A computer player's idle armed unit: a retreat out of enemy influence, or now and then
    // a fight with a hostile object within 7 cells.
    void ComputerIdleOrder(GameObjectClass* object);

    // ---- The scripts, one per code (objects/behaviour/). Those that answer do so with 1
    // when the owner values are to be set.
    int RunAttack(GameObjectClass* object);
    int RunOnlyAttack(GameObjectClass* object);
    int RunAttackBuilding(GameObjectClass* object);
    void RunOreConcern(GameObjectClass* object);
    int RunIndividualAttack(GameObjectClass* object);
    int RunAircraftAttack(GameObjectClass* object);
    int RunShipAttack(GameObjectClass* object);
    void RunTunnelTransport(GameObjectClass* object);
    void RunBigBowl(GameObjectClass* object);
    void RunEnergyZero(GameObjectClass* object);
    void RunFlyOut(GameObjectClass* object);
    void RunCatchOre(GameObjectClass* object);
    void RunGenerateContinue(GameObjectClass* object);
    void RunHavePlace(GameObjectClass* object);
    void RunCrashAndEject(GameObjectClass* object);
    void RunAbduction(GameObjectClass* object);
    void RunFilledOre(GameObjectClass* object);
    void RunRadarAirDrop(GameObjectClass* object);
    void RunMineShot(GameObjectClass* object);
};

// Made by the game core.
extern ObjectBehaviourClass* theObjectBehaviour;
