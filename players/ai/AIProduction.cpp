// The computer AI's production phase: which units the player orders from its factories,
// pressed on their build items as a human's clicks on the build panel.
#include "players/AI.h"

#include "core/Globals.h"
#include "core/Random.h"
#include "core/Vocabulary.h"
#include "data/UnitArchitectureTable.h"
#include "objects/production/BuildItem.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <initializer_list>

namespace {

int16_t NonNegative(int16_t count)
{
    return count < 0 ? int16_t{0} : count;
}

// Negative counts are left out of the sum: 3, -1 and 2 give 5 and not 4.
int16_t SumOf(const PlayerClass* player, int16_t category, std::initializer_list<int16_t> kinds)
{
    int16_t sum = 0;
    for (int16_t kind : kinds) {
        sum = static_cast<int16_t>(sum + NonNegative(player->CountObjects(category, kind)));
    }
    return sum;
}

int16_t OtherMax(const PlayerClass* player, int16_t category, int16_t a, int16_t b)
{
    return thePlayerList ? thePlayerList->GetMaxOtherCount(player, category, a, b) : int16_t{0};
}

// Without a random source every draw is 0. Rules that test a remainder then always go the same
// way: NeedBigBowl refuses, and ProduceSpecialVehicles uses its first order.
int32_t Draw()
{
    return theRandom ? theRandom->DrawIndex() : 0;
}

// Can be null, when there is no table or when GetRow gives none, so callers must test the row
// before they read its flags.
const UnitArchitectureRowClass* ArchitectureOf(const PlayerClass* player)
{
    return theUnitArchitectureTable ? theUnitArchitectureTable->GetRow(theMissionNumber, player->sideCode)
                                    : nullptr;
}

int16_t Count(const PlayerClass* player, int16_t category, int16_t kind)
{
    return player->CountObjects(category, kind);
}

bool HasSeaPort(const PlayerClass* player)
{
    return SumOf(player, Category::SeaBuilding, {940, 930}) > 0;
}

bool HasTechnoLab(const PlayerClass* player)
{
    return SumOf(player, Category::Building, {250, 100}) > 0;
}

} // namespace

// Presses the build item n times. The state is checked once before the loop, and the 1 returned
// means that the item was available, not that n units will be built.
int AIClass::QueueUnits(PlayerClass* player, int16_t category, int16_t kind, int32_t n)
{
    BuildItemClass* item = player->FindBuildItem(category, kind);
    if (!item || item->state != kItemAvailable) {
        return 0;
    }
    for (int32_t i = 0; i < n; ++i) {
        item->HandleEvent(kItemStart);
    }
    return 1;
}

// Runs in two stages. The basic units come first, and if any of them was ordered the combat and
// special units wait for a later call; DontCareConstructUnit set to 1 turns off both stages.
int AIClass::ProductionPhase(PlayerClass* player)
{
    const StrategyRowClass& s = player->strategyRow;
    if (s.DontCareConstructUnit == 1) {
        return 0;
    }
    int basic = 0;
    // Joined with |= so that each basic step runs even after an earlier one has ordered something.
    // A logical or would stop at the first success.
    basic |= ProduceConstructionRobots(player);
    basic |= ProduceConstructionVehicles(player);
    basic |= ProduceHarvesters(player);
    basic |= ProduceRepairUnits(player);
    basic |= ProduceAmbulances(player);
    if (basic) {
        return 1;
    }
    // Here too one success does not stop the others. War vehicles, infantry, ships and aircraft
    // have no strategy flag in this method, while the five special units each need theirs.
    int result = 0;
    if (s.ConstructEarthQuaker == 1) {
        result |= ProduceEarthQuaker(player);
    }
    result |= ProduceWarVehicles(player);
    result |= ProduceInfantry(player);
    result |= ProduceShips(player);
    if (s.ConstructCaterpillar == 1) {
        result |= ProduceCaterpillar(player);
    }
    if (s.ConstructWalker == 1) {
        result |= ProduceWalker(player);
    }
    result |= ProduceAircraft(player);
    if (s.ConstructUnderGroundPorter == 1) {
        result |= ProduceUnderGroundPorter(player);
    }
    if (s.ConstructBigBowl == 1) {
        result |= ProduceBigBowl(player);
    }
    return result;
}

// ---- Basic steps -----------------------------------------------------------------------------

namespace {

using NeedRule = int (*)(const PlayerClass*, int16_t);

// Orders at most one unit: the first of the two kinds that is both needed and available. The need
// rule sees the count of that kind alone. Rules are passed as plain function pointers, so they
// must stay static members.
int ProduceBasic(AIClass* ai, PlayerClass* player, int16_t alien, int16_t earth, NeedRule need)
{
    for (int16_t kind : {alien, earth}) {
        if (need(player, Count(player, Category::Vehicle, kind)) &&
            ai->QueueUnits(player, Category::Vehicle, kind, 1)) {
            return 1;
        }
    }
    return 0;
}

} // namespace

int AIClass::ProduceConstructionRobots(PlayerClass* player)
{
    return ProduceBasic(this, player, 630, 530, NeedConstructionRobot);
}

int AIClass::ProduceConstructionVehicles(PlayerClass* player)
{
    return ProduceBasic(this, player, 620, 720, NeedConstructionVehicle);
}

int AIClass::ProduceHarvesters(PlayerClass* player)
{
    return ProduceBasic(this, player, 710, 610, NeedHarvester);
}

// Waits for a harvester, as do the ambulances, so income comes before support units.
int AIClass::ProduceRepairUnits(PlayerClass* player)
{
    return HasHarvester(player) ? ProduceBasic(this, player, 730, 550, NeedRepairUnit) : 0;
}

int AIClass::ProduceAmbulances(PlayerClass* player)
{
    return HasHarvester(player) ? ProduceBasic(this, player, 640, 540, NeedAmbulance) : 0;
}

// The first is always wanted. A second is wanted only when another player is counted with at least
// two, and a third never.
int AIClass::NeedConstructionRobot(const PlayerClass* player, int16_t c)
{
    if (c < 0) {
        return 0;
    }
    if (c == 0) {
        return 1;
    }
    return c < 2 && c < OtherMax(player, Category::Vehicle, 630, 530) ? 1 : 0;
}

// Shares the rule above, so a change to the robot limits changes this kind as well.
int AIClass::NeedConstructionVehicle(const PlayerClass* player, int16_t c)
{
    return NeedConstructionRobot(player, c);
}

// At most one of a kind, and only for a player with at least 21 vehicles and a vehicle grade of 2
// or more.
int AIClass::NeedRepairUnit(const PlayerClass* player, int16_t c)
{
    return c == 0 && player->CountObjectsOfCategory(Category::Vehicle) > 20 && player->vehicleGrade >= 2 ? 1
                                                                                                         : 0;
}

// The same idea for infantry, with at least 16 units and an infantry grade of 2 or more.
int AIClass::NeedAmbulance(const PlayerClass* player, int16_t c)
{
    return c == 0 && player->CountObjectsOfCategory(Category::Infantry) > 15 && player->infantryGrade >= 2
               ? 1
               : 0;
}

// ---- Infantry and war vehicles ---------------------------------------------------------------

int AIClass::NeedSoldier(const PlayerClass* player, int16_t centreKind, int16_t c)
{
    const int16_t b = Count(player, Category::Building, centreKind);
    if (b < 0) {
        return 0;
    }
    // The cap grows with the number of centres: two centres allow 20 soldiers of the kind, or 40
    // when infantryGrade is above 2. No centre gives a cap of 0, so nothing is ordered.
    return c < b * (player->infantryGrade > 2 ? 20 : 10) ? 1 : 0;
}

// Each soldier kind is tied to its own centre, 430 to 280 and 450 to 210. At most one soldier is
// ordered per call, and the second kind is tried only if the first was not ordered.
int AIClass::ProduceInfantry(PlayerClass* player)
{
    const int16_t earth = Count(player, Category::Infantry, 430);
    if (earth >= 0 && NeedSoldier(player, 280, earth) && QueueUnits(player, Category::Infantry, 430, 1)) {
        return 1;
    }
    const int16_t alien = Count(player, Category::Infantry, 450);
    return alien >= 0 && NeedSoldier(player, 210, alien) && QueueUnits(player, Category::Infantry, 450, 1)
               ? 1
               : 0;
}

int AIClass::HasWarFactory(const PlayerClass* player)
{
    return Count(player, Category::Building, 140) > 0 || Count(player, Category::Building, 180) > 0 ? 1 : 0;
}

// Special vehicles go first and end the step when they report 1. Otherwise the kind picked by
// share gets three presses, and the listed kinds then get two each.
int AIClass::ProduceWarVehicles(PlayerClass* player)
{
    if (!HasWarFactory(player)) {
        return 0;
    }
    if (ProduceSpecialVehicles(player)) {
        return 1;
    }
    const int16_t kind = ChooseVehicleKind(player);
    if (kind == -1) {
        return 0;
    }
    const int r = QueueUnits(player, Category::Vehicle, kind, 3);
    // The list holds the kinds of both sides, and QueueUnits passes over those that aren't
    // available. The chosen kind is in it too, so it can get five presses in all. Only the chosen
    // kind's result is returned.
    for (int16_t extra : {570, 670, 580, 680, 560, 700, 600, 660}) {
        QueueUnits(player, Category::Vehicle, extra, 2);
    }
    return r;
}

// Needs one of the buildings 250 or 100 and at least one of the four flags in the architecture
// row, and then goes ahead only on an even draw.
int AIClass::ProduceSpecialVehicles(PlayerClass* player)
{
    if (Count(player, Category::Building, 250) <= 0 && Count(player, Category::Building, 100) <= 0) {
        return 0;
    }
    const UnitArchitectureRowClass* row = ArchitectureOf(player);
    using Flag = UnitArchitectureRowClass;
    if (!row || (row->Flags[Flag::BigBoss] != 1 && row->Flags[Flag::FlameTongue] != 1 &&
                 row->Flags[Flag::CrossFire] != 1 && row->Flags[Flag::MineTank] != 1)) {
        return 0;
    }
    if (Draw() % 2 == 1) {
        return 0;
    }
    // Each row is an order of preference over the same four kinds, so the draw decides which one
    // is asked first and the flags decide which one is taken.
    static constexpr int16_t kOrders[4][4] = {
        {575, 585, 685, 675}, {685, 575, 585, 675}, {675, 685, 585, 575}, {585, 675, 685, 575}};
    // A draw of 6 picks row 6 % 4 = 2, which asks for 675 first. If the CrossFire flag isn't 1,
    // 685 comes next, and so on along the row.
    const int32_t d = Draw();
    for (int16_t kind : kOrders[d % 4]) {
        // Kind 685 has no test of its own and takes the last branch. A new kind in kOrders needs
        // its own case here, or it would be read under the MineTank flag.
        const int flag = kind == 575   ? Flag::BigBoss
                         : kind == 585 ? Flag::FlameTongue
                         : kind == 675 ? Flag::CrossFire
                                       : Flag::MineTank;
        if (row->Flags[flag] == 1) {
            QueueUnits(player, Category::Vehicle, kind, 2);
            return 1;
        }
    }
    return 0;
}

// ---- Aircraft and ships ----------------------------------------------------------------------

int AIClass::NeedAircraft(const PlayerClass* player)
{
    // Allows four aircraft per factory over both factory kinds: with two factories one more is
    // wanted while fewer than eight exist. Kinds 60, 30, 65 and 35 are not part of this count.
    const int16_t b = SumOf(player, Category::Building, {230, 300});
    const int16_t a = SumOf(player, Category::AirCraft, {40, 50, 10, 20});
    return b > 0 && a < 4 * b ? 1 : 0;
}

int AIClass::ProduceAircraft(PlayerClass* player)
{
    if (!HasHarvester(player)) {
        return 0;
    }
    // When the strategy asks for a war building, aircraft wait until one of kind 140 or 180 is
    // completed, not merely started.
    if (player->strategyRow.ConstructWarBuilding == 1 &&
        NonNegative(player->CountCompletedObjects(Category::Building, 140)) +
                NonNegative(player->CountCompletedObjects(Category::Building, 180)) <=
            0) {
        return 0;
    }
    const int16_t m = OtherMax(player, Category::AirCraft, 30, 60);
    const int16_t heavy60 = Count(player, Category::AirCraft, 60);
    const int16_t heavy30 = Count(player, Category::AirCraft, 30);
    // Takes the count of 60 unless it is negative, then that of 30, then 0. With -1 and 2 the
    // player is taken to own 2.
    const int16_t own = heavy60 >= 0 ? heavy60 : heavy30 >= 0 ? heavy30 : int16_t{0};
    // Orders more only while another player is counted with more than that. Both kinds are
    // pressed, and the one without an available item is left alone by QueueUnits.
    if (m > 0 && own < m) {
        QueueUnits(player, Category::AirCraft, 60, 1);
        QueueUnits(player, Category::AirCraft, 30, 1);
    }
    // Keeps one of this kind, and below one of kind 35. A negative count is not 0, so it leads to
    // no order.
    if (Count(player, Category::AirCraft, 65) == 0) {
        QueueUnits(player, Category::AirCraft, 65, 1);
    }
    if (Count(player, Category::AirCraft, 35) == 0) {
        QueueUnits(player, Category::AirCraft, 35, 1);
    }
    // Only this last order decides the result; the ones above are placed without being reported.
    if (NeedAircraft(player)) {
        const int16_t kind = ChooseAircraftKind(player);
        if (kind != -1 && QueueUnits(player, Category::AirCraft, kind, 1)) {
            return 1;
        }
    }
    return 0;
}

int AIClass::NeedShip(const PlayerClass* player)
{
    if (!HasSeaPort(player)) {
        return 0;
    }
    // Below five ordinary ships the grades don't matter. From five on, more are wanted only with a
    // shipGrade above 1 and a shipShareGrade of 2 or less.
    return SumOf(player, Category::Ship, {1000, 990, 980, 970}) < 5 ||
                   (player->shipGrade > 1 && player->shipShareGrade <= 2)
               ? 1
               : 0;
}

int AIClass::ProduceShips(PlayerClass* player)
{
    if (!NeedShip(player)) {
        return 0;
    }
    if (ProduceSpecialShip(player)) {
        if (QueueUnit(player, Category::Ship, 985) || QueueUnit(player, Category::Ship, 975)) {
            return 1;
        }
    }
    // The ordinary choice by share. It gives -1 when the mixing value is out of range or no port
    // exists, and then nothing is ordered.
    const int16_t kind = ChooseShipKind(player);
    return kind != -1 && QueueUnit(player, Category::Ship, kind) ? 1 : 0;
}

// Needs a port, a technology building, the two grade conditions and at least one of the two flags
// in the architecture row before any number is drawn.
int AIClass::ProduceSpecialShip(PlayerClass* player)
{
    if (!HasSeaPort(player) || !(player->shipGrade > 1 && player->shipShareGrade <= 2) ||
        !HasTechnoLab(player)) {
        return 0;
    }
    const UnitArchitectureRowClass* row = ArchitectureOf(player);
    using Flag = UnitArchitectureRowClass;
    if (!row || (row->Flags[Flag::Enterprise] != 1 && row->Flags[Flag::Odin] != 1)) {
        return 0;
    }
    // Goes on only when the draw divides by 3, so a draw of 6 passes and 7 does not.
    if (Draw() % 3 != 0) {
        return 0;
    }
    const bool enterprise = row->Flags[Flag::Enterprise] == 1;
    const bool odin = row->Flags[Flag::Odin] == 1;
    // A second draw decides which ship is tried first. The other one is the fallback if the first
    // is not flagged or can't be queued, so a single flag still leads to an order on either
    // branch.
    if (Draw() % 2 == 0) {
        if (enterprise && QueueUnit(player, Category::Ship, 975)) {
            return 1;
        }
        return odin && QueueUnit(player, Category::Ship, 985) ? 1 : 0;
    }
    if (odin && QueueUnit(player, Category::Ship, 985)) {
        return 1;
    }
    return enterprise && QueueUnit(player, Category::Ship, 975) ? 1 : 0;
}

// ---- Special units ---------------------------------------------------------------------------

namespace {

// Orders one unit when the caller's rule holds. The callers below join that rule with c >= 0, so a
// negative count never reaches the rule itself.
int ProduceSpecial(AIClass* ai, PlayerClass* player, int16_t kind, bool need)
{
    return need ? ai->QueueUnits(player, Category::Vehicle, kind, 1) : 0;
}

} // namespace

int AIClass::NeedUnderGroundPorter(const PlayerClass* player, int16_t c)
{
    return Count(player, Category::Building, 290) > 0 && c == 0 ? 1 : 0;
}

// Needs both buildings, 140 and 250, and allows a new one only while none is owned.
int AIClass::NeedEarthQuaker(const PlayerClass* player, int16_t c)
{
    return Count(player, Category::Building, 140) > 0 && Count(player, Category::Building, 250) > 0 && c == 0
               ? 1
               : 0;
}

int AIClass::NeedBigBowl(const PlayerClass* player, int16_t c)
{
    if (Count(player, Category::Building, 250) <= 0 || player->vehicleGrade <= 1) {
        return 0;
    }
    // Refuses when the draw is a multiple of 8, and otherwise allows up to two. The draw stands
    // before the count test, so it uses up a number even when the limit is already reached.
    return Draw() % 8 != 0 && c < 2 ? 1 : 0;
}

// The first needs only a building of kind 290. Further ones follow the other players: with 3 owned
// a fourth is wanted only if the figure from OtherMax is 4 or more, and ten is never reached.
int AIClass::NeedCaterpillar(const PlayerClass* player, int16_t c)
{
    return Count(player, Category::Building, 290) > 0 &&
                   (c == 0 || (c <= 8 && c < OtherMax(player, Category::Vehicle, 690, 590)))
               ? 1
               : 0;
}

// The same limits as for the caterpillar, but tied to building 200.
int AIClass::NeedWalker(const PlayerClass* player, int16_t c)
{
    return Count(player, Category::Building, 200) > 0 &&
                   (c == 0 || (c <= 8 && c < OtherMax(player, Category::Vehicle, 690, 590)))
               ? 1
               : 0;
}

int AIClass::ProduceUnderGroundPorter(PlayerClass* player)
{
    const int16_t c = Count(player, Category::Vehicle, 722);
    return ProduceSpecial(this, player, 722, c >= 0 && NeedUnderGroundPorter(player, c));
}

int AIClass::ProduceEarthQuaker(PlayerClass* player)
{
    // An army strength below 30 ends the step before anything is counted.
    if (player->armyStrength < 30) {
        return 0;
    }
    const int16_t c = Count(player, Category::Vehicle, 725);
    return ProduceSpecial(this, player, 725, c >= 0 && NeedEarthQuaker(player, c));
}

int AIClass::ProduceBigBowl(PlayerClass* player)
{
    const int16_t c = Count(player, Category::Vehicle, 724);
    return ProduceSpecial(this, player, 724, c >= 0 && NeedBigBowl(player, c));
}

int AIClass::ProduceCaterpillar(PlayerClass* player)
{
    const int16_t c = Count(player, Category::Vehicle, 590);
    return ProduceSpecial(this, player, 590, c >= 0 && NeedCaterpillar(player, c));
}

int AIClass::ProduceWalker(PlayerClass* player)
{
    const int16_t c = Count(player, Category::Vehicle, 690);
    return ProduceSpecial(this, player, 690, c >= 0 && NeedWalker(player, c));
}

// ---- Kind choice -----------------------------------------------------------------------------

int16_t AIClass::PickByShare(const PlayerClass* player, int16_t category, const int16_t* kinds,
                             const int16_t* targets, int32_t n)
{
    // Holds four counts, so n must not be greater than 4.
    int16_t counts[4] = {};
    int16_t total = 0;
    for (int32_t i = 0; i < n; ++i) {
        counts[i] = player->CountObjects(category, kinds[i]);
        total = static_cast<int16_t>(total + NonNegative(counts[i]));
    }
    // With nothing owned there are no shares to compare, and dividing by total would fail. The
    // first kind with a count of exactly 0 is taken; if all counts are negative the result is -1.
    if (total == 0) {
        for (int32_t i = 0; i < n; ++i) {
            if (counts[i] == 0) {
                return kinds[i];
            }
        }
        bool any = false;
        for (int32_t i = 0; i < n; ++i) {
            any = any || counts[i] >= 0;
        }
        return any ? kinds[0] : int16_t{-1};
    }
    // Takes the first kind whose share in percent is below its target. Counts 8, 1, 1, 0 with
    // targets 80, 10, 5, 5 give 80, 10, 10 and 0, so the fourth kind is chosen. Kinds with a
    // negative count are passed over.
    for (int32_t i = 0; i < n; ++i) {
        if (counts[i] >= 0 && counts[i] * 100 / total < targets[i]) {
            return kinds[i];
        }
    }
    // Reached when no kind is below its target, for instance 4 and 1 against 80 and 20. The first
    // kind then gets the next unit.
    return kinds[0];
}

// Each target belongs to the kind in the same position, so k1 goes with t1. The order of the kinds
// matters too, since PickByShare takes the first one that is short.
int16_t AIClass::PickVehicleByShare(const PlayerClass* player, int16_t k1, int16_t k2, int16_t k3, int16_t k4,
                                    int16_t t1, int16_t t2, int16_t t3, int16_t t4)
{
    const int16_t kinds[4] = {k1, k2, k3, k4};
    const int16_t targets[4] = {t1, t2, t3, t4};
    return PickByShare(player, Category::Vehicle, kinds, targets, 4);
}

int16_t AIClass::PickAircraftByShare(const PlayerClass* player, int16_t k1, int16_t k2, int16_t t1,
                                     int16_t t2)
{
    const int16_t kinds[2] = {k1, k2};
    const int16_t targets[2] = {t1, t2};
    return PickByShare(player, Category::AirCraft, kinds, targets, 2);
}

int16_t AIClass::PickShipByShare(const PlayerClass* player, int16_t k1, int16_t k2, int16_t t1, int16_t t2)
{
    const int16_t kinds[2] = {k1, k2};
    const int16_t targets[2] = {t1, t2};
    return PickByShare(player, Category::Ship, kinds, targets, 2);
}

namespace {

// One row per mixing value, in percent, and each row adds up to 100. Higher values spread the
// vehicles more evenly, from 80 for the first kind down to 25 for each.
constexpr int16_t kVehicleTargets[5][4] = {
    {80, 10, 5, 5}, {70, 10, 10, 10}, {50, 20, 15, 15}, {35, 25, 20, 20}, {25, 25, 25, 25}};
// Here higher values move past an even split: from row 3 on, the second ship kind has the larger
// share.
constexpr int16_t kShipTargets[5][2] = {{80, 20}, {70, 30}, {60, 40}, {40, 60}, {20, 80}};

// Guards the index into both target tables, so its range must change together with their number of
// rows.
bool IsMix(int16_t mix)
{
    return mix >= 0 && mix <= 4;
}

} // namespace

// Looks at the side of factory 140 first and at that of 180 only if the first has no factory or
// gives no choice. Returns -1 when neither yields a kind.
int16_t AIClass::ChooseVehicleKind(PlayerClass* player)
{
    const int16_t mix = player->taticsRow.MixingUnit;
    struct Side {
        int16_t factory;
        int16_t kinds[4];
    };
    static constexpr Side kSides[2] = {{140, {670, 680, 660, 700}}, {180, {570, 580, 560, 600}}};
    for (int32_t s = 0; s < 2; ++s) {
        const Side& side = kSides[s];
        if (Count(player, Category::Building, side.factory) <= 0) {
            if (s == 1) {
                return -1;
            }
            continue;
        }
        // A draw of exactly 2 ignores the shares, and a second draw picks any of the side's four
        // kinds.
        if (Draw() == 2) {
            return side.kinds[Draw() % 4];
        }
        // A mixing value out of range gives no choice for this side, so the loop moves on and the
        // method may end with -1.
        if (IsMix(mix)) {
            const int16_t* t = kVehicleTargets[mix];
            return PickVehicleByShare(player, side.kinds[0], side.kinds[1], side.kinds[2], side.kinds[3],
                                      t[0], t[1], t[2], t[3]);
        }
    }
    return -1;
}

int16_t AIClass::ChooseAircraftKind(PlayerClass* player)
{
    const int16_t mix = player->taticsRow.MixingUnit;
    // The default split of 60 to 40 serves value 3 and any value out of range. Unlike vehicles and
    // ships, aircraft are therefore still chosen when the mixing value has no row.
    int16_t t1 = 60;
    int16_t t2 = 40;
    switch (mix) {
    case 0:
        t1 = 90, t2 = 10;
        break;
    case 1:
        t1 = 80, t2 = 20;
        break;
    case 2:
        t1 = 70, t2 = 30;
        break;
    case 4:
        t1 = 50, t2 = 50;
        break;
    default:
        break;
    }
    // Factory 230 decides when both kinds of factory exist; 300 is asked only when there is none
    // of 230.
    if (Count(player, Category::Building, 230) > 0) {
        return PickAircraftByShare(player, 40, 50, t1, t2);
    }
    if (Count(player, Category::Building, 300) > 0) {
        return PickAircraftByShare(player, 10, 20, t1, t2);
    }
    return -1;
}

int16_t AIClass::ChooseShipKind(PlayerClass* player)
{
    const int16_t mix = player->taticsRow.MixingUnit;
    // Must come before the table is read, as the value is used directly as its index.
    if (!IsMix(mix)) {
        return -1;
    }
    const int16_t* t = kShipTargets[mix];
    // The port decides the pair of ships: 1000 and 980 for port 940, 990 and 970 for port 930.
    // With both ports the first pair is used.
    if (Count(player, Category::SeaBuilding, 940) > 0) {
        return PickShipByShare(player, 1000, 980, t[0], t[1]);
    }
    if (Count(player, Category::SeaBuilding, 930) > 0) {
        return PickShipByShare(player, 990, 970, t[0], t[1]);
    }
    return -1;
}
