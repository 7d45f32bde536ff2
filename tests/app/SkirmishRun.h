// The fixture of the scripted runs on a skirmish map through the game's own world tick.
#pragma once

#include "AppFixture.h"

#include "core/Globals.h"
#include "core/TickCounter.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "map/BuildingPlacer.h"
#include "map/CellSearch.h"
#include "map/MapGrid.h"
#include "map/MapManager.h"
#include "objects/GameObject.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"
#include "play/control/PlayerControl.h"
#include "players/AI.h"
#include "players/Money.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "support/StrictWorldServices.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace test {

constexpr int32_t kMaxTicks = 4000;

// The player's game on skirmish map 1 of the default content: one local Earth player with its
// start units and 20000 in money, buildings stood where the computer player would build them,
// vehicles placed beside them, and world ticks run as the play screen runs them.
class SkirmishRun : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        MakeCore();
        theMissionNumber = 1000;
        theMapNumber = 1;
        thePlayerList->gameMode = GameMode::Skirmish;
        PlayerSetupRecord r;
        r.playerCode = PlayerKind::EarthPlayer;
        r.networkId = 0;
        r.sideCode = Side::Earth;
        r.localFlag = 1;
        r.colour = 4;
        player = thePlayerList->AddPlayer(r);
        ASSERT_NE(player, nullptr);
        manager = std::make_unique<MapManagerClass>(nullptr);
        ASSERT_EQ(manager->LoadMission(1000, Side::Earth), 1);
        thePlayerList->PlaceMapScenery();
        thePlayerList->PlaceMapBridges();
        thePlayerList->CreateStartUnits(0, 1);
        player->money->amount = 20000;
    }
    void TearDown() override
    {
        manager.reset();
        core->gameFlow->ResetGameWorld();
        CoreFixture::TearDown();
    }

    const DataRowClass* Row(int16_t category, int16_t kind) const
    {
        return theGameData->GetRow(category, kind);
    }
    ObjectKindClass* Kind(int16_t category, int16_t kind) const
    {
        return player->GetObjectKind(category, kind);
    }
    static PointClass CellOf(const GameObjectClass* o)
    {
        return {o->centreX / theCellSize.x, o->centreY / theCellSize.y};
    }

    // A finished building where the computer player's site search would put it, standing as
    // the mission's records would stand it.
    GameObjectClass* Stand(int16_t kind, PointClass near)
    {
        const PointClass site = theAI->FindBuildSite(player, near.x, near.y, Category::Building, kind);
        EXPECT_NE(site.x, -1) << kind;
        const SpriteIdTableClass* ids = theSpriteCatalog->spriteIdTable;
        const PointClass f = ids->FindCaseEntry(Category::Building, kind)->GetPixelPosition(site.x, site.y);
        const SpriteIdEntryClass* entry = ids->FindEntry(Category::Building, kind);
        return player->kindCatalog->CreateObject(
            ++lastId, Category::Building, kind, 0, f.x * theCellSize.x + entry->xOffset,
            f.y * theCellSize.y + entry->yOffset, 1, player, 0, player->colour, 0);
    }
    // A vehicle on a free cell near the object.
    GameObjectClass* Drive(int16_t kind, const GameObjectClass* near)
    {
        const PointClass c = CellOf(near);
        const PointClass free =
            theCellSearch->FindFreeCellLimited(const_cast<GameObjectClass*>(near), static_cast<int16_t>(c.x),
                                               static_cast<int16_t>(c.y), 1024, 6);
        EXPECT_NE(free.x, -1);
        const PointClass at = theSpriteCatalog->spriteIdTable->FindEntry(Category::Vehicle, kind)
                                  ->GetPixelPosition(free.x, free.y);
        return player->kindCatalog->CreateObject(++lastId, Category::Vehicle, kind, 0, at.x, at.y, 1, player,
                                                 0, player->colour, 0);
    }
    // World ticks as the play screen runs them, with the game clock, until `done` holds;
    // the ticks it took, or -1 when it never did.
    int32_t TickUntil(const std::function<bool()>& done)
    {
        for (int32_t tick = 0; tick < kMaxTicks; ++tick) {
            if (done()) {
                return tick;
            }
            theGameClock->Step();
            theMapGrid->BeginFrame();
            thePlayerList->Update();
            thePlayerList->PostUpdate();
        }
        return done() ? kMaxTicks : -1;
    }

    class Services : public StrictWorldServices {
    public:
    };

    Services services;
    std::unique_ptr<MapManagerClass> manager;
    PlayerClass* player = nullptr;
    uint32_t lastId = 50000;
};

} // namespace test
