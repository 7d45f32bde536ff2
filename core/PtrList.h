// Doubly linked list of element pointers; owns its elements only in the destructor and in
// DeleteAll, every remove hands the element back. Pointer identity is the only equality.
#pragma once

#include "core/ObjectBase.h"

#include <cstdint>

class PtrListClass {
public:
    struct Node {
        Node* prev;
        Node* next;
        ObjectBaseClass* item;
    };
    // A node of the list; null past either end. Stays valid until its element is removed.
    using Position = Node*;

    PtrListClass() = default;
    ~PtrListClass();
    PtrListClass(const PtrListClass&) = delete;
    PtrListClass& operator=(const PtrListClass&) = delete;

    int HasItems() const { return head_ != nullptr ? 1 : 0; }
    // Counted by walking, as every lookup of the list is a walk.
    int GetCount() const;
    ObjectBaseClass* GetAt(int index) const;
    void DeleteAll();
    void RemoveAll();
    int Contains(const ObjectBaseClass* element) const;
    ObjectBaseClass* Remove(const ObjectBaseClass* element);
    ObjectBaseClass* Detach(const ObjectBaseClass* element) { return Remove(element); }
    Position AddTail(ObjectBaseClass* element);
    Position Append(ObjectBaseClass* element) { return AddTail(element); }
    ObjectBaseClass* RemoveAt(int index);
    int AddNew(ObjectBaseClass* element);
    Position AddHead(ObjectBaseClass* element);
    // Position of the element's first occurrence, appending it when absent.
    Position Add(ObjectBaseClass* element);

    // Ordered insertions: `key` reads the element type's key field. Equal keys go behind
    // existing ones; InsertAfterGreaterByte goes after the first greater element instead.
    using IntKey = int32_t (*)(const ObjectBaseClass*);
    using ShortKey = int16_t (*)(const ObjectBaseClass*);
    using ByteKey = int8_t (*)(const ObjectBaseClass*);
    Position InsertSortedByInt(ObjectBaseClass* element, IntKey key);
    Position InsertSortedByShort(ObjectBaseClass* element, ShortKey key);
    Position InsertSortedByByte(ObjectBaseClass* element, ByteKey key);
    Position InsertAfterGreaterByte(ObjectBaseClass* element, ByteKey key);

    // Iteration in the framework's style: pos = GetHeadPosition(); while (pos) GetNext(pos).
    // GetNext moves on before it answers, so the element it answered may be removed. Past
    // either end both answer null and leave the position alone.
    Position GetHeadPosition() const { return head_; }
    Position GetTailPosition() const { return tail_; }
    ObjectBaseClass* GetNext(Position& pos) const
    {
        Node* p = pos;
        if (!p) {
            return nullptr;
        }
        pos = p->next;
        return p->item;
    }
    ObjectBaseClass* GetPrev(Position& pos) const
    {
        Node* p = pos;
        if (!p) {
            return nullptr;
        }
        pos = p->prev;
        return p->item;
    }
    ObjectBaseClass* GetHead() const { return head_ ? head_->item : nullptr; }
    ObjectBaseClass* GetTail() const { return tail_ ? tail_->item : nullptr; }
    ObjectBaseClass* RemoveHead();
    ObjectBaseClass* RemoveTail();
    // Removes the node and returns its element (not deleted).
    ObjectBaseClass* RemoveAtPosition(Position pos);
    Position InsertBefore(Position pos, ObjectBaseClass* element);
    Position InsertAfter(Position pos, ObjectBaseClass* element);
    Position FindPosition(const ObjectBaseClass* element) const;

    // Range-for over the elements, head to tail. The list must not change meanwhile.
    class Iterator {
    public:
        explicit Iterator(Node* n) : node_(n) {}
        ObjectBaseClass* operator*() const { return node_->item; }
        Iterator& operator++()
        {
            node_ = node_->next;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return node_ != other.node_; }

    private:
        Node* node_;
    };
    Iterator begin() const { return Iterator(head_); }
    Iterator end() const { return Iterator(nullptr); }

private:
    template <class KeyFn> Position InsertBeforeGreater(ObjectBaseClass* element, KeyFn key);
    Node* NodeAt(int index) const;

    Node* head_ = nullptr;
    Node* tail_ = nullptr;
};

// Beside a list that changes only through it from empty: for every byte value, the list's
// first element whose key is greater. The two byte-ordered insertions then find their place
// without walking and without reading a key, at exactly the place the list's own walk finds
// (ties included): InsertSorted as InsertSortedByByte, InsertAfterGreater as
// InsertAfterGreaterByte. The caller passes the element's key.
class FirstGreaterByteIndexClass {
public:
    explicit FirstGreaterByteIndexClass(PtrListClass& list) : list_(list) {}

    PtrListClass::Position InsertSorted(ObjectBaseClass* element, int8_t key);
    PtrListClass::Position InsertAfterGreater(ObjectBaseClass* element, int8_t key);
    // The list was emptied.
    void Reset();

private:
    // The values below `key` whose first greater element was `before` now have `node`.
    void Claim(PtrListClass::Position node, int8_t key, PtrListClass::Position before);

    PtrListClass& list_;
    PtrListClass::Position firstGreater_[256] = {}; // indexed by key + 128
};

// Typed view of a list's element, for lists that hold one element type.
template <class T> T* ItemAs(ObjectBaseClass* item)
{
    return static_cast<T*>(item);
}
