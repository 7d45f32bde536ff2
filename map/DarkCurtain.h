// The dark curtain (fog of war): the curtain byte of a cell hides the map until one of the
// local side's objects has seen it, and stays uncovered for good; the visibility byte greys
// what no such object sees during this tick. Both live in the map cells; the curtain also
// writes the radar's two planes of the grid and draws both layers over the map windows.
//
// Curtain byte: 0 dark (never uncovered), 19 uncovered; visibility byte: 0 not seen during
// this tick, 19 seen. 1 to 18 in either are edge shapes that the map view writes around
// uncovered (seen) cells before it draws; the byte is the frame of the curtain (greying)
// sprite drawn on the cell. A mission without a curtain has every cell at 19, and the
// operations that reveal then do nothing.
#pragma once

#include "core/Point.h"
#include "media/DrawPrimitives.h"

#include <cstdint>

class GameObjectClass;
class RandomClass;
class SpriteObjectClass;
class SurfaceImageClass;

class DarkCurtainClass {
public:
    // Its own random source (seed 1, period 1, range 24) and the two sprite objects at
    // (100, 100) on the catalogue's curtain and normal curtain sets.
    DarkCurtainClass();
    // Deletes the random source and both sprite objects.
    ~DarkCurtainClass();
    DarkCurtainClass(const DarkCurtainClass&) = delete;
    DarkCurtainClass& operator=(const DarkCurtainClass&) = delete;

    // Every tick for each object of the local player but weapons: the cells within sight
    // are seen (visibility 19, while "LineOfSight" is on) and uncovered (curtain 19, within
    // sight or sight - 1 by the random source). A flying aircraft (not kinds 35 and 65) only
    // sees; a tunnelling vehicle and a weapon do nothing; so does a kind without a data row.
    void RevealAround(const GameObjectClass* object) { Reveal(object, false); }
    // The same circles into the radar planes (visible and uncovered), the curtain's at the
    // full sight; for the objects of the local player's allies.
    void RevealAroundInPlanes(const GameObjectClass* object) { Reveal(object, true); }
    // While the curtain is on: both planes cleared, then every ally's objects revealed into
    // them (PlayerListClass::RevealAlliesInPlanes). The radar calls it before it draws.
    void RebuildPlanes();

    // The window is the map window's view rectangle on the screen and its viewport's origin
    // (ViewportClass::ViewToMap of (0, 0)).
    // The curtain of cell (x, y) drawn into the window: its edge shape (frame b of the
    // curtain set) or, for a dark cell, a black cell. The clipped form keeps to the view
    // rectangle, for the cells on the window's border.
    void DrawCurtainCell(const MapWindowView& window, int32_t x, int32_t y)
    {
        DrawCurtain(window, x, y, false);
    }
    void DrawCurtainCellClipped(const MapWindowView& window, int32_t x, int32_t y)
    {
        DrawCurtain(window, x, y, true);
    }
    // The greying of cell (x, y): nothing under a dark curtain byte; the pixels under the
    // greying frame's shape, or the whole cell when the visibility byte is 0, through
    // theGreyTable.
    void DrawFogCell(const MapWindowView& window, int32_t x, int32_t y) { DrawFog(window, x, y, false); }
    void DrawFogCellClipped(const MapWindowView& window, int32_t x, int32_t y)
    {
        DrawFog(window, x, y, true);
    }

    // Radar forms: for a cell on the map, the cell-sized rectangle at screen point (px, py)
    // reduced by the two steps, greyed (ShadeCell) or filled black (FillCell).
    void ShadeCell(int32_t x, int32_t y, int32_t xStep, int32_t yStep, int32_t px, int32_t py);
    void FillCell(int32_t x, int32_t y, int32_t xStep, int32_t yStep, int32_t px, int32_t py);

    // While the curtain is on: every partly uncovered cell (1 to 18) none of whose neighbours
    // on the map is dark becomes uncovered.
    void SmoothEdges();

    RandomClass* random = nullptr;              // owned; never theRandom
    SpriteObjectClass* curtainSprite = nullptr; // owned, on "Curtain.spt"
    SpriteObjectClass* greyingSprite = nullptr; // owned, on "NormalCurtain.spt"

private:
    // The circles of RevealAround (into the cells) or of RevealAroundInPlanes.
    void Reveal(const GameObjectClass* object, bool planes);
    void DrawCurtain(const MapWindowView& window, int32_t x, int32_t y, bool clipped);
    void DrawFog(const MapWindowView& window, int32_t x, int32_t y, bool clipped);
    // Places a sprite object on cell (x, y) at frame `frame` and answers its frame's
    // pixel image (a run-length image with its drawing rows) and its screen point in the
    // window; null when the set cannot show it.
    const SurfaceImageClass* PlaceOnCell(SpriteObjectClass* sprite, const MapWindowView& window, int32_t x,
                                         int32_t y, int32_t frame, PointClass& screen) const;
};

// Made and deleted by the game core.
extern DarkCurtainClass* theDarkCurtain;
