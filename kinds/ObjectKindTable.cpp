// The kind tables and the kinds each one makes.
#include "kinds/ObjectKindTable.h"

#include "core/Globals.h"
#include "data/UnitArchitectureTable.h"
#include "kinds/AirCraftKind.h"
#include "kinds/BuildingKind.h"
#include "kinds/InfantryKind.h"
#include "kinds/ObjectKind.h"
#include "kinds/SeaBuildingKind.h"
#include "kinds/ShipKind.h"
#include "kinds/VehicleKind.h"
#include "kinds/WeaponKind.h"
#include "kinds/aircraft/AirCraftKinds.h"
#include "kinds/buildings/AirCraftFactories.h"
#include "kinds/buildings/BuildingKinds.h"
#include "kinds/infantry/InfantryKinds.h"
#include "kinds/ships/ShipKinds.h"
#include "kinds/vehicles/VehicleKinds.h"
#include "kinds/weapons/WeaponKinds.h"
#include "objects/GameObject.h"
#include "players/Player.h"

#include <algorithm>
#include <iterator>

namespace {

using Row = UnitArchitectureRowClass;
using Member = ObjectKindTableClass::Member;

// Each instantiation has the same signature, so a member row can hold it as a plain function
// pointer. The caller receives a heap object and must hand it on to an owner; AddAvailableKinds
// passes it straight to AddKind.
template <class Kind> ObjectKindClass* Make()
{
    return new Kind;
}

// Negative so that it cannot be mistaken for a column index; AddAvailableKinds tests for it before
// indexing Flags.
constexpr int32_t kAlways = -1;

// Each table's kinds in insertion order, with the availability column that allows each.
const Member kInfantryMembers[] = {
    {430, Row::EarthSoldier, &Make<EarthSoldierKindClass>},
    {440, Row::CableGuy, &Make<CableGuyKindClass>},
    {450, Row::AlienSoldier, &Make<AlienSoldierKindClass>},
    {460, Row::AlienMachineSoldier, &Make<AlienMachineSoldierKindClass>},
};

// Row order is the order of every pass over the table, and it is not id order: 35 stands after 65.
// Moving a row changes which kind updates first, but not what GetKind finds.
const Member kAirCraftMembers[] = {
    {10, Row::Falcon, &Make<FalconKindClass>},
    {20, Row::Cobra, &Make<CobraKindClass>},
    {30, Row::SuperFortress, &Make<SuperFortressKindClass>},
    {40, Row::UfoFighter, &Make<UfoFighterKindClass>},
    {50, Row::Hover, &Make<HoverKindClass>},
    {60, Row::FlyingSaurcer, &Make<FlyingSaucerKindClass>},
    {65, Row::AlienSpyRobot, &Make<AlienSpyRobotKindClass>},
    {35, Row::EarthSpyZeppelin, &Make<EarthSpyZeppelinKindClass>},
};

// The id, the column and the class are tied together only by standing in one row, and their names
// do not always agree: column AlienConstructionTruck allows AlienConstructionShipKindClass under
// id 620. Ids run out of order here too, with 720 first and 575 near the end.
const Member kVehicleMembers[] = {
    {720, Row::EarthConstructionTruck, &Make<EarthConstructionTruckKindClass>},
    {530, Row::EarthConstructionRobot, &Make<EarthConstructionRobotKindClass>},
    {540, Row::EarthAmbulance, &Make<EarthAmbulanceKindClass>},
    {550, Row::EarthRepairTruck, &Make<EarthRepairTruckKindClass>},
    {560, Row::PatriotTruck, &Make<PatriotTruckKindClass>},
    {570, Row::EarthTank, &Make<EarthTankKindClass>},
    {580, Row::EarthAPC, &Make<EarthAPCKindClass>},
    {590, Row::Caterpillar, &Make<CaterpillarKindClass>},
    {600, Row::TomahawkTruck, &Make<TomahawkTruckKindClass>},
    {610, Row::EarthMoonStoneRobot, &Make<EarthMoonStoneRobotKindClass>},
    {620, Row::AlienConstructionTruck, &Make<AlienConstructionShipKindClass>},
    {630, Row::AlienConstructorRobot, &Make<AlienConstructionRobotKindClass>},
    {640, Row::AlienAmbulance, &Make<AlienAmbulanceKindClass>},
    {730, Row::AlienRepairTruck, &Make<AlienRepairShipKindClass>},
    {660, Row::QuirkPulser, &Make<QuirkPulserKindClass>},
    {670, Row::AlienTank, &Make<AlienTankKindClass>},
    {680, Row::AlienAPC, &Make<AlienAPCKindClass>},
    {690, Row::Walker, &Make<WalkerKindClass>},
    {700, Row::AntiGravitationLauncher, &Make<AntiGravitationLauncherKindClass>},
    {710, Row::AlienMoonStoneRobot, &Make<AlienMoonStoneRobotKindClass>},
    {722, Row::UnderGroundPorter, &Make<UnderGroundPorterKindClass>},
    {724, Row::BigBowl, &Make<BigBowlKindClass>},
    {725, Row::EarthQuaker, &Make<EarthQuakerKindClass>},
    {575, Row::BigBoss, &Make<BigBossKindClass>},
    {585, Row::FlameTongue, &Make<FlameTongueKindClass>},
    {675, Row::CrossFire, &Make<CrossFireKindClass>},
    {685, Row::MineTank, &Make<MineTankKindClass>},
};

// Every row carries kAlways, which is what lets the weapon table be filled without an owner.
const Member kWeaponMembers[] = {
    {740, kAlways, &Make<Weapon740KindClass>},  {750, kAlways, &Make<Weapon750KindClass>},
    {760, kAlways, &Make<Weapon760KindClass>},  {770, kAlways, &Make<Weapon770KindClass>},
    {780, kAlways, &Make<Weapon780KindClass>},  {790, kAlways, &Make<Weapon790KindClass>},
    {800, kAlways, &Make<Weapon800KindClass>},  {810, kAlways, &Make<Weapon810KindClass>},
    {820, kAlways, &Make<Weapon820KindClass>},  {830, kAlways, &Make<Weapon830KindClass>},
    {840, kAlways, &Make<Weapon840KindClass>},  {850, kAlways, &Make<Weapon850KindClass>},
    {860, kAlways, &Make<Weapon860KindClass>},  {870, kAlways, &Make<Weapon870KindClass>},
    {880, kAlways, &Make<Weapon880KindClass>},  {890, kAlways, &Make<Weapon890KindClass>},
    {900, kAlways, &Make<Weapon900KindClass>},  {910, kAlways, &Make<Weapon910KindClass>},
    {920, kAlways, &Make<Weapon920KindClass>},  {915, kAlways, &Make<Weapon915KindClass>},
    {1010, kAlways, &Make<HailStormKindClass>}, {1030, kAlways, &Make<LightningKindClass>},
    {1040, kAlways, &Make<TyphoonKindClass>},   {1020, kAlways, &Make<TornadoKindClass>},
    {755, kAlways, &Make<EarthMineKindClass>},  {855, kAlways, &Make<AlienMineKindClass>},
};

// The energy barrier (316) comes last for every player, whatever the row says.
const Member kBuildingMembers[] = {
    {70, Row::EarthBase, &Make<EarthBaseKindClass>},
    {150, Row::EarthPowerPlant, &Make<EarthPowerPlantKindClass>},
    {280, Row::EarthTrainingCenter, &Make<EarthTrainingCenterKindClass>},
    {180, Row::EarthWarFactory, &Make<EarthWarFactoryKindClass>},
    {270, Row::EarthHelperGenerator, &Make<EarthHelperGeneratorKindClass>},
    {310, Row::EarthRadar, &Make<EarthRadarKindClass>},
    {290, Row::CaterpillarFactory, &Make<CaterpillarFactoryKindClass>},
    {300, Row::AirCraftFactory, &Make<AirCraftFactoryKindClass>},
    {260, Row::AirCraftTorret, &Make<AirDefenseTorretKindClass>},
    {80, Row::AlienBase, &Make<AlienBaseKindClass>},
    {210, Row::AlienTrainingCenter, &Make<AlienTrainingCenterKindClass>},
    {220, Row::AlienPowerPlant, &Make<AlienPowerPlantKindClass>},
    {140, Row::AlienWarFactory, &Make<AlienWarFactoryKindClass>},
    {90, Row::AlienHelperGenerator, &Make<AlienHelperGeneratorKindClass>},
    {240, Row::AlienRadar, &Make<AlienRadarKindClass>},
    {200, Row::WalkerMami, &Make<WalkerMamiKindClass>},
    {230, Row::UfoFactory, &Make<UfoFactoryKindClass>},
    {120, Row::AlienAirDefenseTorret, &Make<AlienAirDefenseTorretKindClass>},
    {100, Row::EarthTechnoLab, &Make<EarthTechnoLabKindClass>},
    {250, Row::AlienTechnoLab, &Make<AlienTechnoLabKindClass>},
    {312, Row::Ram, &Make<RamKindClass>},
    {316, kAlways, &Make<AlienEnergyBarrierKindClass>},
};

const Member kSeaBuildingMembers[] = {
    {930, Row::EarthNavyPort, &Make<EarthSeaPortKindClass>},
    {940, Row::AlienNavyPort, &Make<AlienSeaPortKindClass>},
    {935, Row::EarthTorpedo, &Make<EarthTorpedoKindClass>},
    {945, Row::AlienTorpedo, &Make<AlienTorpedoKindClass>},
};

// Ids 975 and 985 follow 1000, so these two kinds are visited last although their ids are smaller.
const Member kShipMembers[] = {
    {970, Row::EarthBattleShip, &Make<EarthBattleShipKindClass>},
    {980, Row::AlienBattleShip, &Make<AlienBattleShipKindClass>},
    {990, Row::EarthMotorBoat, &Make<EarthMotorBoatKindClass>},
    {1000, Row::AlienMotorBoat, &Make<AlienMotorBoatKindClass>},
    {975, Row::Enterprise, &Make<EnterpriseKindClass>},
    {985, Row::Odin, &Make<OdinKindClass>},
};

} // namespace

// ---- The base table -----------------------------------------------------------------------

template <class Visit> void ObjectKindTableClass::ForEachKind(Visit visit) const
{
    // GetNext moves pos on before visit runs, so the walk no longer stands on the entry being
    // visited. The cast holds as long as the list contains nothing but kind objects, which
    // AddKind's parameter type ensures for what it adds.
    Position pos = GetHeadPosition();
    while (pos) {
        visit(static_cast<ObjectKindClass*>(GetNext(pos)));
    }
}

// Keeps two views of the same kinds: the inherited list, which sets the order of passes, and
// byKind_, which serves lookups by id. A repeated id is still appended to the list and takes part
// in every pass, but GetKind goes on answering with the first one.
void ObjectKindTableClass::AddKind(int16_t kind, ObjectKindClass* kindObject)
{
    Add(kind, kindObject);
    // Finds the first entry whose id is not below the new one; inserting there keeps the vector
    // sorted, as the binary search in GetKind requires. With 10, 20, 30, 40, 50, 60 and 65
    // present, 35 goes in before 40.
    auto at = std::lower_bound(byKind_.begin(), byKind_.end(), kind,
                               [](const auto& entry, int16_t id) { return entry.first < id; });
    if (at == byKind_.end() || at->first != kind) {
        byKind_.insert(at, {kind, kindObject});
    }
}

// Turns a static member array into kind objects. The mission number and the owner's side are read
// once, at the time of the call, so a later change of either does not alter the table.
void ObjectKindTableClass::AddAvailableKinds(const PlayerClass* owner, const Member* members, size_t count)
{
    // The row stays null when there is no architecture table or no owner; then only kAlways
    // members pass the test below.
    const UnitArchitectureRowClass* row =
        theUnitArchitectureTable && owner
            ? theUnitArchitectureTable->GetRow(theMissionNumber, owner->sideCode)
            : nullptr;
    for (size_t i = 0; i < count; ++i) {
        const Member& member = members[i];
        // The order of the tests matters: kAlways is settled first, so -1 never indexes Flags, and
        // a null row is caught before it is read. Only the exact value 1 allows a kind; another
        // nonzero value does not.
        const bool allowed = member.flag == kAlways || (row && row->Flags[member.flag] == 1);
        if (allowed) {
            // The kind object is made only once it is allowed, so a refused member costs no
            // allocation and leaves GetKind answering null for its id.
            AddKind(member.kind, member.make());
        }
    }
}

void ObjectKindTableClass::AddInfluence()
{
    ForEachKind([](ObjectKindClass* kind) { kind->AddInfluence(); });
}

// One kind finishes its whole pass before the next kind starts, so a later kind sees what earlier
// kinds have already changed in the same pass.
void ObjectKindTableClass::UpdateAll()
{
    ForEachKind([](ObjectKindClass* kind) { kind->UpdateAll(); });
}

void ObjectKindTableClass::RunAll()
{
    ForEachKind([](ObjectKindClass* kind) { kind->RunAll(); });
}

void ObjectKindTableClass::RegisterObjects()
{
    ForEachKind([](ObjectKindClass* kind) { kind->RegisterObjects(); });
}

void ObjectKindTableClass::RevealAround()
{
    ForEachKind([](ObjectKindClass* kind) { kind->RevealAround(); });
}

void ObjectKindTableClass::RevealAroundInPlanes()
{
    ForEachKind([](ObjectKindClass* kind) { kind->RevealAroundInPlanes(); });
}

// The kind id alone selects the kind object; category is passed through without being checked
// against this table. The caller must be ready for null, since the owner's side may not have been
// allowed the kind.
GameObjectClass* ObjectKindTableClass::CreateObject(uint32_t id, int16_t category, int16_t kind,
                                                    int16_t action, int32_t x, int32_t y, uint32_t isLocal,
                                                    PlayerClass* owner, int16_t column, uint8_t colour,
                                                    uint8_t behaviour)
{
    ObjectKindClass* kindObject = GetKind(kind);
    return kindObject ? kindObject->CreateObject(id, category, kind, action, x, y, isLocal, owner, 0, 0,
                                                 kNoOrder, LifeState::Alive, column, colour, behaviour)
                      : nullptr;
}

// Uses the same lookup and fixed values as CreateObject but returns nothing: when the table lacks
// the kind, the object is left out and the caller is not told.
void ObjectKindTableClass::RestoreObject(uint32_t id, int16_t category, int16_t kind, int16_t action,
                                         int32_t x, int32_t y, uint32_t isLocal, PlayerClass* owner,
                                         int16_t column, uint8_t colour, uint8_t behaviour)
{
    if (ObjectKindClass* kindObject = GetKind(kind)) {
        kindObject->AddObject(id, category, kind, action, x, y, isLocal, owner, 0, 0, kNoOrder,
                              LifeState::Alive, column, colour, behaviour);
    }
}

// Binary search over byKind_. The lower bound may be the end or a neighbouring id, so both are
// checked: asking for 36 among 35 and 40 lands on 40 and gives null. The table keeps ownership of
// the result.
ObjectKindClass* ObjectKindTableClass::GetKind(int16_t kind) const
{
    auto at = std::lower_bound(byKind_.begin(), byKind_.end(), kind,
                               [](const auto& entry, int16_t id) { return entry.first < id; });
    return at != byKind_.end() && at->first == kind ? at->second : nullptr;
}

// Counts along the list, so the cost grows with the index, and a place is not tied to an id: kinds
// the row refused take up no place. With every aircraft allowed, index 7 is kind 35; with one
// earlier kind refused, it is index 6. A negative or too large index walks to the end and gives
// null.
ObjectKindClass* ObjectKindTableClass::GetKindAt(int32_t index) const
{
    Position pos = GetHeadPosition();
    for (int32_t i = 0; pos; ++i) {
        ObjectBaseClass* kind = GetNext(pos);
        if (i == index) {
            return static_cast<ObjectKindClass*>(kind);
        }
    }
    return nullptr;
}

// ---- The seven tables ---------------------------------------------------------------------

InfantryKindTableClass::InfantryKindTableClass(const PlayerClass* owner)
{
    AddAvailableKinds(owner, kInfantryMembers, std::size(kInfantryMembers));
}

AirCraftKindTableClass::AirCraftKindTableClass(const PlayerClass* owner)
{
    AddAvailableKinds(owner, kAirCraftMembers, std::size(kAirCraftMembers));
}

// The parameter is called newOwner so that owner in the body means the member, already set by
// then. The pointer is kept non-const because UpdateAll writes to the player through it.
BuildingKindTableClass::BuildingKindTableClass(PlayerClass* newOwner) : owner(newOwner)
{
    AddAvailableKinds(owner, kBuildingMembers, std::size(kBuildingMembers));
}

void BuildingKindTableClass::UpdateAll()
{
    // The reset must come before the kinds' passes, which rebuild these values; done afterwards it
    // would wipe their result. Starting from -1 also keeps last tick's values from lingering.
    if (owner) {
        owner->startTopLeft = {-1, -1};
        owner->startBottomRight = {-1, -1};
        owner->homeCellOverride = {-1, -1};
    }
    // The qualified name calls the base pass; a plain UpdateAll() would call this override again
    // without end.
    ObjectKindTableClass::UpdateAll();
}

// Walks the list itself instead of using ForEachKind, because the choice depends on the kind id
// and a ForEachKind visitor is given only the kind object.
void BuildingKindTableClass::AddInfluence()
{
    Position pos = GetHeadPosition();
    while (pos) {
        int32_t kind = 0;
        auto* kindObject = static_cast<ObjectKindClass*>(GetNext(pos, &kind));
        // In the building members these are the two air defence torrets (120 alien, 260 earth) and
        // the Ram (312). A new defence building must be added here as well, or it stays out of the
        // influence maps.
        if (kind == 120 || kind == 260 || kind == 312) {
            kindObject->AddInfluence();
        }
    }
}

VehicleKindTableClass::VehicleKindTableClass(const PlayerClass* owner)
{
    AddAvailableKinds(owner, kVehicleMembers, std::size(kVehicleMembers));
}

WeaponKindTableClass::WeaponKindTableClass()
{
    // No owner means no availability row, so a weapon row with a real column instead of kAlways
    // would never be made here.
    AddAvailableKinds(nullptr, kWeaponMembers, std::size(kWeaponMembers));
}

SeaBuildingKindTableClass::SeaBuildingKindTableClass(const PlayerClass* owner)
{
    AddAvailableKinds(owner, kSeaBuildingMembers, std::size(kSeaBuildingMembers));
}

ShipKindTableClass::ShipKindTableClass(const PlayerClass* owner)
{
    AddAvailableKinds(owner, kShipMembers, std::size(kShipMembers));
}
