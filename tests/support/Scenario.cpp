// The scenario world.
#include "support/Scenario.h"

#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/Random.h"
#include "core/ResourcePack.h"
#include "core/TickCounter.h"
#include "core/Vocabulary.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteSet.h"
#include "data/UnitArchitectureTable.h"
#include "kinds/BuildingKind.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"
#include "kinds/SceneryKind.h"
#include "kinds/VehicleKind.h"
#include "kinds/infantry/InfantryKinds.h"
#include "map/CellSearch.h"
#include "map/MapGrid.h"
#include "map/PathFinder.h"
#include "objects/GameObject.h"
#include "objects/ObjectBehaviour.h"
#include "objects/ObjectPool.h"
#include "objects/OreDepositList.h"
#include "objects/orders/AirCraftOrderProcessor.h"
#include "objects/orders/InfantryOrderProcessor.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/orders/WeaponOrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "players/WorldHash.h"
#include "support/ScopedGlobal.h"

namespace test {

namespace {

// Builds a small world from text rows, populates it with made-up sprite sets, players and units,
// and drives it tick by tick. The constructor installs a fresh set of managers in the process
// globals, then fills the grid and the sprite catalogue; Player() makes a side when first asked
// for, and the Add functions go through it. Tick() and the order functions reach the managers
// through those globals, so they act on the world the globals point at. The crossing at the end
// uses the same calls to make a repeatable busy run.
constexpr int32_t kCell = 24;
constexpr int32_t kDirections = 24;
constexpr int32_t kSequences = 5;
constexpr int16_t kFramesPerTickDelay = 15; // theHalfFrameRate 15 / (speed 0 + 15): every tick
constexpr int16_t kBuildingKinds[] = {100, 140, 250, 290};
// The constructor gives each of these kinds a sprite set, while Player() registers the same four
// numbers one by one with their own classes; a new soldier kind needs both places.
constexpr int16_t kInfantryKinds[] = {430, 440, 450, 460};

SpriteFrameClass Frame(int16_t stepLength)
{
    SpriteFrameClass frame(kCell, kCell);
    frame.hotSpotX = kCell / 2;
    frame.hotSpotY = kCell / 2;
    frame.animationRate = kFramesPerTickDelay;
    frame.stepLength = stepLength;
    return frame;
}

} // namespace

// Returns a heap object for the caller to hand on; the constructor passes it straight to the
// sprite catalogue.
SpriteSetClass* NewScenarioVehicleSet(int16_t stepLength)
{
    auto* set = new SpriteSetClass;
    set->compressionKind = kSpriteCompiledCompression;
    set->actionCount = kSequences;
    // Standing, moving, arriving, dying; sequence 4 is no second layer.
    set->actionKinds = {0, 1, 2, 0, 0};
    set->directionCounts.assign(kSequences, kDirections);
    set->frameCounts.assign(kSequences, std::vector<uint32_t>(kDirections, 1));
    // The counts must be final before the loop below, which reads them to decide how many frames
    // to push. With two frames for the moving sequence and one for the other four, the set holds
    // 24 * 6 = 144 frames.
    set->frameCounts[1].assign(kDirections, 2);
    set->frames.resize(kSequences);
    for (int32_t s = 0; s < kSequences; ++s) {
        set->frames[s].resize(kDirections);
        for (int32_t d = 0; d < kDirections; ++d) {
            for (uint32_t f = 0; f < set->frameCounts[s][d]; ++f) {
                set->frames[s][d].push_back(Frame(stepLength));
            }
        }
    }
    return set;
}

SpriteSetClass* NewScenarioInfantrySet()
{
    constexpr int32_t kInfantrySequences = 41;
    constexpr int32_t kInfantryDirections = 8;
    auto* set = new SpriteSetClass;
    set->compressionKind = kSpriteCompiledCompression;
    set->actionCount = kInfantrySequences;
    set->directionCounts.assign(kInfantrySequences, kInfantryDirections);
    set->frames.resize(kInfantrySequences);
    for (int32_t s = 0; s < kInfantrySequences; ++s) {
        // Each sequence's action kind is its own number, except that 4 takes 0, as in the vehicle
        // set.
        set->actionKinds.push_back(s == 4 ? 0 : s);
        // Seven sequences have 2 frames, two have 3 and the other 32 have 1, so a direction holds
        // 14 + 6 + 32 = 52 frames over all sequences.
        const uint32_t frames = s == 1 || s == 24 || s == 26 || s == 23 || s == 27 || s == 29 || s == 40 ? 2
                                : s == 28 || s == 39                                                     ? 3
                                                                                                         : 1;
        set->frameCounts.emplace_back(kInfantryDirections, frames);
        set->frames[s].resize(kInfantryDirections);
        for (auto& direction : set->frames[s]) {
            for (uint32_t f = 0; f < frames; ++f) {
                direction.push_back(Frame(2));
            }
        }
    }
    return set;
}

// Only notes the request and reports success; no building is put into the world. A null player is
// recorded with the id -1, which no side from 0 up can have, since ids start at 1.
int ScenarioServices::BuildStructure(PlayerClass* player, int16_t kind)
{
    builds.emplace_back(player ? player->networkId : -1, kind);
    return 1;
}

// The managers the world tick calls, each made for the world, and the globals they stand
// in, put back in reverse order of declaration.
struct ScenarioWorld::Globals {
    // The seed reaches only theRandom. The spare source starts from 1 in every scenario, so two
    // worlds with different seeds still share the same spare sequence.
    explicit Globals(int16_t seed) : random(seed, 1, 24), spare(1, 1, 24), gameClock(9), slowClock(1) {}

    // This group stands before the managers so that the values are in place while the managers are
    // constructed and stay until they have been destroyed. The null pointers hide whatever an
    // earlier test or the process had set.
    ScopedGlobal<PointClass> cellSize{theCellSize, PointClass{kCell, kCell}};
    ScopedGlobal<int32_t> halfFrameRate{theHalfFrameRate, 15};
    ScopedGlobal<int16_t> gameSpeed{theGameSpeed, 0};
    ScopedGlobal<int32_t> mission{theMissionNumber, 1};
    ScopedGlobal<GameDataClass*> gameData{theGameData, nullptr};
    ScopedGlobal<UnitArchitectureTableClass*> availability{theUnitArchitectureTable, nullptr};
    ScopedGlobal<SceneryKindClass*> scenery{theSceneryKind, nullptr};
    ScopedGlobal<const MapWindowView*> focus{theFocusMapView, nullptr};

    RandomClass random;
    RandomClass spare;
    TickCounterClass gameClock;
    TickCounterClass slowClock;
    ObjectIdCounterClass ids;
    OrderProcessorClass orders;
    InfantryOrderProcessorClass infantry;
    WeaponOrderProcessorClass weapons;
    AirCraftOrderProcessorClass aircraft;
    ObjectBehaviourClass behaviour;
    GameRuleClass rules;
    PathFinderClass finder;
    CellSearchClass search;
    CellSearchClass oreSearch;
    OreDepositListClass deposits;
    MapGridClass grid;
    std::unique_ptr<SpriteCatalogClass> catalogue = std::make_unique<SpriteCatalogClass>();
    std::unique_ptr<ObjectPoolClass> pool = std::make_unique<ObjectPoolClass>();
    // Made last: the players (and their objects) go before the managers above.
    std::unique_ptr<PlayerListClass> players = std::make_unique<PlayerListClass>();

    // These follow the managers they point at, so on destruction each pointer is put back before
    // its manager goes. A new manager needs its object above and its pointer here, in that order.
    ScopedGlobal<RandomClass*> randomSet{theRandom, &random};
    ScopedGlobal<RandomClass*> spareSet{theSpareRandom, &spare};
    ScopedGlobal<TickCounterClass*> gameClockSet{theGameClock, &gameClock};
    ScopedGlobal<TickCounterClass*> slowClockSet{theSlowClock, &slowClock};
    ScopedGlobal<ObjectIdCounterClass*> idsSet{theObjectIdCounter, &ids};
    ScopedGlobal<OrderProcessorClass*> ordersSet{theOrderProcessor, &orders};
    ScopedGlobal<InfantryOrderProcessorClass*> infantrySet{theInfantryOrderProcessor, &infantry};
    ScopedGlobal<WeaponOrderProcessorClass*> weaponsSet{theWeaponOrderProcessor, &weapons};
    ScopedGlobal<AirCraftOrderProcessorClass*> aircraftSet{theAirCraftOrderProcessor, &aircraft};
    ScopedGlobal<ObjectBehaviourClass*> behaviourSet{theObjectBehaviour, &behaviour};
    ScopedGlobal<GameRuleClass*> rulesSet{theGameRule, &rules};
    ScopedGlobal<PathFinderClass*> finderSet{thePathFinder, &finder};
    ScopedGlobal<CellSearchClass*> searchSet{theCellSearch, &search};
    ScopedGlobal<CellSearchClass*> oreSearchSet{theOreCellSearch, &oreSearch};
    ScopedGlobal<OreDepositListClass*> depositsSet{theOreDepositList, &deposits};
    ScopedGlobal<MapGridClass*> gridSet{theMapGrid, &grid};
    ScopedGlobal<SpriteCatalogClass*> catalogueSet{theSpriteCatalog, catalogue.get()};
    ScopedGlobal<ObjectPoolClass*> poolSet{theObjectPool, pool.get()};
    ScopedGlobal<PlayerListClass*> playersSet{thePlayerList, players.get()};
};

// Globals is built in the initialiser list because everything below works on its managers. Only
// vehicles and infantry get sprite sets here; the building kinds that Player() registers get none.
ScenarioWorld::ScenarioWorld(const std::vector<std::string>& rows, int16_t seed, SetMaker makeSet)
    : globals_(std::make_unique<Globals>(seed))
{
    MapGridClass& grid = globals_->grid;
    grid.height = static_cast<int32_t>(rows.size());
    // The first row sets the width for the whole map, and the test for no rows keeps rows[0] from
    // being read on an empty map.
    grid.width = rows.empty() ? 0 : static_cast<int32_t>(rows[0].size());
    grid.AllocateCells();
    for (int32_t y = 0; y < grid.height; ++y) {
        for (int32_t x = 0; x < grid.width; ++x) {
            // A row shorter than the first is filled up with '#', and a longer one is cut off.
            // With the rows "...." and "..", the cells (2, 1) and (3, 1) are blocked.
            const char c = x < static_cast<int32_t>(rows[y].size()) ? rows[y][x] : '#';
            grid.GetCell(x, y)->terrainWords[0] = c == '#' ? 0u : c == '~' ? 2u : 1u;
            // Asking Find() first keeps a mark at its first cell in reading order, row by row; a
            // repeated mark is still land but is not recorded again.
            if (c != '.' && c != '#' && c != '~' && Find(c).x == -1) {
                places_.emplace_back(c, PointClass{x, y});
            }
        }
    }
    SpriteCatalogClass& catalogue = *globals_->catalogue;
    catalogue.AddRow(Category::Vehicle);
    for (const ScenarioKind& k : kScenarioKinds) {
        catalogue.Put(Category::Vehicle, k.kind, makeSet ? makeSet(k) : NewScenarioVehicleSet(k.stepLength));
    }
    catalogue.AddRow(Category::Infantry);
    for (int16_t kind : kInfantryKinds) {
        catalogue.Put(Category::Infantry, kind, NewScenarioInfantrySet());
    }
    globals_->gameClock.Reset(9);
    globals_->slowClock.Reset(1);
    services_ = std::make_unique<ScopedGlobal<WorldServicesClass*>>(theWorldServices, &services);
}

// The players must be deleted in this body rather than left to the members' destruction: Globals
// puts the global pointers back before it destroys the managers, and by then thePathFinder would
// no longer be this world's. The services pointer is put back even earlier, so theWorldServices
// already has its former value while the players go.
ScenarioWorld::~ScenarioWorld()
{
    services_.reset();
    // The players and their objects go first, while the path finder takes their nodes back.
    globals_->players->DeleteAll();
}

// Only the first call for a side decides whether it is a computer player; later calls return the
// same player and ignore the flag. The Add functions call this without the flag, so a computer
// side has to be asked for before its first unit is added.
PlayerClass* ScenarioWorld::Player(int side, bool computer)
{
    for (const auto& [s, player] : players_) {
        if (s == side) {
            return player;
        }
    }
    PlayerSetupRecord record;
    record.playerCode = computer ? PlayerKind::EarthComputer : PlayerKind::EarthPlayer;
    // Side 0 becomes network id 1, which OrderCrossing relies on to tell the two sides apart. Side
    // 0 is also the only one with the local flag set.
    record.networkId = side + 1;
    record.name = "P" + std::to_string(side + 1);
    record.sideCode = Side::Earth;
    record.localFlag = side == 0 ? 1 : 0;
    record.colour = static_cast<uint8_t>(side + 1);
    auto* player = new PlayerClass(record);
    ObjectKindTableClass* vehicles = player->kindCatalog->GetTable(Category::Vehicle);
    // Each player gets kind objects of its own, so the units listed under a kind belong to one
    // player. CrossingUnits relies on every kind of kScenarioKinds being registered here.
    for (const ScenarioKind& k : kScenarioKinds) {
        vehicles->AddKind(k.kind, new VehicleKindClass);
    }
    ObjectKindTableClass* infantry = player->kindCatalog->GetTable(Category::Infantry);
    infantry->AddKind(430, new EarthSoldierKindClass);
    infantry->AddKind(440, new CableGuyKindClass);
    infantry->AddKind(450, new AlienSoldierKindClass);
    infantry->AddKind(460, new AlienMachineSoldierKindClass);
    ObjectKindTableClass* buildings = player->kindCatalog->GetTable(Category::Building);
    for (int16_t kind : kBuildingKinds) {
        buildings->AddKind(kind, new BuildingKindClass);
    }
    // The player list takes the player and deletes it in the end; players_ keeps a plain pointer
    // for the lookup above and must not delete it.
    globals_->players->AddTail(player);
    players_.emplace_back(side, player);
    return player;
}

// Returns null for a kind that is not registered. The side's player has been made by then, but no
// object id has been taken, so the ids of later units do not shift. The cell (3, 2) becomes the
// position (72, 48).
GameObjectClass* ScenarioWorld::AddVehicle(int side, PointClass cell, int16_t kind, int16_t column)
{
    PlayerClass* owner = Player(side);
    ObjectKindClass* kindObject = owner->GetObjectKind(Category::Vehicle, kind);
    if (!kindObject) {
        return nullptr;
    }
    // The hot spot lies in the middle of the frame: the position is the cell's corner.
    return kindObject->CreateObject(static_cast<uint32_t>(theObjectIdCounter->GetNextId()), Category::Vehicle,
                                    kind, 0, cell.x * kCell, cell.y * kCell,
                                    static_cast<uint32_t>(owner->localFlag), owner, 0, 0, kNoOrder,
                                    LifeState::Alive, column, owner->colour, 0);
}

// Works as AddVehicle does, but looks the kind up in the infantry table, so a vehicle kind such as
// 570 gives null here.
GameObjectClass* ScenarioWorld::AddInfantry(int side, PointClass cell, int16_t kind, int16_t column)
{
    PlayerClass* owner = Player(side);
    ObjectKindClass* kindObject = owner->GetObjectKind(Category::Infantry, kind);
    if (!kindObject) {
        return nullptr;
    }
    return kindObject->CreateObject(static_cast<uint32_t>(theObjectIdCounter->GetNextId()),
                                    Category::Infantry, kind, 0, cell.x * kCell, cell.y * kCell,
                                    static_cast<uint32_t>(owner->localFlag), owner, 0, 0, kNoOrder,
                                    LifeState::Alive, column, owner->colour, 0);
}

// Unlike the two functions above, this passes 0 where they pass the owner's local flag, and the
// column is fixed at 0.
GameObjectClass* ScenarioWorld::AddBuilding(int side, PointClass cell, int16_t kind)
{
    PlayerClass* owner = Player(side);
    ObjectKindClass* kindObject = owner->GetObjectKind(Category::Building, kind);
    if (!kindObject) {
        return nullptr;
    }
    return kindObject->CreateObject(static_cast<uint32_t>(theObjectIdCounter->GetNextId()),
                                    Category::Building, kind, 0, cell.x * kCell, cell.y * kCell, 0, owner, 0,
                                    0, kNoOrder, LifeState::Alive, 0, owner->colour, 0);
}

// Replaces the grid's content but not places_, so Find() goes on answering with cells of the drawn
// rows. The Add functions and CellOfObject keep using 24 pixels to a cell, so they fit only a tile
// set with cells of that size.
int ScenarioWorld::LoadMap(const std::string& packPath, const std::string& tileSet, const std::string& map)
{
    ResourcePackClass pack;
    if (pack.Open(packPath) != 1) {
        return 0;
    }
    // The pack is the global one only during this call; `open` is declared after `pack`, so the
    // pointer is put back before the pack is destroyed.
    ScopedGlobal<ResourcePackClass*> open(theResourcePack, &pack);
    MapGridClass& grid = globals_->grid;
    // The map is tried only when the tile set was read. A result of 0 can therefore mean that the
    // tile set is already in the grid while the map is not.
    const int read = grid.LoadTileSet(tileSet.c_str()) == 1 && grid.LoadMap(map.c_str()) == 1 ? 1 : 0;
    pack.Close();
    return read;
}

PointClass ScenarioWorld::Find(char c) const
{
    for (const auto& [mark, cell] : places_) {
        if (mark == c) {
            return cell;
        }
    }
    return {-1, -1};
}

void ScenarioWorld::Tick()
{
    theGameClock->Step();
    theSlowClock->Step();
    theAirCraftOrderProcessor->ClearDestinationMarks();
    // The cell lists have to be emptied before the first pass below, because that pass registers
    // the objects in them again; clearing later would wipe out this tick's entries.
    theMapGrid->BeginFrame();
    for (const ObjectBaseClass* item : *thePlayerList) {
        auto* player = const_cast<PlayerClass*>(static_cast<const PlayerClass*>(item));
        // Zeroed before the player's kinds update, so no strength is carried over from the tick
        // before.
        player->armyStrength = 0;
        player->kindCatalog->UpdateObjects();
    }
    // A second loop, not a second call in the first one: every player's objects are updated and
    // registered before any behaviour runs. Merged, the first player would act on the other
    // players' state from the previous tick.
    for (const ObjectBaseClass* item : *thePlayerList) {
        static_cast<const PlayerClass*>(item)->kindCatalog->RunBehaviours();
    }
}

uint64_t ScenarioWorld::Hash() const
{
    return HashWorldState();
}

// The division drops the remainder, so any centre inside a cell gives that cell: x = 84 gives 84 /
// 24 = 3.
PointClass CellOfObject(const GameObjectClass* object)
{
    return {object->centreX / kCell, object->centreY / kCell};
}

// Blocks can appear only from column 3 to column n - 4, so a map of 6 x 6 or smaller stays all
// land. For n = 40 that leaves 38 rows of 34 cells to draw for.
std::vector<std::string> GeneratedRows(int32_t n, uint32_t percent, uint32_t seed)
{
    constexpr int32_t kOpenColumns = 3;
    std::vector<std::string> rows(static_cast<size_t>(n), std::string(static_cast<size_t>(n), '.'));
    for (int32_t y = 1; y < n - 1; ++y) {
        for (int32_t x = kOpenColumns; x < n - kOpenColumns; ++x) {
            // The generator is written out here and wraps in 32 bits, so a seed gives the same map
            // on every platform. It steps once per cell whether or not the cell is blocked, so a
            // higher percentage keeps the blocks of a lower one and adds more. Seed 1 first gives
            // 1103527590, whose upper half is 16838; 16838 % 100 = 38, so cell (3, 1) is blocked
            // from 39 percent up.
            seed = seed * 1103515245u + 12345u;
            if ((seed >> 16) % 100 < percent) {
                rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
            }
        }
    }
    return rows;
}

namespace {

constexpr int32_t kCrossingSize = 40;
constexpr int32_t kCrossingUnits = 12;
constexpr int16_t kCrossingKinds[] = {570, 580, 590};

// The units of the crossing in creation order: side 0's column first, then side 1's.
std::vector<GameObjectClass*> CrossingUnits()
{
    std::vector<GameObjectClass*> units;
    for (const ObjectBaseClass* item : *thePlayerList) {
        const auto* player = static_cast<const PlayerClass*>(item);
        // Within a player the units come grouped by kind, in the order of kScenarioKinds, and not
        // strictly in the order they were added. OrderCrossing derives each goal from the position
        // in this list, so reordering that table, or a unit missing from its kind's list, changes
        // the goals of the units after it.
        for (const ScenarioKind& k : kScenarioKinds) {
            const ObjectKindClass* kind = player->GetObjectKind(Category::Vehicle, k.kind);
            for (GameObjectClass* object : kind->objects) {
                units.push_back(object);
            }
        }
    }
    return units;
}

} // namespace

void SetUpCrossing(ScenarioWorld& world)
{
    // Both players are made before any unit because AddVehicle would otherwise create side 1 as a
    // human player.
    world.Player(0, false);
    world.Player(1, true);
    for (int32_t i = 0; i < kCrossingUnits; ++i) {
        const int16_t kind = kCrossingKinds[i % 3];
        // Side 0 fills columns 1 and 2, from (1, 4) and (2, 7) down to (2, 27); side 1 fills
        // columns 38 and 37, from row 5 to row 27. All of these lie in the three outer columns
        // that GeneratedRows leaves as land.
        world.AddVehicle(0, {1 + i % 2, 4 + 2 * i + i % 2}, kind, 0);
        world.AddVehicle(1, {kCrossingSize - 2 - i % 2, 5 + 2 * i}, kind, 12);
    }
}

void OrderCrossing(ScenarioWorld&, int32_t tick)
{
    if (tick != 0 && tick != 60) {
        return;
    }
    int32_t i = 0;
    for (GameObjectClass* unit : CrossingUnits()) {
        const bool left = unit->owner->networkId == 1;
        // The factors share no divisor with 34 and 30, so the 24 units get 24 different rows in
        // each wave. At tick 0 the rows run from 3 to 36, with unit 5 at 3 + 35 % 34 = 4; at tick
        // 60 they run from 5 to 34, with unit 3 at 5 + 33 % 30 = 8.
        const int32_t row =
            tick == 0 ? 3 + (i * 7) % (kCrossingSize - 6) : 5 + (i * 11) % (kCrossingSize - 10);
        const int32_t column = left ? kCrossingSize - 3 - i % 3 : 2 + i % 3;
        // Orders take pixels, not cells. The added 5 and 7 put the goal inside the cell instead of
        // on its corner: column 37 gives 37 * 24 + 5 = 893.
        theOrderProcessor->GiveOrder(unit, OrderCode::Move, static_cast<int16_t>(column * kCell + 5),
                                     static_cast<int16_t>(row * kCell + 7), nullptr);
        ++i;
    }
}

} // namespace test
