// The index of a search's lists: the cell table and the open list's arrays.
#include "map/detail/PathListIndex.h"

#include <algorithm>
#include <cstring>

namespace {

// Keeps a hash table of cells and an array copy of the open list in step with one search's linked
// lists. InsertOpen makes room in the arrays, links the node and enters its cell; CloseFirst moves
// the front node to the closed list but leaves its cell entry, so Find still meets it. A search
// ends with Forget for the listed nodes and then Emptied, which keeps the grown storage for the
// next one.
constexpr uint32_t kFirstSlots = 64;
constexpr uint32_t kFirstSlotBits = 6;
constexpr uint32_t kFirstOpen = 64;

} // namespace

PathListIndexClass::PathListIndexClass()
    : keys_(kFirstSlots, kNoKey), nodes_(kFirstSlots, nullptr), mask_(kFirstSlots - 1),
      shift_(32 - kFirstSlotBits), open_(kFirstOpen, nullptr), totals_(kFirstOpen, 0), begin_(kFirstOpen / 4),
      end_(kFirstOpen / 4)
{
    static_assert(kFirstSlots == 1u << kFirstSlotBits);
}

// The cell must not be listed already: the probe looks for an empty slot and does not compare
// keys. The node of (-1, -1) is not counted in cells_.
void PathListIndexClass::AddCell(PathNodeClass* node)
{
    const uint32_t key = Key(node->x, node->y);
    if (key == kNoKey) [[unlikely]] {
        noKeyNode_ = node;
        return;
    }
    // At most half the slots are taken, so a probe is sure to reach an empty one and stop. With 64
    // slots the 33rd cell makes the table grow (33 x 2 > 64).
    if ((cells_ + 1) * 2 > keys_.size()) {
        Grow();
    }
    uint32_t slot = Hash(key);
    while (keys_[slot] != kNoKey) {
        slot = (slot + 1) & mask_;
    }
    keys_[slot] = key;
    nodes_[slot] = node;
    node->cellSlot = slot;
    ++cells_;
}

void PathListIndexClass::Grow()
{
    std::vector<uint32_t> oldKeys(keys_.size() * 2, kNoKey);
    std::vector<PathNodeClass*> oldNodes(nodes_.size() * 2, nullptr);
    oldKeys.swap(keys_);
    oldNodes.swap(nodes_);
    // Hash reads mask_ and shift_, so both change before the keys are placed again: from 64 slots
    // to 128, mask_ goes from 63 to 127 and shift_ from 26 to 25.
    mask_ = static_cast<uint32_t>(keys_.size() - 1);
    --shift_;
    for (size_t i = 0; i < oldKeys.size(); ++i) {
        if (oldKeys[i] != kNoKey) {
            uint32_t slot = Hash(oldKeys[i]);
            while (keys_[slot] != kNoKey) {
                slot = (slot + 1) & mask_;
            }
            keys_[slot] = oldKeys[i];
            nodes_[slot] = oldNodes[i];
            oldNodes[i]->cellSlot = slot;
        }
    }
}

uint32_t PathListIndexClass::FirstNotBelow(int16_t total)
{
    if (stale_) {
        for (uint32_t i = begin_; i < end_; ++i) {
            totals_[i] = open_[i]->total;
        }
        stale_ = false;
    }
    const int16_t* t = totals_.data();
    uint32_t i = begin_;
    // A straight scan, as totals may be out of order: for 3, 7, 5, 9 and a total of 6 it stops at
    // place 1.
    while (i < end_ && t[i] < total) {
        ++i;
    }
    return i - begin_;
}

uint32_t PathListIndexClass::MakeRoom(uint32_t at)
{
    const uint32_t before = at - begin_;
    const uint32_t after = end_ - at;
    // The shorter side moves if it has room. With nodes at 16 to 19 and `at` 17, node 16 moves to
    // 15 and the answer is 16, still place 1 from the new begin_.
    if (begin_ > 0 && (before <= after || end_ == open_.size())) {
        // The nodes before the place move one to the front.
        std::memmove(&open_[begin_ - 1], &open_[begin_], before * sizeof(PathNodeClass*));
        std::memmove(&totals_[begin_ - 1], &totals_[begin_], before * sizeof(int16_t));
        --begin_;
        return at - 1;
    }
    if (end_ == open_.size()) {
        // Full at both ends: twice the room, a quarter of it before the first node.
        const uint32_t count = end_ - begin_;
        std::vector<PathNodeClass*> nodes(open_.size() * 2, nullptr);
        std::vector<int16_t> totals(totals_.size() * 2, 0);
        const uint32_t first = static_cast<uint32_t>(nodes.size() / 4);
        std::copy(open_.begin() + begin_, open_.begin() + end_, nodes.begin() + first);
        std::copy(totals_.begin() + begin_, totals_.begin() + end_, totals.begin() + first);
        open_.swap(nodes);
        totals_.swap(totals);
        at = first + before;
        begin_ = first;
        end_ = first + count;
    }
    // The nodes from the place on move one to the back.
    std::memmove(&open_[at + 1], &open_[at], (end_ - at) * sizeof(PathNodeClass*));
    std::memmove(&totals_[at + 1], &totals_[at], (end_ - at) * sizeof(int16_t));
    ++end_;
    return at;
}

void PathListIndexClass::InsertOpen(PathNodeClass* openHead, PathNodeClass* node, uint32_t place)
{
    const uint32_t at = MakeRoom(begin_ + place);
    // The list: the node before it is the one before it in the arrays.
    PathNodeClass* before = at > begin_ ? open_[at - 1] : openHead;
    node->next = before->next;
    before->next = node;
    open_[at] = node;
    totals_[at] = node->total;
    node->listKind = kOpenListed;
    AddCell(node);
}

void PathListIndexClass::CloseFirst(PathNodeClass* openHead, PathNodeClass* closedHead)
{
    // The open list must not be empty here: `first` is used unchecked.
    PathNodeClass* first = openHead->next;
    openHead->next = first->next;
    first->next = closedHead->next;
    closedHead->next = first;
    open_[begin_] = nullptr;
    ++begin_;
    if (begin_ == end_) {
        // Empty: the next nodes start a quarter in again.
        begin_ = end_ = static_cast<uint32_t>(open_.size() / 4);
    }
    first->listKind = kClosedListed;
    // After three closings the node closed first has order 0, and ClosedPlace gives 3 - 1 - 0 = 2,
    // the back of the list.
    first->closedOrder = closedCount_++;
}

uint32_t PathListIndexClass::OpenPlace(const PathNodeClass* node) const
{
    PathNodeClass* const* n = open_.data();
    uint32_t i = begin_;
    while (i < end_ && n[i] != node) {
        ++i;
    }
    return i - begin_;
}

void PathListIndexClass::Emptied()
{
    // When Forget has cleared the slots one by one, cells_ is 0 and the table needs no sweep.
    if (cells_ != 0) {
        // A node left the lists by other hands: no entry may outlive the search.
        std::fill(keys_.begin(), keys_.end(), kNoKey);
        std::fill(nodes_.begin(), nodes_.end(), nullptr);
    }
    cells_ = 0;
    noKeyNode_ = nullptr;
    begin_ = end_ = static_cast<uint32_t>(open_.size() / 4);
    stale_ = false;
    closedCount_ = 0;
}
