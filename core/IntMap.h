// Owning map from int32 keys to objects, with the renumberings that keep keys dense, and
// the tree of such maps addressed by paths of keys.
#pragma once

#include "core/ObjectBase.h"

#include <cstdint>
#include <map>
#include <vector>

class IntMapClass : public ObjectBaseClass {
public:
    IntMapClass() = default;
    // Deletes every value through its virtual destructor.
    ~IntMapClass() override { DeleteAll(); }
    IntMapClass(const IntMapClass&) = delete;
    IntMapClass& operator=(const IntMapClass&) = delete;

    ObjectBaseClass* Find(int32_t key) const;
    int GetCount() const { return static_cast<int>(map_.size()); }
    // Stores the value under the key; a value stored there before is handed back.
    ObjectBaseClass* Set(int32_t key, ObjectBaseClass* value);
    // 0 when the value is already stored under any key; otherwise Set and 1.
    int AddUnique(int32_t key, ObjectBaseClass* value);
    int ContainsValue(const ObjectBaseClass* value) const;
    int32_t KeyOf(const ObjectBaseClass* value) const;
    ObjectBaseClass* RemoveKey(int32_t key);
    ObjectBaseClass* RemoveValue(const ObjectBaseClass* value);
    // Empties the map; the values survive.
    void RemoveAll() { map_.clear(); }
    // Deletes every value through its virtual destructor, then empties the map.
    void DeleteAll();

    // Renumberings around key k; a value that is dropped is handed back, not deleted.
    ObjectBaseClass* ShiftBelowUpDropping(int32_t k);
    void ShiftBelowDown(int32_t k);
    void ShiftAboveUp(int32_t k);
    ObjectBaseClass* ShiftAboveDownDropping(int32_t k);
    // Key k and every key above it move up by one, opening k for a new value.
    void ShiftFromUp(int32_t k);

    // Keys in ascending order.
    std::vector<int32_t> Keys() const;

private:
    // Keys below (or above) k move by delta; k itself stays where it is.
    void Renumber(int32_t k, bool below, int32_t delta);

    // Ordered, so walks (ContainsValue, KeyOf) give the same answer on every machine.
    std::map<int32_t, ObjectBaseClass*> map_;
};

// A tree whose nodes are IntMapClass maps; a path is (count, keys) from the root.
class KeyTreeClass {
public:
    KeyTreeClass() = default;
    KeyTreeClass(const KeyTreeClass&) = delete;
    KeyTreeClass& operator=(const KeyTreeClass&) = delete;

    // Both fail (0) when a node on the way is missing or the last key is taken.
    int AddNode(int count, const int32_t* keys);
    int AddLeaf(int count, const int32_t* keys, ObjectBaseClass* leaf);
    // Deletes the node with its subtree, or the leaf; the keys above it move down by one.
    int Delete(int count, const int32_t* keys);
    // Takes a leaf out (not deleted) with the same renumbering; null when no leaf is there.
    ObjectBaseClass* TakeLeaf(int count, const int32_t* keys);
    // The new entry takes the key; the old one and every key above move up by one.
    int InsertLeafBefore(int count, const int32_t* keys, ObjectBaseClass* leaf);
    int InsertNodeBefore(int count, const int32_t* keys);
    // The new node takes key + 1; the keys above the given one move up by one.
    int InsertNodeAfter(int count, const int32_t* keys);
    ObjectBaseClass* Find(int count, const int32_t* keys) const;
    int Exists(int count, const int32_t* keys) const { return Find(count, keys) ? 1 : 0; }
    // Children of the node at the path (the root for count 0); -1 when it is not a node.
    int ChildCount(int count, const int32_t* keys) const;

private:
    IntMapClass* ParentOf(int count, const int32_t* keys) const;

    IntMapClass root_;
};
