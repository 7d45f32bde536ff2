// Integer-keyed map and key tree.
#include "core/IntMap.h"

// Keeps objects in ordered maps keyed by integer and nests such maps into a tree. The shift
// methods deal with the value at key k themselves where they must, and leave moving the others to
// Renumber. The tree methods get the map that holds a path's last key from ParentOf and change
// that map alone, so siblings are renumbered but other levels are not.
ObjectBaseClass* IntMapClass::Find(int32_t key) const
{
    auto it = map_.find(key);
    return it == map_.end() ? nullptr : it->second;
}

// A new key starts with a null slot, so null comes back. Null also comes back when the same value
// is stored again, so a caller that deletes the result cannot destroy what the map still holds.
ObjectBaseClass* IntMapClass::Set(int32_t key, ObjectBaseClass* value)
{
    ObjectBaseClass*& slot = map_[key];
    ObjectBaseClass* old = slot;
    slot = value;
    return old == value ? nullptr : old;
}

int IntMapClass::AddUnique(int32_t key, ObjectBaseClass* value)
{
    if (ContainsValue(value)) {
        return 0;
    }
    Set(key, value);
    return 1;
}

int IntMapClass::ContainsValue(const ObjectBaseClass* value) const
{
    for (const auto& [key, v] : map_) {
        if (v == value) {
            return 1;
        }
    }
    return 0;
}

int32_t IntMapClass::KeyOf(const ObjectBaseClass* value) const
{
    for (const auto& [key, v] : map_) {
        if (v == value) {
            return key;
        }
    }
    return -1;
}

ObjectBaseClass* IntMapClass::RemoveKey(int32_t key)
{
    auto it = map_.find(key);
    if (it == map_.end()) {
        return nullptr;
    }
    ObjectBaseClass* value = it->second;
    map_.erase(it);
    return value;
}

ObjectBaseClass* IntMapClass::RemoveValue(const ObjectBaseClass* value)
{
    for (auto it = map_.begin(); it != map_.end(); ++it) {
        if (it->second == value) {
            ObjectBaseClass* v = it->second;
            map_.erase(it);
            return v;
        }
    }
    return nullptr;
}

// Each value must sit under one key only, as it is deleted once per key.
void IntMapClass::DeleteAll()
{
    for (auto& [key, v] : map_) {
        delete v;
    }
    map_.clear();
}

// Builds a second map because the keys of a std::map cannot change in place. Where two keys meet,
// the later one in the walk wins, so a shift towards k needs k emptied first.
void IntMapClass::Renumber(int32_t k, bool below, int32_t delta)
{
    std::map<int32_t, ObjectBaseClass*> rebuilt;
    for (const auto& [key, v] : map_) {
        const bool moves = below ? key < k : key > k;
        // Wraps instead of overflowing at the ends of the key range.
        const int32_t moved = static_cast<int32_t>(static_cast<uint32_t>(key) + static_cast<uint32_t>(delta));
        rebuilt[moves ? moved : key] = v;
    }
    map_.swap(rebuilt);
}

ObjectBaseClass* IntMapClass::ShiftBelowUpDropping(int32_t k)
{
    ObjectBaseClass* dropped = RemoveKey(k);
    Renumber(k, true, 1);
    return dropped;
}

void IntMapClass::ShiftBelowDown(int32_t k)
{
    Renumber(k, true, -1);
}

void IntMapClass::ShiftAboveUp(int32_t k)
{
    Renumber(k, false, 1);
}

// Renumber leaves k in place, so its value is lifted out first and put back once k + 1 is free:
// keys 0, 1, 2 with k = 1 become 0, 2, 3.
void IntMapClass::ShiftFromUp(int32_t k)
{
    ObjectBaseClass* atK = RemoveKey(k);
    Renumber(k, false, 1);
    if (atK) {
        map_[static_cast<int32_t>(static_cast<uint32_t>(k) + 1u)] = atK;
    }
}

ObjectBaseClass* IntMapClass::ShiftAboveDownDropping(int32_t k)
{
    ObjectBaseClass* dropped = RemoveKey(k);
    Renumber(k, false, -1);
    return dropped;
}

std::vector<int32_t> IntMapClass::Keys() const
{
    std::vector<int32_t> keys;
    for (const auto& [key, v] : map_) {
        keys.push_back(key);
    }
    return keys;
}

// Walks all keys but the last: for {2, 0, 5} it looks up 2, then 0, and returns that map without
// testing 5. A missing entry or a leaf on the way gives null, and so does count 0, which spares
// callers from reading keys[-1].
IntMapClass* KeyTreeClass::ParentOf(int count, const int32_t* keys) const
{
    if (count <= 0) {
        return nullptr;
    }
    const IntMapClass* node = &root_;
    for (int i = 0; i < count - 1; ++i) {
        node = dynamic_cast<const IntMapClass*>(node->Find(keys[i]));
        if (!node) {
            return nullptr;
        }
    }
    return const_cast<IntMapClass*>(node);
}

int KeyTreeClass::AddNode(int count, const int32_t* keys)
{
    IntMapClass* node = new IntMapClass;
    // The leaf changes owner only on success, so a refused node is still this method's to delete.
    if (!AddLeaf(count, keys, node)) {
        delete node;
        return 0;
    }
    return 1;
}

int KeyTreeClass::AddLeaf(int count, const int32_t* keys, ObjectBaseClass* leaf)
{
    IntMapClass* parent = ParentOf(count, keys);
    if (!parent || parent->Find(keys[count - 1])) {
        return 0;
    }
    parent->Set(keys[count - 1], leaf);
    return 1;
}

int KeyTreeClass::Delete(int count, const int32_t* keys)
{
    IntMapClass* parent = ParentOf(count, keys);
    if (!parent || !parent->Find(keys[count - 1])) {
        return 0;
    }
    delete parent->ShiftAboveDownDropping(keys[count - 1]);
    return 1;
}

ObjectBaseClass* KeyTreeClass::TakeLeaf(int count, const int32_t* keys)
{
    IntMapClass* parent = ParentOf(count, keys);
    if (!parent) {
        return nullptr;
    }
    ObjectBaseClass* item = parent->Find(keys[count - 1]);
    if (!item || dynamic_cast<IntMapClass*>(item)) {
        return nullptr;
    }
    return parent->ShiftAboveDownDropping(keys[count - 1]);
}

int KeyTreeClass::InsertLeafBefore(int count, const int32_t* keys, ObjectBaseClass* leaf)
{
    IntMapClass* parent = ParentOf(count, keys);
    const int32_t key = count > 0 ? keys[count - 1] : 0;
    if (!parent || !parent->Find(key)) {
        return 0;
    }
    // The shift must come first: Set on an occupied key would push the old entry out.
    parent->ShiftFromUp(key);
    parent->Set(key, leaf);
    return 1;
}

int KeyTreeClass::InsertNodeBefore(int count, const int32_t* keys)
{
    IntMapClass* node = new IntMapClass;
    if (!InsertLeafBefore(count, keys, node)) {
        delete node;
        return 0;
    }
    return 1;
}

int KeyTreeClass::InsertNodeAfter(int count, const int32_t* keys)
{
    IntMapClass* parent = ParentOf(count, keys);
    const int32_t key = count > 0 ? keys[count - 1] : 0;
    if (!parent || !parent->Find(key)) {
        return 0;
    }
    parent->ShiftAboveUp(key);
    parent->Set(key + 1, new IntMapClass);
    return 1;
}

ObjectBaseClass* KeyTreeClass::Find(int count, const int32_t* keys) const
{
    IntMapClass* parent = ParentOf(count, keys);
    return parent ? parent->Find(keys[count - 1]) : nullptr;
}

int KeyTreeClass::ChildCount(int count, const int32_t* keys) const
{
    // Find gives null for count 0, so the root is chosen here.
    const IntMapClass* node = count == 0 ? &root_ : dynamic_cast<const IntMapClass*>(Find(count, keys));
    return node ? node->GetCount() : -1;
}
