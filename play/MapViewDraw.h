// The map view drawing of one map window: the curtain's soft edges, the terrain tiles, the
// water ripples, the ore deposits, the objects (through the object renderer) and the dark
// curtain with the fog, into the back buffer. Only the parts of the view that no window
// above covers are drawn: the occlusion rectangles cut the view into a grid of parts, and a
// part that one rectangle holds wholly is skipped.
#pragma once

#include "core/Point.h"
#include "media/Display.h"

#include <cstdint>

class MapCellClass;
class MapWindowClass;

// The curtain edge table: when a cell is uncovered, the byte of each of its eight neighbours
// becomes kCurtainEdge[old byte][k], k the neighbour's place relative to the cell:
//   0 (-1, -1)  1 (0, -1)  2 (+1, -1)
//   3 (-1,  0)             4 (+1,  0)
//   5 (-1, +1)  6 (0, +1)  7 (+1, +1)
extern const uint8_t kCurtainEdge[20][8];

class MapViewDrawClass {
public:
    explicit MapViewDrawClass(MapWindowClass* window) : window(window) {}
    ~MapViewDrawClass() = default;
    MapViewDrawClass(const MapViewDrawClass&) = delete;
    MapViewDrawClass& operator=(const MapViewDrawClass&) = delete;

    // In this order: the curtain smoothing (when the map has a curtain), the tiles, the
    // ripples, the ore deposits and the object renderer, then the curtain and the fog.
    void Draw();

    // The steps over one visible part of the view (screen rectangle).
    void SmoothPart(const ClipRect& part);
    void DrawTilesOfPart(const ClipRect& part);
    void DrawCurtainOfPart(const ClipRect& part);

    // Calls visit(part) for every part of the view that no occlusion rectangle covers
    // wholly, walking the grid of the occlusion edges row by row from the view's top-left.
    template <class Visit> void ForEachVisiblePart(Visit visit);

    MapWindowClass* window = nullptr; // not owned

private:
    // The cells a part's map rectangle touches, limited to the map: columns x0 .. x1 and rows
    // y0 .. y1; false when none.
    bool CellsOfPart(const ClipRect& part, PointClass& mapPoint, int32_t& x0, int32_t& y0, int32_t& x1,
                     int32_t& y1) const;
};
