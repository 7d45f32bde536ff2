// Id-keyed list of owned objects, the program-wide container. Entries keep insertion
// order; ids need not be unique and the first match wins. Ids 0..count-1 often serve as
// positions (z-order, pages), kept dense by RemoveAndRenumber and InsertAt.
#pragma once

#include "core/ObjectBase.h"
#include "core/PtrList.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// One entry: the id and the object, which the entry owns.
class ObjectListEntryClass : public ObjectBaseClass {
public:
    ObjectListEntryClass(int32_t id, ObjectBaseClass* object) : id(id), object(object) {}
    ~ObjectListEntryClass() override { delete object; }

    int32_t id;
    ObjectBaseClass* object;
};

class ObjectListClass : public ObjectBaseClass {
public:
    using Position = PtrListClass::Position;

    ObjectListClass() = default;
    ~ObjectListClass() override = default;
    ObjectListClass(const ObjectListClass&) = delete;
    ObjectListClass& operator=(const ObjectListClass&) = delete;

    // Empties the list without deleting any object.
    void RemoveAll();
    // 0 when some entry already holds the object; ids are not checked.
    int Add(int32_t id, ObjectBaseClass* object);
    int Append(ObjectBaseClass* object) { return Add(GetCount(), object); }
    ObjectBaseClass* Find(int32_t id) const;
    int Contains(int32_t id) const { return Find(id) ? 1 : 0; }
    int ContainsObject(const ObjectBaseClass* object) const;
    int32_t GetIdOf(const ObjectBaseClass* object) const;
    int GetCount() const { return count_; }
    // Takes the first entry with the id out; the object is handed back, not deleted.
    ObjectBaseClass* Remove(int32_t id);
    // Remove, then every id above the given one moves down by one (also when none matched).
    ObjectBaseClass* RemoveAndRenumber(int32_t id);
    void ShiftIdsAbove(int32_t id);
    // Puts the object at id and moves the old one (and every id above) up by one.
    int InsertAt(int32_t id, ObjectBaseClass* object);

    Position GetHeadPosition() const { return entries_.GetHeadPosition(); }
    // Advances; returns the entry's object and stores its id.
    ObjectBaseClass* GetNext(Position& pos, int32_t* id = nullptr) const;

private:
    ObjectListEntryClass* FindEntry(int32_t id) const;
    // The first entry after `pos` that has the id, or null.
    ObjectListEntryClass* NextWithId(Position pos, int32_t id) const;

    PtrListClass entries_;
    int count_ = 0;
    // The first entry of each id, as the walk from the head finds it: made by the first
    // lookup in a list long enough for it to pay, kept up by Add and Remove, dropped when
    // ids are renumbered. Only looked up, never walked. Ids from 0 to the greatest at the
    // making (when the ids are that dense) sit in an array, any other id in a hash map.
    class FirstOfIdIndex {
    public:
        FirstOfIdIndex(const PtrListClass& entries, int count);
        ObjectListEntryClass* Find(int32_t id) const;
        // The object of the id's first entry, or null; the array keeps it beside the entry.
        ObjectBaseClass* FindObject(int32_t id) const;
        // Records the entry unless the id has one already.
        void AddIfAbsent(int32_t id, ObjectListEntryClass* entry);
        // Replaces the id's entry; null takes the id out.
        void Set(int32_t id, ObjectListEntryClass* entry);

    private:
        struct Slot {
            ObjectListEntryClass* entry;
            ObjectBaseClass* object; // the entry's, which stays while the entry is listed
        };
        std::vector<Slot> dense_;
        std::unordered_map<int32_t, ObjectListEntryClass*> sparse_;
    };
    mutable std::unique_ptr<FirstOfIdIndex> firstOfId_;
    // The index, made on first use, in a list long enough for it to pay; else null.
    const FirstOfIdIndex* Index() const;
};
