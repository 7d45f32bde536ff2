// The bridge kind: bridges from the map's records, their deck cells, collapse and damage.
#include "kinds/BridgeKind.h"

#include "core/ObjectIdCounter.h"
#include "core/Vocabulary.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "kinds/detail/MapObjectPlacement.h"
#include "map/MapGrid.h"
#include "media/DrawPrimitives.h"
#include "media/SoundManager.h"
#include "objects/GameObject.h"
#include "objects/OverlayList.h"
#include "objects/rules/GameRule.h"

#include <algorithm>

// Places the map's bridges and keeps their deck cells in step with whether they stand. Losing hit
// points and falling are separate steps: DamageAt and CollapseMarkedBridges only bring the hit
// points down, and the next UpdateAll turns a standing bridge at 0 into a collapsed one. The
// action is the state the rest relies on, as the cell update, the damage and the two drawing
// passes all choose by it.
BridgeKindClass* theBridgeKind = nullptr;

namespace {

// The mission words of the map records that bridges read.
constexpr int32_t kMissionAttack = 10;
constexpr int32_t kMissionFilledOre = 27;
constexpr int16_t kCollapsedSequence = 3;
// Terrain bit 5: land laid over water.
constexpr int32_t kBridgeDeckBit = 5;
constexpr int32_t kRadarColour = 89;

// The bridge shows its collapsed picture from frame 0.
void ShowCollapsed(GameObjectClass* bridge)
{
    // Changes only the bridge's state and picture. The deck cells and the overlay are left to the
    // caller.
    bridge->action = kBridgeCollapsed;
    bridge->sequence = kCollapsedSequence;
    bridge->column = 0;
    GameRuleClass::SetAnimation(bridge, kCollapsedSequence, 0);
    GameRuleClass::UpdateDrawPosition(bridge);
}

void RemoveOverlay(const GameObjectClass* bridge)
{
    if (theOverlayList) {
        theOverlayList->RemoveObject(bridge);
    }
}

} // namespace

void BridgeKindClass::PlaceMapBridges()
{
    kinds::detail::ForMapRecordsOf(Category::Bridge, [this](const MapObjectRecordClass& record,
                                                            const SpriteIdEntryClass& entry, PointClass at) {
        // Without the id counter every bridge gets id 0.
        const uint32_t id = theObjectIdCounter ? static_cast<uint32_t>(theObjectIdCounter->GetNextId()) : 0;
        auto* bridge = new GameObjectClass(id, Category::Bridge, entry.kindId, this, kBridgeStanding, at.x,
                                           at.y, 1, nullptr, kNoOrder, LifeState::Alive, 0,
                                           static_cast<int16_t>(at.x), static_cast<int16_t>(at.y), 0);
        // A marked bridge is placed standing and intact; the mark has no effect until
        // CollapseMarkedBridges looks for it.
        if (record.missionCode == kMissionFilledOre) {
            bridge->behaviour = kBridgeMarked;
        } else if (record.missionCode == kMissionAttack) {
            // With its action already collapsed, the bridge is passed over by UpdateAll, so it
            // starts as a ruin without the sound or the explosion.
            bridge->hitPoints = 0;
            ShowCollapsed(bridge);
            RemoveOverlay(bridge);
        }
        AddToList(bridge);
    });
    // Runs once all bridges are in the list and carry their final action. Ruins therefore clear
    // their deck cells in the same walk in which standing bridges set theirs.
    UpdateAllPassability();
}

void BridgeKindClass::UpdateAll()
{
    ForEachObject([this](GameObjectClass* bridge) {
        // The test of the action makes a collapse happen once: a fallen bridge keeps 0 hit points
        // and would otherwise fall again on every pass.
        if (bridge->hitPoints > 0 || bridge->action == kBridgeCollapsed) {
            return;
        }
        // The new action must be set before UpdatePassability, which chooses by it. In the other
        // order the bridge would still count as standing and its cells would be marked as deck
        // again.
        ShowCollapsed(bridge);
        UpdatePassability(bridge);
        RemoveOverlay(bridge);
        if (theSoundManager) {
            theSoundManager->Play("BridgeDown.wav", 1); // heard wherever the bridge is
        }
        Destroy(bridge);
    });
}

void BridgeKindClass::RunAll() {}

void BridgeKindClass::CollapseMarkedBridges()
{
    ForEachObject([](GameObjectClass* bridge) {
        // Clearing the mark makes a second call harmless to this bridge. The picture, the cells
        // and the sound are left to UpdateAll, so a scripted fall looks like one from damage.
        if (bridge->behaviour == kBridgeMarked) {
            bridge->behaviour = 0;
            bridge->hitPoints = 0;
        }
    });
}

void BridgeKindClass::UpdateAllPassability()
{
    ForEachObject([this](GameObjectClass* bridge) { UpdatePassability(bridge); });
}

void BridgeKindClass::UpdatePassability(GameObjectClass* bridge)
{
    if (!bridge || !theMapGrid) {
        return;
    }
    theMapGrid->WalkFootprint(
        bridge, [bridge](PointClass at, MapCellClass& cell, const FootprintCellClass& f) {
            // Counted before the deck test, so cells of the footprint that are not deck rise too.
            // It rises on every call: a bridge placed standing and later felled has added 2 to
            // each of its cells.
            ++cell.terrainWords[1];
            if (f.terrainWords[0] != kFootprintOccupied) {
                return;
            }
            if (bridge->action == kBridgeStanding) {
                theMapGrid->SetCellFlag(at.x, at.y, kBridgeDeckBit, 1);
            } else if (bridge->action == kBridgeCollapsed) {
                // The bit has to be read before it is cleared. Only a cell that really was deck
                // kills its units, so updating a ruin again, or placing one over plain water,
                // kills nobody.
                const bool wasDeck = theMapGrid->TestCellFlagExact(at.x, at.y, kBridgeDeckBit) != 0;
                theMapGrid->SetCellFlag(at.x, at.y, kBridgeDeckBit, 0);
                if (wasDeck) {
                    GameRuleClass::KillStrandedInCell(at.x, at.y);
                }
            }
        });
}

int BridgeKindClass::DamageAt(int32_t x, int32_t y, int32_t reduced, int32_t damage)
{
    if (!theMapGrid) {
        return 0;
    }
    KindObjectListClass::Position pos = objects.GetHeadPosition();
    while (pos) {
        GameObjectClass* bridge = objects.GetNext(pos);
        // A fallen bridge takes no more damage: its hit points would wrap round.
        if (bridge->action == kBridgeCollapsed) {
            // GetNext has already moved the position on, so skipping here cannot loop on the same
            // bridge.
            continue;
        }
        bool covered = false;
        theMapGrid->WalkFootprint(bridge, [&](PointClass at, MapCellClass&, const FootprintCellClass& f) {
            // The walk goes over the whole footprint, so a match is kept with "or"; plain
            // assignment would let a later cell overwrite it.
            covered = covered || (f.terrainWords[0] == kFootprintOccupied && at.x == x && at.y == y);
        });
        if (covered) {
            // Reduced damage of 25 costs 2 points and of 9 costs none, but the hit still counts as
            // taken and the function returns 1.
            const int32_t loss = reduced == 1 ? damage / 10 : damage;
            // The subtraction is done in 32 bits and limited before the cast: 30 points less 50
            // gives 0. The bridge goes on standing until the next UpdateAll.
            bridge->hitPoints = static_cast<int16_t>(std::max(0, bridge->hitPoints - loss));
            return 1;
        }
    }
    return 0;
}

void BridgeKindClass::DrawIntact(const MapWindowView& window)
{
    ForEachObject([&window](GameObjectClass* bridge) {
        // Tests for "not collapsed", the exact opposite of DrawCollapsed, so the two passes
        // together draw each bridge once.
        if (bridge->action != kBridgeCollapsed) {
            GameRuleClass::DrawObject(bridge, window);
        }
    });
}

void BridgeKindClass::DrawCollapsed(const MapWindowView& window)
{
    ForEachObject([&window](GameObjectClass* bridge) {
        if (bridge->action == kBridgeCollapsed) {
            GameRuleClass::DrawObject(bridge, window);
        }
    });
}

void BridgeKindClass::DrawOnRadar(int32_t left, int32_t top, int32_t width, int32_t height, int32_t radarX,
                                  int32_t radarY, int32_t xDivisor, int32_t yDivisor)
{
    // The positions and sizes are divided by these, so zero must not get through.
    if (xDivisor <= 0 || yDivisor <= 0) {
        return;
    }
    // Standing and collapsed bridges alike are shown.
    ForEachObject([&](GameObjectClass* bridge) {
        FillRadarBox(bridge, kRadarColour, left, top, width, height, radarX, radarY, xDivisor, yDivisor);
    });
}
