// The computer AI's build phase: which buildings the player needs, their sites and their
// placement through the player's build items and command controller.
#include "players/AI.h"

#include "core/Globals.h"
#include "core/Random.h"
#include "core/Vocabulary.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/UnitArchitectureTable.h"
#include "kinds/ObjectKind.h"
#include "map/BuildingPlacer.h"
#include "objects/GameObject.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"
#include "play/control/PlayerControl.h"
#include "players/Money.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <initializer_list>

namespace {

// Callers test only the x of a returned cell against -1, so a real site must never carry -1 there.
constexpr PointClass kNoCell{-1, -1};
// Failed probes of one call after which a site search is parked.
constexpr int32_t kProbesPerCall = 10;

// Passes a negative count through unchanged. The need rules refuse on c < 0, and the plain == 0
// tests fail on it as well, so such a kind is not ordered.
int16_t Count(const PlayerClass* player, int16_t kind)
{
    return player->CountObjects(Category::Building, kind);
}

// Without a player list the figure is 0, so a rule that wants others > c is then never met by a
// count of zero or more.
int16_t OtherMax(const PlayerClass* player, int16_t category, int16_t a, int16_t b)
{
    return thePlayerList ? thePlayerList->GetMaxOtherCount(player, category, a, b) : int16_t{0};
}

// Stops a negative count from lowering a sum of several kinds.
int16_t NonNegative(int16_t count)
{
    return count < 0 ? int16_t{0} : count;
}

bool IsAvailable(const BuildItemClass* item)
{
    return item && item->state == kItemAvailable;
}

// Half a cell is added so that the point falls inside the cell and not on its corner: with cells
// 32 wide, column 3 gives 3 * 32 + 16 = 112.
PointClass PixelCentre(PointClass cell)
{
    return {cell.x * theCellSize.x + theCellSize.x / 2, cell.y * theCellSize.y + theCellSize.y / 2};
}

// FindSite asks this before it walks any ring. Without a catalog, a table or an entry for the
// kind, only the centre cell is tried.
bool HasCaseEntry(int16_t category, int16_t kind)
{
    const SpriteIdTableClass* table = theSpriteCatalog ? theSpriteCatalog->spriteIdTable : nullptr;
    return table && table->FindCaseEntry(category, kind);
}

// One side of the ring with top-left o and side r (0 top, 1 right, 2 bottom, 3 left; the
// bottom-left corner is never tested); every failure counts a probe.
PointClass TestRingSide(AIClass* ai, PlayerClass* player, int16_t category, int16_t kind, PointClass o,
                        int32_t r, int32_t side)
{
    // The counter lives on the player and not in this function, so failures add up over sides and
    // rings until FindSite or ContinueSiteSearch sets it back to 0.
    auto test = [&](int32_t x, int32_t y) {
        if (ai->IsSiteBuildable(player, category, kind, x, y)) {
            return true;
        }
        ++player->probeCounter;
        return false;
    };
    // The loop bounds keep the sides from testing a corner twice. For r = 4 they test 4, 3, 2 and
    // 2 cells, 11 of the 12 on the ring; for r = 2 only the top (2) and the right (1) have cells
    // to test.
    switch (side) {
    case 0:
        for (int32_t j = 0; j < r; ++j) {
            if (test(o.x + j, o.y)) {
                return {o.x + j, o.y};
            }
        }
        break;
    case 1:
        for (int32_t j = 1; j < r; ++j) {
            if (test(o.x + r - 1, o.y + j)) {
                return {o.x + r - 1, o.y + j};
            }
        }
        break;
    case 2:
        for (int32_t j = 1; j < r - 1; ++j) {
            if (test(o.x + j, o.y + r - 1)) {
                return {o.x + j, o.y + r - 1};
            }
        }
        break;
    default:
        for (int32_t j = 1; j < r - 1; ++j) {
            if (test(o.x, o.y + j)) {
                return {o.x, o.y + j};
            }
        }
        break;
    }
    return kNoCell;
}

} // namespace

// An alert of 3 or more switches the need rules below to their alerted limits, which mostly allow
// more buildings; NeedPowerPlant is the exception and asks for less.
int AIClass::IsAlerted(const PlayerClass* player)
{
    return player->baseAlert > 2 ? 1 : 0;
}

// ---- Phase and groups ------------------------------------------------------------------------

int AIClass::RunBuildPhase(PlayerClass* player)
{
    // A parked search takes the whole run. The player holds one set of pending and ring fields, so
    // no other building is considered until that search ends.
    if (player->pendingBuildFlag == 1) {
        ContinuePendingBuild(player);
        return 1;
    }
    // The second call is made whatever the first one built, since the base groups report nothing
    // back. If they parked a search, the later groups can still queue items but start no site
    // search.
    BuildBaseGroups(player);
    BuildOtherGroups(player);
    return 1;
}

// Resumes the search that FindSite parked and places the building once a cell is found. The item
// is looked up again on each run because it may have changed state since the search was parked.
void AIClass::ContinuePendingBuild(PlayerClass* player)
{
    BuildItemClass* item = player->FindBuildItem(player->pendingCategory, player->pendingKind);
    // A ready turret, ram or torpedo parks its search too. Dropping it here would start the
    // same search afresh at the next run, park it again and never place the item: the flag
    // would stay up every other run and no other building would ever be started.
    if (!IsAvailable(item) && !(item && item->state == kItemFinished)) {
        // An item that is neither available nor finished can't be started or placed, so its search
        // is given up and the next run considers all groups again.
        player->pendingBuildFlag = 0;
        return;
    }
    const PointClass site = ContinueSiteSearch(player, player->pendingCategory, player->pendingKind);
    // Either the search was parked again with the flag still up, or it ran out of rings and
    // ContinueSiteSearch lowered the flag. There is nothing to place in both cases.
    if (site.x == -1) {
        return;
    }
    // The start event goes out only when a site is known, and the controller's pendingBuildItem is
    // read after it. With no pending item at that point the site is dropped and nothing is placed.
    item->HandleEvent(kItemStart);
    if (!player->controller || !player->controller->pendingBuildItem) {
        return;
    }
    const PointClass pixel = PixelCentre(site);
    PlaceBuilding(player->networkId, pixel.x, pixel.y, site.x, site.y);
}

// Works through the groups in order of priority. A group that returns 1 ends the pass, so air
// defence comes before base and power, and those before training centres and generators.
void AIClass::BuildBaseGroups(PlayerClass* player)
{
    const StrategyRowClass& s = player->strategyRow;
    if (s.DontCareBuildingStrategy == 1) {
        return;
    }
    // Finished turrets are placed before new ones are queued. This may park a search, after which
    // the groups that need a site of their own return 0.
    PlaceReadyTurrets(player);
    if (s.ConstructDefenseTorret == 1 && BuildAirDefence(player)) {
        return;
    }
    if (s.ConstructBaseBuilding == 1 && BuildBaseAndPower(player)) {
        return;
    }
    if (s.ConstructTrainingCener == 1 && BuildTrainingCentre(player)) {
        return;
    }
    if (s.ConstructHelperBuilding == 1) {
        BuildHelperGenerator(player);
    }
}

// The sea steps come first and never end the pass, as their results are not used. From the war
// factory on, the first group that returns 1 stops the rest.
void AIClass::BuildOtherGroups(PlayerClass* player)
{
    const StrategyRowClass& s = player->strategyRow;
    if (s.DontCareBuildingStrategy == 1) {
        return;
    }
    if (s.ConstructSeaBuilding == 1) {
        BuildSeaPort(player);
    }
    // Not tied to a strategy flag here: BuildSeaBuilding checks for a port and reads its own flags
    // from the unit architecture row.
    BuildSeaBuilding(player);
    PlaceReadyTorpedoes(player);
    if (s.ConstructWarBuilding == 1 && BuildWarFactory(player)) {
        return;
    }
    if (s.ConstructHighTechBuilding == 1 && BuildTechnoLab(player)) {
        return;
    }
    if (s.ConstructSpecialBuilding == 1 && BuildVehicleFactory(player)) {
        return;
    }
    if (s.ConstructAirBase == 1 && BuildAircraftFactory(player)) {
        return;
    }
    if (s.ConstructRam == 1) {
        BuildRam(player);
    }
}

// ---- Builders --------------------------------------------------------------------------------

int AIClass::BuildBaseAndPower(PlayerClass* player)
{
    // Kind 80 is tried before 70, and both before any power plant. If 80 is missing but can't be
    // started, BuildStructure returns 0 and 70 gets its turn in the same pass.
    if (Count(player, 80) == 0 && BuildStructure(player, 80)) {
        return 1;
    }
    if (Count(player, 70) == 0 && BuildStructure(player, 70)) {
        return 1;
    }
    // Kinds 220 and 150 are each judged by their own count, not by their sum.
    if (NeedPowerPlant(player, Count(player, 220)) && BuildStructure(player, 220)) {
        return 1;
    }
    return NeedPowerPlant(player, Count(player, 150)) && BuildStructure(player, 150) ? 1 : 0;
}

// Tries two kinds in turn, the pattern of the builders that follow. A kind whose build item is
// absent or not available makes BuildStructure return 0, so the second kind is reached without
// asking which side the player is on.
int AIClass::BuildTrainingCentre(PlayerClass* player)
{
    if (NeedTrainingCentre(player, Count(player, 210)) && BuildStructure(player, 210)) {
        return 1;
    }
    return NeedTrainingCentre(player, Count(player, 280)) && BuildStructure(player, 280) ? 1 : 0;
}

int AIClass::BuildHelperGenerator(PlayerClass* player)
{
    if (NeedHelperGenerator(Count(player, 90)) && BuildStructure(player, 90)) {
        return 1;
    }
    return NeedHelperGenerator(Count(player, 270)) && BuildStructure(player, 270) ? 1 : 0;
}

// Needs a harvester first, as do the builders below other than BuildSeaBuilding, so without one
// the player's orders stay with the base, power, training and generator groups.
int AIClass::BuildWarFactory(PlayerClass* player)
{
    if (!HasHarvester(player)) {
        return 0;
    }
    if (NeedWarFactory(player, Count(player, 140)) && BuildStructure(player, 140)) {
        return 1;
    }
    return NeedWarFactory(player, Count(player, 180)) && BuildStructure(player, 180) ? 1 : 0;
}

// Only queues the item and looks for no site. PlaceReadyTurrets puts the turret on the map in a
// run that finds the item finished.
int AIClass::BuildAirDefence(PlayerClass* player)
{
    if (!HasHarvester(player)) {
        return 0;
    }
    if (NeedAirDefence(player, Count(player, 120)) && QueueStructure(player, 120)) {
        return 1;
    }
    return NeedAirDefence(player, Count(player, 260)) && QueueStructure(player, 260) ? 1 : 0;
}

int AIClass::BuildTechnoLab(PlayerClass* player)
{
    if (!HasHarvester(player)) {
        return 0;
    }
    // Only completed vehicles count, and negative counts add nothing. Eight are needed over all
    // the listed kinds: 5 of one and 3 of another pass, 7 in total do not.
    int16_t vehicles = 0;
    for (int16_t kind : {670, 570, 580, 680, 560, 600, 660, 700}) {
        vehicles = static_cast<int16_t>(vehicles +
                                        NonNegative(player->CountCompletedObjects(Category::Vehicle, kind)));
    }
    if (vehicles <= 7) {
        return 0;
    }
    if (Count(player, 250) == 0 && BuildStructure(player, 250)) {
        return 1;
    }
    return Count(player, 100) == 0 && BuildStructure(player, 100) ? 1 : 0;
}

int AIClass::BuildVehicleFactory(PlayerClass* player)
{
    if (!HasHarvester(player)) {
        return 0;
    }
    if (NeedVehicleFactory(player, Count(player, 200)) && BuildStructure(player, 200)) {
        return 1;
    }
    return NeedVehicleFactory(player, Count(player, 290)) && BuildStructure(player, 290) ? 1 : 0;
}

int AIClass::BuildAircraftFactory(PlayerClass* player)
{
    if (!HasHarvester(player)) {
        return 0;
    }
    if (NeedAircraftFactory(player, Count(player, 230)) && BuildStructure(player, 230)) {
        return 1;
    }
    return NeedAircraftFactory(player, Count(player, 300)) && BuildStructure(player, 300) ? 1 : 0;
}

// Ports are counted and built under the SeaBuilding category, so they go through BuildSeaStructure
// and not BuildStructure.
int AIClass::BuildSeaPort(PlayerClass* player)
{
    if (!HasHarvester(player)) {
        return 0;
    }
    const auto sea = [player](int16_t kind) { return player->CountObjects(Category::SeaBuilding, kind); };
    if (NeedSeaPort(player, sea(940)) && BuildSeaStructure(player, 940)) {
        return 1;
    }
    return NeedSeaPort(player, sea(930)) && BuildSeaStructure(player, 930) ? 1 : 0;
}

// Queued like a turret. Kind 312 is in the list of PlaceReadyTurrets, which places it from the
// base groups of a run that finds it finished.
int AIClass::BuildRam(PlayerClass* player)
{
    if (!HasHarvester(player)) {
        return 0;
    }
    return NeedRam(player, Count(player, 312)) && QueueStructure(player, 312) ? 1 : 0;
}

int AIClass::BuildSeaBuilding(PlayerClass* player)
{
    const auto sea = [player](int16_t kind) { return player->CountObjects(Category::SeaBuilding, kind); };
    // At least one port of either kind must exist before torpedoes are queued.
    if (NonNegative(sea(940)) + NonNegative(sea(930)) <= 0) {
        return 0;
    }
    const UnitArchitectureRowClass* row =
        theUnitArchitectureTable ? theUnitArchitectureTable->GetRow(theMissionNumber, player->sideCode)
                                 : nullptr;
    if (!row || !theRandom) {
        return 0;
    }
    using Flag = UnitArchitectureRowClass;
    int result = 0;
    // The limit is drawn anew at each call and lies between 5 and 7. A draw of 7 gives 5 + 7 % 3 =
    // 6, so with five owned a sixth is queued.
    if (row->Flags[Flag::AlienTorpedo] == 1 && sea(945) < 5 + theRandom->DrawIndex() % 3) {
        result |= QueueSeaStructure(player, 945);
    }
    // Checked apart from the first kind and merged with |=, so one call can queue both when both
    // flags are set.
    if (row->Flags[Flag::EarthTorpedo] == 1 && sea(935) < 5 + theRandom->DrawIndex() % 3) {
        result |= QueueSeaStructure(player, 935);
    }
    return result;
}

// ---- Need rules ------------------------------------------------------------------------------

int AIClass::NeedPowerPlant(const PlayerClass* player, int16_t c)
{
    // Up to two plants of a kind are built without conditions and a fifth never. The third and
    // fourth depend on the player's power and ore grades.
    if (c < 0) {
        return 0;
    }
    if (c <= 1) {
        return 1;
    }
    if (c >= 4) {
        return 0;
    }
    const int16_t power = player->powerLevel;
    const int16_t ore = player->oreSupplyGrade;
    const bool alerted = IsAlerted(player);
    if (c == 2) {
        // For whole numbers the two power tests are the same, so with two plants only the ore
        // limit differs: 2 when alerted, 3 when not.
        return (alerted ? power <= 3 || ore <= 2 : power < 4 || ore <= 3) ? 1 : 0;
    }
    // With three plants, power 2 and ore 2, a calm player builds the fourth because 2 < 3. An
    // alerted one does not, as both 2 <= 1 tests fail.
    return (alerted ? power <= 1 || ore <= 1 : power < 3 || ore <= 2) ? 1 : 0;
}

// Builds the first centre only after another player is counted with one of either kind, and never
// a second of the same kind.
int AIClass::NeedTrainingCentre(const PlayerClass* player, int16_t c)
{
    return c == 0 && OtherMax(player, Category::Building, 280, 210) > 0 ? 1 : 0;
}

int AIClass::NeedWarFactory(const PlayerClass* player, int16_t c)
{
    if (c < 0) {
        return 0;
    }
    if (c == 0) {
        return 1;
    }
    // A player without a money object is treated as having 0, which still allows a first and a
    // second factory.
    const int32_t money = player->money ? player->money->amount : 0;
    // Money caps the count before rivals are looked at. With 15000 a third factory (c = 2) may
    // pass, but a fourth (c = 3) is refused until 20000 is reached.
    if ((money < 10000 && c > 1) || (money < 20000 && c > 2)) {
        return 0;
    }
    const int16_t others = OtherMax(player, Category::Building, 180, 140);
    if (!IsAlerted(player)) {
        return c <= 2 && others > c ? 1 : 0;
    }
    // Under alert a vehicle grade below 3 is reason enough, even when no rival has more factories.
    // The ceiling rises from three to four.
    return c <= 3 && (others > c || player->vehicleGrade < 3) ? 1 : 0;
}

int AIClass::NeedAirDefence(const PlayerClass* player, int16_t c)
{
    if (c < 0) {
        return 0;
    }
    // The first four of a kind are built without looking at other players or the alert.
    if (c <= 3) {
        return 1;
    }
    const int16_t others = OtherMax(player, Category::Building, 180, 140);
    if (!IsAlerted(player)) {
        return c > 6 || c >= others ? 0 : 1;
    }
    // Written as reasons to refuse. With c = 5, others = 4 and vehicleGrade 2, neither reason
    // holds, so one more is built; with grade 3 the second reason holds and it is not.
    return c > 7 || (c >= others && player->vehicleGrade > 2) ? 0 : 1;
}

int AIClass::NeedAircraftFactory(const PlayerClass* player, int16_t c)
{
    if (c < 0) {
        return 0;
    }
    // A calm player only follows: with none owned and none counted elsewhere, 0 >= 0 refuses.
    // Under alert an aircraft grade of 2 or less overrides that comparison, up to seven factories.
    const int16_t others = OtherMax(player, Category::Building, 230, 300);
    if (!IsAlerted(player)) {
        return c > 3 || c >= others ? 0 : 1;
    }
    return c > 6 || (c >= others && player->aircraftGrade > 2) ? 0 : 1;
}

int AIClass::NeedVehicleFactory(const PlayerClass* player, int16_t c)
{
    if (c < 0) {
        return 0;
    }
    const int16_t others = OtherMax(player, Category::Building, 200, 290);
    // Under alert the first factory needs no rival to have one. Otherwise even the first waits
    // until another player is ahead, and the ceiling is two instead of three.
    if (IsAlerted(player)) {
        return c == 0 || (c <= 2 && c < others) ? 1 : 0;
    }
    return c <= 1 && c < others ? 1 : 0;
}

int AIClass::NeedSeaPort(const PlayerClass* player, int16_t c)
{
    // The limit is inclusive, so a calm player can reach three ports of a kind and an alerted one
    // five, but only while another player is counted with more.
    if (c < 0 || c > (IsAlerted(player) ? 4 : 2)) {
        return 0;
    }
    return c < OtherMax(player, Category::SeaBuilding, 940, 930) ? 1 : 0;
}

// Looks at no other player: up to two when calm, up to four when alerted.
int AIClass::NeedRam(const PlayerClass* player, int16_t c)
{
    return c >= 0 && c < (IsAlerted(player) ? 4 : 2) ? 1 : 0;
}

// ---- One structure ---------------------------------------------------------------------------

namespace {

// Returns 1 when the building was placed or its search was parked, which ends the caller's pass. A
// 0 lets the builder go on to its next kind.
int BuildStructureOf(AIClass* ai, PlayerClass* player, int16_t category, int16_t kind)
{
    // FindSite may write the pending fields, so it must not run while they hold another search.
    if (player->pendingBuildFlag == 1) {
        return 0;
    }
    BuildItemClass* item = player->FindBuildItem(category, kind);
    if (!IsAvailable(item)) {
        return 0;
    }
    const PointClass site = ai->FindSite(player, category, kind);
    // A parked search also returns no cell, so the flag has to be tested before the site. In the
    // other order parking would count as a failure and the caller would go on to further groups.
    if (player->pendingBuildFlag == 1) {
        return 1;
    }
    if (site.x == -1) {
        return 0;
    }
    item->HandleEvent(kItemStart);
    if (!player->controller || !player->controller->pendingBuildItem) {
        return 0;
    }
    const PointClass pixel = PixelCentre(site);
    ai->PlaceBuilding(player->networkId, pixel.x, pixel.y, site.x, site.y);
    return 1;
}

// Needs neither a site nor the pending fields, so it works in a pass that has already parked a
// search.
int QueueStructureOf(PlayerClass* player, int16_t category, int16_t kind)
{
    BuildItemClass* item = player->FindBuildItem(category, kind);
    if (!IsAvailable(item)) {
        return 0;
    }
    item->HandleEvent(kItemStart);
    return 1;
}

// Meant for an item that the caller found finished. If FindSite parks the search here,
// ContinuePendingBuild takes it up later, which is why that method accepts finished items too.
void PlaceReadyOf(AIClass* ai, PlayerClass* player, int16_t category, int16_t kind)
{
    if (player->pendingBuildFlag == 1) {
        return;
    }
    const PointClass site = ai->FindSite(player, category, kind);
    BuildItemClass* item = player->FindBuildItem(category, kind);
    if (site.x == -1 || !item) {
        return;
    }
    item->HandleEvent(kItemStart);
    const PointClass pixel = PixelCentre(site);
    ai->PlaceBuilding(player->networkId, pixel.x, pixel.y, site.x, site.y);
}

} // namespace

int AIClass::BuildStructure(PlayerClass* player, int16_t kind)
{
    return BuildStructureOf(this, player, Category::Building, kind);
}

int AIClass::BuildSeaStructure(PlayerClass* player, int16_t kind)
{
    return BuildStructureOf(this, player, Category::SeaBuilding, kind);
}

int AIClass::QueueStructure(PlayerClass* player, int16_t kind)
{
    return QueueStructureOf(player, Category::Building, kind);
}

int AIClass::QueueSeaStructure(PlayerClass* player, int16_t kind)
{
    return QueueStructureOf(player, Category::SeaBuilding, kind);
}

void AIClass::PlaceReadyTurrets(PlayerClass* player)
{
    for (int16_t kind : {120, 260, 312}) {
        // Tested before each kind, because placing the previous one may have parked its search. At
        // most one item of each kind is placed per call.
        if (player->pendingBuildFlag == 1) {
            return;
        }
        const BuildItemClass* item = player->FindBuildItem(Category::Building, kind);
        if (item && item->state == kItemFinished) {
            PlaceReadyStructure(player, kind);
        }
    }
}

void AIClass::PlaceReadyTorpedoes(PlayerClass* player)
{
    for (int16_t kind : {945, 935}) {
        if (player->pendingBuildFlag == 1) {
            return;
        }
        const BuildItemClass* item = player->FindBuildItem(Category::SeaBuilding, kind);
        if (item && item->state == kItemFinished) {
            PlaceReadySeaStructure(player, kind);
        }
    }
}

void AIClass::PlaceReadyStructure(PlayerClass* player, int16_t kind)
{
    PlaceReadyOf(this, player, Category::Building, kind);
}

void AIClass::PlaceReadySeaStructure(PlayerClass* player, int16_t kind)
{
    PlaceReadyOf(this, player, Category::SeaBuilding, kind);
}

// ---- Site search -----------------------------------------------------------------------------

PointClass AIClass::GetSearchCentre(PlayerClass* player, int16_t category, int16_t kind)
{
    // These two kinds are searched for around the object that produces them. The rest start from
    // the middle of the player's start area.
    if (kind == 70 || kind == 80) {
        const ObjectKindClass* base = player->GetObjectKind(category, kind);
        if (!base) {
            return kNoCell;
        }
        const GameObjectClass* producer =
            player->controller
                ? player->controller->FindSelectedObject(base->producerCategory, base->producerKind)
                : nullptr;
        // The object selected on the controller comes first; a free producer is looked up only
        // when there is none.
        if (!producer) {
            producer = base->FindFreeProducer(player);
        }
        // The cell size check protects the two divisions below from a zero size.
        if (!producer || theCellSize.x <= 0 || theCellSize.y <= 0) {
            return kNoCell;
        }
        return {producer->centreX / theCellSize.x, producer->centreY / theCellSize.y};
    }
    const PointClass a = player->startTopLeft;
    const PointClass b = player->startBottomRight;
    // An unset start area carries -1 in x and is handed back as it is, which callers read as no
    // cell.
    if (a.x == -1) {
        return a;
    }
    // The middle is rounded down by whole division: corners at 10 and 21 give (10 + 21) / 2 = 15.
    return GameRuleClass::ClampCell({(a.x + b.x) / 2, (a.y + b.y) / 2});
}

// Tests the centre, then square rings of growing size around it. After more than ten failed probes
// it parks the search in the player's fields instead of going on, so no cell can mean parked or
// failed, and only pendingBuildFlag tells which.
PointClass AIClass::FindSite(PlayerClass* player, int16_t category, int16_t kind)
{
    player->probeCounter = 0;
    const PointClass c = GetSearchCentre(player, category, kind);
    if (c.x == -1) {
        return c;
    }
    if (IsSiteBuildable(player, category, kind, c.x, c.y)) {
        return c;
    }
    if (!HasCaseEntry(category, kind)) {
        return kNoCell;
    }
    PointClass o = c;
    int32_t r = 0;
    while (IsRingNearBase(player, o.x, o.y, category, kind, r)) {
        // Moving the corner by 1 and growing the side by 2 keeps the ring around the centre. From
        // cell 20 the first ring covers 19 to 20 and the second 18 to 21.
        o.x -= 1;
        o.y -= 1;
        r += 2;
        for (int32_t side = 0; side < 4; ++side) {
            const PointClass site = TestRingSide(this, player, category, kind, o, r, side);
            if (site.x != -1) {
                return site;
            }
        }
        // Checked after whole rings only, so the count can pass the limit. If all cells fail, the
        // first ring makes 3 probes and the second 11, and the search is parked at 14.
        if (player->probeCounter > kProbesPerCall) {
            player->pendingBuildFlag = 1;
            player->pendingCategory = category;
            player->pendingKind = kind;
            // The stored ring is the one just tested, so the resumed search walks it once more
            // from its top side before it grows.
            player->ringOrigin = o;
            player->ringSize = r;
            player->ringSide = 0;
            return kNoCell;
        }
    }
    return kNoCell;
}

// Goes on from the stored ring and side with a fresh probe count. Unlike FindSite it can stop
// after any side, so the side is stored along with the ring.
PointClass AIClass::ContinueSiteSearch(PlayerClass* player, int16_t category, int16_t kind)
{
    player->probeCounter = 0;
    PointClass o = player->ringOrigin;
    int32_t r = player->ringSize;
    for (;;) {
        // Leaving the base area ends the search for good. The flag must be lowered here, or every
        // later run would come back to this search.
        if (!IsRingNearBase(player, o.x, o.y, category, kind, r)) {
            player->pendingBuildFlag = 0;
            return kNoCell;
        }
        for (int32_t side = player->ringSide; side < 4; ++side) {
            const PointClass site = TestRingSide(this, player, category, kind, o, r, side);
            if (site.x != -1) {
                player->pendingBuildFlag = 0;
                return site;
            }
            // The next side is stored before the probe check, so parking after side 1 resumes at
            // 2. After side 3 it becomes 0, which matches the larger ring set just below.
            player->ringSide = static_cast<int16_t>((side + 1) % 4);
            if (side == 3) {
                o.x -= 1;
                o.y -= 1;
                r += 2;
            }
            // The flag stays up here, which tells the caller that the search has only paused.
            if (player->probeCounter > kProbesPerCall) {
                player->ringOrigin = o;
                player->ringSize = r;
                return kNoCell;
            }
        }
    }
}

void AIClass::PlaceBuilding(int32_t networkId, int32_t pixelX, int32_t pixelY, int32_t cellX, int32_t cellY)
{
    PlayerClass* player = thePlayerList ? thePlayerList->FindPlayerByNetId(networkId) : nullptr;
    if (!player || !player->controller) {
        return;
    }
    // The controller gets the pixel position and the placer the cell, so callers must pass both
    // for the same spot. PixelCentre keeps them in step.
    player->controller->cursorMapPoint = {pixelX, pixelY};
    BuildingPlacerClass::PlaceBuildingFor(player, cellX, cellY);
}
