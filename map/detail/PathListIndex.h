// The index beside one search's open and closed lists. The lists stay what the searches
// walk (head nodes whose `next` is the first element); the index answers the same questions
// without the pointer walks, and with the same answers:
//   - the node of a cell in either list: a table of the search's cells;
//   - an open node's place in the open list, and the place of the first open node whose
//     total is not smaller than a given one: the open list mirrored in arrays (nodes, their
//     cells and their totals, in list order), scanned where the list would be walked. The
//     totals need not be sorted: a node's total may fall while it keeps its place;
//   - a closed node's place in the closed list: closed nodes are only ever pushed on its
//     front, so a node's place is the number of nodes closed after it.
// Every scan stops where the walk would have stopped, so the work of a lookup stays within
// the effort the walk counts, in contiguous memory instead of one node after another.
// A search whose lists are indexed changes them only through this class, the finder's list
// operations and PathNodePoolClass's releases.
#pragma once

#include "map/PathNode.h"

#include <cstdint>
#include <vector>

// PathNodeClass::listKind.
constexpr uint8_t kNotListed = 0;
constexpr uint8_t kOpenListed = 1;
constexpr uint8_t kClosedListed = 2;

class PathListIndexClass {
public:
    PathListIndexClass();
    PathListIndexClass(const PathListIndexClass&) = delete;
    PathListIndexClass& operator=(const PathListIndexClass&) = delete;

    // The listed node of cell (x, y), or null.
    PathNodeClass* Find(int16_t x, int16_t y) const
    {
        const uint32_t key = Key(x, y);
        if (key == kNoKey) [[unlikely]] {
            return noKeyNode_;
        }
        for (uint32_t slot = Hash(key);; slot = (slot + 1) & mask_) {
            const uint32_t k = keys_[slot];
            if (k == key) {
                return nodes_[slot];
            }
            if (k == kNoKey) {
                return nullptr;
            }
        }
    }

    // The place of the first open node whose total is not smaller than `total` (the open
    // count when there is none).
    uint32_t FirstNotBelow(int16_t total);
    // Links the node into the open list at that place (the list behind `openHead` and the
    // index both).
    void InsertOpen(PathNodeClass* openHead, PathNodeClass* node, uint32_t place);
    // Unlinks the first open node, which becomes the first closed one.
    void CloseFirst(PathNodeClass* openHead, PathNodeClass* closedHead);
    // The place of an open node in the open list, 0 for the first.
    uint32_t OpenPlace(const PathNodeClass* node) const;
    // A listed node's total has changed; an open one keeps its place.
    void TotalChanged(const PathNodeClass* node)
    {
        if (node->listKind == kOpenListed) {
            stale_ = true;
        }
    }
    // The place of a closed node in the closed list, 0 for the first.
    uint32_t ClosedPlace(const PathNodeClass* node) const { return closedCount_ - 1 - node->closedOrder; }

    uint32_t OpenCount() const { return end_ - begin_; }
    uint32_t ClosedCount() const { return closedCount_; }

    // Emptying both lists: each listed node is forgotten as it leaves (the caller then
    // resets it), and then the index is emptied.
    void Forget(const PathNodeClass* node)
    {
        if (node->listKind == kNotListed) {
            return;
        }
        if (node == noKeyNode_) {
            noKeyNode_ = nullptr;
        } else {
            keys_[node->cellSlot] = kNoKey;
            nodes_[node->cellSlot] = nullptr;
            --cells_;
        }
    }
    void Emptied();

private:
    // The key of (-1, -1) marks empty slots; a node of that cell (off every map, so at most
    // a segment's start) is kept apart.
    static constexpr uint32_t kNoKey = 0xFFFFFFFFu;

    static uint32_t Key(int16_t x, int16_t y)
    {
        return static_cast<uint32_t>(static_cast<uint16_t>(x)) << 16 | static_cast<uint16_t>(y);
    }
    uint32_t Hash(uint32_t key) const { return (key * 0x9E3779B1u) >> shift_ & mask_; }
    void AddCell(PathNodeClass* node);
    void Grow();
    // Room for one more open node before `at` (an array position); answers the position
    // that the node takes.
    uint32_t MakeRoom(uint32_t at);

    // The cell table: open addressing, its keys apart from its nodes, as probes read keys.
    std::vector<uint32_t> keys_;
    std::vector<PathNodeClass*> nodes_;
    uint32_t mask_ = 0;
    uint32_t shift_ = 0;
    uint32_t cells_ = 0;
    PathNodeClass* noKeyNode_ = nullptr;

    // The open list in order, in positions begin_ to end_ - 1 of three arrays.
    std::vector<PathNodeClass*> open_;
    std::vector<int16_t> totals_; // stale_ while a node's total has changed since it was copied
    uint32_t begin_ = 0;
    uint32_t end_ = 0;
    bool stale_ = false;

    uint32_t closedCount_ = 0;
};
