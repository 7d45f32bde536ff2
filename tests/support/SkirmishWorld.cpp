// The skirmish world.
#include "support/SkirmishWorld.h"

#include "core/Direction.h"
#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/Random.h"
#include "core/Rotation.h"
#include "core/TickCounter.h"
#include "core/Vocabulary.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/UnitArchitectureTable.h"
#include "kinds/BridgeKind.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"
#include "kinds/SceneryKind.h"
#include "map/CellSearch.h"
#include "map/DarkCurtain.h"
#include "map/FlightPath.h"
#include "map/MapGrid.h"
#include "map/MapManager.h"
#include "map/PathFinder.h"
#include "media/Ripple.h"
#include "missions/MissionEndCheck.h"
#include "objects/EffectList.h"
#include "objects/GameObject.h"
#include "objects/GroundMarkList.h"
#include "objects/GroundOverlayList.h"
#include "objects/ObjectBehaviour.h"
#include "objects/ObjectPool.h"
#include "objects/OreDepositList.h"
#include "objects/OverlayList.h"
#include "objects/orders/AirCraftOrderProcessor.h"
#include "objects/orders/InfantryOrderProcessor.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/orders/WeaponOrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "players/AI.h"
#include "players/Money.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "players/WorldHash.h"
#include "support/ScopedGlobal.h"

#include <cstdlib>
#include <limits>

namespace test {

namespace {

constexpr int32_t kSkirmishMission = 1000;
// The one building kind that PlaceEveryKind() and FillPlayers() leave out.
constexpr int16_t kEnergyBarrier = 316;
constexpr int16_t kFreeCellEffort = 2048;
constexpr int16_t kFreeCellReach = 12;

// Whole-number division of the pixel centre: with cells of 24 pixels, a centre at (60, 47) lies in
// cell (2, 1). The cell size must be set first, or this divides by zero.
PointClass CellOf(const GameObjectClass* object)
{
    return {object->centreX / theCellSize.x, object->centreY / theCellSize.y};
}

// Calls visit(kind id, kind object) for every kind of the player's tables but the weapons.
template <class Visit> void ForEachKind(PlayerClass* player, Visit visit)
{
    // GetNext() hands out the current entry and moves the position on, so the position is already
    // at the following entry when `visit` runs. Returning from `visit` skips one kind only; it
    // cannot end the walk.
    KindCatalogClass::Position pos = player->kindCatalog->GetHeadPosition();
    while (pos) {
        int32_t category = 0;
        auto* table = static_cast<ObjectKindTableClass*>(player->kindCatalog->GetNext(pos, &category));
        if (category == Category::Weapon) {
            continue;
        }
        ObjectKindTableClass::Position kinds = table->GetHeadPosition();
        while (kinds) {
            int32_t kind = 0;
            auto* kindObject = static_cast<ObjectKindClass*>(table->GetNext(kinds, &kind));
            visit(static_cast<int16_t>(category), static_cast<int16_t>(kind), kindObject);
        }
    }
}

// Unlike ForEachKind(), this takes in the weapon tables, so objects there count towards the limit
// of FillPlayers() and in CountObjects().
int32_t CountPlayerObjects(PlayerClass* player)
{
    int32_t n = 0;
    KindCatalogClass::Position pos = player->kindCatalog->GetHeadPosition();
    while (pos) {
        auto* table = static_cast<ObjectKindTableClass*>(player->kindCatalog->GetNext(pos));
        ObjectKindTableClass::Position kinds = table->GetHeadPosition();
        while (kinds) {
            n += static_cast<ObjectKindClass*>(table->GetNext(kinds))->objects.GetCount();
        }
    }
    return n;
}

// The cell of the player's first start unit, or the map's middle.
PointClass StartCellOf(PlayerClass* player)
{
    PointClass start{theMapGrid->width / 2, theMapGrid->height / 2};
    ForEachKind(player, [&](int16_t category, int16_t, ObjectKindClass* kind) {
        // The middle column doubles as the mark for "nothing found yet", so the first vehicle kind
        // whose first object stands outside that column settles the answer. Kinds without objects
        // are passed over.
        if (category == Category::Vehicle && start.x == theMapGrid->width / 2 && kind->GetFirstObject()) {
            start = CellOf(kind->GetFirstObject());
        }
    });
    return start;
}

} // namespace

// The managers in the order the game core makes them, put back in reverse.
struct SkirmishWorld::Globals {
    // The caller's seed reaches only `random`; `spare` starts from 1 in each world, so two worlds
    // with different seeds differ in the first generator alone.
    explicit Globals(int16_t seed) : random(seed, 1, 24), spare(1, 1, 24), gameClock(9), slowClock(1) {}

    // These guards stand ahead of the managers, so their values are in place while the managers
    // are built and are put back only after the managers are gone. Those given no second argument
    // are filled later, by the SkirmishWorld constructor or by what it loads.
    ScopedGlobal<std::string> target{theTargetDir};
    ScopedGlobal<std::string> source{theSourceDir};
    ScopedGlobal<PointClass> cellSize{theCellSize};
    ScopedGlobal<int32_t> halfFrameRate{theHalfFrameRate, 15};
    ScopedGlobal<int16_t> gameSpeed{theGameSpeed, 0};
    ScopedGlobal<int32_t> mission{theMissionNumber, kSkirmishMission};
    ScopedGlobal<int32_t> mapNumber{theMapNumber};
    ScopedGlobal<const MapWindowView*> focus{theFocusMapView, nullptr};
    ScopedGlobal<SpriteCatalogClass*> catalogueSet{theSpriteCatalog};
    ScopedGlobal<GameDataClass*> dataSet{theGameData};
    // These three start as null so that whatever is found in them later came from this world. The
    // destructor deletes the pool and the end check through their globals, and the constructor
    // tests theMapGrid to see whether loading made one.
    ScopedGlobal<MissionEndCheckClass*> endCheckSet{theMissionEndCheck, nullptr};
    ScopedGlobal<ObjectPoolClass*> poolSet{theObjectPool, nullptr};
    ScopedGlobal<MapGridClass*> gridSet{theMapGrid, nullptr};

    RandomClass random;
    RandomClass spare;
    TickCounterClass gameClock;
    TickCounterClass slowClock;
    ObjectIdCounterClass ids;
    RotationClass rotation;
    OrderProcessorClass orders;
    InfantryOrderProcessorClass infantry;
    WeaponOrderProcessorClass weapons;
    AirCraftOrderProcessorClass aircraft;
    PathFinderClass finder;
    GameRuleClass rules;
    CellSearchClass search;
    CellSearchClass oreSearch;
    DirectionClass direction;
    DarkCurtainClass curtain;
    EffectListClass effects;
    FlightPathClass flightPath{2, 8};
    ObjectBehaviourClass behaviour;
    GroundMarkListClass groundMarks;
    AIClass ai;
    OverlayListClass overlays;
    GroundOverlayListClass groundOverlays;
    SceneryKindClass scenery;
    BridgeKindClass bridges;
    OreDepositListClass deposits;
    // Both stay empty here, because members are initialised in order and the global pointers below
    // are not set yet. The SkirmishWorld constructor makes them once the whole of Globals exists.
    std::unique_ptr<GameDataClass> data;
    std::unique_ptr<MapManagerClass> map;
    // Made last: the players (and their objects) go before the managers above.
    std::unique_ptr<PlayerListClass> players = std::make_unique<PlayerListClass>();

    // The pointers are set only after the managers above are built, so a manager's constructor
    // that used another's global would get the earlier value. On the way out they are put back
    // before any manager is destroyed, so work that needs the globals has to happen in the body of
    // ~SkirmishWorld().
    ScopedGlobal<RandomClass*> randomSet{theRandom, &random};
    ScopedGlobal<RandomClass*> spareSet{theSpareRandom, &spare};
    ScopedGlobal<TickCounterClass*> gameClockSet{theGameClock, &gameClock};
    ScopedGlobal<TickCounterClass*> slowClockSet{theSlowClock, &slowClock};
    ScopedGlobal<ObjectIdCounterClass*> idsSet{theObjectIdCounter, &ids};
    ScopedGlobal<RotationClass*> rotationSet{theRotation, &rotation};
    ScopedGlobal<OrderProcessorClass*> ordersSet{theOrderProcessor, &orders};
    ScopedGlobal<InfantryOrderProcessorClass*> infantrySet{theInfantryOrderProcessor, &infantry};
    ScopedGlobal<WeaponOrderProcessorClass*> weaponsSet{theWeaponOrderProcessor, &weapons};
    ScopedGlobal<AirCraftOrderProcessorClass*> aircraftSet{theAirCraftOrderProcessor, &aircraft};
    ScopedGlobal<PathFinderClass*> finderSet{thePathFinder, &finder};
    ScopedGlobal<GameRuleClass*> rulesSet{theGameRule, &rules};
    ScopedGlobal<CellSearchClass*> searchSet{theCellSearch, &search};
    ScopedGlobal<CellSearchClass*> oreSearchSet{theOreCellSearch, &oreSearch};
    ScopedGlobal<DirectionClass*> directionSet{theDirection, &direction};
    ScopedGlobal<DarkCurtainClass*> curtainSet{theDarkCurtain, &curtain};
    ScopedGlobal<EffectListClass*> effectsSet{theEffectList, &effects};
    ScopedGlobal<FlightPathClass*> flightPathSet{theFlightPath, &flightPath};
    ScopedGlobal<ObjectBehaviourClass*> behaviourSet{theObjectBehaviour, &behaviour};
    ScopedGlobal<GroundMarkListClass*> groundMarksSet{theGroundMarkList, &groundMarks};
    ScopedGlobal<AIClass*> aiSet{theAI, &ai};
    ScopedGlobal<OverlayListClass*> overlaysSet{theOverlayList, &overlays};
    ScopedGlobal<GroundOverlayListClass*> groundOverlaysSet{theGroundOverlayList, &groundOverlays};
    ScopedGlobal<SceneryKindClass*> scenerySet{theSceneryKind, &scenery};
    ScopedGlobal<BridgeKindClass*> bridgesSet{theBridgeKind, &bridges};
    ScopedGlobal<OreDepositListClass*> depositsSet{theOreDepositList, &deposits};
    ScopedGlobal<PlayerListClass*> playersSet{thePlayerList, players.get()};
};

// Each failure returns early and leaves a world that can still be destroyed but not played: ok_
// becomes 1 only in the last line. By the time the body runs, Globals has pointed the managers'
// globals at this world, and the calls below depend on that.
SkirmishWorld::SkirmishWorld(const std::string& contentFolder, int32_t mapNumber, int32_t players,
                             int16_t seed)
    : globals_(std::make_unique<Globals>(seed))
{
    // No guard in Globals covers this pointer, so the destructor clears it by hand.
    theWorldServices = &services;
    theTargetDir = contentFolder;
    theSourceDir = contentFolder;
    theMapNumber = mapNumber;
    theCellSize = {24, 24};
    globals_->data = std::make_unique<GameDataClass>();
    theGameData = globals_->data.get();
    thePlayerList->gameMode = GameMode::Skirmish;
    for (int32_t i = 0; i < players; ++i) {
        // Even numbers are Earth and odd ones Vizidu. Three players come out as the local Earth
        // player, an alien computer and an Earth computer, named P1 to P3 with colours 1 to 3.
        const bool earth = i % 2 == 0;
        PlayerSetupRecord record;
        record.playerCode = i == 0 ? PlayerKind::EarthPlayer
                                   : (earth ? PlayerKind::EarthComputer : PlayerKind::AlienComputer);
        record.networkId = i;
        record.name = "P" + std::to_string(i + 1);
        record.sideCode = earth ? Side::Earth : Side::Vizidu;
        record.localFlag = i == 0 ? 1 : 0;
        record.colour = static_cast<uint8_t>(i + 1);
        if (!thePlayerList->AddPlayer(record)) {
            return;
        }
    }
    // The players are added before the map is loaded, and the start units come after both. A
    // negative result from LoadMission() means failure; the grid is tested as well, since the
    // steps below work on it.
    globals_->map = std::make_unique<MapManagerClass>(nullptr);
    if (globals_->map->LoadMission(kSkirmishMission, Side::Earth) < 0 || !theMapGrid ||
        theMapGrid->width <= 0) {
        return;
    }
    thePlayerList->PlaceMapScenery();
    thePlayerList->PlaceMapBridges();
    thePlayerList->CreateStartUnits(0, 1);
    for (ObjectBaseClass* item : *thePlayerList) {
        // Set after the start units are made, so every player begins with the same sum whatever
        // came before.
        static_cast<PlayerClass*>(item)->money->amount = 50000;
    }
    ok_ = 1;
}

SkirmishWorld::~SkirmishWorld()
{
    // The players and their objects go first, while the path finder and the pool take
    // their nodes back; then the map's own managers.
    globals_->players->DeleteAll();
    // The players are deleted ahead of this, but the list object itself lives on in Globals until
    // the end, so thePlayerList stays valid through the steps below.
    globals_->map.reset();
    // Globals holds only guards for the pool and the end check, not the objects, so they are
    // deleted by hand. After a constructor that gave up early they may be null, which delete
    // accepts.
    delete theObjectPool;
    theObjectPool = nullptr;
    delete theMissionEndCheck;
    theMissionEndCheck = nullptr;
    globals_->data.reset();
    // A world made later may have put its own services here; those must stay.
    if (theWorldServices == &services) {
        theWorldServices = nullptr;
    }
}

// Counts along the list from 0. A negative number or one past the end gives null.
PlayerClass* SkirmishWorld::Player(int32_t i) const
{
    int32_t n = 0;
    for (ObjectBaseClass* item : *thePlayerList) {
        if (n++ == i) {
            return static_cast<PlayerClass*>(item);
        }
    }
    return nullptr;
}

// Finds a place near the cell `near` and creates one object there. The result is null when the
// kind has no sprite entry or no place is found. `near` is in cells, while the position handed to
// CreateObject() is in pixels.
GameObjectClass* SkirmishWorld::PlaceOne(PlayerClass* player, int16_t category, int16_t kind, PointClass near)
{
    const SpriteIdTableClass* ids = theSpriteCatalog ? theSpriteCatalog->spriteIdTable : nullptr;
    const SpriteIdEntryClass* entry = ids ? ids->FindEntry(category, kind) : nullptr;
    if (!entry) {
        return nullptr;
    }
    PointClass at{-1, -1};
    if (Category::IsStructure(category)) {
        // A structure needs a site fit for building, which the computer player's own search finds,
        // also for the local player. An x of -1 means there is none.
        const PointClass site = theAI->FindBuildSite(player, near.x, near.y, category, kind);
        const SpriteIdEntryClass* footprint = ids->FindCaseEntry(category, kind);
        if (site.x == -1 || !footprint) {
            return nullptr;
        }
        const PointClass corner = footprint->GetPixelPosition(site.x, site.y);
        // The corner is in cells, the entry's offsets in pixels. Corner (10, 5) with cells of 24
        // and offsets (4, -6) gives 10 * 24 + 4 = 244 and 5 * 24 - 6 = 114.
        at = {corner.x * theCellSize.x + entry->xOffset, corner.y * theCellSize.y + entry->yOffset};
    } else {
        // Other objects need only a free cell, searched for around `near` within the two limits.
        // Here the entry turns the cell into pixels itself, so no scaling follows.
        const PointClass cell = theCellSearch->FindEmptyCellForCategory(
            category, static_cast<int16_t>(near.x), static_cast<int16_t>(near.y), kFreeCellEffort,
            kFreeCellReach);
        if (cell.x == -1) {
            return nullptr;
        }
        at = entry->GetPixelPosition(cell.x, cell.y);
    }
    // The number is raised before the call, so no two objects made here share one. Failures
    // further up return before this and use none.
    return player->kindCatalog->CreateObject(++nextId_, category, kind, 0, at.x, at.y,
                                             static_cast<uint32_t>(player->localFlag), player, 0,
                                             player->colour, 0);
}

// Tries `perKind` objects of each kind for every player and answers how many were made. Each
// failed try adds its own entry to `unplaced`: with perKind 3 and no room at all, a kind appears
// there three times for that player.
int32_t SkirmishWorld::PlaceEveryKind(int32_t perKind)
{
    int32_t made = 0;
    for (ObjectBaseClass* item : *thePlayerList) {
        auto* player = static_cast<PlayerClass*>(item);
        // Taken once, before anything is placed, so vehicles added below cannot shift the point
        // the searches start from.
        const PointClass start = StartCellOf(player);
        ForEachKind(player, [&](int16_t category, int16_t kind, ObjectKindClass*) {
            if (category == Category::Building && kind == kEnergyBarrier) {
                return; // left by alien mines where they come to rest
            }
            for (int32_t i = 0; i < perKind; ++i) {
                if (PlaceOne(player, category, kind, start)) {
                    ++made;
                } else {
                    unplaced.emplace_back(category, kind);
                }
            }
        });
    }
    return made;
}

// Brings each player up to `count` objects, start units included, by giving one of each kind in
// turn so that the mix stays even. A player already at the limit gets nothing. The answer is the
// number made for all players together.
int32_t SkirmishWorld::FillPlayers(int32_t count)
{
    int32_t made = 0;
    for (ObjectBaseClass* item : *thePlayerList) {
        auto* player = static_cast<PlayerClass*>(item);
        const PointClass start = StartCellOf(player);
        bool placedAny = true;
        // A whole round without a single placement means the map has no room left for this player;
        // without that test the loop would never end. With 3 objects, four kinds that fit and a
        // count of 10, the first round reaches 7 and the second stops at 10.
        while (placedAny && CountPlayerObjects(player) < count) {
            placedAny = false;
            ForEachKind(player, [&](int16_t category, int16_t kind, ObjectKindClass*) {
                // The total is counted afresh before each kind, so the limit holds in the middle
                // of a round too; the kinds left in that round then return here at once.
                if (CountPlayerObjects(player) >= count ||
                    (category == Category::Building && kind == kEnergyBarrier)) {
                    return;
                }
                if (PlaceOne(player, category, kind, start)) {
                    ++made;
                    placedAny = true;
                }
            });
        }
    }
    return made;
}

void SkirmishWorld::OrderIdleToAttack()
{
    // Collected first, so that attackers and targets come from one fixed list. Its order, by
    // player, table, kind and object, also settles ties below.
    std::vector<GameObjectClass*> everything;
    for (ObjectBaseClass* item : *thePlayerList) {
        ForEachKind(static_cast<PlayerClass*>(item), [&](int16_t, int16_t, ObjectKindClass* kind) {
            for (GameObjectClass* object : kind->objects) {
                everything.push_back(object);
            }
        });
    }
    for (GameObjectClass* unit : everything) {
        // Only living, armed units with nothing to do get an order, so calling this again leaves
        // units that are already busy alone.
        if (Category::IsStructure(unit->category) || !GameRuleClass::IsIdle(unit) ||
            unit->lifeState != LifeState::Alive || !GameRuleClass::IsArmed(unit)) {
            continue;
        }
        GameObjectClass* nearest = nullptr;
        int64_t best = std::numeric_limits<int64_t>::max();
        for (GameObjectClass* other : everything) {
            // Every other player counts as an enemy, also one of the same side.
            if (other->owner == unit->owner || other->lifeState != LifeState::Alive ||
                GameRuleClass::IsTargetable(other) != 1) {
                continue;
            }
            const int64_t dx = other->centreX - unit->centreX;
            const int64_t dy = other->centreY - unit->centreY;
            // Squared distances suffice for comparing: 30 across and 40 down gives 2500. They are
            // kept in 64 bits because 50000 squared, 2500000000, is already too large for 32
            // signed bits. On equal distance the earlier object in the list stays chosen.
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                nearest = other;
            }
        }
        // With no target left anywhere the unit stays idle.
        if (nearest) {
            theOrderProcessor->GiveOrder(unit, OrderCode::Pursue, nearest->centreX, nearest->centreY,
                                         nearest);
        }
    }
}

// The update half of a tick. It works on the globals alone, so it drives whichever world they
// point to, and apart from the services each must be set. Keep the order: bridges are updated
// before the grid begins its frame, scenery and players after it.
void FirstWorldPass()
{
    theAirCraftOrderProcessor->ClearDestinationMarks();
    theBridgeKind->UpdateAll();
    theMapGrid->BeginFrame();
    theSceneryKind->UpdateAll();
    thePlayerList->Update();
    theOverlayList->Update();
    theGroundOverlayList->Update();
    theEffectList->Update();
    theGroundMarkList->Update();
}

void SecondWorldPass()
{
    // Globals sets up no ripple list, so unlike the other managers this one may be missing.
    if (theRippleList) {
        theRippleList->Update();
    }
    // The order differs from the first pass: the overlays now come before scenery, bridges and
    // players, while effects and ground marks still come last.
    theOverlayList->PostUpdate();
    theGroundOverlayList->PostUpdate();
    theSceneryKind->RunAll();
    theBridgeKind->RunAll();
    thePlayerList->PostUpdate();
    theEffectList->PostUpdate();
    theGroundMarkList->PostUpdate();
}

// Advances the world by one step. Both clocks move first, so the two passes see the same time. It
// needs a world whose constructor ran to the end, since the first pass uses theMapGrid without
// testing it.
void SkirmishWorld::Tick()
{
    theGameClock->Step();
    theSlowClock->Step();
    FirstWorldPass();
    SecondWorldPass();
}

uint64_t SkirmishWorld::Hash() const
{
    // Takes no world as argument: it hashes what the globals point to, so with two worlds alive
    // the one set up last is hashed, whichever object is asked.
    return HashWorldState();
}

int32_t SkirmishWorld::CountObjects() const
{
    int32_t n = 0;
    for (ObjectBaseClass* item : *thePlayerList) {
        n += CountPlayerObjects(static_cast<PlayerClass*>(item));
    }
    return n;
}

// Counts per player: a kind that two players both have objects of counts twice. Weapon kinds are
// left out, although CountObjects() includes their objects.
int32_t SkirmishWorld::CountKindsWithObjects() const
{
    int32_t n = 0;
    for (ObjectBaseClass* item : *thePlayerList) {
        ForEachKind(static_cast<PlayerClass*>(item), [&](int16_t, int16_t, ObjectKindClass* kind) {
            n += kind->objects.GetCount() > 0 ? 1 : 0;
        });
    }
    return n;
}

} // namespace test
