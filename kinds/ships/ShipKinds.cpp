// The ship, sea-port and torpedo kinds.
#include "kinds/ships/ShipKinds.h"

#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/Random.h"
#include "core/Vocabulary.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "map/CellSearch.h"
#include "map/MapCell.h"
#include "map/MapGrid.h"
#include "media/Ripple.h"
#include "objects/GameObject.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <algorithm>

namespace {

// Sea ports and torpedoes route their build items to a producer, and a port turns its finished
// item into a ship on the map. The ship is created only after the cell, the sprite entry and the
// kind have been found, and then goes into the cells and the kind's list. A torpedo checks the
// cells around it before its order update runs, so the order that removes it is given ahead of
// that update.
constexpr int16_t kPortSearchEffort = 1024;
constexpr int16_t kPortSearchHalfSide = 4;
constexpr int32_t kTorpedoReach = 80;
constexpr int16_t kTorpedoDamage = 100;
constexpr int32_t kRippleSize = 100;

} // namespace

void SeaPortKindClass::BuildStep(BuildItemClass* item)
{
    // The count passed below must match this array, and its order is the order of the
    // prerequisites.
    const int16_t prerequisites[] = {base, powerPlant};
    RouteWithPrerequisites(item, prerequisites, 2, Category::Building, generator);
}

int SeaPortKindClass::SpawnProduct(GameObjectClass* port)
{
    BuildItemClass* item = port ? port->buildItem : nullptr;
    PlayerClass* owner = item ? item->owner : nullptr;
    const SpriteFrameClass* frame = port->spriteSet ? port->spriteSet->GetFrame(0, 0, 0) : nullptr;
    // The cell sizes are divisors below, so zero or negative ones end the launch here.
    if (!owner || !frame || !theCellSearch || !theObjectIdCounter || !theRandom || theCellSize.x <= 0 ||
        theCellSize.y <= 0) {
        return 0;
    }
    // The dock point is in map pixels and is divided down to a cell for the search. With 40-pixel
    // cells, for example, a dock x of 330 starts it at column 8.
    const PointClass dock{port->drawX + frame->muzzle1X, port->drawY + frame->muzzle1Y};
    const PointClass cell = theCellSearch->FindFreeCellLimited(
        port, static_cast<int16_t>(dock.x / theCellSize.x), static_cast<int16_t>(dock.y / theCellSize.y),
        kPortSearchEffort, kPortSearchHalfSide);
    // An x of -1 marks a search without a result. Nothing has been created yet, so the caller just
    // gets 0.
    if (cell.x == -1) {
        return 0;
    }
    const SpriteIdTableClass* table = theSpriteCatalog ? theSpriteCatalog->spriteIdTable : nullptr;
    const SpriteIdEntryClass* entry = table ? table->FindEntry(item->category, item->kind) : nullptr;
    ObjectKindClass* ships =
        thePlayerList ? thePlayerList->GetKindOfPlayer(owner->networkId, item->category, item->kind)
                      : nullptr;
    // Both lookups come before the id is drawn and the ship allocated, so a failure leaves nothing
    // to undo.
    if (!entry || !ships) {
        return 0;
    }
    const PointClass at = entry->GetPixelPosition(cell.x, cell.y);
    // A negative draw becomes facing 0.
    const auto facing = static_cast<int16_t>(std::max(0, theRandom->DrawIndex()));
    auto* ship =
        new GameObjectClass(static_cast<uint32_t>(theObjectIdCounter->GetNextId()), item->category,
                            item->kind, ships, 0, at.x, at.y, static_cast<uint32_t>(owner->localFlag), owner,
                            kNoOrder, LifeState::Alive, facing, owner->colour);
    // The ship shares the port's item, whose own pointer is not cleared here. The link is set
    // before the ship is entered in the cells and the list.
    ship->buildItem = item;
    ships->AddToCells(ship);
    ships->AddToList(ship);
    return 1;
}

void TorpedoKindClass::BuildStep(BuildItemClass* item)
{
    RouteBuildStep(item, Category::SeaBuilding, port);
}

void TorpedoKindClass::RunAll()
{
    ForEachObject([this](GameObjectClass* torpedo) {
        // Detonation comes first so that a Remove order is already in place when Update handles
        // the same torpedo.
        Detonate(torpedo);
        theOrderProcessor->Update(torpedo);
        StepAttachedEffects(torpedo);
    });
}

void TorpedoKindClass::Detonate(GameObjectClass* torpedo)
{
    if (!GameRuleClass::IsIdle(torpedo) || !theMapGrid || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    // The reach is turned into whole cells and no distance is measured per target. With 40-pixel
    // cells and a centre x of 200, columns 3 to 7 are scanned, so a target somewhat beyond 80
    // pixels can still be hit.
    PointClass topLeft{(torpedo->centreX - kTorpedoReach) / theCellSize.x,
                       (torpedo->centreY - kTorpedoReach) / theCellSize.y};
    PointClass bottomRight{(torpedo->centreX + kTorpedoReach) / theCellSize.x,
                           (torpedo->centreY + kTorpedoReach) / theCellSize.y};
    if (!GameRuleClass::ClipCellRect(&topLeft, &bottomRight)) {
        return;
    }
    // Limits the order and the ripple to one per torpedo, while the scan goes on to damage further
    // targets.
    bool spent = false;
    for (int32_t y = topLeft.y; y <= bottomRight.y; ++y) {
        for (int32_t x = topLeft.x; x <= bottomRight.x; ++x) {
            MapCellClass* cell = theMapGrid->GetCell(x, y);
            if (!cell) {
                continue;
            }
            for (ObjectBaseClass* item : *cell) {
                auto* target = static_cast<GameObjectClass*>(item);
                if ((target->category != Category::SeaBuilding && target->category != Category::Ship) ||
                    !GameRuleClass::IsHostile(torpedo, target)) {
                    continue;
                }
                if (!spent) {
                    spent = true;
                    theOrderProcessor->GiveOrder(torpedo, OrderCode::Remove, 0, 0, nullptr);
                    if (theRippleList) {
                        auto* ripple = new RippleBufferClass(torpedo->centreX, torpedo->centreY, kRippleSize,
                                                             kRippleSize);
                        theRippleList->DropAtCentre(ripple);
                        theRippleList->AddTail(ripple);
                    }
                }
                // This test comes after the torpedo is spent, so a hostile target that cannot be
                // targeted still uses it up but takes no damage.
                if (GameRuleClass::IsTargetable(target) != 1) {
                    continue;
                }
                GameRuleClass::ApplyDamage(target, kTorpedoDamage, torpedo->owner);
                // The look is refreshed after the damage so that it can reflect the lowered hit
                // points.
                if (target->kindObject) {
                    target->kindObject->UpdateDamageLook(target);
                }
            }
        }
    }
}
