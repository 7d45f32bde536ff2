// The world-state hash.
#include "players/WorldHash.h"

#include "core/ObjectIdCounter.h"
#include "core/ObjectRef.h"
#include "core/Random.h"
#include "core/TickCounter.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"
#include "kinds/SceneryKind.h"
#include "map/MapGrid.h"
#include "map/PathNode.h"
#include "map/Waypoint.h"
#include "objects/BaySlot.h"
#include "objects/Effect.h"
#include "objects/GameObject.h"
#include "objects/OreDepositList.h"
#include "objects/PointNode.h"
#include "objects/orders/AirCraftOrderProcessor.h"
#include "objects/production/BuildItem.h"
#include "players/Player.h"
#include "players/PlayerList.h"

namespace {

// Folds the simulation state into one 64-bit value, one word at a time. HashWorldState starts a
// fresh WorldHashClass and feeds it the random sources, clocks, players, world lists and map, and
// the Hash functions below break each of these down into calls of Add. Pointers go in as a
// presence word, an identity or the contents behind them, never as addresses, which differ between
// machines. The order of the calls is part of the result: moving or adding one changes the hash,
// so peers and saved values must come from the same sequence.
constexpr uint64_t kPrime = 0x100000001B3ull;

// Marks the start of a part, so that a list that ends early cannot pass for the next one.
constexpr uint64_t kObjectMark = 0x4F424A45ull;
constexpr uint64_t kPlayerMark = 0x504C4159ull;
constexpr uint64_t kListMark = 0x4C495354ull;

void HashAnim(WorldHashClass& h, const AnimCounterClass& a)
{
    h.AddSigned(a.frame);
    h.AddSigned(a.rate);
    h.AddSigned(a.subCount);
    h.AddSigned(a.frameCount);
    h.AddSigned(a.wrapped);
    h.AddSigned(a.wrappedBack);
}

void HashRandom(WorldHashClass& h, const RandomClass* random)
{
    // The presence word keeps a missing source apart from one whose fields are all zero: null adds
    // one word, a source adds six.
    h.Add(random ? 1 : 0);
    if (random) {
        h.AddSigned(random->period);
        h.AddSigned(random->calls);
        h.AddSigned(random->range);
        h.AddSigned(random->last);
        h.AddSigned(random->seed);
    }
}

void HashClock(WorldHashClass& h, const TickCounterClass* clock)
{
    h.Add(clock ? 1 : 0);
    if (clock) {
        h.AddSigned(clock->value);
        h.AddSigned(clock->rate);
        h.AddSigned(clock->subCount);
    }
}

// An object a pointer names, by identity.
void HashIdentity(WorldHashClass& h, const GameObjectClass* object)
{
    // Only the identity goes in. Hashing the whole object here would follow pointers from object
    // to object, endlessly where two units target each other, and would count its state a second
    // time.
    h.Add(object ? 1 : 0);
    if (object) {
        h.AddSigned(OwnerIdOf(object));
        h.AddSigned(object->category);
        h.AddSigned(object->kind);
        h.Add(object->id);
    }
}

void HashReference(WorldHashClass& h, const ObjectRefClass& r)
{
    h.AddSigned(r.playerId);
    h.AddSigned(r.category);
    h.AddSigned(r.kindId);
    h.Add(r.objectId);
}

// A list by its entries; an entry of a type the list does not hold counts as its count only.
template <class Entry> void HashList(WorldHashClass& h, const PtrListClass* list, Entry entry)
{
    h.Add(kListMark);
    // A null list gives -1 and an empty one 0, so the two hash differently. The count also fixes
    // where the entries end.
    h.AddSigned(list ? list->GetCount() : -1);
    if (list) {
        for (const ObjectBaseClass* item : *list) {
            entry(item);
        }
    }
}

void HashNodeChain(WorldHashClass& h, const PathNodeClass* head)
{
    h.Add(kListMark);
    // The walk starts behind the head, whose own fields are not hashed. No count is added, so a
    // null head and a head with nothing after it give the same words.
    for (const PathNodeClass* node = head ? head->next : nullptr; node; node = node->next) {
        h.AddSigned(node->total);
        h.AddSigned(node->estimate);
        h.AddSigned(node->cost);
        h.AddSigned(node->depth);
        h.AddSigned(node->x);
        h.AddSigned(node->y);
        h.Add(node->direction);
    }
}

void HashSlot(WorldHashClass& h, const ObjectBaseClass* item)
{
    // The list may hold different types, so the type is found at run time. A null entry or one of
    // another type fails all three casts and adds nothing here.
    if (const auto* waypoint = dynamic_cast<const WaypointClass*>(item)) {
        h.AddSigned(waypoint->kind);
        h.AddSigned(waypoint->x);
        h.AddSigned(waypoint->y);
    } else if (const auto* cargo = dynamic_cast<const ObjectRefClass*>(item)) {
        HashReference(h, *cargo);
    } else if (const auto* bay = dynamic_cast<const BaySlotClass*>(item)) {
        h.AddSigned(bay->bayNumber);
        h.AddSigned(bay->bayState);
        h.AddSigned(bay->frame);
        h.AddSigned(bay->productFlag);
    }
}

void HashObjectsOf(WorldHashClass& h, const ObjectKindClass* kind)
{
    h.Add(kListMark);
    h.AddSigned(kind->objects.GetCount());
    // List order counts: the same objects in another order give another hash, so peers must also
    // create and remove objects in the same order.
    for (const GameObjectClass* object : kind->objects) {
        h.HashObject(*object);
    }
}

} // namespace

void WorldHashClass::Add(uint64_t value)
{
    // FNV-1a on whole words.
    state_ ^= value;
    // The multiplier is odd, so the step can be undone modulo 2^64: from the same state, two
    // different words always lead to two different states. Multiplying after each XOR is also what
    // makes the order of the words count.
    state_ *= kPrime;
    ++count_;
}

uint64_t WorldHashClass::Value() const
{
    // The final mix of splitmix64, with the word count, so that a trailing 0 still counts.
    uint64_t z = state_ ^ (count_ * 0x9E3779B97F4A7C15ull);
    // Each shift-and-XOR and each multiplication by an odd constant is reversible, so the mix
    // spreads the bits without making two different inputs equal. It works on a local copy, so
    // Value can be read midway and more words added afterwards.
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void WorldHashClass::HashSpriteObject(const SpriteObjectClass& o)
{
    // The sprite set counts only as present or absent, while the position and animation fields
    // that follow are taken by value. HashEffect and HashObject both begin with this part.
    Add(o.spriteSet ? 1 : 0);
    AddSigned(o.posX);
    AddSigned(o.posY);
    AddSigned(o.centreX);
    AddSigned(o.centreY);
    AddSigned(o.drawX);
    AddSigned(o.drawY);
    AddSigned(o.sequence);
    AddSigned(o.column);
    HashAnim(*this, o.anim);
    AddSigned(o.layer2X);
    AddSigned(o.layer2Y);
    AddSigned(o.layer2Column);
    AddSigned(o.layer2Sequence);
    HashAnim(*this, o.anim2);
}

void WorldHashClass::HashEffect(const EffectClass& e)
{
    HashSpriteObject(e);
    Add(e.effectFlag);
    AddSigned(e.effectCounter);
    AddSigned(e.attachedCategory);
    AddSigned(e.attachedPlayer);
    AddSigned(e.effectState);
    AddSigned(e.effectId);
    AddSigned(e.effectCategory);
    AddSigned(e.effectKind);
}

void WorldHashClass::HashObject(const GameObjectClass& o)
{
    Add(kObjectMark);
    HashSpriteObject(o);
    Add(o.id);
    AddSigned(o.category);
    AddSigned(o.kind);
    AddSigned(OwnerIdOf(&o));
    AddSigned(o.stuckCellX);
    AddSigned(o.stuckCellY);
    Add(o.stuckCount);
    // Another object that is merely pointed at, so its identity is enough. Its own state is hashed
    // where its owner's kind lists reach it.
    HashIdentity(*this, o.aiTarget);
    Add(o.behaviour);
    Add(o.claimMark);
    Add(o.colour);
    AddSigned(o.savedSequence);
    Add(o.slotIndex);
    Add(o.volleyShots);
    AddSigned(o.firedAhead);
    AddSigned(o.counter);
    AddSigned(o.buildingRank);
    Add(o.buildItem ? 1 : 0);
    // The build item has no list mark, so the presence word above tells a missing item from one
    // whose fields are zero.
    if (o.buildItem) {
        AddSigned(o.buildItem->category);
        AddSigned(o.buildItem->kind);
        AddSigned(o.buildItem->state);
        AddSigned(o.buildItem->totalTime);
        AddSigned(o.buildItem->progress);
    }
    AddSigned(o.targetPlayer);
    AddSigned(o.targetCategory);
    AddSigned(o.targetKind);
    Add(o.targetId);
    AddSigned(o.orderTargetPlayer);
    AddSigned(o.orderTargetCategory);
    AddSigned(o.orderTargetKind);
    Add(o.orderTargetId);
    AddSigned(o.step);
    AddSigned(o.pendingStep);
    AddSigned(o.orderPhase);
    AddSigned(o.lifeState);
    Add(o.ticksSinceVolley);
    AddSigned(o.seatX);
    AddSigned(o.seatY);
    AddSigned(o.stepCounter);
    AddSigned(o.blockMode);
    HashIdentity(*this, o.blocker);
    AddSigned(o.blockReason);
    AddSigned(o.wantedColumn);
    AddSigned(o.pathState);
    Add(o.pathPoints);
    // The count goes in before the coordinates, so three points add one word and then six. If
    // either array is null the loop is skipped, but the count still shows in the hash.
    for (uint16_t i = 0; o.pathX && o.pathY && i < o.pathPoints; ++i) {
        AddSigned(o.pathX[i]);
        AddSigned(o.pathY[i]);
    }
    Add(o.cellPathLength);
    for (uint16_t i = 0; o.cellPath && i < o.cellPathLength; ++i) {
        Add(o.cellPath[i]);
    }
    Add(o.pathIndex);
    AddSigned(o.stepProgress);
    Add(o.searchStrategy);
    Add(o.searchPaused);
    Add(o.searchEffort);
    Add(o.searchSlices);
    AddSigned(o.hitPoints);
    AddSigned(o.cellX);
    AddSigned(o.cellY);
    AddSigned(o.bestDistance);
    AddSigned(o.goalCellX);
    AddSigned(o.goalCellY);
    AddSigned(o.targetX);
    AddSigned(o.targetY);
    AddSigned(o.action);
    AddSigned(o.order);
    Add(o.altWord);
    // The entries are cast without a check, so this list must hold nothing but PointNodeClass. The
    // same goes for links and segmentEnds below with their own types, while slots and effects test
    // the type of each entry.
    HashList(*this, o.waypoints, [this](const ObjectBaseClass* item) {
        const auto* point = static_cast<const PointNodeClass*>(item);
        AddSigned(point->x);
        AddSigned(point->y);
    });
    HashList(*this, o.links, [this](const ObjectBaseClass* item) {
        HashReference(*this, *static_cast<const ObjectRefClass*>(item));
    });
    HashList(*this, o.slots, [this](const ObjectBaseClass* item) { HashSlot(*this, item); });
    HashList(*this, o.segmentEnds,
             [this](const ObjectBaseClass* item) { Add(static_cast<const PathIndexClass*>(item)->index); });
    HashList(*this, o.effects, [this](const ObjectBaseClass* item) {
        if (const auto* effect = dynamic_cast<const EffectClass*>(item)) {
            HashEffect(*effect);
        }
    });
    // The nodes of a search still under way count because the search carries on from them in later
    // ticks.
    HashNodeChain(*this, o.openHead);
    HashNodeChain(*this, o.closedHead);
}

void WorldHashClass::HashPlayer(const PlayerClass& p)
{
    Add(kPlayerMark);
    AddSigned(p.networkId);
    AddSigned(p.playerCode);
    AddSigned(p.sideCode);
    AddSigned(p.computerFlag);
    Add(p.colour);
    // Allies go in by network id only. Hashing them as players would never end where two players
    // are allied with each other.
    HashList(*this, p.allyList, [this](const ObjectBaseClass* item) {
        AddSigned(static_cast<const PlayerClass*>(item)->networkId);
    });
    AddSigned(p.startTopLeft.x);
    AddSigned(p.startTopLeft.y);
    AddSigned(p.startBottomRight.x);
    AddSigned(p.startBottomRight.y);
    AddSigned(p.homeCellOverride.x);
    AddSigned(p.homeCellOverride.y);
    AddSigned(p.armyStrength);
    AddSigned(p.scoutAssignments);
    AddSigned(p.raidAssignments);
    AddSigned(p.unitsDestroyed);
    AddSigned(p.unitsLost);
    AddSigned(p.buildingsDestroyed);
    AddSigned(p.buildingsLost);
    AddSigned(p.oreObtained);
    // Every object of the player, in the order of the per-tick passes.
    const KindCatalogClass* catalog = p.kindCatalog;
    // GetNext hands back the current entry, writes its key to the second argument and moves the
    // position on, until the position is null. The category and kind keys are added even when a
    // kind has no objects, so each list of objects stays tied to its place in the catalogue.
    KindCatalogClass::Position tables = catalog ? catalog->GetHeadPosition() : nullptr;
    while (tables) {
        int32_t category = 0;
        const auto* table = static_cast<const ObjectKindTableClass*>(catalog->GetNext(tables, &category));
        AddSigned(category);
        ObjectKindTableClass::Position kinds = table->GetHeadPosition();
        while (kinds) {
            int32_t kind = 0;
            const auto* kindObject = static_cast<const ObjectKindClass*>(table->GetNext(kinds, &kind));
            AddSigned(kind);
            HashObjectsOf(*this, kindObject);
        }
    }
}

void WorldHashClass::HashWorldLists()
{
    Add(theSceneryKind ? 1 : 0);
    if (theSceneryKind) {
        HashObjectsOf(*this, theSceneryKind);
    }
    // Without a processor a null list is passed, which HashList records as -1.
    HashList(*this, theAirCraftOrderProcessor ? &theAirCraftOrderProcessor->destinationMarks : nullptr,
             [this](const ObjectBaseClass* item) { HashSlot(*this, item); });
    HashList(*this, theOreDepositList,
             [this](const ObjectBaseClass* item) { HashEffect(*static_cast<const EffectClass*>(item)); });
}

void WorldHashClass::HashMap()
{
    Add(theMapGrid ? 1 : 0);
    if (!theMapGrid) {
        return;
    }
    // The dimensions go in first, so that a 2 by 8 and a 4 by 4 map with the same run of cells
    // hash differently.
    AddSigned(theMapGrid->width);
    AddSigned(theMapGrid->height);
    for (int32_t x = 0; x < theMapGrid->width; ++x) {
        for (int32_t y = 0; y < theMapGrid->height; ++y) {
            const MapCellClass* cell = theMapGrid->GetCell(x, y);
            if (!cell) {
                // A missing cell adds one zero word where a present cell adds two.
                Add(0);
                continue;
            }
            // Two values share one word to halve the calls to Add. The cast comes before the shift
            // because shifting a 32-bit value by 32 is undefined. Terrain words 1 and 2 become
            // 0x0000000200000001.
            Add(static_cast<uint64_t>(cell->terrainWords[0]) | static_cast<uint64_t>(cell->terrainWords[1])
                                                                   << 32);
            Add(static_cast<uint64_t>(cell->terrainWords[2]) | static_cast<uint64_t>(cell->footprintByte)
                                                                   << 32);
        }
    }
}

uint64_t HashWorldState()
{
    WorldHashClass h;
    HashRandom(h, theRandom);
    HashRandom(h, theSpareRandom);
    HashClock(h, theGameClock);
    HashClock(h, theSlowClock);
    // -1 stands for a missing counter or player list, so neither can pass for one that holds 0.
    h.AddSigned(theObjectIdCounter ? theObjectIdCounter->lastId : -1);
    h.AddSigned(thePlayerList ? thePlayerList->GetCount() : -1);
    if (thePlayerList) {
        for (const ObjectBaseClass* item : *thePlayerList) {
            h.HashPlayer(*static_cast<const PlayerClass*>(item));
        }
    }
    h.HashWorldLists();
    h.HashMap();
    return h.Value();
}
