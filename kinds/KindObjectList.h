// The live objects of one kind object, in creation order, with an index by object id. The
// index answers exactly as the walk from the head does (the first listed object with the
// id), as long as an object's id does not change while it is listed: ids are given before
// an object is added and changed only after it has been taken out (a projectile's return
// to the pool).
#pragma once

#include "core/PtrList.h"

#include <cstdint>
#include <unordered_map>

class GameObjectClass;

class KindObjectListClass {
public:
    KindObjectListClass() = default;
    // Deletes every listed object.
    ~KindObjectListClass();
    KindObjectListClass(const KindObjectListClass&) = delete;
    KindObjectListClass& operator=(const KindObjectListClass&) = delete;

    // Appends the object unless it is listed already; 1 when added.
    int Add(GameObjectClass* object);
    // Takes the object out (not deleted); 1 when it was listed.
    int Remove(GameObjectClass* object);
    // The first listed object with the id, by the index; null when none.
    GameObjectClass* FindById(uint32_t id) const;
    // The same by walking the list from the head.
    GameObjectClass* FindByIdWalking(uint32_t id) const;

    int GetCount() const { return list_.GetCount(); }
    int HasItems() const { return list_.HasItems(); }
    GameObjectClass* GetHead() const;
    int Contains(const GameObjectClass* object) const;

    // Iteration from the head: the position moves on before the object is answered, so the
    // answered object may be removed.
    using Position = PtrListClass::Position;
    Position GetHeadPosition() const { return list_.GetHeadPosition(); }
    GameObjectClass* GetNext(Position& pos) const;

    // Range-for over the objects; the list must not change meanwhile.
    class Iterator {
    public:
        explicit Iterator(PtrListClass::Iterator it) : it_(it) {}
        GameObjectClass* operator*() const;
        Iterator& operator++()
        {
            ++it_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return it_ != other.it_; }

    private:
        PtrListClass::Iterator it_;
    };
    Iterator begin() const { return Iterator(list_.begin()); }
    Iterator end() const { return Iterator(list_.end()); }

private:
    struct IdEntry {
        GameObjectClass* first; // the first listed object with the id
        int32_t count;          // listed objects with the id
    };

    PtrListClass list_;
    // Only looked up, never walked: the list keeps the order.
    std::unordered_map<uint32_t, IdEntry> byId_;
};
