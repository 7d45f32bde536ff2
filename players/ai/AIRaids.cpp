// The computer AI's smaller tasks: the harvester raid, the hunt for the last enemy units,
// the repair of damaged buildings, the air and sea strikes and the air drop, the mine
// tanks, and the runs of the underground porter, the earth quaker and the big bowl.
#include "players/AI.h"

#include "core/Vocabulary.h"
#include "data/UnitRow.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"
#include "objects/GameObject.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/production/BuildItem.h"
#include "objects/production/RepairList.h"
#include "objects/rules/GameRule.h"
#include "play/control/ControlRules.h"
#include "play/control/PlayerControl.h"
#include "players/InfluenceMap.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "players/ai/AIScan.h"
#include "players/detail/KindWalk.h"

#include <initializer_list>
#include <vector>

using players::ai::CellOf;
using players::ai::GatherAroundCarrier;
using players::detail::ForEachKindOf;

namespace {

// Turns the computer player's idle units into small, separate operations against targets taken
// from the player list, and sends its damaged structures to the repair list. Most entry points
// take the same path: check that the operation is worth running, find a target or a cell, pick
// idle objects of fixed kinds and hand them an order code with map coordinates. Nothing is
// remembered here between calls; what lasts is the behaviour and orders of the units, the claim
// mark on a target and the state of build items. An operation that lacks a unit, a target or a
// cell gives up and leaves the rest for a later call.
constexpr uint8_t kTargetMark = 2;
// SendRaider writes this code straight into the raider's behaviour; the codes below go through
// OrderObject instead. Zero must stay unused as a code, since IsIdleForStrike reads behaviour 0 as
// free.
constexpr uint8_t kRaid = 13;
constexpr uint8_t kHunt = 14;
constexpr uint8_t kAirStrike = 15;
constexpr uint8_t kPorterRun = 16;
constexpr uint8_t kBigBowlRun = 17;
constexpr uint8_t kQuakerRun = 18;
constexpr uint8_t kSeaStrike = 19;
constexpr uint8_t kBoard = 29;
constexpr uint8_t kMineMove = 31;

// The order of the categories is the priority: a later category is searched only when the earlier
// ones gave no object. Null means either no such enemy or no player list, so a caller that goes on
// to use the list has to test it separately.
GameObjectClass* FindEnemy(const PlayerClass* player, std::initializer_list<int16_t> categories)
{
    if (!thePlayerList) {
        return nullptr;
    }
    for (int16_t category : categories) {
        if (GameObjectClass* object = thePlayerList->FindEnemyObjectOfCategory(player, category)) {
            return object;
        }
    }
    return nullptr;
}

GameObjectClass* FirstIdle(const PlayerClass* player, int16_t category, int16_t kind)
{
    const ObjectKindClass* kindObject = player->GetObjectKind(category, kind);
    return kindObject ? kindObject->GetFirstIdleObject() : nullptr;
}

// All five conditions must hold, so an object that is between actions but still carries an order
// or a behaviour code is left to its present task.
bool IsIdleForStrike(const GameObjectClass* object)
{
    return object->lifeState == LifeState::Alive && object->step == 0 && object->action == 0 &&
           object->order == kNoOrder && object->behaviour == 0;
}

// A strike: over the player's objects of the category (kinds in table order) with a weight,
// every idle one is sent with the code until the weights reach the limit.
int Strike(const PlayerClass* player, int16_t category, GameObjectClass* target, uint8_t code, int32_t limit,
           int32_t (*weightOf)(const GameObjectClass*))
{
    const ObjectKindTableClass* table =
        player->kindCatalog ? player->kindCatalog->GetTable(category) : nullptr;
    int result = 0;
    int32_t sum = 0;
    ForEachKindOf(table, [&](int16_t, ObjectKindClass* kind) {
        // The limit is tested after an object has been sent, so the sum may overshoot: with limit
        // 12, weights 10 and 3 send both and stop at 13. Objects of weight 0 are sent too but
        // never bring the limit nearer, while a negative weight keeps an object at home.
        for (GameObjectClass* object : kind->objects) {
            const int32_t weight = weightOf(object);
            if (weight < 0 || !IsIdleForStrike(object)) {
                continue;
            }
            target->claimMark = kTargetMark;
            AIClass::OrderObject(object, code, target->centreX, target->centreY, target);
            result = 1;
            sum += weight;
            if (sum >= limit) {
                // Answering true ends the walk over the remaining kinds as well, not just this
                // kind's objects.
                return true;
            }
        }
        return false;
    });
    return result;
}

// The weight of an aircraft in an air strike; -1 for a spy and for a heavy aircraft in
// step 175.
int32_t AircraftWeight(const GameObjectClass* object)
{
    switch (object->kind) {
    case 10:
    case 40:
        return 3;
    case 20:
    case 50:
        return 2;
    case 30:
    case 60:
        return object->step == 175 ? -1 : 10;
    case 35:
    case 65:
        return -1;
    default:
        return 0;
    }
}

int32_t ShipWeight(const GameObjectClass* object)
{
    switch (object->kind) {
    case 975:
    case 985:
        return 15;
    case 970:
    case 980:
        return 10;
    case 990:
    case 1000:
        return 5;
    default:
        return 0;
    }
}

// A carrier of kind `kind` takes up to five ready units around it, then gets `code`.
int RunCarrier(PlayerClass* player, int16_t kind, uint8_t code)
{
    // The cheap conditions come first, before the area scan. Vehicles and infantry together must
    // number more than 12, so 12 calls the run off and 13 lets it go ahead.
    if (!player->GetObjectKind(Category::Vehicle, kind) ||
        player->CountObjectsOfCategory(Category::Vehicle) +
                player->CountObjectsOfCategory(Category::Infantry) <=
            12 ||
        !FindEnemy(player, {Category::Building})) {
        return 0;
    }
    GameObjectClass* carrier = FirstIdle(player, Category::Vehicle, kind);
    if (!carrier) {
        return 0;
    }
    std::vector<GameObjectClass*> gathered;
    // The 5 is the half-side of the searched square in cells, so up to 11 by 11 cells around the
    // carrier, fewer at the map edge; the 0 is the starting count of passengers.
    const int32_t count = GatherAroundCarrier(
        carrier, 5, 0, control::kCargoCapacity,
        [player](const GameObjectClass* object) {
            return GameRuleClass::IsReadyCombatUnit(player, object) != 0;
        },
        gathered);
    // The scan skips only the rest of the cell in which the capacity was reached, so a ready unit
    // in a later cell pushes the count past it, and the run is then called off. No order has been
    // given up to here, so giving up leaves the units as they were.
    if (count > control::kCargoCapacity || gathered.empty()) {
        return 0;
    }
    for (GameObjectClass* object : gathered) {
        AIClass::OrderObject(object, kBoard, carrier->centreX, carrier->centreY, carrier);
    }
    AIClass::OrderObject(carrier, code, 0, 0, nullptr);
    return 1;
}

} // namespace

// ---- Harvester raid --------------------------------------------------------------------------

int AIClass::RaidHarvesters(PlayerClass* player)
{
    // OreAttack is the number of raiders to try for in one call, all against the same harvester.
    // The army strength has to be at least 15.
    const int16_t raids = player->strategyRow.OreAttack;
    if (raids == 0 || player->armyStrength <= 14) {
        return 0;
    }
    GameObjectClass* target = FindRaidTarget(player);
    if (!target) {
        return 0;
    }
    // The goal cell is used unless altWord is set, which packs a cell as x * 120 + y: 2450 gives x
    // = 20 and y = 50. Zero stands for not set, so cell (0, 0) can't be given this way.
    PointClass cell{target->goalCellX, target->goalCellY};
    if (target->altWord != 0) {
        cell = {target->altWord / 120, target->altWord % 120};
    }
    const int32_t x = cell.x * theCellSize.x;
    const int32_t y = cell.y * theCellSize.y;
    int result = 0;
    for (int16_t i = 0; i < raids; ++i) {
        // The short-circuit makes this a list of preferences: each round sends at most one raider,
        // and a later kind is tried only when the earlier ones have no idle object.
        const bool sent = SendRaider(player, Category::Vehicle, 670, kRaid, x, y, target) ||
                          SendRaider(player, Category::Vehicle, 570, kRaid, x, y, target) ||
                          SendRaider(player, Category::Infantry, 450, kRaid, x, y, target) ||
                          SendRaider(player, Category::Infantry, 430, kRaid, x, y, target);
        result |= sent ? 1 : 0;
    }
    return result;
}

// Takes the first match in player list order, with kind 710 before 610 for each enemy; distance
// plays no part.
GameObjectClass* AIClass::FindRaidTarget(PlayerClass* player)
{
    return players::ai::FindEnemyHarvesterWhere(player, [](const PlayerClass*, const ObjectKindClass* kind) {
        return kind->GetFirstUnclaimedHarvester();
    });
}

// Answers 1 as soon as an idle raider was found and its behaviour set. The attack order and the
// claim on the target follow only for kRaid and with an order processor. The coordinates are
// narrowed to 16 bits, so they must fit that range.
int AIClass::SendRaider(PlayerClass* player, int16_t category, int16_t kind, uint8_t code, int32_t x,
                        int32_t y, GameObjectClass* target)
{
    GameObjectClass* raider = FirstIdle(player, category, kind);
    if (!raider) {
        return 0;
    }
    raider->behaviour = code;
    if (code == kRaid && theOrderProcessor) {
        target->claimMark = kTargetMark;
        theOrderProcessor->GiveOrder(raider, OrderCode::Attack, static_cast<int16_t>(x),
                                     static_cast<int16_t>(y), target);
    }
    return 1;
}

// ---- Hunt and repairs ------------------------------------------------------------------------

int AIClass::HuntLastEnemies(PlayerClass* player)
{
    // Enemy buildings rule the hunt out. FindEnemy also answers null without a player list, so the
    // second test is what protects the direct use of the list below.
    if (FindEnemy(player, {Category::Building}) || !thePlayerList) {
        return 0;
    }
    GameObjectClass* attacker = thePlayerList->FindIdleArmedObject(player->networkId, Category::Vehicle);
    if (!attacker) {
        return 0;
    }
    // Sends one attacker per call. Sea buildings are considered only when no enemy vehicle,
    // infantry or aircraft is found.
    if (GameObjectClass* target =
            FindEnemy(player, {Category::Vehicle, Category::Infantry, Category::AirCraft})) {
        target->claimMark = kTargetMark;
        OrderObject(attacker, kHunt, 0, 0, target);
        return 1;
    }
    GameObjectClass* sea = FindEnemy(player, {Category::SeaBuilding});
    if (!sea) {
        return 0;
    }
    attacker->behaviour = 12;
    if (theOrderProcessor) {
        theOrderProcessor->GiveOrder(attacker, OrderCode::Pursue, 0, 0, sea);
    }
    return 1;
}

// Covers buildings and sea buildings, not mobile units. The row's Energy serves as the full hit
// points; objects at 0 are left out, and the Contains test keeps repeated calls from listing an
// object twice.
void AIClass::RepairDamagedUnits(PlayerClass* player)
{
    if (!player->repairList || !player->kindCatalog) {
        return;
    }
    for (int16_t category : {Category::Building, Category::SeaBuilding}) {
        ForEachKindOf(player->kindCatalog->GetTable(category), [&](int16_t, ObjectKindClass* kind) {
            for (GameObjectClass* object : kind->objects) {
                const DataRowClass* row =
                    theGameData ? theGameData->GetRow(object->category, object->kind) : nullptr;
                if (row && object->hitPoints > 0 && object->hitPoints < row->Energy &&
                    !player->repairList->Contains(object)) {
                    player->repairList->Add(object);
                }
            }
            return false;
        });
    }
}

// ---- Strikes ---------------------------------------------------------------------------------

int AIClass::RunStrikes(PlayerClass* player)
{
    // The three are independent: their results are dropped, so a strike without a target doesn't
    // hold back the next one, and the answer is 1 in any case.
    AirStrike(player);
    SeaStrike(player);
    OrderAirDrop(player);
    return 1;
}

int AIClass::AirStrike(PlayerClass* player)
{
    GameObjectClass* target =
        FindEnemy(player, {Category::Building, Category::SeaBuilding, Category::Vehicle, Category::Ship});
    if (!target) {
        return 0;
    }
    const bool structure =
        target->category == Category::Building || target->category == Category::SeaBuilding;
    // Against a structure four aircraft of weight 3 reach the limit of 12; against a vehicle or
    // ship three reach 9, or a single one of weight 10.
    return Strike(player, Category::AirCraft, target, kAirStrike, structure ? 12 : 9, AircraftWeight);
}

int AIClass::SeaStrike(PlayerClass* player)
{
    GameObjectClass* target = FindEnemy(player, {Category::Ship, Category::SeaBuilding, Category::Building});
    if (!target) {
        return 0;
    }
    const bool structure =
        target->category == Category::Building || target->category == Category::SeaBuilding;
    // The limits run the other way from the air strike: one ship of weight 5 is enough for a
    // structure, while an enemy ship takes two of them or one of weight 10.
    return Strike(player, Category::Ship, target, kSeaStrike, structure ? 4 : 10, ShipWeight);
}

int AIClass::OrderAirDrop(PlayerClass* player)
{
    // At most one drop is made per call. A kind that isn't finished, or finds no enemy or start
    // cell, passes the turn to the next kind.
    for (int16_t kind : {440, 460}) {
        BuildItemClass* item = player->FindBuildItem(Category::Infantry, kind);
        if (!item || item->state != kItemFinished) {
            continue;
        }
        PlayerClass* enemy = FindNearestEnemyPlayer(player);
        if (!enemy) {
            continue;
        }
        const PointClass cell = enemy->GetRandomStartCell();
        if (cell.x == -1) {
            continue;
        }
        item->HandleEvent(kItemStart);
        // The pending item is read after the start event, and the drop is called on that item
        // rather than on the finished one found above. EndMode comes last, once the pending item
        // is back to idle.
        BuildItemClass* pending = player->controller ? player->controller->pendingBuildItem : nullptr;
        if (pending) {
            pending->CallAirDrop(cell.x, cell.y);
            pending->state = kItemIdle;
        }
        if (player->controller) {
            player->controller->EndMode();
        }
        return 1;
    }
    return 0;
}

// ---- Mine tanks and the special vehicles -----------------------------------------------------

int AIClass::UpdateMineTanks(PlayerClass* player)
{
    GameObjectClass* tank = FirstIdle(player, Category::Vehicle, 685);
    if (!tank) {
        return 0;
    }
    const auto* row =
        theGameData ? static_cast<const UnitRowClass*>(theGameData->GetRow(Category::Vehicle, 685)) : nullptr;
    // A tank that fired less than Reloadtime ticks ago stays where it is, and so does one without
    // a data row.
    if (!row || tank->ticksSinceVolley < row->Reloadtime) {
        return 0;
    }
    const PointClass c = CellOf(tank);
    // Looks for a new place around the tank's own cell; x = -1 means none was found. The cell is
    // multiplied by the cell size because orders take map coordinates.
    const PointClass cell = FindScatterPoint(player, tank, c.x, c.y, 3, 3);
    if (cell.x == -1) {
        return 0;
    }
    OrderObject(tank, kMineMove, cell.x * theCellSize.x, cell.y * theCellSize.y, nullptr);
    return 1;
}

int AIClass::RunUnderGroundPorter(PlayerClass* player)
{
    return RunCarrier(player, 722, kPorterRun);
}

int AIClass::RunEarthQuaker(PlayerClass* player)
{
    return RunCarrier(player, 725, kQuakerRun);
}

int AIClass::RunBigBowl(PlayerClass* player)
{
    GameObjectClass* bowl = FirstIdle(player, Category::Vehicle, 724);
    if (!bowl) {
        return 0;
    }
    const InfluenceMapClass* map = player->influenceMap;
    // Influence points take precedence over enemy units. The head of the sorted list is used
    // without a null test, so the HasItems check must stay in front of it.
    if (map && map->HasItems()) {
        const PointClass c = CellOf(bowl);
        PtrRefListClass sorted;
        SortPointsByDistance(map, &sorted, c.x, c.y);
        const auto* nearest = static_cast<const InfluencePointClass*>(sorted.GetHead());
        const PointClass cell = GameRuleClass::ClampCell({nearest->x, nearest->y});
        OrderObject(bowl, kBigBowlRun, cell.x * theCellSize.x, cell.y * theCellSize.y, nullptr);
        return 1;
    }
    GameObjectClass* target = FindEnemy(player, {Category::Vehicle, Category::Infantry});
    if (!target) {
        return 0;
    }
    // Only the target's present position is passed, with no target object, and the target isn't
    // claimed.
    OrderObject(bowl, kBigBowlRun, target->centreX, target->centreY, nullptr);
    return 1;
}
