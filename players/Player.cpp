// Players: construction, the two per-tick passes, alliances, the queries on their own
// objects, the home and start cells, and the start units.
#include "players/Player.h"

#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/Random.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/MissionTable.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "map/CellSearch.h"
#include "map/MapGrid.h"
#include "media/Input.h"
#include "objects/GameObject.h"
#include "objects/production/BuildMenu.h"
#include "objects/production/PowerSupply.h"
#include "objects/production/RepairList.h"
#include "objects/rules/GameRule.h"
#include "play/control/PlayerControl.h"
#include "players/AI.h"
#include "players/InfluenceMap.h"
#include "players/Money.h"
#include "players/PlayerList.h"
#include "players/detail/KindWalk.h"

#include <string>

using players::detail::ForEachKindOf;

namespace {

// The computer level's AI period: (100 - level) / 5, never below 0.
int16_t AIPeriod(int32_t level)
{
    // Higher levels give shorter periods: level 50 gives 10, level 90 gives 2, and anything from
    // 96 up gives 0 through the integer division.
    const int32_t p = 100 - level;
    return static_cast<int16_t>((p < 0 ? 0 : p) / 5);
}

// The kind table of the category, or null.
const ObjectKindTableClass* TableOf(const KindCatalogClass* catalogue, int16_t category)
{
    return catalogue ? catalogue->GetTable(category) : nullptr;
}

// Tests the player code, not the side code; the two are separate values in the setup record.
bool IsAlienCode(int32_t code)
{
    return code == PlayerKind::AlienPlayer || code == PlayerKind::AlienComputer ||
           code == PlayerKind::AlienNetwork;
}

// The start units of each side.
constexpr int16_t kEarthConstructionTruck = 720;
constexpr int16_t kAlienConstructionTruck = 620;
constexpr int16_t kEarthTank = 570;
constexpr int16_t kAlienTank = 670;
// How far from the base site the start units may stand, and how hard each search may look.
constexpr int16_t kStartUnitSpread = 5;
constexpr int16_t kStartUnitSearchEffort = kFreeCellEffortLimit;

// An anchor building with this behaviour code makes GetHomeCell answer that there is no home.
constexpr uint8_t kNoHomeBehaviour = 30;

} // namespace

PlayerClass::PlayerClass(const PlayerSetupRecord& record)
{
    // The mission row of this player's side; what the tables lack is reported once, as the
    // database layer reports its errors, and the player goes on with zeros. Without a table
    // at all its loader has already said why.
    std::string missing;
    // The row is chosen by mission number and side code, so players with the same side code in one
    // mission share their starting values.
    const MissionRowClass* mission = theMissionTable
                                         ? theMissionTable->GetRow(static_cast<int16_t>(theMissionNumber),
                                                                   static_cast<int16_t>(record.sideCode))
                                         : nullptr;
    if (!mission && theMissionTable) {
        missing += "Mission " + std::to_string(theMissionNumber) + " has no [Mission] row for side " +
                   std::to_string(record.sideCode) + ".";
    }

    // The power supply and the repair list receive `this` before the identity fields below are
    // set, so their constructors must not rely on the side, the code or the name.
    money = new MoneyClass(mission ? mission->Money : 0);
    powerSupply = new PowerSupplyClass(this);
    repairList = new RepairListClass(this);

    // Whole copies of the computer player's rows; the player never reads the tables again.
    if (mission) {
        // One generic lambda serves three tables of different row types. When a row is not found
        // the copy keeps its initial contents; a missing table adds no message.
        auto lookUp = [&](auto* table, int32_t id, auto& copy, const char* name) {
            const auto* row = table ? table->Find(id) : nullptr;
            if (row) {
                copy = *row;
            } else if (table) {
                missing += std::string(missing.empty() ? "" : "\n") + "Mission " +
                           std::to_string(theMissionNumber) + " names " + name + " row " +
                           std::to_string(id) + ", which is missing.";
            }
        };
        lookUp(theAITable, mission->AIKind, aiRow, "[ai]");
        lookUp(theStrategyTable, mission->Strategy, strategyRow, "[Strategy]");
        lookUp(theTaticsTable, mission->Tatics, taticsRow, "[Tatics]");
    }
    // Must follow the look-ups, because copying the [ai] row would overwrite it. The computer
    // level thus replaces the row's own period, and it applies even when no row was found.
    aiRow.RecomputePeriod = AIPeriod(theComputerLevel);

    colour = record.colour;
    localFlag = record.localFlag;
    sideCode = record.sideCode;
    playerCode = record.playerCode;
    networkId = record.networkId;
    name = record.name;

    // These three also take `this`, but only after the identity fields are filled, so the player's
    // code, side and colour are there to be read.
    kindCatalog = new KindCatalogClass(this);
    buildMenu = new BuildMenuClass(this);
    controller = new PlayerControlClass(this);
    // Network players get a map as well as computer players; only the two plain human codes go
    // without, so users of influenceMap must expect null.
    if (playerCode != PlayerKind::EarthPlayer && playerCode != PlayerKind::AlienPlayer) {
        influenceMap = new InfluenceMapClass(this, theMaxMapSize.x, theMaxMapSize.y);
    }
    allyList = new PtrListClass;
    alliedByList = new PtrListClass;
    // Network codes leave this at 0, so such a player owns an influence map but is never driven by
    // theAI.
    computerFlag = playerCode == PlayerKind::EarthComputer || playerCode == PlayerKind::AlienComputer ? 1 : 0;

    // All problems found above are joined into one report, given once the player is fully built.
    if (!missing.empty()) {
        ReportDatabaseError(missing);
    }
}

PlayerClass::~PlayerClass()
{
    delete kindCatalog;
    delete buildMenu;
    delete controller;
    delete influenceMap;
    // The ally lists point at other players, which this one does not own. They must be emptied
    // first, since a PtrListClass deletes the elements it still holds when it ends.
    allyList->RemoveAll();
    delete allyList;
    alliedByList->RemoveAll();
    delete alliedByList;
    delete money;
    delete powerSupply;
    delete repairList;
}

// ---- The per-tick passes -------------------------------------------------------------------

void PlayerClass::Update()
{
    // Read once, so every test in this update sees the same phase. Without a player list the phase
    // counts as 0, the ordinary one.
    const int32_t phase = thePlayerList ? thePlayerList->aiPhaseFlag : 0;
    repairList->DropFinished();
    controller->Update();
    armyStrength = 0;
    kindCatalog->UpdateObjects();
    // Comes after the objects' update, so the sum is taken from the positions and cell lists that
    // update left behind.
    ComputeBaseStrength();
    powerSupply->Update();
    // In the seeding tick the objects write their influence, and the two tests below then skip
    // both the release of the map and the AI. The AI therefore never runs on a map that is still
    // being seeded.
    if (phase == 1) {
        kindCatalog->AddInfluence();
    }
    // The map is released before the AI's tick below, which steps it, so spreading can begin in
    // the first update after the seeding.
    if (influenceMap && phase == 0 && influenceMap->waiting == 1) {
        influenceMap->waiting = 0;
    }
    if (computerFlag == 1 && phase == 0 && theAI) {
        theAI->Tick(this);
    }
}

void PlayerClass::PostUpdate()
{
    const bool local = thePlayerList && thePlayerList->GetLocalPlayer() == this;
    controller->PostUpdate();
    const int32_t mode = thePlayerList ? thePlayerList->gameMode : GameMode::SinglePlayer;
    // Only the local player in a single-player or skirmish game is considered, so in every other
    // mode the keys leave the money alone.
    if (local && (mode == GameMode::SinglePlayer || mode == GameMode::Skirmish) && theInput) {
        bool held = true;
        for (int32_t key : kMoneyChordKeys) {
            // A negative state means the key's top bit is set, that is, the key is down. One key
            // that is up clears `held` for the whole chord.
            held = held && theInput->GetKeyState(key) < 0; // down now, not just pressed since
        }
        if (held) {
            // Added on each pass for as long as the chord is held, not once per press, and before
            // the build menu's step, which already finds the new amount.
            money->amount += kMoneyChordAmount;
        }
    }
    buildMenu->Step();
    repairList->Update();
    kindCatalog->RunBehaviours();
    if (local) {
        kindCatalog->RevealAround();
    }
}

// ---- Alliances -----------------------------------------------------------------------------

void PlayerClass::AddAlly(PlayerClass* player)
{
    // Alliance is one-sided: this changes only the player's own list, and the other side has to be
    // told through AddAlliedBy. Null and a player already listed are ignored, so an ally is never
    // entered twice.
    if (player && !IsAlly(player)) {
        allyList->AddTail(player);
    }
}

void PlayerClass::RemoveAlly(PlayerClass* player)
{
    allyList->Remove(player);
}

int PlayerClass::IsAlly(const PlayerClass* player) const
{
    // Null is no ally, and neither is the player itself unless it was added, so callers looking
    // for enemies must rule out the player separately.
    return player && allyList->Contains(player) ? 1 : 0;
}

void PlayerClass::AddAlliedBy(PlayerClass* player)
{
    if (player && !IsAlliedBy(player)) {
        alliedByList->AddTail(player);
    }
}

void PlayerClass::RemoveAlliedBy(PlayerClass* player)
{
    alliedByList->Remove(player);
}

int PlayerClass::IsAlliedBy(const PlayerClass* player) const
{
    return player && alliedByList->Contains(player) ? 1 : 0;
}

void PlayerClass::CopyAlliedByToAllies()
{
    // The old allies are dropped, not merged: with allies A and B, and B and C in the other list,
    // the result is B and C. The players are only unlinked here, never deleted.
    allyList->RemoveAll();
    for (ObjectBaseClass* item : *alliedByList) {
        AddAlly(static_cast<PlayerClass*>(item));
    }
}

int PlayerClass::IsEarthSide() const
{
    return playerCode == PlayerKind::EarthPlayer || playerCode == PlayerKind::EarthComputer ||
                   playerCode == PlayerKind::EarthNetwork
               ? 1
               : 0;
}

// ---- Queries -------------------------------------------------------------------------------

BuildItemClass* PlayerClass::FindBuildItem(int16_t category, int16_t kind) const
{
    return buildMenu ? buildMenu->FindItem(category, kind) : nullptr;
}

ObjectKindClass* PlayerClass::GetObjectKind(int16_t category, int16_t kind) const
{
    return kindCatalog ? kindCatalog->GetKind(category, kind) : nullptr;
}

int16_t PlayerClass::CountObjects(int16_t category, int16_t kind) const
{
    const ObjectKindClass* kindObject = GetObjectKind(category, kind);
    // Counts every listed object whatever its life state. The answer -1 means that the player has
    // no such kind at all, which callers must tell apart from 0, a kind without objects.
    return kindObject ? static_cast<int16_t>(kindObject->objects.GetCount()) : int16_t{-1};
}

int16_t PlayerClass::CountCompletedObjects(int16_t category, int16_t kind) const
{
    const ObjectKindClass* kindObject = GetObjectKind(category, kind);
    if (!kindObject) {
        return -1;
    }
    // Unlike CountObjects, this leaves out objects whose life state is not Alive, so the two can
    // differ for the same kind.
    int16_t count = 0;
    for (const GameObjectClass* object : kindObject->objects) {
        if (object->lifeState == LifeState::Alive) {
            ++count;
        }
    }
    return count;
}

int16_t PlayerClass::CountObjectsOfCategory(int16_t category) const
{
    constexpr int16_t kEnergyBarrier = 316;
    constexpr int16_t kEarthTorpedo = 935;
    constexpr int16_t kAlienTorpedo = 945;
    int16_t count = 0;
    // The three excluded kinds are recognised by id alone, whichever category is asked for.
    ForEachKindOf(TableOf(kindCatalog, category), [&](int16_t id, const ObjectKindClass* kind) {
        if (id != kEnergyBarrier && id != kEarthTorpedo && id != kAlienTorpedo) {
            count = static_cast<int16_t>(count + kind->objects.GetCount());
        }
        return false;
    });
    return count;
}

int16_t PlayerClass::CountArmedObjects(int16_t category) const
{
    int16_t count = 0;
    ForEachKindOf(TableOf(kindCatalog, category), [&](int16_t id, const ObjectKindClass* kind) {
        const DataRowClass* row = theGameData ? theGameData->GetRow(category, id) : nullptr;
        // One weapon in either slot makes every object of the kind count. Without game data no
        // kind has a row and the result is 0.
        if (row && (row->Weapon1 != 0 || row->Weapon2 != 0)) {
            count = static_cast<int16_t>(count + kind->objects.GetCount());
        }
        return false;
    });
    return count;
}

GameObjectClass* PlayerClass::GetFirstCompletedObject(int16_t category, int16_t kind) const
{
    const ObjectKindClass* kindObject = GetObjectKind(category, kind);
    return kindObject ? kindObject->GetFirstLiveObject() : nullptr;
}

PointClass PlayerClass::GetHomeCell() const
{
    constexpr int16_t kAnchorKinds[] = {140, 180, 150, 220, 210, 280, 200, 290, 90, 270, 240, 310, 230, 300};
    // An override comes before any building; x = -1 marks it as unset.
    if (homeCellOverride.x != -1) {
        return GameRuleClass::ClampCell(homeCellOverride);
    }
    // The order of the kinds is the priority. The first kind with a completed object decides, so
    // 180 is used only when no 140 stands, and the home can move when a building is lost or
    // finished.
    for (int16_t kind : kAnchorKinds) {
        const GameObjectClass* anchor = GetFirstCompletedObject(Category::Building, kind);
        if (!anchor) {
            continue;
        }
        // The search ends here and does not go on to the next kind, so one such building hides
        // every anchor behind it.
        if (anchor->behaviour == kNoHomeBehaviour) {
            return {-1, -1};
        }
        if (theCellSize.x <= 0 || theCellSize.y <= 0) {
            return {-1, -1};
        }
        // Pixels become cells by integer division: a centre at 1000 with cells 48 wide lies in
        // column 20.
        return GameRuleClass::ClampCell({anchor->centreX / theCellSize.x, anchor->centreY / theCellSize.y});
    }
    // Returned as it is, without clamping, so that x = -1 still tells the caller that there is no
    // home.
    if (startTopLeft.x == -1) {
        return startTopLeft;
    }
    return GameRuleClass::ClampCell(startTopLeft);
}

PointClass PlayerClass::GetRandomStartCell() const
{
    // This path draws nothing, so the shared random sequence does not advance.
    if (startTopLeft.x == -1 || !theRandom) {
        return startTopLeft;
    }
    // Two draws, x first; each 0 to 23 made a percentage of the rectangle's side.
    const int32_t r1 = theRandom->DrawIndex();
    // Kept in a statement of its own, because the order of two draws inside one expression would
    // not be fixed and machines could then disagree.
    const int32_t r2 = theRandom->DrawIndex();
    // With a left edge of 10, a right edge of 50 and a draw of 12, the percentage is 50 and x is
    // 30. The highest draw, 23, gives 95 percent and x = 48, so in such a rectangle the far edge
    // is not reached.
    const int32_t x = startTopLeft.x + (startBottomRight.x - startTopLeft.x) * (r1 * 100 / 24) / 100;
    const int32_t y = startTopLeft.y + (startBottomRight.y - startTopLeft.y) * (r2 * 100 / 24) / 100;
    return GameRuleClass::ClampCell({x, y});
}

void PlayerClass::ComputeBaseStrength()
{
    // Cleared before the tests, so a player without a home or a map ends with 0 and not with the
    // last tick's value.
    baseStrength = 0;
    const MapGridClass* grid = theMapGrid;
    if (GetHomeCell().x == -1 || !grid || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    // The centres whose division by the cell size gives n (truncated toward zero, so 0 takes
    // the centres just left of or above the map too); n is never negative here, as cells
    // off the map have none.
    auto firstOf = [](int32_t n, int32_t size) { return n == 0 ? 1 - size : n * size; };
    // For cells 48 wide, cell 2 takes centres from 96 to 143 and cell 0 takes -47 to 47, matching
    // what division by 48 gives. Comparing against these bounds replaces a division for each
    // object.
    const int32_t w = theCellSize.x;
    const int32_t h = theCellSize.y;
    // Both corners of the start rectangle belong to it. Objects outside add nothing, even when
    // they are part of the player's base.
    for (int32_t x = startTopLeft.x; x <= startBottomRight.x; ++x) {
        for (int32_t y = startTopLeft.y; y <= startBottomRight.y; ++y) {
            const MapCellClass* cell = grid->GetCell(x, y);
            if (!cell) {
                continue;
            }
            const int32_t left = firstOf(x, w);
            const int32_t right = x * w + w - 1;
            const int32_t top = firstOf(y, h);
            const int32_t bottom = y * h + h - 1;
            for (const ObjectBaseClass* item : *cell) {
                const auto* object = static_cast<const GameObjectClass*>(item);
                // An object over several cells counts once, in the cell of its centre.
                if (object->owner != this || object->centreX < left || object->centreX > right ||
                    object->centreY < top || object->centreY > bottom) {
                    continue;
                }
                const DataRowClass* row =
                    theGameData ? theGameData->GetRow(object->category, object->kind) : nullptr;
                if (row) {
                    // The sum is narrowed to 16 bits after each object, so it is held in that
                    // range all along.
                    baseStrength = static_cast<int16_t>(baseStrength + row->Influence);
                }
            }
        }
    }
}

// ---- Start units ---------------------------------------------------------------------------

int PlayerClass::CreateStartUnits(int32_t x, int32_t y, int32_t count)
{
    const bool alien = IsAlienCode(playerCode);
    const SpriteIdTableClass* ids = theSpriteCatalog ? theSpriteCatalog->spriteIdTable : nullptr;
    // Without the search or the id counter nothing is created and the answer is 0.
    if (!theCellSearch || !theObjectIdCounter) {
        return 0;
    }
    // One unit in an empty cell near (x, y); false when no cell is left or the kind has no
    // sprite-id entry to place it by.
    auto place = [&](int16_t kind, bool first) {
        // Searched anew for each unit, always from the same start cell, so that the units already
        // placed are taken into account.
        const PointClass cell = theCellSearch->FindEmptyCellForCategory(
            Category::Vehicle, static_cast<int16_t>(x), static_cast<int16_t>(y), kStartUnitSearchEffort,
            kStartUnitSpread);
        const SpriteIdEntryClass* entry = ids ? ids->FindEntry(Category::Vehicle, kind) : nullptr;
        if (cell.x == -1 || !entry) {
            return false;
        }
        const PointClass at = entry->GetPixelPosition(cell.x, cell.y);
        // The object id is taken only once a cell and an entry are known, so a failed placement
        // uses up no id.
        kindCatalog->CreateObject(static_cast<uint32_t>(theObjectIdCounter->GetNextId()), Category::Vehicle,
                                  kind, 0, at.x, at.y, static_cast<uint32_t>(localFlag), this, 0, colour, 0);
        // The view moves only for the local player and only for the first unit, the construction
        // truck.
        if (first && thePlayerList && thePlayerList->GetLocalPlayer() == this && theCentreFocusMapView) {
            theCentreFocusMapView(at);
        }
        return true;
    };
    // The truck is made whatever `count` says, so a count of 0 or 1 gives the truck alone and 4
    // gives the truck and three tanks.
    if (!place(alien ? kAlienConstructionTruck : kEarthConstructionTruck, true)) {
        return 0;
    }
    for (int32_t i = 1; i < count; ++i) {
        if (!place(alien ? kAlienTank : kEarthTank, false)) {
            // Units placed before the failure stay on the map; 0 says only that the group is
            // incomplete.
            return 0;
        }
    }
    return 1;
}

// ---- The leaves ----------------------------------------------------------------------------

namespace {

// Builds the record inside an expression, which lets the constructors below hand it to their base
// class in the initializer list.
PlayerSetupRecord Record(int32_t code, int32_t networkId, const std::string& name, int32_t side,
                         int32_t local, uint8_t colour)
{
    PlayerSetupRecord record;
    record.playerCode = code;
    record.networkId = networkId;
    record.name = name;
    record.sideCode = side;
    record.localFlag = local;
    record.colour = colour;
    return record;
}

} // namespace

// The human classes fix both the side and the local flag 1, so a caller chooses only id, name and
// colour.
EarthPlayerClass::EarthPlayerClass(int32_t networkId, const std::string& name, uint8_t colour)
    : HumanPlayerClass(Record(PlayerKind::EarthPlayer, networkId, name, Side::Earth, 1, colour))
{
}

AlienPlayerClass::AlienPlayerClass(int32_t networkId, const std::string& name, uint8_t colour)
    : HumanPlayerClass(Record(PlayerKind::AlienPlayer, networkId, name, Side::Vizidu, 1, colour))
{
}

// The side comes from the caller and selects the mission row, while the code passed here decides
// the start units and IsEarthSide. The local flag is 0, as a computer player is not the one at
// this machine.
EarthComputerClass::EarthComputerClass(int32_t networkId, const std::string& name, int32_t side,
                                       uint8_t colour)
    : ComputerPlayerClass(Record(PlayerKind::EarthComputer, networkId, name, side, 0, colour))
{
}

AlienComputerClass::AlienComputerClass(int32_t networkId, const std::string& name, int32_t side,
                                       uint8_t colour)
    : ComputerPlayerClass(Record(PlayerKind::AlienComputer, networkId, name, side, 0, colour))
{
}

// The local flag is a parameter here, so one class serves both the network player at this machine
// and those at others.
EarthNetworkPlayerClass::EarthNetworkPlayerClass(int32_t networkId, const std::string& name, int32_t side,
                                                 int32_t local, uint8_t colour)
    : NetworkPlayerClass(Record(PlayerKind::EarthNetwork, networkId, name, side, local, colour))
{
}

AlienNetworkPlayerClass::AlienNetworkPlayerClass(int32_t networkId, const std::string& name, int32_t side,
                                                 int32_t local, uint8_t colour)
    : NetworkPlayerClass(Record(PlayerKind::AlienNetwork, networkId, name, side, local, colour))
{
}
