// The build menu.
#include "objects/production/BuildMenu.h"

#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "data/UnitArchitectureTable.h"
#include "objects/GameObject.h"
#include "objects/production/BuildItem.h"
#include "objects/production/UnitGroup.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <iterator>

namespace {

using Row = UnitArchitectureRowClass;

// The two tab values also serve as the first index of the 2 by 2 slot counters in BuildMenuSlots
// and Fill, so they must stay 0 and 1. A third tab or icon sequence needs larger counters in both
// places.
constexpr int16_t kStructures = 0;
constexpr int16_t kUnits = 1;

// One line of the menu table. The flag is an index into the Flags of the availability row, and the
// other four fields are handed on to the item or slot built from the row.
struct MenuRow {
    int16_t tab;
    int16_t iconSequence;
    int16_t category;
    int16_t kind;
    int32_t flag; // the availability column, named as its column
};

// The menu in panel order; a row's slot counts the rows of its tab and icon sequence above
// it, so an icon keeps its place whatever the mission allows.
// clang-format off
constexpr MenuRow kMenu[] = {
    {kStructures, 0, 4, 70, Row::EarthBase},
    {kStructures, 1, 4, 80, Row::AlienBase},
    {kStructures, 0, 4, 150, Row::EarthPowerPlant},
    {kStructures, 1, 4, 220, Row::AlienPowerPlant},
    {kStructures, 0, 4, 280, Row::EarthTrainingCenter},
    {kUnits, 0, 2, 430, Row::EarthSoldier},
    {kUnits, 0, 2, 440, Row::CableGuy},
    {kStructures, 1, 4, 210, Row::AlienTrainingCenter},
    {kUnits, 1, 2, 450, Row::AlienSoldier},
    {kUnits, 1, 2, 460, Row::AlienMachineSoldier},
    {kUnits, 0, 3, 35, Row::EarthSpyZeppelin},
    {kUnits, 1, 3, 65, Row::AlienSpyRobot},
    {kStructures, 0, 4, 270, Row::EarthHelperGenerator},
    {kUnits, 0, 5, 610, Row::EarthMoonStoneRobot},
    {kUnits, 0, 5, 720, Row::EarthConstructionTruck},
    {kUnits, 0, 5, 530, Row::EarthConstructionRobot},
    {kUnits, 0, 5, 540, Row::EarthAmbulance},
    {kUnits, 0, 5, 550, Row::EarthRepairTruck},
    {kStructures, 1, 4, 90, Row::AlienHelperGenerator},
    {kUnits, 1, 5, 710, Row::AlienMoonStoneRobot},
    {kUnits, 1, 5, 620, Row::AlienConstructionTruck},
    {kUnits, 1, 5, 630, Row::AlienConstructorRobot},
    {kUnits, 1, 5, 640, Row::AlienAmbulance},
    {kUnits, 1, 5, 730, Row::AlienRepairTruck},
    {kStructures, 0, 4, 310, Row::EarthRadar},
    {kStructures, 1, 4, 240, Row::AlienRadar},
    {kStructures, 0, 4, 180, Row::EarthWarFactory},
    {kStructures, 0, 4, 260, Row::AirCraftTorret},
    {kUnits, 0, 5, 570, Row::EarthTank},
    {kUnits, 0, 5, 580, Row::EarthAPC},
    {kUnits, 0, 5, 560, Row::PatriotTruck},
    {kUnits, 0, 5, 600, Row::TomahawkTruck},
    {kStructures, 1, 4, 140, Row::AlienWarFactory},
    {kStructures, 1, 4, 120, Row::AlienAirDefenseTorret},
    {kUnits, 1, 5, 670, Row::AlienTank},
    {kUnits, 1, 5, 680, Row::AlienAPC},
    {kUnits, 1, 5, 660, Row::QuirkPulser},
    {kUnits, 1, 5, 700, Row::AntiGravitationLauncher},
    {kStructures, 0, 7, 930, Row::EarthNavyPort},
    {kStructures, 0, 7, 935, Row::EarthTorpedo},
    {kUnits, 0, 8, 990, Row::EarthMotorBoat},
    {kUnits, 0, 8, 970, Row::EarthBattleShip},
    {kStructures, 1, 7, 940, Row::AlienNavyPort},
    {kStructures, 1, 7, 945, Row::AlienTorpedo},
    {kUnits, 1, 8, 1000, Row::AlienMotorBoat},
    {kUnits, 1, 8, 980, Row::AlienBattleShip},
    {kStructures, 0, 4, 100, Row::EarthTechnoLab},
    {kStructures, 1, 4, 250, Row::AlienTechnoLab},
    {kStructures, 0, 4, 290, Row::CaterpillarFactory},
    {kUnits, 0, 5, 590, Row::Caterpillar},
    {kUnits, 0, 5, 722, Row::UnderGroundPorter},
    {kStructures, 1, 4, 200, Row::WalkerMami},
    {kUnits, 1, 5, 690, Row::Walker},
    {kUnits, 1, 5, 724, Row::BigBowl},
    {kStructures, 0, 4, 300, Row::AirCraftFactory},
    {kUnits, 0, 3, 10, Row::Falcon},
    {kUnits, 0, 3, 20, Row::Cobra},
    {kUnits, 0, 3, 30, Row::SuperFortress},
    {kStructures, 1, 4, 230, Row::UfoFactory},
    {kUnits, 1, 3, 40, Row::UfoFighter},
    {kUnits, 1, 3, 50, Row::Hover},
    {kUnits, 1, 3, 60, Row::FlyingSaurcer},
    {kStructures, 0, 4, 312, Row::Ram},
    {kUnits, 1, 5, 725, Row::EarthQuaker},
    {kUnits, 0, 5, 575, Row::BigBoss},
    {kUnits, 0, 5, 585, Row::FlameTongue},
    {kUnits, 1, 5, 675, Row::CrossFire},
    {kUnits, 1, 5, 685, Row::MineTank},
    {kUnits, 0, 8, 975, Row::Enterprise},
    {kUnits, 1, 8, 985, Row::Odin},
};
// clang-format on

bool IsAirDrop(const BuildItemClass* item)
{
    // Comparing the kind alone is enough because no other row of the table uses 440 or 460,
    // whatever its category.
    return item->kind == 440 || item->kind == 460;
}

} // namespace

// Counts slots exactly as Fill does, but without the availability test. The two must go on
// counting alike, or an item would show another kind's picture.
std::vector<BuildMenuSlot> BuildMenuSlots()
{
    std::vector<BuildMenuSlot> out;
    int16_t slots[2][2] = {};
    for (const MenuRow& m : kMenu) {
        // The counter is read, then raised. The first rows give 70 slot 0, 80 slot 0 (the other
        // icon sequence), 150 slot 1, 220 slot 1 and 280 slot 2, while 430 opens the units tab at
        // slot 0 again.
        out.push_back({m.tab, m.iconSequence, slots[m.tab][m.iconSequence]++, m.category, m.kind});
    }
    return out;
}

// Fill appends without clearing the lists, so it is run once here, on empty lists. Running it
// again would add every allowed item a second time.
BuildMenuClass::BuildMenuClass(PlayerClass* player) : owner(player)
{
    Fill(player);
}

// Deleting an item empties its group without touching the members, so the units that worked for it
// live on.
BuildMenuClass::~BuildMenuClass()
{
    for (BuildItemClass* item : structures) {
        delete item;
    }
    for (BuildItemClass* item : units) {
        delete item;
    }
}

void BuildMenuClass::Fill(PlayerClass* player)
{
    // Without the table, the player or a matching row, the pointer is null and the menu stays
    // empty.
    const UnitArchitectureRowClass* row =
        theUnitArchitectureTable && player
            ? theUnitArchitectureTable->GetRow(theMissionNumber, player->sideCode)
            : nullptr;
    // Slots counted per (tab, icon sequence).
    int16_t slots[2][2] = {};
    for (const MenuRow& m : kMenu) {
        // The slot is taken before the availability test, so a skipped row still uses up its
        // number. If 150 is not allowed, 280 keeps slot 2 and does not move up to 1.
        const int16_t slot = slots[m.tab][m.iconSequence]++;
        if (!row || row->Flags[m.flag] != 1) {
            continue;
        }
        // A new item begins in kItemIdle, so Step cannot start it until its state has become
        // kItemAvailable.
        auto* item = new BuildItemClass(player, m.category, m.kind, m.iconSequence, m.tab, slot);
        (m.tab == kStructures ? structures : units).push_back(item);
    }
}

// Without a player list nothing is stepped, and no air drop or queued unit is started either.
void BuildMenuClass::Step()
{
    if (!thePlayerList) {
        return;
    }
    for (BuildItemClass* item : structures) {
        thePlayerList->StepBuildItem(item);
    }
    for (BuildItemClass* item : units) {
        thePlayerList->StepBuildItem(item);
        // The state is read after the item's own step, so an item that became available in this
        // tick is started in the same tick. The start goes through the same event as a left click.
        if (item->state == kItemAvailable && IsAirDrop(item)) {
            item->HandleEvent(kItemStart);
        }
        // The state is read again, so an air drop that the start above has moved on is not started
        // twice. The test is for not 0 because a queue of -1 runs without end.
        if (item->state == kItemAvailable && item->queue != 0) {
            item->HandleEvent(kItemStart);
        }
    }
}

// Kinds the mission does not allow have no item, so callers must expect null for them.
BuildItemClass* BuildMenuClass::FindItem(int16_t category, int16_t kind) const
{
    // The list is chosen by category here but by tab in Fill. They agree because the table puts
    // categories 4 and 7 under the structures tab and all others under units; a new row must keep
    // to that.
    const bool structure = Category::IsStructure(category);
    for (BuildItemClass* item : structure ? structures : units) {
        if (item->category == category && item->kind == kind) {
            return item;
        }
    }
    return nullptr;
}

// Every item is searched, not just the first match, because an object can still be in the group of
// an item it no longer works for.
void BuildMenuClass::ForgetMember(const GameObjectClass* object)
{
    // The loop runs over pointers to the two lists, which saves copying the vectors.
    for (const std::vector<BuildItemClass*>* list : {&structures, &units}) {
        for (BuildItemClass* item : *list) {
            // Remove is repeated until it finds nothing more, so an object entered several times
            // in one group leaves it completely.
            while (item->group && item->group->Remove(object)) {
            }
        }
    }
}
