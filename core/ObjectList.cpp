// Id-keyed owning list.
#include "core/ObjectList.h"

#include <algorithm>

namespace {

// Stores objects with ids in a linked list and speeds up lookups by id with an index. Lookups ask
// Index, which builds the index on demand; Add and Remove then keep it in step, while the methods
// that change ids drop it, to be rebuilt by a later lookup. Index and walk must agree that the
// first entry of an id wins. To give an object up, an entry's pointer is cleared before the entry
// is deleted, or the destructor would delete the object too.
ObjectListEntryClass* EntryOf(ObjectBaseClass* item)
{
    return static_cast<ObjectListEntryClass*>(item);
}

// Shorter lists are walked: an index would cost more than it saves.
constexpr int kIndexedFrom = 16;

} // namespace

void ObjectListClass::RemoveAll()
{
    while (entries_.HasItems()) {
        ObjectListEntryClass* entry = EntryOf(entries_.RemoveHead());
        entry->object = nullptr;
        delete entry;
    }
    count_ = 0;
    firstOfId_.reset();
}

int ObjectListClass::Add(int32_t id, ObjectBaseClass* object)
{
    // This check walks the whole list even when the index exists, since the index is keyed by id.
    if (ContainsObject(object)) {
        return 0;
    }
    auto* entry = new ObjectListEntryClass(id, object);
    entries_.AddTail(entry);
    ++count_;
    if (firstOfId_) {
        firstOfId_->AddIfAbsent(id, entry); // an earlier entry of the id stays the first
    }
    return 1;
}

ObjectListClass::FirstOfIdIndex::FirstOfIdIndex(const PtrListClass& entries, int count)
{
    int32_t greatest = -1;
    for (ObjectBaseClass* item : entries) {
        greatest = std::max(greatest, EntryOf(item)->id);
    }
    // An array of the ids is used while it is at most a few times the entries.
    if (greatest >= 0 && greatest < 4 * count + 64) {
        // With 16 entries the limit is 4 * 16 + 64 = 128: a greatest id of 127 gets 128 slots,
        // while 128 leaves the array empty and sends all ids to the hash map.
        dense_.assign(static_cast<size_t>(greatest) + 1, Slot{nullptr, nullptr});
    }
    for (ObjectBaseClass* item : entries) {
        AddIfAbsent(EntryOf(item)->id, EntryOf(item));
    }
}

ObjectListEntryClass* ObjectListClass::FirstOfIdIndex::Find(int32_t id) const
{
    // An id within the array is answered there even when its slot is empty; the hash map holds
    // only ids outside it.
    if (id >= 0 && static_cast<size_t>(id) < dense_.size()) {
        return dense_[static_cast<size_t>(id)].entry;
    }
    if (sparse_.empty()) {
        return nullptr;
    }
    const auto it = sparse_.find(id);
    return it == sparse_.end() ? nullptr : it->second;
}

ObjectBaseClass* ObjectListClass::FirstOfIdIndex::FindObject(int32_t id) const
{
    if (id >= 0 && static_cast<size_t>(id) < dense_.size()) {
        return dense_[static_cast<size_t>(id)].object;
    }
    ObjectListEntryClass* entry = Find(id);
    return entry ? entry->object : nullptr;
}

void ObjectListClass::FirstOfIdIndex::AddIfAbsent(int32_t id, ObjectListEntryClass* entry)
{
    if (id >= 0 && static_cast<size_t>(id) < dense_.size()) {
        Slot& slot = dense_[static_cast<size_t>(id)];
        if (!slot.entry) {
            slot = {entry, entry->object};
        }
        return;
    }
    sparse_.emplace(id, entry);
}

void ObjectListClass::FirstOfIdIndex::Set(int32_t id, ObjectListEntryClass* entry)
{
    if (id >= 0 && static_cast<size_t>(id) < dense_.size()) {
        dense_[static_cast<size_t>(id)] = {entry, entry ? entry->object : nullptr};
    } else if (entry) {
        sparse_[id] = entry;
    } else {
        sparse_.erase(id);
    }
}

const ObjectListClass::FirstOfIdIndex* ObjectListClass::Index() const
{
    // A list that shrinks below the limit keeps its index unused, still updated by Add and Remove,
    // and picks it up again when it grows.
    if (count_ < kIndexedFrom) {
        return nullptr;
    }
    if (!firstOfId_) {
        firstOfId_ = std::make_unique<FirstOfIdIndex>(entries_, count_);
    }
    return firstOfId_.get();
}

ObjectListEntryClass* ObjectListClass::FindEntry(int32_t id) const
{
    if (const FirstOfIdIndex* index = Index()) {
        return index->Find(id);
    }
    for (ObjectBaseClass* item : entries_) {
        if (EntryOf(item)->id == id) {
            return EntryOf(item);
        }
    }
    return nullptr;
}

ObjectListEntryClass* ObjectListClass::NextWithId(Position pos, int32_t id) const
{
    // Steps over the entry at pos itself, which has the id too when Remove calls this.
    entries_.GetNext(pos);
    while (pos) {
        ObjectListEntryClass* entry = EntryOf(entries_.GetNext(pos));
        if (entry->id == id) {
            return entry;
        }
    }
    return nullptr;
}

ObjectBaseClass* ObjectListClass::Find(int32_t id) const
{
    if (const FirstOfIdIndex* index = Index()) {
        return index->FindObject(id);
    }
    ObjectListEntryClass* entry = FindEntry(id);
    return entry ? entry->object : nullptr;
}

int ObjectListClass::ContainsObject(const ObjectBaseClass* object) const
{
    for (ObjectBaseClass* item : entries_) {
        if (EntryOf(item)->object == object) {
            return 1;
        }
    }
    return 0;
}

int32_t ObjectListClass::GetIdOf(const ObjectBaseClass* object) const
{
    for (ObjectBaseClass* item : entries_) {
        if (EntryOf(item)->object == object) {
            return EntryOf(item)->id;
        }
    }
    return -1;
}

ObjectBaseClass* ObjectListClass::Remove(int32_t id)
{
    ObjectListEntryClass* entry = FindEntry(id);
    if (!entry) {
        return nullptr;
    }
    Position pos = entries_.FindPosition(entry);
    // Must run before the removal, while pos still leads to the entries behind it.
    if (firstOfId_) {
        // The next entry of the id, if any, becomes its first.
        firstOfId_->Set(id, NextWithId(pos, id));
    }
    entries_.RemoveAtPosition(pos);
    --count_;
    ObjectBaseClass* object = entry->object;
    entry->object = nullptr;
    delete entry;
    return object;
}

ObjectBaseClass* ObjectListClass::RemoveAndRenumber(int32_t id)
{
    ObjectBaseClass* object = Remove(id);
    // Dropped because it is keyed by the ids that change below. Ids 0, 1, 2, 3 without 1 become 0,
    // 1, 2.
    firstOfId_.reset();
    for (ObjectBaseClass* item : entries_) {
        // Ids compare unsigned where greater-than is tested.
        if (static_cast<uint32_t>(EntryOf(item)->id) > static_cast<uint32_t>(id)) {
            // A negative id is large when unsigned: with a given id of 1, an entry numbered -1
            // moves to -2.
            EntryOf(item)->id -= 1;
        }
    }
    return object;
}

void ObjectListClass::ShiftIdsAbove(int32_t id)
{
    firstOfId_.reset();
    for (ObjectBaseClass* item : entries_) {
        if (static_cast<uint32_t>(EntryOf(item)->id) > static_cast<uint32_t>(id)) {
            EntryOf(item)->id += 1;
        }
    }
}

// Fails for an id not in use, so it cannot append. The old object is taken out first, because Add
// refuses one that is still listed. Both entries go to the tail: inserting at 1 into ids 0, 1, 2
// leaves 0, 3, 1, 2 in list order, so positions must be read from the ids, not from a walk.
int ObjectListClass::InsertAt(int32_t id, ObjectBaseClass* object)
{
    if (!Find(id)) {
        return 0;
    }
    ObjectBaseClass* old = Remove(id);
    ShiftIdsAbove(id);
    Add(id, object);
    Add(id + 1, old);
    return 1;
}

ObjectBaseClass* ObjectListClass::GetNext(Position& pos, int32_t* id) const
{
    // A null position (past the end) has no entry: nothing is stored.
    ObjectListEntryClass* entry = EntryOf(entries_.GetNext(pos));
    if (!entry) {
        return nullptr;
    }
    if (id) {
        *id = entry->id;
    }
    return entry->object;
}
