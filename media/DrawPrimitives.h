// Drawing primitives: pixels, lines, rectangles, frames, circles, skin boxes and framed
// text boxes, in three coordinate flavours:
//   screen primitives   screen pixels into the back buffer locked for the frame (row y at
//                       pixels + rowOffsets[y]); callers keep them on the screen;
//   map-view primitives map pixels, placed by a map window's view and cut to its view
//                       rectangle;
//   buffer primitives   a caller's byte buffer, with the bounds checks each one states.
// Surface primitives draw into a SurfaceClass, locking it themselves.
//
// Whatever their arguments, no primitive writes outside the buffer it draws into: the
// screen primitives leave out the pixels that fall off the back buffer.
#pragma once

#include "core/Point.h"
#include "media/Display.h"

#include <climits>
#include <cstdint>
#include <string>

class SpriteObjectClass;
class SurfaceClass;

// The text colour of the framed text boxes.
constexpr int32_t theDefaultTextColour = 117;

// What the map-view routines read of a map window: its view rectangle on the screen (left,
// top, width, height) and the map point shown at the view's top-left corner (its viewport's
// origin). MapToScreen is the window's conversion of a map point.
struct MapWindowView {
    ClipRect view;
    PointClass origin;

    // Kept to the int32 range, so a point far off the view stays off it.
    PointClass MapToScreen(PointClass map) const
    {
        auto place = [](int64_t v) {
            return static_cast<int32_t>(v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : v);
        };
        return {place(int64_t{map.x} - origin.x + view.x), place(int64_t{map.y} - origin.y + view.y)};
    }
};

// A clipped end of a line, and whether it lies on the rectangle (1) or not (0).
struct LineClipClass {
    PointClass point;
    int32_t inView = 0;
};

// --- Screen primitives ---
void PutPixel(int32_t x, int32_t y, int32_t colour);
// From the smaller to the larger coordinate, both ends included.
void DrawHLine(int32_t x1, int32_t x2, int32_t y, int32_t colour);
void DrawVLine(int32_t x, int32_t y1, int32_t y2, int32_t colour);
// Each pixel d becomes theTranslucencyTable[colour][d].
void DrawHLineTinted(int32_t x1, int32_t x2, int32_t y, int32_t colour);
void DrawVLineTinted(int32_t x, int32_t y1, int32_t y2, int32_t colour);
// One-pixel outline, edges included.
void DrawRectFrame(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour);
// Three-pixel bevel whose 3 x 3 corner squares are left alone:
//   rows top, top + 1, top + 2 in c1, c2, c1 and rows bottom - 2, bottom - 1, bottom in
//   c1, c3, c4, from left + 3 to right - 3; the columns the same way from top + 3 to
//   bottom - 3. Raised (97, 98, 99, 100), pressed (100, 99, 98, 97).
void DrawBevelFrame(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t c1, int32_t c2,
                    int32_t c3, int32_t c4);
// Nothing when the width or the height is 0 or less.
void FillScreenRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour);
// d = theTranslucencyTable[colour][d].
void TintScreenRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour);
// d = theGreyTable[d].
void RemapScreenRect(int32_t x, int32_t y, int32_t width, int32_t height);
// Lines step by the error rule: an x-major line takes |dx| + 1 pixels and steps a row only
// when the error passes |dx| (so it may end a row short of (x2, y2)); a y-major line takes
// |dy| + 1 pixels and ends at (x2, y2).
void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour);
void DrawLineTinted(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour);
// d = theTranslucencyTable[theLightTable[shade row][d]][colour]; the row kept to 0 .. 31.
void DrawLineShaded(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int16_t shadeRow);
// The k-th pixel (k from 0) in base + (k mod n); n below 1 counts as 1.
void DrawLineCycled(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t baseColour, int32_t n);
// The k-th pixel d becomes theTranslucencyTable[base + (k mod n)][d].
void DrawLineTintCycled(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t baseColour, int32_t n);
// Outline of a circle; the extreme points lie at offset radius - 1, so radius 0 (or 1 but
// the centre) draws nothing.
void DrawCircle(int32_t cx, int32_t cy, int32_t radius, int32_t colour);
// An outline in colour 11 and the text spread over width - 1 pixels from (x + 3, y + 2).
void DrawTextFrame(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text);
// DrawLine cut to the screen rectangle (0, 0, 640, 480) as the view lines are cut.
void DrawScreenLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour);

// --- Skin boxes: row r of a skin sprite object's set holds the corners at direction 0
// (frames 0 to 3: top-left, top-right, bottom-left, bottom-right) and the edge strips at
// direction 1 (frames 0 to 3: top, left, bottom, right). The strips are cut, not repeated;
// an edge longer than its strip draws the strip's length. A missing piece draws nothing. ---
void DrawSkinBox(int32_t x, int32_t y, int32_t width, int32_t height, int32_t row, SpriteObjectClass* skin);
// Filled with colour 16 when style is 1, else 25.
void DrawSkinBoxStyled(int32_t x, int32_t y, int32_t width, int32_t height, int32_t row,
                       SpriteObjectClass* skin, int32_t style);
void DrawSkinBorder(int32_t x, int32_t y, int32_t width, int32_t height, int32_t row,
                    SpriteObjectClass* skin);
// Row 2 of the catalogue's "ScrollBar.spt" object, with a number or a text inside.
void DrawSkinBoxWithNumber(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t number);
void DrawSkinBoxWithText(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& text);

// --- Map-view primitives (map pixels) ---
// Axis lines and rectangles: the top-left placed on the screen, cut at the view's edges.
void DrawViewHLine(const MapWindowView& window, int32_t x1, int32_t x2, int32_t y, int32_t colour);
void DrawViewVLine(const MapWindowView& window, int32_t x, int32_t y1, int32_t y2, int32_t colour);
void DrawViewHLineTinted(const MapWindowView& window, int32_t x1, int32_t x2, int32_t y, int32_t colour);
void DrawViewVLineTinted(const MapWindowView& window, int32_t x, int32_t y1, int32_t y2, int32_t colour);
void DrawViewRectFrame(const MapWindowView& window, int32_t left, int32_t top, int32_t right, int32_t bottom,
                       int32_t colour);
void DrawViewRectFrameTinted(const MapWindowView& window, int32_t left, int32_t top, int32_t right,
                             int32_t bottom, int32_t colour);
void FillViewRect(const MapWindowView& window, int32_t x, int32_t y, int32_t width, int32_t height,
                  int32_t colour);
void TintViewRect(const MapWindowView& window, int32_t x, int32_t y, int32_t width, int32_t height,
                  int32_t colour);
void RemapViewRect(const MapWindowView& window, int32_t x, int32_t y, int32_t width, int32_t height);
// Lines: nothing unless an end lies inside the view (a line that only crosses it is not
// drawn); the ends are then clipped onto the view.
void DrawViewLine(const MapWindowView& window, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int32_t colour);
void DrawViewLineTinted(const MapWindowView& window, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        int32_t colour);
void DrawViewLineShaded(const MapWindowView& window, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        int32_t colour, int16_t shadeRow);
void DrawViewLineCycled(const MapWindowView& window, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        int32_t baseColour, int32_t n);
void DrawViewLineTintCycled(const MapWindowView& window, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                            int32_t baseColour, int32_t n);
// Moves the end (x, y) of a line of direction (dx, dy) onto the view rectangle (edges
// included), by the region the point lies in; integer division truncates toward zero.
LineClipClass ClipLineToView(const MapWindowView& window, int32_t x, int32_t y, int32_t dx, int32_t dy);
LineClipClass ClipLineToRect(int32_t left, int32_t top, int32_t width, int32_t height, int32_t x, int32_t y,
                             int32_t dx, int32_t dy);
// 1 when offset = row x pitch + column lies inside the view rectangle.
int IsOffsetInView(const MapWindowView& window, int32_t offset, int32_t pitch);

// --- Surface primitives (screen coordinates, cut to the surface) ---
void PutSurfacePixel(int32_t x, int32_t y, int32_t colour, SurfaceClass* surface);
void DrawSurfaceHLine(int32_t x1, int32_t x2, int32_t y, int32_t colour, SurfaceClass* surface);
void DrawSurfaceVLine(int32_t x, int32_t y1, int32_t y2, int32_t colour, SurfaceClass* surface);
void DrawSurfaceRectFrame(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t colour,
                          SurfaceClass* surface);
// Top and left edges in the first colour, bottom and right in the second.
void DrawSurfaceRectFrameTwoColour(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                   int32_t topLeftColour, int32_t bottomRightColour, SurfaceClass* surface);
void FillSurfaceRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t colour,
                     SurfaceClass* surface);
void DrawLineOnSurface(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, SurfaceClass* surface);
void DrawSurfaceViewHLine(const MapWindowView& window, int32_t x1, int32_t x2, int32_t y, int32_t colour,
                          SurfaceClass* surface);
void DrawSurfaceViewVLine(const MapWindowView& window, int32_t x, int32_t y1, int32_t y2, int32_t colour,
                          SurfaceClass* surface);
void DrawSurfaceViewRectFrame(const MapWindowView& window, int32_t left, int32_t top, int32_t right,
                              int32_t bottom, int32_t colour, SurfaceClass* surface);
void FillSurfaceViewRect(const MapWindowView& window, int32_t x, int32_t y, int32_t width, int32_t height,
                         int32_t colour, SurfaceClass* surface);
// Clips both ends and draws whenever both land on the view, whether or not an end lay
// inside it.
void DrawSurfaceViewLine(const MapWindowView& window, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         int32_t colour, SurfaceClass* surface);

// --- Buffer primitives ---
// No bounds check: the caller keeps the line inside its buffer.
void DrawLineInBuffer(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, uint8_t* buffer,
                      int32_t pitch);
// Written only when 0 <= x < width and 0 <= y < height; the row pitch is the width.
void PlotBufferPixel(int32_t x, int32_t y, int32_t colour, uint8_t* buffer, int32_t width, int32_t height);
// Nothing unless 0 <= y < height, x1 < width and x2 >= 0; fills max(x1, 0) to min(x2, width - 1).
void FillBufferSpan(int32_t x1, int32_t x2, int32_t y, int32_t colour, uint8_t* buffer, int32_t width,
                    int32_t height);
// The circle stretched to 120 % across (the production pie), outlined or filled.
void DrawEllipseInBuffer(int32_t cx, int32_t cy, int32_t radius, int32_t colour, uint8_t* buffer,
                         int32_t width, int32_t height);
void FillEllipseInBuffer(int32_t cx, int32_t cy, int32_t radius, int32_t colour, uint8_t* buffer,
                         int32_t width, int32_t height);

// --- Arithmetic ---
// (x + dx x n / d, y + dy x n / d), integer division; d = 0 gives (x, y).
PointClass LerpPoint(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t n, int32_t d);
// The integer part of v + 0.5 (truncated toward zero).
int32_t RoundToInt(float v);
void SwapInts(int32_t& a, int32_t& b);
