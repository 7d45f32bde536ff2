// The aircraft factory's pads and the UFO factory's bays: product spawns, drawing and the
// UFO factory's beacon and launch.
#include "kinds/buildings/AirCraftFactories.h"

#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/ObjectRef.h"
#include "core/Vocabulary.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteIdTable.h"
#include "data/SpriteSet.h"
#include "media/SpriteFrameDraw.h"
#include "objects/BaySlot.h"
#include "objects/GameObject.h"
#include "objects/orders/AirCraftOrderProcessor.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"
#include "play/control/ObjectRenderer.h"
#include "players/Player.h"
#include "players/PlayerList.h"

namespace {

// New aircraft are made on a pad or bay, linked with the factory in both directions, and drawn by
// the factory both while they arrive and while they stand on it. SpawnProduct chooses the point
// and facing and MakeProduct creates the object. For the UFO factory, CombatStep then advances the
// bay record from Launching to Launched, and Draw picks the bay's frames by that state. The beacon
// runs on the factory's counter and bestDistance fields. Drawing an extra frame overwrites the
// factory's draw position, so it is recomputed before other layers use it.
constexpr int32_t kPads = 4;
constexpr int16_t kCobra = 20;
constexpr int16_t kUfoFighter = 40;
constexpr int16_t kProducing = 18;
constexpr int16_t kReleasing = 21;
constexpr int16_t kLiftLowering = 155;
constexpr int16_t kLiftOffset = 8;
constexpr int16_t kBaySequence = 4;
constexpr int16_t kBeaconSequence = 19;
constexpr int16_t kEmptyBaySequence = 33;
constexpr int16_t kBayDoorSequence = 34;
// The facing of a new aircraft by pad (a Cobra always faces 0).
constexpr int16_t kPadFacing[kPads] = {14, 8, 2, 20};
// Where the production frame shows by the item's progress modulo 3.
constexpr PointClass kProductionOffsets[3] = {{44, 23}, {92, 35}, {58, 48}};
// The beacon's counter: below 50 it rests; 50 and 52 run up, 51 and 53 down.
constexpr int16_t kBeaconRest = 50;

// Null when the catalog or its table is absent; both SpawnProduct methods then return 0 before
// anything is created.
const SpriteIdEntryClass* SpriteIdEntryOf(int16_t category, int16_t kind)
{
    const SpriteIdTableClass* table = theSpriteCatalog ? theSpriteCatalog->spriteIdTable : nullptr;
    return table ? table->FindEntry(category, kind) : nullptr;
}

// Only the lowest bit counts: 5 tints and 4 does not, so a value that changes by one makes the
// building blink.
bool Tinted(const GameObjectClass* object)
{
    return (object->targetBlink & 1) != 0;
}

} // namespace

BaySlotClass* FindBay(const GameObjectClass* factory, int32_t bay)
{
    // The records are cast without a type check below, so the slots of a factory of another kind
    // must not get past this test.
    if (!factory || !factory->slots || factory->kind != 230) {
        return nullptr;
    }
    for (ObjectBaseClass* item : *factory->slots) {
        auto* record = static_cast<BaySlotClass*>(item);
        if (record->bayNumber == bay) {
            return record;
        }
    }
    return nullptr;
}

// ---- What both factories share ------------------------------------------------------------

GameObjectClass* PadFactoryKindClass::MakeProduct(GameObjectClass* factory, PointClass at, int16_t facing)
{
    BuildItemClass* item = factory ? factory->buildItem : nullptr;
    PlayerClass* owner = item ? item->owner : nullptr;
    // Everything is tested before the object is created, so a refused item leaves the factory, its
    // links and the item unchanged.
    if (!owner || !thePlayerList || !theObjectIdCounter || item->pad < 0 || item->pad >= kPads) {
        return nullptr;
    }
    ObjectKindClass* productKind =
        thePlayerList->GetKindOfPlayer(owner->networkId, item->category, item->kind);
    if (!productKind) {
        return nullptr;
    }
    auto* product =
        new GameObjectClass(static_cast<uint32_t>(theObjectIdCounter->GetNextId()), item->category,
                            item->kind, productKind, 0, at.x, at.y, static_cast<uint32_t>(owner->localFlag),
                            owner, kNoOrder, LifeState::Arriving, facing, owner->colour);
    // Item and product refer to each other: the product gets its item here, and the item gets its
    // object below.
    product->buildItem = item;
    productKind->AddToCells(product);
    productKind->AddToList(product);
    item->object = product;
    // Links hold identifiers rather than the object itself. The draw methods look the object up
    // again each time, so a product that no longer exists is found as null.
    factory->links->AddTail(NewReferenceTo(product));
    product->links->AddTail(NewReferenceTo(factory));
    // The pad was checked to be 0 to 3, so the narrowing loses nothing. DrawParkedAircraft matches
    // the product's slotIndex with a bay, and the UFO factory's CombatStep uses the factory's when
    // the build item is gone.
    product->slotIndex = static_cast<uint8_t>(item->pad);
    factory->slotIndex = static_cast<uint8_t>(item->pad);
    return product;
}

void PadFactoryKindClass::DrawExtraFrame(GameObjectClass* factory, const MapWindowView& window, int32_t s,
                                         int32_t c, int32_t f, int32_t lower)
{
    const SpriteFrameClass* frame = factory->spriteSet ? factory->spriteSet->GetFrame(s, c, f) : nullptr;
    if (frame) {
        GameRuleClass::UpdateDrawPositionFor(factory, s, c, f);
        // A positive lower moves the frame down the screen by that many pixels; the aircraft
        // factory passes its lift counter here.
        DrawKindFrameInView(factory->spriteSet, frame, {factory->drawX, factory->drawY + lower},
                            factory->colour, Tinted(factory), false, window);
    }
    // Done even when the set lacks the frame, so callers can go on to draw the main frame from
    // drawX and drawY in either case.
    GameRuleClass::UpdateDrawPosition(factory);
}

void PadFactoryKindClass::DrawMainFrame(GameObjectClass* factory, const MapWindowView& window)
{
    DrawKindFrameInView(factory->spriteSet, GameRuleClass::CurrentFrame(factory),
                        {factory->drawX, factory->drawY}, factory->colour, Tinted(factory), false, window);
}

void PadFactoryKindClass::DrawSecondLayer(GameObjectClass* factory, const MapWindowView& window)
{
    DrawKindFrameInView(factory->spriteSet, GameRuleClass::SecondLayerFrame(factory),
                        {factory->layer2X, factory->layer2Y}, factory->colour, Tinted(factory), false,
                        window);
}

void PadFactoryKindClass::DrawArrivingProducts(GameObjectClass* factory, const MapWindowView& window)
{
    if (!factory || !factory->links || !thePlayerList) {
        return;
    }
    for (ObjectBaseClass* item : *factory->links) {
        const auto* link = static_cast<const ObjectRefClass*>(item);
        GameObjectClass* product =
            thePlayerList->FindObject(link->playerId, link->category, link->kindId, link->objectId);
        // Products that have become alive are left out here and taken up by DrawParkedAircraft, so
        // one aircraft is not drawn by both.
        if (product && product->lifeState == LifeState::Arriving && product->kindObject) {
            product->kindObject->Draw(product, window);
        }
    }
}

void PadFactoryKindClass::DrawParkedAircraft(GameObjectClass* factory, const MapWindowView& window,
                                             int32_t bay)
{
    if (!factory || !factory->links || !thePlayerList) {
        return;
    }
    for (ObjectBaseClass* item : *factory->links) {
        const auto* link = static_cast<const ObjectRefClass*>(item);
        GameObjectClass* aircraft =
            thePlayerList->FindObject(link->playerId, link->category, link->kindId, link->objectId);
        // A negative bay switches the slot test off and takes the aircraft of every pad; 0 to 3
        // must equal the aircraft's slotIndex.
        if (!aircraft || !aircraft->kindObject || !GameRuleClass::IsLinkedObjectInCell(aircraft) ||
            aircraft->lifeState == LifeState::Arriving || (bay >= 0 && aircraft->slotIndex != bay)) {
            continue;
        }
        // The order is the layering: the selection frame lies under the aircraft, its effects and
        // health bar over it. Without a renderer the aircraft is still drawn, just without frame
        // and bar.
        if (theObjectRenderer) {
            theObjectRenderer->DrawSelectionFrame(aircraft);
        }
        aircraft->kindObject->Draw(aircraft, window);
        GameRuleClass::DrawAttachedEffects(aircraft, window);
        if (theObjectRenderer) {
            theObjectRenderer->DrawHealthBar(aircraft);
        }
    }
}

// ---- The aircraft factory -----------------------------------------------------------------

int AirCraftFactoryKindClass::SpawnProduct(GameObjectClass* factory)
{
    BuildItemClass* item = factory ? factory->buildItem : nullptr;
    const SpriteFrameClass* frame =
        factory && factory->spriteSet ? factory->spriteSet->GetFrame(0, 0, 0) : nullptr;
    const SpriteIdEntryClass* entry = item ? SpriteIdEntryOf(item->category, item->kind) : nullptr;
    // The cell size is tested because it divides below, and the pad because it indexes kPadFacing
    // before MakeProduct makes its own check.
    if (!item || !frame || !entry || theCellSize.x <= 0 || theCellSize.y <= 0 || item->pad < 0 ||
        item->pad >= kPads) {
        return 0;
    }
    // The fire point is turned into a cell by whole-number division, so the product takes a
    // position belonging to the cell, not the exact pixel. With a cell width of 32, drawX 100 and
    // muzzle1X 30 give 130 / 32, cell 4.
    const PointClass at = entry->GetPixelPosition((factory->drawX + frame->muzzle1X) / theCellSize.x,
                                                  (factory->drawY + frame->muzzle1Y) / theCellSize.y);
    const int16_t facing = item->kind == kCobra ? 0 : kPadFacing[item->pad];
    GameObjectClass* product = MakeProduct(factory, at, facing);
    if (!product) {
        return 0;
    }
    // Set only once the product exists. Draw lowers the lift frame by the factory's counter, so
    // the lift starts 8 pixels down.
    factory->counter = kLiftOffset;
    product->counter = kLiftOffset;
    return 1;
}

void AirCraftFactoryKindClass::Draw(GameObjectClass* factory, const MapWindowView& window)
{
    if (!factory || !factory->spriteSet) {
        return;
    }
    if (factory->action == kReleasing || factory->action == kLiftLowering) {
        // Column 1 stays at its normal height while column 2 is lowered by the counter. The
        // arriving product comes over both, and the main frame drawn afterwards covers whatever of
        // them it overlaps.
        DrawExtraFrame(factory, window, factory->sequence, 1, 0);
        DrawExtraFrame(factory, window, factory->sequence, 2, 0, factory->counter);
        DrawArrivingProducts(factory, window);
        GameRuleClass::UpdateDrawPosition(factory);
    }
    DrawMainFrame(factory, window);
    DrawParkedAircraft(factory, window);
    // Comes after the parked aircraft so that this layer lies over them.
    if (GameRuleClass::HasSequence(factory, kBaySequence) && GameRuleClass::IsSecondLayerShown(factory)) {
        DrawSecondLayer(factory, window);
    }
    if (factory->action == kProducing && factory->buildItem) {
        // The remainder selects both the column and the offset: progress 7 gives m = 1, so column
        // 2 is drawn 92 pixels right and 35 down. Progress must not be negative, since m indexes
        // the offset table.
        const int32_t m = factory->buildItem->progress % 3;
        const SpriteFrameClass* frame = factory->spriteSet->GetFrame(factory->sequence, m + 1, 0);
        if (frame) {
            GameRuleClass::UpdateDrawPositionFor(factory, factory->sequence, m + 1, 0);
            DrawKindFrameInView(
                factory->spriteSet, frame,
                {factory->drawX + kProductionOffsets[m].x, factory->drawY + kProductionOffsets[m].y},
                factory->colour, Tinted(factory), false, window);
        }
        // Puts back the position of the current frame, which the production frame has replaced.
        GameRuleClass::UpdateDrawPosition(factory);
    }
}

// ---- The UFO factory ------------------------------------------------------------------------

int UfoFactoryKindClass::SpawnProduct(GameObjectClass* factory)
{
    BuildItemClass* item = factory ? factory->buildItem : nullptr;
    // The entry is the factory's own, not the product's as in the aircraft factory, because its
    // offsets serve to find the factory's corner.
    const SpriteIdEntryClass* entry = factory ? SpriteIdEntryOf(factory->category, factory->kind) : nullptr;
    if (!item || !entry || item->pad < 0 || item->pad >= kPads) {
        return 0;
    }
    const bool fighter = item->kind == kUfoFighter;
    const PointClass bay = fighter ? theUfoFighterBayOffsets[item->pad] : theUfoBayOffsets[item->pad];
    // Taking the entry's offset from the position gives the corner from which bays are measured.
    // With posX 300, xOffset 50 and a bay x of 20, the product stands at x 270.
    const PointClass at{factory->posX - entry->xOffset + bay.x, factory->posY - entry->yOffset + bay.y};
    if (!MakeProduct(factory, at, 0)) {
        return 0;
    }
    if (BaySlotClass* record = FindBay(factory, item->pad)) {
        // Draw uses this flag as the frame number of the bay door sequence, so a UfoFighter's bay
        // shows frame 0 and another product's frame 1.
        record->productFlag = fighter ? 0 : 1;
    }
    return 1;
}

void UfoFactoryKindClass::Draw(GameObjectClass* factory, const MapWindowView& window)
{
    if (!factory || !factory->spriteSet) {
        return;
    }
    GameRuleClass::UpdateDrawPosition(factory);
    DrawMainFrame(factory, window);
    // A factory in another life state shows its main frame alone, without bays, aircraft or
    // beacon.
    if (factory->lifeState != LifeState::Alive) {
        return;
    }
    if (factory->slots) {
        for (ObjectBaseClass* item : *factory->slots) {
            const auto* bay = static_cast<const BaySlotClass*>(item);
            switch (bay->bayState) {
            case BayState::Empty:
                DrawExtraFrame(factory, window, kEmptyBaySequence, bay->bayNumber, 0);
                break;
            case BayState::Launching:
                // The door goes first, the product over it and the second layer on top, so the
                // moving layer can cover the craft during the launch.
                DrawExtraFrame(factory, window, kBayDoorSequence, bay->bayNumber, bay->productFlag);
                DrawArrivingProducts(factory, window);
                DrawSecondLayer(factory, window);
                break;
            case BayState::Launched:
                DrawExtraFrame(factory, window, kBayDoorSequence, bay->bayNumber, bay->productFlag);
                // Uses the frame kept in the bay record, not the factory's running animation, so a
                // finished bay stays as it is while another one launches.
                DrawExtraFrame(factory, window, kBaySequence, bay->bayNumber, bay->frame);
                // Limited to this bay, so each aircraft is layered directly over its own bay's
                // frames.
                DrawParkedAircraft(factory, window, bay->bayNumber);
                break;
            default:
                break;
            }
        }
    }
    // bestDistance serves as the beacon's column here; -1 means that no beacon is shown.
    if (factory->bestDistance >= 0) {
        DrawExtraFrame(factory, window, kBeaconSequence, factory->bestDistance, 0);
    }
}

void UfoFactoryKindClass::CombatStep(GameObjectClass* factory)
{
    // Beacon and launch advance only when a step of the second animation begins, so their speed
    // follows that animation and not the number of calls.
    if (factory->anim2.IsStepStart()) {
        if (factory->lifeState == LifeState::Alive) {
            const int32_t n = static_cast<int32_t>(GameRuleClass::DirectionCount(factory, kBeaconSequence));
            // One cycle with 4 columns: the counter climbs to 50 with the beacon hidden, then the
            // column rises from -1 to 3. The next step only changes the counter to 51, and the
            // column falls to 0. Counter 52 repeats the rise, 53 the fall, and the counter returns
            // to 0.
            switch (factory->counter) {
            case kBeaconRest:
            case kBeaconRest + 2:
                if (factory->bestDistance + 1 >= n) {
                    ++factory->counter;
                } else {
                    ++factory->bestDistance;
                }
                break;
            case kBeaconRest + 1:
                if (--factory->bestDistance < 0) {
                    // The first fall stops at column 0 rather than -1, so the beacon stays visible
                    // between its two runs.
                    factory->bestDistance = 0;
                    factory->counter = kBeaconRest + 2;
                }
                break;
            case kBeaconRest + 3:
                if (--factory->bestDistance < 0) {
                    // The second fall ends hidden, and the counter at 0 starts the rest again.
                    factory->bestDistance = -1;
                    factory->counter = 0;
                }
                break;
            default:
                if (factory->counter < kBeaconRest) {
                    ++factory->counter;
                    factory->bestDistance = -1;
                }
                break;
            }
        }
        if (factory->action == kReleasing) {
            GameObjectClass* product = GameRuleClass::GetArrivingLinkedObject(factory);
            // The item names the pad while there is one; otherwise the slotIndex that MakeProduct
            // stored in the factory does.
            const int32_t pad = factory->buildItem ? factory->buildItem->pad : factory->slotIndex;
            BaySlotClass* bay = FindBay(factory, pad);
            // Without both an arriving product and a bay record nothing changes, and the factory
            // stays in its releasing action.
            if (product && bay) {
                bay->bayState = BayState::Launching;
                // Copied at each step start, so the record follows the animation until it wraps.
                bay->frame = static_cast<int16_t>(factory->anim2.GetFrame());
                if (factory->anim2.HasWrapped()) {
                    bay->bayState = BayState::Launched;
                    const uint32_t frames = factory->spriteSet
                                                ? factory->spriteSet->GetFrameCount(factory->layer2Sequence,
                                                                                    factory->layer2Column)
                                                : 0;
                    // After the wrap the animation is back at its beginning, so the last frame is
                    // stored instead: 5 for a sequence of 6 frames, 0 for an empty one.
                    bay->frame = static_cast<int16_t>(frames > 0 ? frames - 1 : 0);
                    // Leaving the releasing action keeps this block from running again for the
                    // same product.
                    factory->action = 0;
                    factory->behaviour = 0;
                    // The product counts as arriving up to here; from now on the factory draws it
                    // as a parked aircraft.
                    product->lifeState = LifeState::Alive;
                }
            }
        }
    }
    // Stands outside the step test, so the layer is also placed on calls between two step starts.
    if (!GameRuleClass::HasFiredAhead(factory)) {
        GameRuleClass::PlaceSecondLayerFor(factory, factory->layer2Sequence);
    }
}
