// A skirmish of computer players only, made as the game makes one: the game core with every
// manager, the players of the set-up, the mission's map, scenery, bridges and start units,
// then world ticks as the play screen runs them. The game tests and the benchmarks share it;
// whoever uses it links the application tier and has made the main window.
#pragma once

#include "core/Globals.h"
#include "core/Random.h"
#include "core/TickCounter.h"
#include "core/Vocabulary.h"
#include "core/app/GameCore.h"
#include "core/app/GameFlow.h"
#include "core/app/MainFrame.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"
#include "map/MapCell.h"
#include "map/MapGrid.h"
#include "map/MapManager.h"
#include "objects/GameObject.h"
#include "objects/production/BuildItem.h"
#include "objects/production/BuildMenu.h"
#include "platform/App.h"
#include "players/Money.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "players/WorldHash.h"
#include "players/detail/KindWalk.h"
#include "support/SkirmishWorld.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace test {

// The objects of a player: its buildings (and sea buildings) and its units, counted as the
// game's end check counts them, so energy barriers and torpedoes keep no side in the game.
struct Census {
    int32_t buildings = 0;
    int32_t units = 0;
};

inline Census CensusOf(const PlayerClass* player)
{
    Census c;
    for (int16_t category : {Category::Infantry, Category::AirCraft, Category::Building, Category::Vehicle,
                             Category::SeaBuilding, Category::Ship}) {
        (category == Category::Building || category == Category::SeaBuilding ? c.buildings : c.units) +=
            player->CountObjectsOfCategory(category);
    }
    return c;
}

// One object: kind, id, cell, life state, order, action, behaviour, hit points, step, fire
// target, claim mark, carried and linked entries, and what blocks its way.
inline std::string DescribeObject(const GameObjectClass* o)
{
    return "  " + std::to_string(o->category) + "/" + std::to_string(o->kind) + " #" + std::to_string(o->id) +
           " at " + std::to_string(o->posX / 24) + "," + std::to_string(o->posY / 24) + " life " +
           std::to_string(o->lifeState) + " order " + std::to_string(o->order) + " action " +
           std::to_string(o->action) + " beh " + std::to_string(o->behaviour) + " hp " +
           std::to_string(o->hitPoints) + " step " + std::to_string(o->step) + " target " +
           std::to_string(o->targetPlayer) + ":" + std::to_string(o->targetCategory) + "/" +
           std::to_string(o->targetKind) + " mark " + std::to_string(o->claimMark) + " slots " +
           std::to_string(o->slots ? o->slots->GetCount() : 0) + " links " +
           std::to_string(o->links ? o->links->GetCount() : 0) + " goal " + std::to_string(o->goalCellX) +
           "," + std::to_string(o->goalCellY) + " path " + std::to_string(o->pathIndex) + "/" +
           std::to_string(o->cellPathLength) + " blocker " +
           (o->blocker ? std::to_string(o->blocker->id) : std::string("-")) + " reason " +
           std::to_string(o->blockReason) + "\n";
}

// Every object of the player's kinds, in the categories the census counts and kind table order.
template <class Visit> void ForEachObjectOf(const PlayerClass* player, Visit visit)
{
    for (int16_t category : {Category::Infantry, Category::AirCraft, Category::Building, Category::Vehicle,
                             Category::SeaBuilding, Category::Ship}) {
        players::detail::ForEachKindOf(player->kindCatalog->GetTable(category),
                                       [&](int16_t, ObjectKindClass* kind) {
                                           for (const GameObjectClass* o : kind->objects) {
                                               visit(o);
                                           }
                                           return false;
                                       });
    }
}

// What a player has, kind by kind, with each object's id, life state, order, action,
// behaviour, step and fire target, its money, strengths, [threat] and start area, and its
// build items off state 1: for reading why a game stalls.
inline std::string DescribePlayer(const PlayerClass* player)
{
    std::string out = player->name + " side " + std::to_string(player->sideCode) + " money " +
                      std::to_string(player->money ? player->money->amount : 0) + " pending " +
                      std::to_string(player->pendingBuildFlag) + " army " +
                      std::to_string(player->armyStrength) + " base " + std::to_string(player->baseStrength) +
                      " threat " + std::to_string(player->aiRow.Threat) + " start " +
                      std::to_string(player->startTopLeft.x) + "," + std::to_string(player->startTopLeft.y) +
                      "-" + std::to_string(player->startBottomRight.x) + "," +
                      std::to_string(player->startBottomRight.y) + "\n";
    ForEachObjectOf(player, [&](const GameObjectClass* o) { out += DescribeObject(o); });
    if (player->buildMenu) {
        for (const auto* list : {&player->buildMenu->structures, &player->buildMenu->units}) {
            for (const BuildItemClass* item : *list) {
                if (item->state != kItemIdle) {
                    out += "  item " + std::to_string(item->category) + "/" + std::to_string(item->kind) +
                           " state " + std::to_string(item->state) + " progress " +
                           std::to_string(item->progress) + "/" + std::to_string(item->totalTime) + "\n";
                }
            }
        }
    }
    return out;
}

// Every field of the object `id` that tells what it does, on one line ("gone" when no player has
// it): for following one object tick by tick.
inline std::string DescribeObject(uint32_t id)
{
    for (ObjectBaseClass* item : *thePlayerList) {
        const auto* player = static_cast<const PlayerClass*>(item);
        std::string out;
        ForEachObjectOf(player, [&](const GameObjectClass* o) {
            if (o->id != id || !out.empty()) {
                return;
            }
            auto n = [](auto v) { return std::to_string(v); };
            out = "#" + n(id) + " " + player->name + " " + n(o->category) + "/" + n(o->kind) + " px " +
                  n(o->posX) + "," + n(o->posY) + " centre " + n(o->centreX) + "," + n(o->centreY) +
                  " cell " + n(o->cellX) + "," + n(o->cellY) + " life " + n(o->lifeState) + " hp " +
                  n(o->hitPoints) + " order " + n(o->order) + " phase " + n(o->orderPhase) + " step " +
                  n(o->step) + " pending " + n(o->pendingStep) + " action " + n(o->action) + " beh " +
                  n(o->behaviour) + " counter " + n(o->counter) + " sc " + n(o->stepCounter) + " target " +
                  n(o->targetPlayer) + ":" + n(o->targetCategory) + "/" + n(o->targetKind) + "#" +
                  n(o->targetId) + " otarget " + n(o->orderTargetPlayer) + ":" + n(o->orderTargetCategory) +
                  "/" + n(o->orderTargetKind) + "#" + n(o->orderTargetId) + " tx " + n(o->targetX) + "," +
                  n(o->targetY) + " goal " + n(o->goalCellX) + "," + n(o->goalCellY) + " ps " +
                  n(o->pathState) + " pidx " + n(o->pathIndex) + "/" + n(o->cellPathLength) + " prog " +
                  n(o->stepProgress) + " block " + n(o->blockMode) + "/" + n(o->blockReason) + " by #" +
                  n(o->blocker ? o->blocker->id : 0) + " next " +
                  n(o->pathIndex + 1 < o->cellPathLength ? o->cellPath[o->pathIndex + 1] % 120 : -1) + "," +
                  n(o->pathIndex + 1 < o->cellPathLength ? o->cellPath[o->pathIndex + 1] / 120 : -1) +
                  " links " + n(o->links ? o->links->GetCount() : 0) + " column " + n(o->column) +
                  " wanted " + n(o->wantedColumn);
        });
        if (!out.empty()) {
            return out;
        }
    }
    return "#" + std::to_string(id) + " gone";
}

// The cells within `r` of (x, y), one row per line: '#' a structure, the first letter of
// the first object's owner name's number ('1' to '8') for a unit, ',' land the object `id`
// cannot enter, '.' free; the centre cell is bracketed.
inline std::string DescribeCellsAround(int32_t x, int32_t y, int32_t r, uint32_t id)
{
    if (!theMapGrid) {
        return "";
    }
    const GameObjectClass* probe = nullptr;
    for (ObjectBaseClass* item : *thePlayerList) {
        const auto* player = static_cast<const PlayerClass*>(item);
        for (int16_t category : {Category::Vehicle, Category::Infantry}) {
            players::detail::ForEachKindOf(player->kindCatalog->GetTable(category),
                                           [&](int16_t, ObjectKindClass* kind) {
                                               for (GameObjectClass* o : kind->objects) {
                                                   if (o->id == id) {
                                                       probe = o;
                                                   }
                                               }
                                               return false;
                                           });
        }
    }
    std::string out;
    for (int32_t cy = y - r; cy <= y + r; ++cy) {
        out += "  " + std::to_string(cy) + (cy < 100 ? "  " : " ");
        for (int32_t cx = x - r; cx <= x + r; ++cx) {
            char c = '.';
            if (!theMapGrid->IsInside(cx, cy) || theMapGrid->HasStructure(cx, cy)) {
                c = '#';
            } else if (MapCellClass* cell = theMapGrid->GetCell(cx, cy); cell && cell->HasItems()) {
                const auto* o = static_cast<const GameObjectClass*>(cell->GetAt(0));
                c = o->owner && o->owner->name.size() > 1 ? o->owner->name[1] : 'u';
            } else if (probe && !theMapGrid->CanEnterTerrain(probe, cx, cy)) {
                c = ',';
            }
            out += cx == x && cy == y ? std::string("[") + c + "]" : std::string(" ") + c + " ";
        }
        out += "\n";
    }
    return out;
}

// One line per player for following a game over time: money, buildings, units, and the
// construction vehicles and harvesters of either side among them.
inline std::string ProgressOf(int32_t tick)
{
    std::string out;
    for (ObjectBaseClass* item : *thePlayerList) {
        const auto* player = static_cast<const PlayerClass*>(item);
        const Census c = CensusOf(player);
        auto count = [&](std::initializer_list<int16_t> kinds) {
            int32_t n = 0;
            for (int16_t kind : kinds) {
                n += std::max<int32_t>(0, player->CountObjects(Category::Vehicle, kind));
            }
            return std::to_string(n);
        };
        out += "tick " + std::to_string(tick) + " " + player->name + " money " +
               std::to_string(player->money ? player->money->amount : 0) + " b" +
               std::to_string(c.buildings) + "/u" + std::to_string(c.units) + " trucks " + count({720, 620}) +
               " robots " + count({530, 630}) + " harvesters " + count({610, 710}) + "\n";
    }
    return out;
}

// Objects that stay put: every object's cell and its order, step, action and behaviour are
// watched each tick, and Report lists those unchanged for more than `age` ticks, grouped by
// kind, order, step and action, with the group's size, its oldest age and one example. A
// second list holds the units that kept their cell that long while their state kept changing
// (a loop in place). For reading what keeps a long game going.
class StuckCensus {
public:
    void Update(int32_t tick)
    {
        ForEachObject([&](const PlayerClass*, GameObjectClass* o) {
            const State now{o->posX / 24, o->posY / 24, o->order, o->step, o->action, o->behaviour};
            auto it = seen_.find(o->id);
            if (it == seen_.end()) {
                seen_.emplace(o->id, Record{now, tick, tick, tick});
                return;
            }
            Record& r = it->second;
            if (now.x != r.state.x || now.y != r.state.y) {
                r.cellSince = tick;
            }
            if (!(now == r.state)) {
                r.state = now;
                r.since = tick;
            }
            r.lastSeen = tick;
        });
        for (auto it = seen_.begin(); it != seen_.end();) {
            it = it->second.lastSeen == tick ? std::next(it) : seen_.erase(it);
        }
    }
    // The groups of objects unchanged for more than `age` ticks at `tick`, largest first.
    std::string Report(int32_t tick, int32_t age) const
    {
        struct Group {
            int32_t count = 0;
            int32_t oldest = 0;
            std::string example;
        };
        std::map<std::tuple<int16_t, int16_t, int16_t, int16_t, int16_t>, Group> still;
        std::map<std::tuple<int16_t, int16_t, int16_t, int16_t, int16_t>, Group> looping;
        ForEachObject([&](const PlayerClass* player, GameObjectClass* o) {
            auto it = seen_.find(o->id);
            if (it == seen_.end()) {
                return;
            }
            const Record& r = it->second;
            const bool unit = o->category != Category::Building && o->category != Category::SeaBuilding;
            auto* groups = tick - r.since > age               ? &still
                           : unit && tick - r.cellSince > age ? &looping
                                                              : nullptr;
            if (!groups) {
                return;
            }
            const int32_t held = tick - (groups == &still ? r.since : r.cellSince);
            Group& g = (*groups)[{o->category, o->kind, o->order, o->step, o->action}];
            ++g.count;
            if (held > g.oldest) {
                g.oldest = held;
                g.example = "#" + std::to_string(o->id) + " " + player->name + " at " +
                            std::to_string(r.state.x) + "," + std::to_string(r.state.y) + " beh " +
                            std::to_string(o->behaviour) + " life " + std::to_string(o->lifeState) + " hp " +
                            std::to_string(o->hitPoints);
            }
        });
        std::string out;
        for (const auto* groups : {&still, &looping}) {
            std::vector<
                std::pair<const std::tuple<int16_t, int16_t, int16_t, int16_t, int16_t>*, const Group*>>
                order;
            for (const auto& [key, g] : *groups) {
                order.emplace_back(&key, &g);
            }
            std::stable_sort(order.begin(), order.end(),
                             [](const auto& a, const auto& b) { return a.second->count > b.second->count; });
            for (const auto& [key, g] : order) {
                const auto [category, kind, objectOrder, step, action] = *key;
                out += "stuck " + std::to_string(tick) + (groups == &still ? " still " : " in-cell ") +
                       std::to_string(category) + "/" + std::to_string(kind) + " order " +
                       std::to_string(objectOrder) + " step " + std::to_string(step) + " action " +
                       std::to_string(action) + ": " + std::to_string(g->count) + " for up to " +
                       std::to_string(g->oldest) + ", e.g. " + g->example + "\n";
            }
        }
        return out;
    }

private:
    struct State {
        int32_t x, y;
        int16_t order, step, action;
        uint8_t behaviour;
        bool operator==(const State& o) const
        {
            return x == o.x && y == o.y && order == o.order && step == o.step && action == o.action &&
                   behaviour == o.behaviour;
        }
    };
    struct Record {
        State state;
        int32_t since;     // the tick from which the state has held
        int32_t cellSince; // the tick from which the cell has held
        int32_t lastSeen;
    };
    template <typename F> static void ForEachObject(F&& f)
    {
        for (ObjectBaseClass* item : *thePlayerList) {
            const auto* player = static_cast<const PlayerClass*>(item);
            for (int16_t category : {Category::Infantry, Category::AirCraft, Category::Building,
                                     Category::Vehicle, Category::SeaBuilding, Category::Ship}) {
                players::detail::ForEachKindOf(player->kindCatalog->GetTable(category),
                                               [&](int16_t, ObjectKindClass* kind) {
                                                   for (GameObjectClass* o : kind->objects) {
                                                       f(player, o);
                                                   }
                                                   return false;
                                               });
            }
        }
    }
    std::map<uint32_t, Record> seen_;
};

class ComputerGame {
public:
    // The core on the content folder (which must end in '/'); `players` computer players
    // taking turns at Earth (army 410) and Vizidu (370), on skirmish map `map`, at computer
    // level `level`, with `startUnits` start units each and theRandom seeded with `seed`.
    // Ok() tells whether the mission loaded.
    ComputerGame(const std::string& content, int32_t map, int32_t players, int32_t level, int32_t startUnits,
                 int16_t seed)
    {
        theTargetDir = content;
        theSourceDir = content;
        theFirstGamePlay = 1;
        core_ = new GameCoreClass(theMainWindowHandle ? theMainWindowHandle : platform::MainWindow());
        theMissionNumber = 1000;
        theMapNumber = map;
        theComputerLevel = level;
        thePlayerList->gameMode = GameMode::Skirmish;
        for (int32_t i = 0; i < players; ++i) {
            PlayerSetupRecord r;
            const bool earth = i % 2 == 0;
            r.sideCode = earth ? 410 : 370;
            r.playerCode = earth ? PlayerKind::EarthComputer : PlayerKind::AlienComputer;
            r.networkId = i + 1;
            r.name = "C" + std::to_string(i + 1);
            r.colour = static_cast<uint8_t>(i);
            thePlayerList->AddPlayer(r);
        }
        manager_ = std::make_unique<MapManagerClass>(nullptr);
        ok_ = manager_->LoadMission(1000, Side::Earth) == 1;
        if (!ok_) {
            return;
        }
        thePlayerList->PlaceMapScenery();
        thePlayerList->PlaceMapBridges();
        thePlayerList->CreateStartUnits(0, startUnits);
        theRandom->SetSeed(seed);
    }
    ~ComputerGame()
    {
        manager_.reset();
        core_->gameFlow->ResetGameWorld();
        delete core_;
    }
    ComputerGame(const ComputerGame&) = delete;
    ComputerGame& operator=(const ComputerGame&) = delete;

    bool Ok() const { return ok_; }
    // One world tick with the game clock: both passes, as the play screen runs them.
    void Tick()
    {
        theGameClock->Step();
        theSlowClock->Step();
        FirstWorldPass();
        SecondWorldPass();
        ++ticks;
    }
    // The players that still have objects.
    int32_t PlayersLeft() const
    {
        int32_t left = 0;
        for (ObjectBaseClass* item : *thePlayerList) {
            const Census c = CensusOf(static_cast<const PlayerClass*>(item));
            left += c.buildings + c.units > 0 ? 1 : 0;
        }
        return left;
    }

    int32_t ticks = 0;

private:
    GameCoreClass* core_ = nullptr;
    std::unique_ptr<MapManagerClass> manager_;
    bool ok_ = false;
};

} // namespace test
