// Id-keyed owning list.
#include "core/ObjectList.h"

namespace {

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
    if (ContainsObject(object)) {
        return 0;
    }
    auto* entry = new ObjectListEntryClass(id, object);
    entries_.AddTail(entry);
    ++count_;
    if (firstOfId_) {
        firstOfId_->emplace(id, entry); // an earlier entry of the id stays the first
    }
    return 1;
}

ObjectListEntryClass* ObjectListClass::FindEntry(int32_t id) const
{
    if (count_ >= kIndexedFrom) {
        if (!firstOfId_) {
            firstOfId_ = std::make_unique<std::unordered_map<int32_t, ObjectListEntryClass*>>();
            firstOfId_->reserve(static_cast<size_t>(count_));
            for (ObjectBaseClass* item : entries_) {
                firstOfId_->emplace(EntryOf(item)->id, EntryOf(item));
            }
        }
        const auto it = firstOfId_->find(id);
        return it == firstOfId_->end() ? nullptr : it->second;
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
    if (firstOfId_) {
        // The next entry of the id, if any, becomes its first.
        if (ObjectListEntryClass* next = NextWithId(pos, id)) {
            (*firstOfId_)[id] = next;
        } else {
            firstOfId_->erase(id);
        }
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
    firstOfId_.reset();
    for (ObjectBaseClass* item : entries_) {
        // Ids compare unsigned where greater-than is tested.
        if (static_cast<uint32_t>(EntryOf(item)->id) > static_cast<uint32_t>(id)) {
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
