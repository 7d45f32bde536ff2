// A small world for the command controller: the scenario world (a map drawn as text, two
// Earth players, side 0 the local one) with the kind rows the controller reads (weapons,
// hit points, attack ranges), the mission's availability row, the extra vehicle kinds of
// repair trucks, carriers and mine tanks, a power plant kind, and the controller's sounds
// recorded.
#pragma once

#include "core/Direction.h"
#include "core/Globals.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteSet.h"
#include "data/UnitArchitectureTable.h"
#include "kinds/BuildingKind.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKindTable.h"
#include "kinds/VehicleKind.h"
#include "objects/GameObject.h"
#include "play/control/PlayerControl.h"
#include "players/Player.h"
#include "support/KindRows.h"
#include "support/Scenario.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

constexpr int16_t kArmedTank = 570;
constexpr int16_t kUnarmedTruck = 580;
constexpr int16_t kHarvester = 610;
constexpr int16_t kRepairTruck = 550;
constexpr int16_t kCarrier = 722;
constexpr int16_t kMineTank = 685;
constexpr int16_t kFactory = 100;
constexpr int16_t kPowerPlant = 150;
constexpr int32_t kCell = 24;

// 20 x 12: land, water in columns 16 to 19, a blocked cell at (10, 5), ore... none.
inline std::vector<std::string> ControlRows()
{
    std::vector<std::string> rows(12, std::string(16, '.') + "~~~~");
    rows[5][10] = '#';
    return rows;
}

// The sounds the controllers played, in order.
inline std::vector<std::string>& PlayedSounds()
{
    static std::vector<std::string> sounds;
    return sounds;
}

inline void RecordSound(const char* name)
{
    PlayedSounds().push_back(name);
}

// The game data on a folder without databases, with the world's kind rows, and the
// availability row of mission 1 for the Earth side with the Earth repair truck. The data
// makes a sprite catalogue of its own; the world's stays current while the data exists.
class ControlData {
public:
    explicit ControlData(const std::string& folder)
    {
        SpriteCatalogClass* world = theSpriteCatalog;
        data_ = EmptyGameData(folder);
        own_ = theSpriteCatalog;
        theSpriteCatalog = world;
        auto row = [&](int16_t category, int16_t kind, int16_t weapon, int16_t reach, int16_t energy) {
            AddKindRow(data_.get(), category, kind, weapon, reach, energy);
        };
        row(5, kArmedTank, 7, 100, 100);
        row(5, kUnarmedTruck, 0, 0, 100);
        row(5, kHarvester, 0, 0, 100);
        row(5, kRepairTruck, 0, 0, 100);
        row(5, kCarrier, 0, 0, 100);
        row(5, kMineTank, 7, 50, 100);
        row(5, 724, 7, 50, 100);
        row(4, kFactory, 0, 0, 200);
        row(4, kPowerPlant, 0, 0, 200);
        auto* availability = new UnitArchitectureRowClass;
        availability->MissionId = 1;
        availability->CountryType = Side::Earth;
        availability->Flags[UnitArchitectureRowClass::EarthRepairTruck] = 1;
        TwoLevelTableClass* index = theUnitArchitectureTable->index;
        index->AddRow(1);
        index->Put(1, Side::Earth, availability);
        previous_ = theGameData;
        theGameData = data_.get();
    }
    ~ControlData()
    {
        theGameData = previous_;
        SpriteCatalogClass* world = theSpriteCatalog;
        theSpriteCatalog = own_;
        data_.reset();
        theSpriteCatalog = world;
    }
    ControlData(const ControlData&) = delete;
    ControlData& operator=(const ControlData&) = delete;

private:
    std::unique_ptr<GameDataClass> data_;
    SpriteCatalogClass* own_ = nullptr;
    GameDataClass* previous_ = nullptr;
};

// The scenario world with the controller's kinds; the extra kinds go to both players.
class ControlWorld {
public:
    explicit ControlWorld(const std::string& folder, int16_t seed = 1)
        : world(ControlRows(), seed), data_(folder)
    {
        for (int16_t kind : {kRepairTruck, kCarrier, kMineTank}) {
            theSpriteCatalog->Put(Category::Vehicle, kind, NewScenarioVehicleSet(3));
        }
        for (int side : {0, 1}) {
            PlayerClass* player = world.Player(side);
            ObjectKindTableClass* vehicles = player->kindCatalog->GetTable(Category::Vehicle);
            for (int16_t kind : {kRepairTruck, kCarrier, kMineTank}) {
                vehicles->AddKind(kind, new VehicleKindClass);
            }
            player->kindCatalog->GetTable(Category::Building)->AddKind(kPowerPlant, new BuildingKindClass);
        }
        PlayedSounds().clear();
    }

    PlayerClass* Local() { return world.Player(0); }
    PlayerClass* Enemy() { return world.Player(1); }
    PlayerControlClass* Controller() { return Local()->controller; }
    GameObjectClass* Unit(PointClass cell, int16_t kind = kArmedTank, int side = 0)
    {
        GameObjectClass* unit = world.AddVehicle(side, cell, kind);
        unit->hitPoints = 100;
        return unit;
    }
    GameObjectClass* Building(PointClass cell, int16_t kind = kFactory, int side = 0)
    {
        GameObjectClass* building = world.AddBuilding(side, cell, kind);
        building->hitPoints = 200;
        return building;
    }
    // Registers every object in its cells, as a tick's first pass does.
    void Register() { world.Tick(); }

    ScenarioWorld world;

private:
    ControlData data_;
    DirectionClass direction_;
    ScopedGlobal<DirectionClass*> directionSet_{theDirection, &direction_};
    ScopedGlobal<ControllerSoundSink> sounds_{theControllerSoundSink, &RecordSound};
};

// The centre pixel of a cell.
inline PointClass Centre(PointClass cell)
{
    return {cell.x * kCell + kCell / 2, cell.y * kCell + kCell / 2};
}

// The order code that GiveOrder stored, told apart by the pending step where two codes
// store one order; 0 for none.
inline int32_t GivenOrder(const GameObjectClass* o)
{
    struct Step {
        int16_t step;
        int32_t code;
    };
    static const Step kSteps[] = {{110, 1011}, {129, 1021}, {144, 1026}, {152, 1032}, {161, 1048},
                                  {162, 1049}, {163, 1050}, {169, 1052}, {101, 1055}, {177, 1056},
                                  {179, 1058}, {180, 1059}, {181, 1060}, {182, 1061}, {184, 1063},
                                  {185, 1064}, {1, 1000}};
    for (const Step& s : kSteps) {
        if (o->pendingStep == s.step) {
            return s.code;
        }
    }
    return o->order == 1003 ? 1003 : 0;
}

} // namespace test
