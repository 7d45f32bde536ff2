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
#include <memory>
#include <string>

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
