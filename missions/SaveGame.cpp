// The saved game's writer and reader: each record below is one list of its fields, which
// writes them or reads them by the direction of the SaveFieldsClass it is given. A new field
// joins a record by one line in its place.
#include "missions/SaveGame.h"

#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/ObjectPair.h"
#include "core/ObjectRef.h"
#include "core/Vocabulary.h"
#include "data/SpriteCatalog.h"
#include "kinds/BridgeKind.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"
#include "kinds/SceneryKind.h"
#include "map/MapGrid.h"
#include "map/PathNode.h"
#include "map/Waypoint.h"
#include "missions/MissionEndCheck.h"
#include "missions/SaveFields.h"
#include "objects/BaySlot.h"
#include "objects/Effect.h"
#include "objects/EffectList.h"
#include "objects/GameObject.h"
#include "objects/GroundMarkList.h"
#include "objects/GroundOverlayList.h"
#include "objects/ObjectPool.h"
#include "objects/OreDepositList.h"
#include "objects/OverlayList.h"
#include "objects/PointNode.h"
#include "objects/orders/AirCraftOrderProcessor.h"
#include "objects/production/BuildItem.h"
#include "objects/production/BuildMenu.h"
#include "objects/production/PowerSupply.h"
#include "objects/production/RepairList.h"
#include "objects/production/UnitGroup.h"
#include "platform/Files.h"
#include "play/control/PlayerControl.h"
#include "play/control/SelectionGroups.h"
#include "players/Money.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <algorithm>
#include <vector>

// Turns the running game into the bytes of a save and restores them into a game whose mission is
// already set up. Write and ReadBytes both end in Sections, which calls the record functions in
// one fixed order; the same function serves both directions. The bytes carry no field names, so
// that order is the format. Objects are made from their identities before the records that refer
// to them are read. SaveFieldsClass keeps the first refusal, which the public methods copy into
// error, and ReadState carries the largest restored id to the id counter. CheckBytes walks a
// save's catalogues with temporary objects instead.
SaveGameScreenClass* theSaveGameScreen = nullptr;

namespace {

// The carried list's entries by the carrier's kind.
constexpr int16_t kUfoFactoryKind = 230;
// This kind and the next carry references to objects. CarriedList chooses the layout of its
// entries from the kind alone, so a further carrier of this sort has to be added to the test there
// as well.
constexpr int16_t kUndergroundPorterKind = 722;
constexpr int16_t kEarthQuakerKind = 725;
// The kind written with a bookmark, which keeps only its point.
constexpr int16_t kBookmarkKind = kWaypointDestination;
// The header's reserved value.
constexpr int32_t kReservedValue = 1;

// Smallest sizes of records, for the checks of the counts in front of them.
constexpr size_t kReferenceBytes = 12;
// An id of 4 bytes plus category and kind of 2 each, as Identity writes them.
constexpr size_t kIdentityBytes = 8;
constexpr size_t kPointBytes = 8;
// The identity takes 4 + 2 + 2 + 4 + 2 = 14 bytes and the state 72 for the sprite part plus 2 + 2
// + 1, which makes 77. A field added to either function changes this sum.
constexpr size_t kEffectBytes = 14 + 77;
constexpr size_t kObjectRecordBytes =
    72 + 6 + 4 + 12 + 9 + 4 + 4 + 4 + 8 + 24 + 20 + 4 + 12 + 14 + 4 + 4 + 4 + 40;

// What a reading needs besides the fields: the largest id restored, for the id counter.
struct ReadState {
    // Fed by player objects, map objects and effects alike, since all of them hand their ids to
    // Saw. ReadBytes uses the result once, after the last section.
    uint32_t largestId = 0;
    void Saw(uint32_t id) { largestId = std::max(largestId, id); }
};

// ---- Shared records.

void Anim(SaveFieldsClass& f, AnimCounterClass& a)
{
    f.I32(a.frame);
    f.I32(a.rate);
    f.I32(a.subCount);
    f.I32(a.frameCount);
    f.I32(a.wrapped);
    f.I32(a.wrappedBack);
}

// Common front part of object records and effect states: eight words, a counter of 24 bytes, four
// words and another counter, 16 + 24 + 8 + 24 = 72 bytes. A field added here lengthens both kinds
// of record, so their size constants must follow.
void SpritePart(SaveFieldsClass& f, SpriteObjectClass& s)
{
    f.I16(s.posX);
    f.I16(s.posY);
    f.I16(s.centreX);
    f.I16(s.centreY);
    f.I16(s.drawX);
    f.I16(s.drawY);
    f.I16(s.sequence);
    f.I16(s.column);
    Anim(f, s.anim);
    f.I16(s.layer2X);
    f.I16(s.layer2Y);
    f.I16(s.layer2Column);
    f.I16(s.layer2Sequence);
    Anim(f, s.anim2);
}

// An object's identity: id, category, kind.
void Identity(SaveFieldsClass& f, uint32_t& id, int16_t& category, int16_t& kind)
{
    f.U32(id);
    f.I16(category);
    f.I16(kind);
}

// An object pointer as (owner, id, category, kind); on reading the object the player list
// finds, or null.
void Reference(SaveFieldsClass& f, GameObjectClass*& object)
{
    // The four values travel through locals, so one list of calls serves both directions. A null
    // pointer is written as kNoPlayerId with zeros, and a reader recognises it by the owner alone.
    int32_t owner = object ? OwnerIdOf(object) : kNoPlayerId;
    uint32_t id = object ? object->id : 0;
    int16_t category = object ? object->category : 0;
    int16_t kind = object ? object->kind : 0;
    f.I32(owner);
    f.U32(id);
    f.I16(category);
    f.I16(kind);
    // The pointer is replaced only after all four fields have arrived; a refused read leaves it as
    // it was. The lookup finds only objects that exist by now, which is why identities are
    // restored before any record.
    if (f.IsReading() && f.Ok()) {
        object = owner != kNoPlayerId && thePlayerList ? thePlayerList->FindObject(owner, category, kind, id)
                                                       : nullptr;
    }
}

// A member list of object pointers (groups, selections): int16 count, then references; the
// references that resolve are appended.
void ReferenceList(SaveFieldsClass& f, PtrListClass& list)
{
    int16_t n = static_cast<int16_t>(list.GetCount());
    f.I16(n);
    if (!f.Fits(n, kReferenceBytes)) {
        return;
    }
    if (f.IsWriting()) {
        for (ObjectBaseClass* item : list) {
            // Reference takes its pointer by reference, so it gets a local copy here; writing
            // leaves the copy and the list alone.
            auto* object = static_cast<GameObjectClass*>(item);
            Reference(f, object);
        }
        return;
    }
    // The list is not emptied first, so entries it already holds stay in front of the restored
    // ones. A reference that does not resolve simply makes the result shorter than the count.
    for (int16_t i = 0; i < n && f.Ok(); ++i) {
        GameObjectClass* object = nullptr;
        Reference(f, object);
        if (object) {
            list.AddTail(object);
        }
    }
}

// A build item has no id in the file: owner, category and kind name it, 8 bytes in all. Reading
// asks the owner's own FindBuildItem for it, so that player must already have his build items.
void BuildItemReference(SaveFieldsClass& f, BuildItemClass*& item)
{
    int32_t owner = item && item->owner ? item->owner->networkId : kNoPlayerId;
    int16_t category = item ? item->category : 0;
    int16_t kind = item ? item->kind : 0;
    f.I32(owner);
    f.I16(category);
    f.I16(kind);
    if (f.IsReading() && f.Ok()) {
        PlayerClass* player =
            owner != kNoPlayerId && thePlayerList ? thePlayerList->FindPlayerByNetId(owner) : nullptr;
        item = player ? player->FindBuildItem(category, kind) : nullptr;
    }
}

// A list that may be absent: int32 count, -1 for no list. On reading, -1 deletes the list
// the constructor made, a count makes one when there is none; `entry` then reads or writes
// one element (null on reading: it answers the new element, or null to stop).
template <class Entry>
void OptionalList(SaveFieldsClass& f, PtrListClass*& list, size_t entryBytes, Entry entry)
{
    // The count has to tell an absent list from an empty one: -1 for no list, 0 for a list without
    // entries.
    int32_t n = list ? list->GetCount() : -1;
    f.I32(n);
    if (f.IsWriting()) {
        if (list) {
            for (ObjectBaseClass* item : *list) {
                entry(item);
            }
        }
        return;
    }
    if (!f.Ok()) {
        return;
    }
    // Tested before Fits, which refuses every negative count; -1 is the one negative value with a
    // meaning, and -2 is refused below.
    if (n == -1) {
        delete list;
        list = nullptr;
        return;
    }
    if (!f.Fits(n, entryBytes)) {
        return;
    }
    if (!list) {
        list = new PtrListClass;
    }
    for (int32_t i = 0; i < n && f.Ok(); ++i) {
        // The entry function answers null once a read has been refused, so no half-filled element
        // joins the list; the loop condition then ends the loop.
        if (ObjectBaseClass* made = entry(nullptr)) {
            list->AddTail(made);
        }
    }
}

// Unlike OptionalList, this layout has an int16 count and writes 0 both for a missing and for an
// empty list. After reading a 0, a null list therefore stays null and an existing list stays in
// place.
void PointList(SaveFieldsClass& f, PtrListClass*& list)
{
    int16_t n = static_cast<int16_t>(list ? list->GetCount() : 0);
    f.I16(n);
    if (f.IsWriting()) {
        if (list) {
            for (ObjectBaseClass* item : *list) {
                auto* point = static_cast<PointNodeClass*>(item);
                f.I32(point->x);
                f.I32(point->y);
            }
        }
        return;
    }
    if (!f.Fits(n, kPointBytes)) {
        return;
    }
    if (!list && n > 0) {
        list = new PtrListClass;
    }
    // Restored points go behind those already in the list. Each one is x and then y, matching the
    // 8 bytes that the count was checked against.
    for (int16_t i = 0; i < n && f.Ok(); ++i) {
        auto* point = new PointNodeClass;
        f.I32(point->x);
        f.I32(point->y);
        list->AddTail(point);
    }
}

// ---- Effects: identities first, then the states of the same entries.

void EffectIdentity(SaveFieldsClass& f, EffectClass& e)
{
    // These are the values the EffectClass constructor asks for when an effect is restored, so
    // they come ahead of the state, in a pass of their own.
    f.I32(e.effectId);
    f.I16(e.effectCategory);
    f.I16(e.effectKind);
    f.I32(e.attachedPlayer);
    f.I16(e.attachedCategory);
}

// Everything that can be filled in after construction: the 72 bytes of the sprite part and 5 bytes
// of the effect's own.
void EffectState(SaveFieldsClass& f, EffectClass& e)
{
    SpritePart(f, e);
    f.I16(e.effectCounter);
    f.I16(e.effectState);
    f.U8(e.effectFlag);
}

// An effect list with its count: written from the list; read as new entries appended to
// it (made with the attached-object constructor, then filled).
void EffectEntries(SaveFieldsClass& f, PtrListClass& list, int32_t n, ReadState& read)
{
    // Two loops over the same list give the layout: all identities first, then all states in the
    // same order. With three effects the file holds three runs of 14 bytes followed by three runs
    // of 77.
    if (f.IsWriting()) {
        for (ObjectBaseClass* item : list) {
            EffectIdentity(f, *static_cast<EffectClass*>(item));
        }
        for (ObjectBaseClass* item : list) {
            EffectState(f, *static_cast<EffectClass*>(item));
        }
        return;
    }
    if (!f.Fits(n, kEffectBytes)) {
        return;
    }
    // Remembers the entries of this reading alone. The list may already hold others, and a second
    // walk over the whole list would give the states to the wrong effects.
    std::vector<EffectClass*> made;
    for (int32_t i = 0; i < n && f.Ok(); ++i) {
        // The identity is first read into a temporary, because the real effect can be constructed
        // only when its values are known. A refusal inside the identity leaves the loop before
        // anything is allocated.
        EffectClass probe(0, 0, 0, 0, 0, 0, 0, 0, 0);
        EffectIdentity(f, probe);
        if (!f.Ok()) {
            break;
        }
        auto* e = new EffectClass(probe.attachedCategory, probe.attachedPlayer, probe.effectId,
                                  probe.effectCategory, probe.effectKind, 0, 0, 0, 0);
        // Effect ids count towards the largest id together with object ids.
        read.Saw(static_cast<uint32_t>(probe.effectId));
        list.AddTail(e);
        made.push_back(e);
    }
    // After a refusal in the first loop these calls change nothing, because a refused reader
    // leaves its fields as they are.
    for (EffectClass* e : made) {
        EffectState(f, *e);
    }
}

// A world list (sections 7 to 11): int32 count and the entries. `replace` empties it first.
void EffectListSection(SaveFieldsClass& f, PtrListClass* list, bool replace, ReadState& read)
{
    // A list this game lacks is written as 0. On reading, the same case accepts only a 0, since
    // entries could neither be stored nor be skipped by count alone.
    int32_t n = list ? list->GetCount() : 0;
    f.I32(n);
    if (f.IsReading()) {
        if (!f.Ok()) {
            return;
        }
        if (!list) {
            if (n != 0) {
                f.Refuse("effects for a list this game does not have");
            }
            return;
        }
        // Emptied only after the count has been read without a refusal. Without `replace`, the
        // restored entries are added to what the list already holds.
        if (replace) {
            list->DeleteAll();
        }
    }
    if (list) {
        EffectEntries(f, *list, n, read);
    }
}

// ---- The full object record.

void PathSearchList(SaveFieldsClass& f, GameObjectClass& o)
{
    // Each entry is a single index of 2 bytes. The lambda serves both directions: it gets the
    // element when writing, and null when a new one is wanted.
    OptionalList(f, o.segmentEnds, 2, [&](ObjectBaseClass* item) -> ObjectBaseClass* {
        uint16_t index = item ? static_cast<PathIndexClass*>(item)->index : 0;
        // An unsigned index passes through a signed field without loss, because both are 16 bits
        // wide: 65535 is written as -1 and becomes 65535 again on reading.
        f.I16(index);
        return f.IsReading() && f.Ok() ? new PathIndexClass(index) : nullptr;
    });
}

// When writing, `r` is the live entry; when reading, it is the probe, which is then copied into a
// new entry. The order is player, object id, category, kind, 12 bytes in all.
void Links(SaveFieldsClass& f, GameObjectClass& o)
{
    OptionalList(f, o.links, 12, [&](ObjectBaseClass* item) -> ObjectBaseClass* {
        ObjectRefClass probe;
        ObjectRefClass& r = item ? *static_cast<ObjectRefClass*>(item) : probe;
        f.I32(r.playerId);
        f.U32(r.objectId);
        f.I16(r.category);
        f.I16(r.kindId);
        return f.IsReading() && f.Ok() ? new ObjectRefClass(r) : nullptr;
    });
}

// Uses the same -1 convention as OptionalList but cannot go through it, because effects are stored
// in two passes and not entry by entry. A negative count other than -1 gets past the test below
// and is refused in EffectEntries.
void AttachedEffects(SaveFieldsClass& f, GameObjectClass& o, ReadState& read)
{
    int32_t n = o.effects ? o.effects->GetCount() : -1;
    f.I32(n);
    if (f.IsReading()) {
        if (!f.Ok()) {
            return;
        }
        if (n == -1) {
            delete o.effects;
            o.effects = nullptr;
            return;
        }
        if (!o.effects) {
            o.effects = new PtrListClass;
        }
    }
    if (o.effects) {
        EffectEntries(f, *o.effects, n, read);
    }
}

// The carried list: passengers (722, 725), bays (230) or flight waypoints (the others).
void CarriedList(SaveFieldsClass& f, GameObjectClass& o)
{
    if (f.IsReading()) {
        // Replaced, not appended to: the bays and waypoints the constructor made go.
        if (o.slots && o.HasWaypointSlots()) {
            // Flight waypoints are taken from a pool when they are read below, so the old ones are
            // given back before the list that holds them is deleted.
            o.GiveBackSlots();
        }
        delete o.slots;
        // OptionalList appends, so it has to start from an empty list here. A -1 in the file
        // deletes this new list again and leaves the object without one.
        o.slots = new PtrListClass;
    }
    // The kind decides how the following bytes are read, so it must be set before the record is.
    // Restored objects have it from their identity, and CheckCatalogue sets it on its probe by
    // hand.
    if (o.kind == kUndergroundPorterKind || o.kind == kEarthQuakerKind) {
        // The same class as in Links but another order: here the object id comes last, after
        // category and kind. The two lists cannot share one function without changing the file.
        OptionalList(f, o.slots, 12, [&](ObjectBaseClass* item) -> ObjectBaseClass* {
            ObjectRefClass probe;
            ObjectRefClass& r = item ? *static_cast<ObjectRefClass*>(item) : probe;
            f.I32(r.playerId);
            f.I16(r.category);
            f.I16(r.kindId);
            f.U32(r.objectId);
            return f.IsReading() && f.Ok() ? new ObjectRefClass(r) : nullptr;
        });
    } else if (o.kind == kUfoFactoryKind) {
        // Four words for each bay, hence the 8 bytes. The probe takes the values, and its copy
        // becomes the list entry.
        OptionalList(f, o.slots, 8, [&](ObjectBaseClass* item) -> ObjectBaseClass* {
            BaySlotClass probe(0);
            BaySlotClass& b = item ? *static_cast<BaySlotClass*>(item) : probe;
            f.I16(b.bayNumber);
            f.I16(b.bayState);
            f.I16(b.frame);
            f.I16(b.productFlag);
            return f.IsReading() && f.Ok() ? new BaySlotClass(b) : nullptr;
        });
    } else {
        // Kind, x and y make 2 + 4 + 4 = 10 bytes. DestinationMarks stores the same class with the
        // kind last.
        OptionalList(f, o.slots, 10, [&](ObjectBaseClass* item) -> ObjectBaseClass* {
            WaypointClass probe;
            WaypointClass& w = item ? *static_cast<WaypointClass*>(item) : probe;
            f.I16(w.kind);
            f.I32(w.x);
            f.I32(w.y);
            return f.IsReading() && f.Ok() ? TakePooledWaypoint(w.x, w.y, w.kind) : nullptr;
        });
    }
}

// All x values come first and then all y values, not pairs. If either array is missing, the path
// is written with 0 points.
void PointPath(SaveFieldsClass& f, GameObjectClass& o)
{
    uint16_t n = o.pathX && o.pathY ? o.pathPoints : 0;
    f.U16(n);
    if (f.IsReading()) {
        // Checked before the old path is freed, so a count that does not fit leaves it in place.
        // Each point needs 4 + 4 bytes: a count of 300 asks for 2400 bytes still to come.
        if (!f.Fits(n, 8)) {
            return;
        }
        o.FreePointPath();
        if (n > 0) {
            // The empty parentheses set the elements to zero, so a file that ends inside the path
            // leaves zeros and not undefined values.
            o.pathX = new int32_t[n]();
            o.pathY = new int32_t[n]();
        }
        o.pathPoints = n;
    }
    for (uint16_t i = 0; i < n && f.Ok(); ++i) {
        f.I32(o.pathX[i]);
    }
    for (uint16_t i = 0; i < n && f.Ok(); ++i) {
        f.I32(o.pathY[i]);
    }
}

// Works like PointPath with a single array of 2-byte entries: count, check, release of the old
// path, allocation, values.
void CellPath(SaveFieldsClass& f, GameObjectClass& o)
{
    uint16_t n = o.cellPath ? o.cellPathLength : 0;
    f.U16(n);
    if (f.IsReading()) {
        if (!f.Fits(n, 2)) {
            return;
        }
        o.FreeCellPath();
        if (n > 0) {
            o.cellPath = new uint16_t[n]();
        }
        // Set together with the new array, so the length never speaks of the array that was just
        // freed.
        o.cellPathLength = n;
    }
    for (uint16_t i = 0; i < n && f.Ok(); ++i) {
        f.I16(o.cellPath[i]);
    }
}

// The 59 fields of a game object, in file order.
void ObjectRecord(SaveFieldsClass& f, GameObjectClass& o, ReadState& read)
{
    // Id, category and kind are not part of the record; they come with the identities. The calls
    // below are the byte order of the file, so a call moved to another place shifts every field
    // after it in existing saves.
    SpritePart(f, o);
    f.I16(o.stuckCellX);
    f.I16(o.stuckCellY);
    f.U8(o.stuckCount);
    f.U8(o.selectMark);
    AttachedEffects(f, o, read);
    // The target may belong to either player and may come later in the lists. It resolves because
    // the objects of both players are made before the first record is read.
    Reference(f, o.aiTarget);
    f.U8(o.behaviour);
    f.U8(o.claimMark);
    f.U8(o.colour);
    f.I16(o.savedSequence);
    f.U8(o.slotIndex);
    f.U8(o.inDrawList);
    f.U8(o.volleyShots);
    f.I16(o.firedAhead);
    Links(f, o);
    PointList(f, o.waypoints);
    f.I16(o.counter);
    f.I16(o.buildingRank);
    BuildItemReference(f, o.buildItem);
    f.I32(o.targetPlayer);
    f.I16(o.targetCategory);
    f.I16(o.targetKind);
    f.U32(o.targetId);
    f.I32(o.orderTargetPlayer);
    f.I16(o.orderTargetCategory);
    f.I16(o.orderTargetKind);
    f.U32(o.orderTargetId);
    f.I16(o.step);
    f.I16(o.pendingStep);
    f.I16(o.orderPhase);
    f.I16(o.lifeState);
    f.U8(o.targetBlink);
    f.U16(o.ticksSinceVolley);
    f.I16(o.seatX);
    f.I16(o.seatY);
    f.I16(o.stepCounter);
    f.I16(o.blockMode);
    PathSearchList(f, o);
    Reference(f, o.blocker);
    f.I16(o.blockReason);
    f.I16(o.wantedColumn);
    f.I16(o.pathState);
    f.U32(o.isLocal);
    f.I32(o.selection);
    CarriedList(f, o);
    PointPath(f, o);
    CellPath(f, o);
    f.U16(o.pathIndex);
    f.I16(o.stepProgress);
    f.U32(o.searchStrategy);
    f.U32(o.searchPaused);
    f.U32(o.searchEffort);
    f.U32(o.searchSlices);
    f.I16(o.cellX);
    f.I16(o.cellY);
    f.I16(o.bestDistance);
    f.I16(o.goalCellX);
    f.I16(o.goalCellY);
    f.I16(o.targetX);
    f.I16(o.targetY);
    f.I16(o.hitPoints);
    f.I16(o.action);
    f.I16(o.order);
    f.U16(o.altWord);
}

// After its record: structures take their footprint, units their cells.
void PlaceRestored(GameObjectClass& o)
{
    // Runs after ObjectRecord because the object's cell is known only from there. Scenery and
    // bridges are not placed here; ReadBytes handles them once all sections are read.
    if (!o.kindObject) {
        return;
    }
    if (Category::IsStructure(o.category)) {
        o.kindObject->PlaceFootprint(&o);
    } else if (o.category == Category::Infantry || o.category == Category::AirCraft ||
               o.category == Category::Vehicle || o.category == Category::Ship) {
        o.kindObject->AddToCells(&o);
    }
}

// ---- Sections 3 and 4: the kind catalogues.

using Table = std::pair<int32_t, ObjectKindTableClass*>;

// Collects the tables in the order the catalogue hands them out, which becomes their order in the
// file. A player without a catalogue gives an empty vector and so a table count of 0.
std::vector<Table> TablesOf(const PlayerClass& player)
{
    std::vector<Table> tables;
    if (!player.kindCatalog) {
        return tables;
    }
    KindCatalogClass::Position pos = player.kindCatalog->GetHeadPosition();
    while (pos) {
        int32_t category = 0;
        auto* table = static_cast<ObjectKindTableClass*>(player.kindCatalog->GetNext(pos, &category));
        tables.emplace_back(category, table);
    }
    return tables;
}

// Pairs each kind object with the number it is filed under, because the file stores that number in
// front of the kind's objects.
std::vector<std::pair<int32_t, ObjectKindClass*>> KindsOf(const ObjectKindTableClass& table)
{
    std::vector<std::pair<int32_t, ObjectKindClass*>> kinds;
    ObjectKindTableClass::Position pos = table.GetHeadPosition();
    while (pos) {
        int32_t kind = 0;
        auto* kindObject = static_cast<ObjectKindClass*>(table.GetNext(pos, &kind));
        kinds.emplace_back(kind, kindObject);
    }
    return kinds;
}

// The framing of a catalogue: per table its kinds, per kind `objects` is called with the
// kind object and the count of the file (reading) or of the kind (writing). Without a player
// (the checker) a table is checked by its category alone and the kind object is null.
template <class Objects> void Catalogue(SaveFieldsClass& f, PlayerClass* player, Objects objects)
{
    const std::vector<Table> tables = player ? TablesOf(*player) : std::vector<Table>();
    int32_t tableCount = static_cast<int32_t>(tables.size());
    f.I32(tableCount);
    // Each table starts with a kind count and a category of 4 bytes each, so it needs at least 8.
    if (!f.Fits(tableCount, 8)) {
        return;
    }
    for (int32_t t = 0; t < tableCount && f.Ok(); ++t) {
        std::vector<std::pair<int32_t, ObjectKindClass*>> kinds;
        int32_t category = 0;
        if (f.IsWriting()) {
            kinds = KindsOf(*tables[static_cast<size_t>(t)].second);
            category = tables[static_cast<size_t>(t)].first;
        }
        int32_t kindCount = static_cast<int32_t>(kinds.size());
        f.I32(kindCount);
        f.I32(category);
        ObjectKindTableClass* table = nullptr;
        if (f.IsReading() && !player) {
            // Without a player there is no table to look up, so a category outside the range from
            // Infantry to Ship is the sign of a misread file.
            if (f.Ok() && (category < Category::Infantry || category > Category::Ship)) {
                f.Refuse("a kind table of category " + std::to_string(category));
            }
        } else if (f.IsReading()) {
            // Tables are found by the category in the file and not by position, so the loaded game
            // may keep them in another order than the game that saved them.
            table = f.Ok() && player->kindCatalog
                        ? player->kindCatalog->GetTable(static_cast<int16_t>(category))
                        : nullptr;
            // The lookup above narrows the category to 16 bits: 65537 would become 1 and find the
            // table of category 1. The range test refuses such a value even when a table was
            // found.
            if (f.Ok() && (!table || category < INT16_MIN || category > INT16_MAX)) {
                f.Refuse("a kind table of category " + std::to_string(category) + " that the player lacks");
            }
        }
        // Each kind needs at least its object count of 2 bytes and its number of 4.
        if (!f.Fits(kindCount, 6)) {
            return;
        }
        for (int32_t k = 0; k < kindCount && f.Ok(); ++k) {
            int16_t count = 0;
            int32_t kindId = 0;
            ObjectKindClass* kindObject = nullptr;
            if (f.IsWriting()) {
                kindId = kinds[static_cast<size_t>(k)].first;
                kindObject = kinds[static_cast<size_t>(k)].second;
                count = static_cast<int16_t>(kindObject->objects.GetCount());
            }
            f.I16(count);
            f.I32(kindId);
            if (f.IsReading() && f.Ok() && player) {
                // The range is tested before the number is narrowed, so a large number cannot turn
                // into that of another kind.
                kindObject = kindId >= INT16_MIN && kindId <= INT16_MAX
                                 ? table->GetKind(static_cast<int16_t>(kindId))
                                 : nullptr;
                if (!kindObject) {
                    f.Refuse("kind " + std::to_string(kindId) + " of category " + std::to_string(category) +
                             " that the player lacks");
                }
            }
            // The callback runs only after every check has passed. With a player it therefore gets
            // a kind object when reading, and Identities and Records use the pointer without
            // testing it.
            if (f.Ok()) {
                objects(static_cast<int16_t>(category), static_cast<int16_t>(kindId), kindObject, count);
            }
        }
    }
}

// Makes the objects of one player with nothing but id, category and kind. The callback writes or
// reads one kind at a time, while Catalogue handles the framing around it.
void Identities(SaveFieldsClass& f, PlayerClass& player, ReadState& read)
{
    Catalogue(f, &player, [&](int16_t category, int16_t kind, ObjectKindClass* kindObjectIn, int16_t count) {
        ObjectKindClass& kindObject = *kindObjectIn;
        if (f.IsWriting()) {
            for (GameObjectClass* o : kindObject.objects) {
                Identity(f, o->id, o->category, o->kind);
            }
            return;
        }
        if (!f.Fits(count, kIdentityBytes)) {
            return;
        }
        for (int16_t i = 0; i < count && f.Ok(); ++i) {
            uint32_t id = 0;
            int16_t objectCategory = 0;
            int16_t objectKind = 0;
            Identity(f, id, objectCategory, objectKind);
            if (!f.Ok()) {
                break;
            }
            // Each identity repeats the category and kind that the framing has already given. A
            // difference means that the reader is no longer in step with the file.
            if (objectCategory != category || objectKind != kind) {
                f.Refuse("an object of another kind in the list of kind " + std::to_string(kind));
                break;
            }
            // Success is judged by the list: it must have grown by exactly one. Records later
            // pairs each record with an object by its position in this list, so a missing or extra
            // object would shift all that follow.
            const int before = kindObject.objects.GetCount();
            // Only the identity, the owner with his colour and his local flag are known at this
            // point; the rest arrives with the object's record, once the objects of both players
            // exist.
            player.kindCatalog->RestoreObject(id, category, kind, 0, 0, 0,
                                              static_cast<uint32_t>(player.localFlag), &player, 0,
                                              player.colour, 0);
            if (kindObject.objects.GetCount() != before + 1) {
                f.Refuse("an object that cannot be made");
                break;
            }
            read.Saw(id);
        }
    });
}

// Second walk over the same framing: it makes no objects but fills those that Identities made, in
// list order.
void Records(SaveFieldsClass& f, PlayerClass& player, ReadState& read)
{
    Catalogue(f, &player, [&](int16_t category, int16_t kind, ObjectKindClass* kindObjectIn, int16_t count) {
        ObjectKindClass& kindObject = *kindObjectIn;
        // Also notices objects that were in the list before the reading: with 1 already there and
        // 3 restored, the list holds 4 against a count of 3. The mission must therefore start
        // without player objects of the kinds in the file.
        if (f.IsReading() && count != kindObject.objects.GetCount()) {
            f.Refuse("object records of kind " + std::to_string(category) + "/" + std::to_string(kind) +
                     " that do not match the identities (" + std::to_string(count) + " against " +
                     std::to_string(kindObject.objects.GetCount()) + ")");
            return;
        }
        for (GameObjectClass* o : kindObject.objects) {
            if (!f.Ok()) {
                return;
            }
            ObjectRecord(f, *o, read);
            // An object is placed on the map only when its whole record was read, so values of a
            // broken record never reach the map cells.
            if (f.IsReading() && f.Ok()) {
                PlaceRestored(*o);
            }
        }
    });
}

// ---- Section 5: players.

void BuildItemRecord(SaveFieldsClass& f, BuildItemClass& item)
{
    // Neither category nor kind is stored: the item is identified by its place in the build menu,
    // which PlayerRecord walks in the same order in both directions.
    f.I16(item.queue);
    f.I16(item.pad);
    f.I16(item.iconSequence);
    f.I16(item.tab);
    f.I16(item.slot);
    f.Constant<int32_t>(0); // the state before a hold: this game resumes from the state alone
    f.I32(item.state);
    f.I16(item.totalTime);
    f.I16(item.progress);
    f.I16(item.paid);
    Reference(f, item.object);
    // The group is dereferenced without a test, so each build item must own one before it is
    // written or read.
    ReferenceList(f, *item.group);
}

void Controller(SaveFieldsClass& f, PlayerControlClass& c)
{
    // The file has no mark for missing groups, so neither direction can go on without them;
    // skipping them would shift everything after.
    SelectionGroupsClass* groups = c.selectionGroups;
    if (!groups) {
        f.Refuse("a controller without selection groups");
        return;
    }
    // The number of groups is not written, so the game that loads must have as many as the game
    // that saved. The second bound keeps the index below kSelectionGroupCount whatever groupCount
    // says.
    for (int32_t g = 0; g < groups->groupCount && g < kSelectionGroupCount; ++g) {
        ReferenceList(f, groups->groups[g]);
    }
    for (int32_t b = 0; b < groups->bookmarkCount && b < kSelectionGroupCount; ++b) {
        f.I32(groups->bookmarks[b].x);
        f.I32(groups->bookmarks[b].y);
        f.Constant<int16_t>(kBookmarkKind);
    }
    Reference(f, c.singleSelection);
    // ReferenceList works on an existing list, so a missing one is made first, also when writing;
    // it is then stored with a count of 0.
    if (!c.selectionList) {
        c.selectionList = new PtrListClass;
    }
    ReferenceList(f, *c.selectionList);
    Reference(f, c.hoveredObject);
    f.I32(c.dragState);
    f.I32(c.dragStart.x);
    f.I32(c.dragStart.y);
    f.I32(c.rightDragState);
    f.I32(c.rightPressPoint.x);
    f.I32(c.rightPressPoint.y);
    f.I32(c.rightCurrentPoint.x);
    f.I32(c.rightCurrentPoint.y);
    f.I32(c.state);
    f.I32(c.cursorId);
    f.I32(c.cursorMapPoint.x);
    f.I32(c.cursorMapPoint.y);
    f.I32(c.cursorCell.x);
    f.I32(c.cursorCell.y);
    BuildItemReference(f, c.pendingBuildItem);
    PointList(f, c.waypointList);
}

// An entry is a reference to the structure followed by the marker's complete object record. The
// marker has no identity in the file, so it is rebuilt here and not looked up.
void RepairEntries(SaveFieldsClass& f, RepairListClass& repairs, ReadState& read)
{
    int16_t n = static_cast<int16_t>(repairs.GetCount());
    f.I16(n);
    if (f.IsWriting()) {
        for (ObjectBaseClass* item : repairs) {
            auto* pair = static_cast<ObjectPairClass*>(item);
            auto* structure = static_cast<GameObjectClass*>(pair->object);
            Reference(f, structure);
            ObjectRecord(f, *static_cast<GameObjectClass*>(pair->mark), read);
        }
        return;
    }
    if (!f.Fits(n, kReferenceBytes + kObjectRecordBytes)) {
        return;
    }
    // The marker's pictures are not saved; they come from the sprite catalogue of the running
    // game, or stay null without one.
    SpriteSetClass* set = theSpriteCatalog ? theSpriteCatalog->repairBuildingSet : nullptr;
    for (int16_t i = 0; i < n && f.Ok(); ++i) {
        GameObjectClass* structure = nullptr;
        Reference(f, structure);
        // Made even when the structure was not found, because the marker's record has to be read
        // in any case to reach the next entry.
        auto* marker = new GameObjectClass(0, 0, set, 0, 0, 0, 0);
        ObjectRecord(f, *marker, read);
        if (!f.Ok() || !structure) {
            // A marker without its structure would outlive it: it is read and dropped.
            delete marker;
            continue;
        }
        auto* pair = new ObjectPairClass;
        pair->object = structure;
        pair->mark = marker;
        repairs.AddTail(pair);
    }
}

void PlayerRecord(SaveFieldsClass& f, PlayerClass& p, ReadState& read)
{
    f.I32(p.unitsLost);
    f.I32(p.unitsDestroyed);
    f.I32(p.buildingsLost);
    f.I32(p.buildingsDestroyed);
    f.I32(p.oreObtained);
    f.I32(p.score);
    f.I32(p.pendingBuildFlag);
    f.I32(p.probeCounter);
    f.I32(p.ringOrigin.x);
    f.I32(p.ringOrigin.y);
    f.I32(p.ringSize);
    f.I16(p.pendingCategory);
    f.I16(p.pendingKind);
    f.I16(p.ringSide);
    f.I32(p.homeCellOverride.x);
    f.I32(p.homeCellOverride.y);
    f.I32(p.attackTarget);
    // Tested in both directions before any of the parts is used. The file cannot say that a part
    // is missing, so such a player can be neither written nor read.
    if (!p.money || !p.powerSupply || !p.buildMenu || !p.controller || !p.repairList) {
        f.Refuse("a player without money, power, build menu, controller or repair list");
        return;
    }
    f.I32(p.money->amount);
    f.I16(p.powerSupply->level);
    f.I16(p.powerSupply->stored);
    // No count precedes the build items. Both directions walk the player's current menus,
    // structures before units, and pass over null entries, so the menus must hold the same items
    // as at the time of saving.
    for (std::vector<BuildItemClass*>* items : {&p.buildMenu->structures, &p.buildMenu->units}) {
        for (BuildItemClass* item : *items) {
            if (item && f.Ok()) {
                BuildItemRecord(f, *item);
            }
        }
    }
    Controller(f, *p.controller);
    RepairEntries(f, *p.repairList, read);
}

// Takes 28 bytes: 4 reserved, eleven words and 2 reserved at the end. The reserved bytes hold no
// values of this game but must stay, as the next row starts right after them.
void AIRow(SaveFieldsClass& f, AIRowClass& r)
{
    f.Zeros(4);
    f.I16(r.AIKind);
    f.I16(r.RecomputePeriod);
    f.I16(r.Exploration);
    f.I16(r.Threat);
    f.I16(r.Siedge);
    f.I16(r.Danger);
    f.I16(r.Persistence);
    f.I16(r.Perimeter);
    f.I16(r.InfluenceCriteria);
    f.I16(r.InfluenceTimes);
    f.I16(r.InfluenceCircle);
    f.Zeros(2);
}

// Takes 96 bytes. The 2 reserved bytes after the first word and after the nine words further down
// bring the 4-byte fields behind them to multiples of four within the row, at 8 and 76.
void StrategyRow(SaveFieldsClass& f, StrategyRowClass& r)
{
    f.Zeros(4);
    f.I16(r.Strategy);
    f.Zeros(2);
    f.I32(r.DontCareBuildingStrategy);
    f.I32(r.ConstructBaseBuilding);
    f.I32(r.ConstructTrainingCener);
    f.I32(r.ConstructHelperBuilding);
    f.I32(r.ConstructWarBuilding);
    f.I32(r.ConstructHighTechBuilding);
    f.I32(r.ConstructAirBase);
    f.I32(r.ConstructSeaBuilding);
    f.I32(r.ConstructSpecialBuilding);
    f.I32(r.ConstructDefenseTorret);
    f.I32(r.ConstructRam);
    f.I32(r.DontCareConstructUnit);
    f.I16(r.ConstructOreTruck);
    f.I16(r.ConstructSpy);
    f.I16(r.AttackConcern);
    f.I16(r.PatternMatch);
    f.I16(r.OreDefense);
    f.I16(r.Scout);
    f.I16(r.BaseDefense);
    f.I16(r.MinimumPower);
    f.I16(r.OreAttack);
    f.Zeros(2);
    f.I32(r.ConstructBigBowl);
    f.I32(r.ConstructEarthQuaker);
    f.I32(r.ConstructCaterpillar);
    f.I32(r.ConstructUnderGroundPorter);
    f.I32(r.ConstructWalker);
}

// Takes 20 bytes: 4 reserved, seven words and 2 reserved.
void TaticsRow(SaveFieldsClass& f, TaticsRowClass& r)
{
    f.Zeros(4);
    f.I16(r.Tatics);
    f.I16(r.DirectAttack);
    f.I16(r.GroupAttack);
    f.I16(r.AttackTiming);
    f.I16(r.MixingUnit);
    f.I16(r.UnitQuality);
    f.I16(r.AttackQuantity);
    f.Zeros(2);
}

// Sections calls this for the other player alone. The block's own fields take 50 bytes, and the
// rows of 28, 96 and 20 follow, 194 in all.
void AIBlock(SaveFieldsClass& f, PlayerClass& p)
{
    f.I16(p.aiTickCounter);
    f.I16(p.aiRunIndex);
    f.I16(p.baseAlert);
    f.I16(p.aiValue);
    f.I16(p.attackResult);
    f.I16(p.alertCopy);
    f.I16(p.powerLevel);
    f.I16(p.harvesterGrade);
    f.I16(p.oreSupplyGrade);
    f.I16(p.infantryGrade);
    f.I16(p.vehicleGrade);
    f.I16(p.aircraftGrade);
    f.I16(p.shipGrade);
    f.I16(p.armyMixGrades[0]);
    f.I16(p.armyMixGrades[1]);
    f.I16(p.armyMixGrades[2]);
    f.I16(p.shipShareGrade);
    f.I16(p.baseStrength);
    f.I16(p.armyStrength);
    f.I16(p.baseThreat);
    f.I16(p.reserved);
    f.I16(p.raidAssignments);
    f.Zeros(2);
    f.I32(p.attackerId);
    AIRow(f, p.aiRow);
    StrategyRow(f, p.strategyRow);
    TaticsRow(f, p.taticsRow);
}

// ---- Section 6: map cells.

void MapCells(SaveFieldsClass& f)
{
    MapGridClass* grid = theMapGrid;
    const int32_t w = grid ? grid->width : 0;
    const int32_t h = grid ? grid->height : 0;
    // The map size is not in the file but comes from the current grid, so the right map must be
    // loaded already. Three bytes belong to each cell over the two passes: a map of 100 by 100
    // cells needs 30000. The product is formed in 64 bits so that it cannot overflow.
    if (!f.Fits(static_cast<int64_t>(w) * h, 3)) {
        return;
    }
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t y = 0; y < h; ++y) {
            MapCellClass* cell = grid->GetCell(x, y);
            // A missing cell is written as 0, and on reading its byte is still consumed. A refused
            // read leaves the local at the cell's own value, so the assignment below then changes
            // nothing.
            uint8_t footprint = cell ? cell->footprintByte : 0;
            f.U8(footprint);
            if (cell) {
                cell->footprintByte = footprint;
            }
        }
    }
    // A second pass over the same cells, again with y running fastest; curtain and visibility
    // stand side by side for each cell.
    for (int32_t x = 0; x < w; ++x) {
        for (int32_t y = 0; y < h; ++y) {
            MapCellClass* cell = grid->GetCell(x, y);
            uint8_t curtain = cell ? cell->curtainByte : 0;
            uint8_t visibility = cell ? cell->visibilityByte : 0;
            f.U8(curtain);
            f.U8(visibility);
            if (cell) {
                cell->curtainByte = curtain;
                cell->visibilityByte = visibility;
            }
        }
    }
}

// ---- Sections 12 and 13: scenery objects and bridges.

void MapObjects(SaveFieldsClass& f, ObjectKindClass* kindObject, ReadState& read)
{
    // Map objects have no player catalogue around them: a count, then all identities, then all
    // records of a single kind.
    int32_t n = kindObject ? kindObject->objects.GetCount() : 0;
    f.I32(n);
    if (f.IsWriting()) {
        if (kindObject) {
            for (GameObjectClass* o : kindObject->objects) {
                Identity(f, o->id, o->category, o->kind);
            }
            for (GameObjectClass* o : kindObject->objects) {
                ObjectRecord(f, *o, read);
            }
        }
        return;
    }
    if (!f.Ok()) {
        return;
    }
    // As with the effect lists, a kind that is absent here may only meet a count of 0.
    if (!kindObject) {
        if (n != 0) {
            f.Refuse("map objects for a kind this game does not have");
        }
        return;
    }
    if (!f.Fits(n, kIdentityBytes + kObjectRecordBytes)) {
        return;
    }
    // Made objects attach their overlays, which the overlay sections have restored already.
    const int overlays = theOverlayList ? theOverlayList->GetCount() : 0;
    // Both overlay counts are taken before an object is made or deleted, as the mark to which the
    // loops below cut the lists back.
    const int groundOverlays = theGroundOverlayList ? theGroundOverlayList->GetCount() : 0;
    // The objects from the mission's set-up give way to the saved ones. Each is taken out of the
    // list before it is deleted, so the list never holds a dead pointer.
    while (GameObjectClass* old = kindObject->objects.GetHead()) {
        kindObject->objects.Remove(old);
        delete old;
    }
    for (int32_t i = 0; i < n && f.Ok(); ++i) {
        uint32_t id = 0;
        int16_t category = 0;
        int16_t kind = 0;
        Identity(f, id, category, kind);
        if (f.Ok()) {
            // Made with zero values and no order; the record loop at the end fills in the state.
            kindObject->objects.Add(new GameObjectClass(id, category, kind, kindObject, 0, 0, 0, 0, nullptr,
                                                        kNoOrder, LifeState::Alive, 0, 0, 0, 0));
            read.Saw(id);
        }
    }
    // Drops overlays from the tail until the remembered count is reached: with 40 before and 43
    // after the new objects, three go. This relies on new overlays being added at the tail.
    while (theOverlayList && theOverlayList->GetCount() > overlays) {
        delete theOverlayList->RemoveTail();
    }
    while (theGroundOverlayList && theGroundOverlayList->GetCount() > groundOverlays) {
        delete theGroundOverlayList->RemoveTail();
    }
    // Records follow only after all identities, and they go to the objects in list order, so the
    // list must keep the order of the file.
    for (GameObjectClass* o : kindObject->objects) {
        if (!f.Ok()) {
            break;
        }
        ObjectRecord(f, *o, read);
    }
}

// ---- Section 15: the aircraft destination marks.

void DestinationMarks(SaveFieldsClass& f)
{
    // Without the order processor the section is just a count of 0, and a reader without one
    // accepts nothing else.
    PtrListClass* marks = theAirCraftOrderProcessor ? &theAirCraftOrderProcessor->destinationMarks : nullptr;
    int32_t n = marks ? marks->GetCount() : 0;
    f.I32(n);
    if (f.IsWriting()) {
        if (marks) {
            for (ObjectBaseClass* item : *marks) {
                auto* w = static_cast<WaypointClass*>(item);
                f.I32(w->x);
                f.I32(w->y);
                f.I16(w->kind);
            }
        }
        return;
    }
    if (!f.Fits(n, 10)) {
        return;
    }
    if (!marks && n != 0) {
        f.Refuse("destination marks without the aircraft order processor");
        return;
    }
    // Marks are added to those already present. They are allocated with new, unlike the flight
    // waypoints in CarriedList, which come from the pool.
    for (int32_t i = 0; i < n && f.Ok(); ++i) {
        int32_t x = 0;
        int32_t y = 0;
        int16_t kind = 0;
        f.I32(x);
        f.I32(y);
        f.I16(kind);
        if (f.Ok()) {
            marks->AddTail(new WaypointClass(x, y, kind));
        }
    }
}

// The fifteen sections, in either direction.
void Sections(SaveFieldsClass& f, PlayerClass& local, PlayerClass& other, ReadState& read)
{
    // Sections carry neither a tag nor a length, so each one begins where the previous one
    // stopped. The callers must have run SavedPlayers first, which makes sure that the screen and
    // the player list used here exist.
    theSaveGameScreen->OrderButtons(f);
    theSaveGameScreen->MapWindows(f);
    // Both players' identities come before either player's records, because a record may refer to
    // an object of the opponent. Read in another order, such a reference would become null.
    Identities(f, local, read);
    Identities(f, other, read);
    Records(f, local, read);
    Records(f, other, read);
    // Passes through an int32 local, which fixes the width in the file. After a refused read the
    // old value is simply stored back.
    int32_t aiPhase = thePlayerList->aiPhaseFlag;
    f.I32(aiPhase);
    thePlayerList->aiPhaseFlag = aiPhase;
    PlayerRecord(f, local, read);
    PlayerRecord(f, other, read);
    if (f.Ok()) {
        AIBlock(f, other);
    }
    // Placed after the object records, so the cell bytes of the file have the last word over
    // whatever the placing of objects wrote into them.
    MapCells(f);
    // The overlay lists must be complete before MapObjects runs, since it takes their counts as
    // the state to return to.
    EffectListSection(f, theOverlayList, true, read);
    EffectListSection(f, theGroundOverlayList, true, read);
    EffectListSection(f, theOreDepositList, true, read);
    // This list and the next are not emptied, so effects that exist already stay beside the
    // restored ones.
    EffectListSection(f, theEffectList, false, read);
    EffectListSection(f, theGroundMarkList, false, read);
    MapObjects(f, theSceneryKind, read);
    MapObjects(f, theBridgeKind, read);
    // Written as 0 without an end check, and read in any case, so the section keeps its 4 bytes
    // and the destination marks stay in step.
    int32_t phase = theMissionEndCheck ? theMissionEndCheck->missionPhase : 0;
    f.I32(phase);
    if (theMissionEndCheck && f.IsReading() && f.Ok()) {
        theMissionEndCheck->missionPhase = phase;
    }
    DestinationMarks(f);
}

// The two players a save holds, or a reason why the game has none.
bool SavedPlayers(PlayerClass*& local, PlayerClass*& other, std::string& why)
{
    local = thePlayerList ? thePlayerList->GetLocalPlayer() : nullptr;
    other = thePlayerList ? thePlayerList->GetFirstRemotePlayer() : nullptr;
    if (!local || !other) {
        why = "the game has no local player and other player to save";
        return false;
    }
    if (!theSaveGameScreen) {
        why = "no play screen holds the order buttons and map windows";
        return false;
    }
    return true;
}

} // namespace

// Accepts the two campaign ranges only: 15 and 101 pass, while 0, 16, 100 and a skirmish map such
// as 1000 do not. ReadHeader, ReadBytes and CheckBytes all use this test before they go on.
int IsValidSaveHeader(int32_t flag, int32_t mission)
{
    const bool missionOk = (mission >= 1 && mission <= 15) || (mission >= 101 && mission <= 115);
    return (flag == 0 || flag == 1) && missionOk ? 1 : 0;
}

// A flag of 1 means that the stored mission is done, so play goes on with the next: 7 gives 8 and
// 107 gives 108, while 15 and 115 stay at the end of their range. With flag 0 the stored mission
// itself is resumed.
int32_t MissionAfterSave(int32_t flag, int32_t mission)
{
    if (flag != 1) {
        return mission;
    }
    return mission > 99 ? std::min(mission + 1, 115) : std::min(mission + 1, 15);
}

namespace {

// The header's fields, in file order.
struct Header {
    // 1 for a save between missions, which ends with the header; 0 for one that goes on with the
    // sections.
    int32_t flag = 0;
    int32_t mission = 0;
    int32_t scrollX = 0;
    int32_t scrollY = 0;
    int32_t halfFrameRate = 0;
    int32_t reservedValue = 0;
    int16_t gameSpeed = 0;
};

// Six 4-byte values and one word, 26 bytes. ReadHeader compares file sizes with kSaveHeaderSize,
// so a field added here has to change that constant too.
void HeaderRecord(SaveFieldsClass& f, Header& h)
{
    f.I32(h.flag);
    f.I32(h.mission);
    f.I32(h.scrollX);
    f.I32(h.scrollY);
    f.I32(h.halfFrameRate);
    f.I32(h.reservedValue);
    f.I16(h.gameSpeed);
}

} // namespace

// Takes the flag from theBetweenMissions, so the caller must have set it to suit the save: a full
// save written with 1 would be refused on loading, because bytes follow its header.
void SaveGameClass::WriteHeader(SaveFieldsClass& f)
{
    Header h;
    h.flag = theBetweenMissions;
    h.mission = theMissionNumber;
    h.scrollX = theScrollSpeed.x;
    h.scrollY = theScrollSpeed.y;
    h.halfFrameRate = theHalfFrameRate;
    h.reservedValue = kReservedValue;
    h.gameSpeed = theGameSpeed;
    HeaderRecord(f, h);
}

// The players and the screen are checked before the first byte is written. A refusal from within
// the sections is copied to `error` and gives 0.
int SaveGameClass::WriteFull(SaveFieldsClass& f)
{
    PlayerClass* local = nullptr;
    PlayerClass* other = nullptr;
    if (!SavedPlayers(local, other, error)) {
        return 0;
    }
    WriteHeader(f);
    // Sections wants one in either direction, but only reading reports ids to it.
    ReadState unused;
    Sections(f, *local, *other, unused);
    if (!f.Ok()) {
        error = f.Error();
        return 0;
    }
    return 1;
}

namespace {

// The bytes over the file atomically, into the save folder (made when missing).
int32_t WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    const std::string native = platform::NativePath(path);
    const size_t slash = native.find_last_of('/');
    // A bare file name has no folder to make, and a slash at position 0 means the root, which
    // exists already.
    if (slash != std::string::npos && slash > 0) {
        platform::MakeDirectories(native.substr(0, slash));
    }
    if (!platform::ReplaceFile(native, bytes.data(), bytes.size())) {
        error = "cannot write " + native;
        return 0;
    }
    return static_cast<int32_t>(bytes.size());
}

} // namespace

// The whole save is built in memory before the file is touched, so a game that cannot be saved
// leaves an earlier file as it was. Returns the size written, or 0.
int32_t SaveGameClass::Write(const std::string& path)
{
    SaveFieldsClass f;
    if (!WriteFull(f)) {
        return 0;
    }
    return WriteFile(path, f.bytes, error);
}

// Needs neither players nor a play screen, because the header comes from global values alone.
int32_t SaveGameClass::WriteBetweenMissions(const std::string& path)
{
    SaveFieldsClass f;
    WriteHeader(f);
    return WriteFile(path, f.bytes, error);
}

// Looks at a save without restoring its game: it checks flag, mission and file size, then sets the
// two globals that tell which mission to set up. Read can follow once that mission stands.
int32_t SaveGameClass::ReadHeader(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(platform::NativePath(path), bytes)) {
        error = "cannot open " + path;
        return -1;
    }
    SaveFieldsClass f(bytes.data(), bytes.size());
    int32_t flag = 0;
    int32_t mission = 0;
    f.I32(flag);
    f.I32(mission);
    // The last condition ties the flag to the size in both directions: flag 1 with further bytes
    // is refused, and so is flag 0 in a file that ends with its header.
    if (bytes.size() < static_cast<size_t>(kSaveHeaderSize) || !IsValidSaveHeader(flag, mission) ||
        (flag == 1) != (bytes.size() == static_cast<size_t>(kSaveHeaderSize))) {
        error = "not a saved game";
        return -1;
    }
    theBetweenMissions = flag;
    theMissionNumber = mission;
    // The bytes of flag and mission, the two values taken over here; failures give -1.
    return 8;
}

// Loads the file into memory and leaves all checks to ReadBytes, which therefore also serves bytes
// from another source.
int32_t SaveGameClass::Read(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(platform::NativePath(path), bytes)) {
        error = "cannot open " + path;
        return -1;
    }
    return ReadBytes(bytes.data(), bytes.size());
}

// Restores a save in three steps: checks of the header, the sections, and the work that needs all
// of them. A flag of 1 ends after the first step. The result is the number of bytes consumed, or
// -1 with the reason in `error`.
int32_t SaveGameClass::ReadBytes(const uint8_t* data, size_t size)
{
    SaveFieldsClass f(data, size);
    Header header;
    HeaderRecord(f, header);
    const int32_t flag = header.flag;
    const int32_t mission = header.mission;
    if (!f.Ok() || !IsValidSaveHeader(flag, mission)) {
        error = f.Ok() ? "a header with a flag or mission number no save has" : f.Error();
        return -1;
    }
    if (flag == 1) {
        if (f.Remaining() != 0) {
            error = "a save between missions longer than its header";
            return -1;
        }
        theBetweenMissions = flag;
        theMissionNumber = mission;
        return kSaveHeaderSize;
    }
    PlayerClass* local = nullptr;
    PlayerClass* other = nullptr;
    // Last check before the first assignment: no global of the game has been set yet on this path.
    // From here on, values go straight into the running game.
    if (!SavedPlayers(local, other, error)) {
        return -1;
    }
    // The scroll speeds and the game speed of the file give way to the current settings.
    theBetweenMissions = flag;
    theMissionNumber = mission;
    theHalfFrameRate = header.halfFrameRate;
    ReadState read;
    Sections(f, *local, *other, read);
    // A correct save is used up exactly. Bytes left over mean that file and code disagree about
    // the layout, even if every single read succeeded.
    if (f.Ok() && f.Remaining() != 0) {
        f.Refuse(std::to_string(f.Remaining()) + " bytes past the last section");
    }
    if (!f.Ok()) {
        error = f.Error();
        return -1;
    }
    // Scenery and bridges were restored without PlaceRestored, so their effect on the cells is
    // brought up to date here for all of them at once, after the map cells were read.
    if (theSceneryKind) {
        theSceneryKind->MarkAllCells();
    }
    if (theBridgeKind) {
        theBridgeKind->UpdateAllPassability();
    }
    // New objects must not take the ids of restored ones.
    if (theObjectIdCounter && static_cast<int64_t>(read.largestId) > theObjectIdCounter->lastId) {
        // Raises the counter and never lowers it: with 350 as the largest restored id, a counter
        // at 120 moves to 350 and one at 400 stays. Ids above INT32_MAX are capped before the
        // conversion to a signed value.
        theObjectIdCounter->lastId = static_cast<int32_t>(std::min<uint32_t>(read.largestId, INT32_MAX));
    }
    return static_cast<int32_t>(f.Position());
}

namespace {

// A catalogue's framing with its identities (`records` 0) or its object records, each read
// into an object of its own made for the purpose; the objects counted.
int32_t CheckCatalogue(SaveFieldsClass& f, bool records)
{
    int32_t objects = 0;
    Catalogue(f, nullptr, [&](int16_t category, int16_t kind, ObjectKindClass*, int16_t count) {
        if (!f.Fits(count, records ? kObjectRecordBytes : kIdentityBytes)) {
            return;
        }
        for (int16_t i = 0; i < count && f.Ok(); ++i) {
            if (!records) {
                // Zeros ignores the values when reading, so this only steps over the 8 bytes of an
                // identity.
                f.Zeros(kIdentityBytes);
                ++objects;
                continue;
            }
            // Gives the record somewhere to go without touching an object of the game. Category
            // and kind are set from the framing because CarriedList picks its layout by the kind.
            GameObjectClass probe(0, 0, nullptr, 0, 0, 0, 0);
            probe.category = category;
            probe.kind = kind;
            // Thrown away with the probe, so ids in a checked file do not reach the id counter.
            ReadState read;
            ObjectRecord(f, probe, read);
            ++objects;
        }
    });
    return objects;
}

} // namespace

// Follows the file through the header, the first two sections and the catalogues, and stops there
// because the later sections depend on the loaded mission. `summary` is filled only on success,
// `error` only on failure.
int SaveGameClass::CheckBytes(const uint8_t* data, size_t size, std::string& summary)
{
    SaveFieldsClass f(data, size);
    int32_t flag = 0;
    int32_t mission = 0;
    f.I32(flag);
    f.I32(mission);
    f.Zeros(kSaveHeaderSize - 8);
    if (!f.Ok() || !IsValidSaveHeader(flag, mission)) {
        error = f.Ok() ? "a header with a flag or mission number no save has" : f.Error();
        return 0;
    }
    if (flag == 1) {
        if (f.Remaining() != 0) {
            error = "a save between missions longer than its header";
            return 0;
        }
        summary = "saved game between missions, mission " + std::to_string(mission) + " done";
        return 1;
    }
    // Steps over the 288 bytes that OrderButtons and MapWindows read together in Sections. If
    // either changes its length, this number must change too, or the first catalogue is read from
    // the wrong place.
    f.Zeros(16 + 4 * 68);
    int32_t identities[2] = {};
    int32_t records[2] = {};
    // Same order as in Sections: identities of the local and of the other player, then their
    // records in the same sequence.
    for (int32_t& n : identities) {
        n = CheckCatalogue(f, false);
    }
    for (int32_t& n : records) {
        n = CheckCatalogue(f, true);
    }
    // Compares the totals of each player, not the single kinds; Records does the finer comparison
    // when the game is really loaded.
    if (f.Ok() && (identities[0] != records[0] || identities[1] != records[1])) {
        f.Refuse("object records that do not match the identities");
    }
    if (!f.Ok()) {
        error = f.Error();
        return 0;
    }
    summary = "saved game of mission " + std::to_string(mission) + ", " + std::to_string(size) + " bytes, " +
              std::to_string(records[0]) + " objects of the local player and " + std::to_string(records[1]) +
              " of the other; " + std::to_string(f.Remaining()) +
              " bytes of players, map and lists that only the mission's set-up can check";
    return 1;
}
