// Owning pointer list.
#include "core/PtrList.h"

#include "core/BlockCache.h"

#include <algorithm>
#include <iterator>

namespace {

using Node = PtrListClass::Node;

// Lists gain and lose nodes by the thousand every tick (the map cells' object lists are
// emptied and refilled).
using NodeCache = BlockCacheClass<sizeof(Node)>;

// Sets only the new node's own links; the caller must still point the neighbours, or head_ and
// tail_, at it.
Node* NewNode(Node* prev, Node* next, ObjectBaseClass* item)
{
    return new (NodeCache::Take()) Node{prev, next, item};
}

// The block goes back to the cache for reuse, so the node must already be unlinked and no Position
// to it may be used afterwards.
void FreeNode(Node* n)
{
    n->~Node();
    NodeCache::Give(n);
}

} // namespace

PtrListClass::~PtrListClass()
{
    DeleteAll();
}

int PtrListClass::GetCount() const
{
    int n = 0;
    for (Node* p = head_; p; p = p->next) {
        ++n;
    }
    return n;
}

PtrListClass::Node* PtrListClass::NodeAt(int index) const
{
    // Without this test a negative index would skip the walk and answer the head.
    if (index < 0) {
        return nullptr;
    }
    Node* p = head_;
    while (p && index > 0) {
        p = p->next;
        --index;
    }
    return p;
}

ObjectBaseClass* PtrListClass::GetAt(int index) const
{
    Node* p = NodeAt(index);
    return p ? p->item : nullptr;
}

void PtrListClass::DeleteAll()
{
    // Head first, as elements may look at the list while they are destroyed.
    while (head_) {
        // The node is unlinked before its element is deleted, so a destructor that walks the list
        // no longer meets its own element. Anything it adds meanwhile is deleted too, since the
        // loop tests head_ afresh.
        ObjectBaseClass* item = RemoveHead();
        delete item;
    }
}

void PtrListClass::RemoveAll()
{
    while (head_) {
        RemoveHead();
    }
}

PtrListClass::Position PtrListClass::FindPosition(const ObjectBaseClass* element) const
{
    for (Node* p = head_; p; p = p->next) {
        if (p->item == element) {
            return p;
        }
    }
    return nullptr;
}

int PtrListClass::Contains(const ObjectBaseClass* element) const
{
    return FindPosition(element) ? 1 : 0;
}

ObjectBaseClass* PtrListClass::Remove(const ObjectBaseClass* element)
{
    Node* p = FindPosition(element);
    return p ? RemoveAtPosition(p) : nullptr;
}

ObjectBaseClass* PtrListClass::RemoveAtPosition(Position pos)
{
    // RemoveHead and RemoveTail on an empty list arrive here with null and so answer null.
    if (!pos) {
        return nullptr;
    }
    (pos->prev ? pos->prev->next : head_) = pos->next;
    (pos->next ? pos->next->prev : tail_) = pos->prev;
    // Read before FreeNode, which ends the node's life.
    ObjectBaseClass* item = pos->item;
    FreeNode(pos);
    return item;
}

PtrListClass::Position PtrListClass::AddTail(ObjectBaseClass* element)
{
    return InsertAfter(tail_, element);
}

PtrListClass::Position PtrListClass::AddHead(ObjectBaseClass* element)
{
    return InsertBefore(head_, element);
}

PtrListClass::Position PtrListClass::InsertBefore(Position pos, ObjectBaseClass* element)
{
    // A null position stands for the head, not for the place behind the tail; in an empty list the
    // new node becomes both ends.
    if (!pos) {
        if (head_) {
            pos = head_;
        } else {
            Node* n = NewNode(nullptr, nullptr, element);
            head_ = tail_ = n;
            return n;
        }
    }
    // The new node takes pos->prev before the lines below overwrite it; setting pos->prev first
    // would make the node its own neighbour.
    Node* n = NewNode(pos->prev, pos, element);
    (pos->prev ? pos->prev->next : head_) = n;
    pos->prev = n;
    return n;
}

PtrListClass::Position PtrListClass::InsertAfter(Position pos, ObjectBaseClass* element)
{
    // Null stands for the tail here, which is how AddTail starts an empty list.
    if (!pos) {
        if (tail_) {
            pos = tail_;
        } else {
            Node* n = NewNode(nullptr, nullptr, element);
            head_ = tail_ = n;
            return n;
        }
    }
    Node* n = NewNode(pos, pos->next, element);
    (pos->next ? pos->next->prev : tail_) = n;
    pos->next = n;
    return n;
}

ObjectBaseClass* PtrListClass::RemoveAt(int index)
{
    Node* p = NodeAt(index);
    return p ? RemoveAtPosition(p) : nullptr;
}

int PtrListClass::AddNew(ObjectBaseClass* element)
{
    if (Contains(element)) {
        return 0;
    }
    AddTail(element);
    return 1;
}

PtrListClass::Position PtrListClass::Add(ObjectBaseClass* element)
{
    Node* p = FindPosition(element);
    return p ? p : AddTail(element);
}

template <class KeyFn>
PtrListClass::Position PtrListClass::InsertBeforeGreater(ObjectBaseClass* element, KeyFn key)
{
    const auto k = key(element);
    for (Node* p = head_; p; p = p->next) {
        // Strictly greater, so equal keys are passed: 5 put into keys 2, 5, 8 lands between 5 and
        // 8, while 9 finds nothing greater and is appended.
        if (key(p->item) > k) {
            return InsertBefore(p, element);
        }
    }
    return AddTail(element);
}

PtrListClass::Position PtrListClass::InsertSortedByInt(ObjectBaseClass* element, IntKey key)
{
    return InsertBeforeGreater(element, key);
}

PtrListClass::Position PtrListClass::InsertSortedByShort(ObjectBaseClass* element, ShortKey key)
{
    return InsertBeforeGreater(element, key);
}

PtrListClass::Position PtrListClass::InsertSortedByByte(ObjectBaseClass* element, ByteKey key)
{
    return InsertBeforeGreater(element, key);
}

PtrListClass::Position PtrListClass::InsertAfterGreaterByte(ObjectBaseClass* element, ByteKey key)
{
    const int8_t k = key(element);
    for (Node* p = head_; p; p = p->next) {
        // Placing 4 into keys 2, 5, 8 stops at 5 and gives 2, 5, 4, 8, so the list need not be in
        // ascending order afterwards.
        if (key(p->item) > k) {
            return InsertAfter(p, element);
        }
    }
    return AddTail(element);
}

ObjectBaseClass* PtrListClass::RemoveHead()
{
    return RemoveAtPosition(head_);
}

ObjectBaseClass* PtrListClass::RemoveTail()
{
    return RemoveAtPosition(tail_);
}

// The index stays right because every key before a value's first greater element is at
// most that value. An element of key k put just before the first element greater than k
// becomes the first greater element of exactly the values below k that had that one (or
// none, for an element appended); an element put just after an element greater than k lies
// behind every value's first greater element, and claims nothing.
PtrListClass::Position FirstGreaterByteIndexClass::InsertSorted(ObjectBaseClass* element, int8_t key)
{
    // Adding 128 turns the key range -128..127 into the array range 0..255.
    PtrListClass::Position before = firstGreater_[key + 128];
    PtrListClass::Position node = before ? list_.InsertBefore(before, element) : list_.AddTail(element);
    Claim(node, key, before);
    return node;
}

PtrListClass::Position FirstGreaterByteIndexClass::InsertAfterGreater(ObjectBaseClass* element, int8_t key)
{
    PtrListClass::Position greater = firstGreater_[key + 128];
    if (greater) {
        return list_.InsertAfter(greater, element);
    }
    PtrListClass::Position node = list_.AddTail(element);
    Claim(node, key, nullptr);
    return node;
}

void FirstGreaterByteIndexClass::Reset()
{
    // The entries point at nodes, which are freed when the list is emptied; a stale one would be
    // taken as an insertion place.
    std::fill(std::begin(firstGreater_), std::end(firstGreater_), nullptr);
}

void FirstGreaterByteIndexClass::Claim(PtrListClass::Position node, int8_t key, PtrListClass::Position before)
{
    // Going down from key - 1, the first entry that differs ends the run, because values sharing a
    // first greater element are adjacent. With keys 3 and 7 listed, adding 5 claims values 4 and 3
    // from the node of 7 and stops at 2, which belongs to 3. Key -128 starts at -1 and claims
    // nothing.
    for (int32_t value = key + 128 - 1; value >= 0 && firstGreater_[value] == before; --value) {
        firstGreater_[value] = node;
    }
}
