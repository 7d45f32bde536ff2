// A computer or network player's influence map: a grid of signed 8-bit values over the map
// cells in which the player's own and allied objects push positive influence and enemy
// objects negative influence, with the lists of strong points drawn from it. The list
// itself holds the negative points. The map waits (its waiting flag 1) until the player
// list's seeding tick, and the player's update releases it afterwards.
#pragma once

#include "core/ObjectBase.h"
#include "core/PtrList.h"

#include <cstdint>

class PlayerClass;

// One strong cell or point of an influence map.
class InfluencePointClass : public ObjectBaseClass {
public:
    InfluencePointClass(int8_t value, int16_t x, int16_t y) : x(x), y(y), value(value) {}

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

    PtrListClass* negativeCells = nullptr; // owned, with their points
    PtrListClass* positiveCells = nullptr;
    PtrListClass* positivePoints = nullptr;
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
