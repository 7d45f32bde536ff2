// A computer or network player's influence map: a grid of signed 8-bit values over the map
// cells in which the player's own and allied objects push positive influence and enemy
// objects negative influence, with the lists of strong points drawn from it. The list
// itself holds the negative points. The map waits (its waiting flag 1) until the player
// list's seeding tick, and the player's update releases it afterwards.
#pragma once

#include "core/ObjectBase.h"
#include "core/PtrList.h"

#include <cstddef>
#include <cstdint>

class PlayerClass;

// The value range of the grids: the spread and the seeding stop at its ends.
constexpr int32_t kInfluenceMax = 127;
constexpr int32_t kInfluenceMin = -128;
// Rows of the map one spreading slice covers.
constexpr int16_t kInfluenceRowsPerSlice = 10;

// `value + step` kept inside the grids' range.
int8_t AddInfluence(int8_t value, int32_t step);

// One strong cell or point of an influence map.
class InfluencePointClass : public ObjectBaseClass {
public:
    InfluencePointClass(int8_t value, int16_t x, int16_t y) : x(x), y(y), value(value) {}
    // Thousands are made and dropped on every pass: kept in the thread's block cache.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    int16_t x = 0;
    int16_t y = 0;
    int8_t value = 0;
    int16_t distance = 0; // squared distance to a reference cell, when points are sorted
};

class InfluenceMapClass : public PtrListClass {
public:
    // The three grids of width x height cells, zeroed; the extra lists empty; state 0; the
    // next row, rows per slice and pass counter 0; waiting.
    InfluenceMapClass(PlayerClass* owner, int32_t width, int32_t height);
    // The three lists with their points and the grids; the base list deletes the negative
    // points.
    ~InfluenceMapClass();
    InfluenceMapClass(const InfluenceMapClass&) = delete;
    InfluenceMapClass& operator=(const InfluenceMapClass&) = delete;

    // One step of the cycle (see the source); 1 when the cycle is complete: the pass counter
    // has reached the owner's [InfluenceTimes] (at once when that is 0 or less).
    int Step();
    // Ready for the next seeding: state 0, waiting, the current grid zeroed, the row and
    // pass counters 0, both strong-cell lists emptied with their points. The final grid and
    // the point lists stay, so the AI reads the last cycle until the next one completes.
    void Clear();
    // One slice of ten map rows of a spreading pass: every cell of the next grid moves one
    // step toward the sign of each non-zero neighbour of the current grid; in the last pass
    // the strong cells are collected. 1 when the slice reached the map's last row.
    int Spread();
    // The points thinned from the strong cells, in their order: a cell is kept unless a
    // point already kept lies within [InfluenceCircle] of it.
    void BuildNegativePoints();
    void BuildPositivePoints();

    // The parameters of the owner's [ai] row copy; 0 without an owner.
    int32_t Criteria() const;
    int32_t Times() const;
    int32_t Circle() const;
    // The cell of the final grid, 0 outside the arrays.
    int8_t FinalAt(int32_t x, int32_t y) const;

    PtrListClass* negativeCells = nullptr; // owned, with their points
    PtrListClass* positiveCells = nullptr;
    PtrListClass* positivePoints = nullptr;
    // The strong-cell lists' places for each value, as their ordered insertions walk to.
    FirstGreaterByteIndexClass negativeOrder{*negativeCells};
    FirstGreaterByteIndexClass positiveOrder{*positiveCells};
    int32_t waiting = 1; // 1: the cycle is done (or not begun) and waits for the seeding
    int16_t nextRow = 0;
    int16_t rowsPerSlice = 0;
    int16_t passCounter = 0;
    int16_t state = 0;
    int32_t width = 0;
    int32_t height = 0;
    PlayerClass* owner = nullptr; // not owned
    // Indexed [x][y]: width columns of height values each.
    int8_t** finalGrid = nullptr;
    int8_t** currentGrid = nullptr;
    int8_t** nextGrid = nullptr;
};
