// Sprite-frame drawing helpers: each picks one frame of a sprite set, either one the caller
// names (action, direction, frame) or the current frame of a sprite object at its draw
// point, works out where it goes and hands it to one renderer of theDisplay.
//
// Interface sets use the three levels as row, state and piece: state 0 or 1 is the normal or
// highlighted look of a bar, pieces 0, 1, 2 its start, middle strip and end.
//
// View placement: the map-view forms get a clip rectangle on the screen (the map window's
// view) and a view origin in map pixels (its viewport's origin); a map point p goes to
// (p.x - origin x + clip left, p.y - origin y + clip top).
//
// The plain-bitmap forms draw sets of raw pixels ("NoCompressed"), the run-length forms
// "ZeroCompressed" sets; a frame that is missing, or whose pixels are not of the kind the
// renderer takes, draws nothing.
#pragma once

#include "media/Display.h"
#include "media/DrawPrimitives.h"

#include <cstdint>
#include <string>

class SpriteFrameClass;
class SpriteObjectClass;
class SpriteSetClass;
class SurfaceClass;

// --- Frames named by the caller, top-left at (x, y) in screen pixels ---
// Nothing when the set's skip-draw flag is set (also for the opaque form).
void DrawSpriteFrame(SpriteObjectClass* object, int32_t action, int32_t direction, int32_t frame, int32_t x,
                     int32_t y);
void DrawSpriteFrameOpaque(SpriteObjectClass* object, int32_t action, int32_t direction, int32_t frame,
                           int32_t x, int32_t y);
// Ignores the skip-draw flag.
void DrawRleSpriteFrame(SpriteObjectClass* object, int32_t action, int32_t direction, int32_t frame,
                        int32_t x, int32_t y);
// Cut to the 640 x 480 screen.
void DrawSpriteFrameClipped(SpriteObjectClass* object, int16_t action, int16_t direction, int16_t frame,
                            int32_t x, int32_t y);
// Cut to the surface's given size.
void DrawSpriteFrameToSurface(SpriteObjectClass* object, int32_t action, int32_t direction, int32_t frame,
                              int32_t x, int32_t y, SurfaceClass* surface, int32_t surfaceWidth,
                              int32_t surfaceHeight);
// (x, y) in map pixels, placed by the view and cut to the clip rectangle.
void DrawSpriteFrameInView(SpriteObjectClass* object, int32_t action, int32_t direction, int32_t frame,
                           int32_t x, int32_t y, int32_t clipLeft, int32_t clipTop, int32_t originX,
                           int32_t originY, int32_t clipWidth, int32_t clipHeight);

// The record of the frame-in-view draws.
struct FrameInViewClass {
    SpriteSetClass* spriteSet = nullptr;
    int32_t clipLeft = 0;
    int32_t clipTop = 0;
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t clipWidth = 0;
    int32_t clipHeight = 0;
    int32_t x = 0; // map pixels
    int32_t y = 0;
    int16_t action = 0;
    int16_t direction = 0;
    int16_t frame = 0;
};
void DrawRleFrameInView(const FrameInViewClass& record);
void DrawFrameInView(const FrameInViewClass& record);

// --- The current frame of a sprite object at its draw point (screen pixels) ---
void DrawSpriteObject(SpriteObjectClass* object);
// Nothing when the skip-draw flag is set.
void DrawSpriteObjectBitmap(SpriteObjectClass* object);
void DrawSpriteObjectScreenClipped(SpriteObjectClass* object);
// Locks the back surface itself.
void DrawSpriteObjectOnBackSurface(SpriteObjectClass* object);
// Into a buffer whose pitch is its width, cut to the buffer.
void DrawSpriteObjectToBuffer(SpriteObjectClass* object, uint8_t* buffer, int32_t bufferWidth,
                              int32_t ignored, int32_t bufferHeight);
// Saves the pixels of the source under the object's frame rectangle (DisplayClass::
// SaveScreenArea) and returns its result; null without a frame.
uint8_t* SaveUnderSpriteObject(SpriteObjectClass* object, const uint8_t* source, int32_t sourcePitch,
                               int32_t boundWidth, int32_t boundHeight, uint8_t* buffer, int16_t* outX,
                               int16_t* outY, int16_t* outWidth, int16_t* outHeight);
void DrawSpriteObjectReduced(SpriteObjectClass* object, int32_t xStep, int32_t yStep);
// Reduced by (a, b) at a point pulled towards the object's position by the same divisors.
void DrawSpriteObjectScaled(SpriteObjectClass* object, int32_t a, int32_t b);
// Every x step-th pixel of every y step-th visible row of the part inside the clip
// rectangle, packed from (destination x, destination y) on; colour 0 transparent.
void DrawSpriteObjectReducedClipped(SpriteObjectClass* object, int32_t clipX, int32_t clipY,
                                    int32_t clipWidth, int32_t clipHeight, int32_t destinationX,
                                    int32_t destinationY, int32_t xStep, int32_t yStep);

// --- The current frame in a map view, cut to the clip rectangle ---
// With the second layer (action 4) when the set has it.
void DrawObjectSpriteClipped(SpriteObjectClass* object, int32_t clipLeft, int32_t clipTop, int32_t originX,
                             int32_t originY, int32_t clipWidth, int32_t clipHeight);
// Under every non-zero pixel p the destination takes light row ((112 - p) mod 256) / 2.
void ShadeObjectSpriteInView(SpriteObjectClass* object, int32_t clipLeft, int32_t clipTop, int32_t originX,
                             int32_t originY, int32_t clipWidth, int32_t clipHeight);
// Pixels 148 to 159 blend into the destination, the others are opaque.
void DrawObjectSpriteGlowInView(SpriteObjectClass* object, int32_t clipLeft, int32_t clipTop, int32_t originX,
                                int32_t originY, int32_t clipWidth, int32_t clipHeight);
void DrawObjectBitmapGlowInView(SpriteObjectClass* object, int32_t clipLeft, int32_t clipTop, int32_t originX,
                                int32_t originY, int32_t clipWidth, int32_t clipHeight);
// With the second layer.
void DrawObjectBitmapInView(SpriteObjectClass* object, int32_t clipLeft, int32_t clipTop, int32_t originX,
                            int32_t originY, int32_t clipWidth, int32_t clipHeight);
void DrawObjectBitmapOpaqueInView(SpriteObjectClass* object, int32_t clipLeft, int32_t clipTop,
                                  int32_t originX, int32_t originY, int32_t clipWidth, int32_t clipHeight);
void FillObjectRectInView(SpriteObjectClass* object, int32_t clipLeft, int32_t clipTop, int32_t originX,
                          int32_t originY, int32_t clipWidth, int32_t clipHeight, int32_t colour);
// The clip width and height are not used: nothing is cut to the view.
void FillObjectRectInViewUnclipped(SpriteObjectClass* object, int32_t clipLeft, int32_t clipTop,
                                   int32_t originX, int32_t originY, int32_t clipWidth, int32_t clipHeight,
                                   int32_t colour);
// The blinking draw of a game object, which passes its blink counter and owner colour row,
// and whether it is drawable now (for the second layer). A blink counter that is not 0
// rises by one at every step start of theGameClock and returns to 0 after passing 8; an odd
// counter draws the frame tinted with colour 110, any other value remapped with shadow.
void DrawObjectBlinkingInView(SpriteObjectClass* object, int32_t& blinkCounter, int32_t ownerColourRow,
                              int drawable, int32_t clipLeft, int32_t clipTop, int32_t originX,
                              int32_t originY, int32_t clipWidth, int32_t clipHeight);

// --- The current frame in a map window's view ---
// The first layer alone (run-length sets).
void DrawObjectFrameInView(SpriteObjectClass* object, const MapWindowView& window);
// Every pixel p becomes theTranslucencyTable[p][d] (run-length sets).
void DrawObjectFrameTranslucentInView(SpriteObjectClass* object, const MapWindowView& window);
// The destination under the frame's shape becomes theTranslucencyTable[colour][d].
void TintObjectFrameAreaInView(SpriteObjectClass* object, const MapWindowView& window, int32_t colour);
// Every pixel p becomes theGreyTable[p] (ore deposits under fog).
void DrawObjectSpriteDarkenedInView(SpriteObjectClass* object, const MapWindowView& window);
// The destination under the frame's shape becomes theGreyTable[d].
void RemapObjectSpriteAreaInView(SpriteObjectClass* object, const MapWindowView& window, uint8_t ignored);

// --- A frame named by its set at a map point, in a map window's view ---
// The object kinds' layer draw: a run-length set's frame remapped through the colour row
// (drawn as it is for rows 0 and 4), a bitmap set's frame remapped; `tinted` blends it with
// colour 110 instead (the run-length form remapped first unless the row is 0 or 4).
// `asRunLength` takes every set as run-length (a bitmap set then draws nothing).
void DrawKindFrameInView(const SpriteSetClass* set, const SpriteFrameClass* frame, PointClass mapPoint,
                         int32_t row, bool tinted, bool asRunLength, const MapWindowView& window);
// The screen under the shape of a bitmap set's frame blended with the colour, the shape scaled
// to the percentages of its size (DisplayClass::TintScaledBitmapArea); a run-length set's
// frame draws nothing.
void TintScaledFrameInView(const SpriteSetClass* set, const SpriteFrameClass* frame, PointClass mapPoint,
                           int32_t colour, int32_t widthPercent, int32_t heightPercent,
                           const MapWindowView& window);
// Under every non-zero pixel p of the frame the screen takes light row ((base + offset - p) mod
// 256) / divisor (DisplayClass::ShadeBitmapArea); a run-length frame is decoded first.
void ShadeFrameInView(const SpriteSetClass* set, const SpriteFrameClass* frame, PointClass mapPoint,
                      int32_t base, int32_t offset, int32_t divisor, const MapWindowView& window);

// --- Skin bars and boxes (screen pixels; lengths taken as 16-bit values) ---
// Piece 0 at the start, the middle strip cut to the length between the ends (and to the
// strip's own length), piece 2 after it; a bar shorter than its ends draws them overlapping.
void DrawVerticalSkinBar(SpriteObjectClass* object, int32_t x, int32_t y, int32_t ignored, int32_t height,
                         int32_t row, int32_t state);
void DrawHorizontalSkinBar(SpriteObjectClass* object, int32_t x, int32_t y, int32_t width, int32_t ignored,
                           int32_t row, int32_t state);
// Row 0 (vertical) or 5 (horizontal), state 1 when highlight is not 0.
void DrawVerticalSkinBarByState(SpriteObjectClass* object, int32_t x, int32_t y, int32_t ignored,
                                int32_t height, int32_t highlight);
void DrawHorizontalSkinBarByState(SpriteObjectClass* object, int32_t x, int32_t y, int32_t width,
                                  int32_t ignored, int32_t highlight);
// On the catalogue's "NewScrollBar.spt" object (menu screens only).
void DrawInterfaceVerticalBar(int32_t x, int32_t y, int32_t ignored, int32_t height, int32_t highlight);
void DrawInterfaceHorizontalBar(int32_t x, int32_t y, int32_t width, int32_t ignored, int32_t highlight);
// On the catalogue's "ScrollBar.spt" object; the vertical form draws its pieces opaque.
void DrawInterfaceHorizontalBarB(int32_t x, int32_t y, int32_t width, int32_t ignored, int32_t highlight);
void DrawInterfaceVerticalBarOpaque(int32_t x, int32_t y, int32_t ignored, int32_t height, int32_t highlight);
// An 86 x 26 outline in colour 11 and the text spread over 78 pixels from (x + 5, y + 3).
void DrawLabelBox(int32_t x, int32_t y, const std::string& text);
// Frame (1, 0, 0) of "ScrollBar.spt" with the text spread over 66 pixels from (x + 34, y + 6).
void DrawFramePieceWithText(int32_t x, int32_t y, const std::string& text);
// Frame (1, 1, 0) of "ScrollBar.spt"; the text is not drawn.
void DrawFramePiece(int32_t x, int32_t y, const std::string& text);

// --- Copies into the display's back surface, cut to the clip rectangle and the screen,
// colour 0 (the source surface's key) transparent ---
void DrawBufferToBackSurfaceClipped(const uint8_t* buffer, int32_t x, int32_t y, int32_t width,
                                    int32_t height, ClipRect clip);
void DrawSurfaceToBackSurfaceClipped(SurfaceClass* source, int32_t x, int32_t y, int32_t width,
                                     int32_t height, ClipRect clip);

// --- Turned frames (beams, rotated projectiles) ---
// How a turned frame's pixels reach the screen: copied, or colours 96 to 111 blended with
// the screen (theTranslucencyTable[c][d]) or lighting it (theLightTable row (112 - c) / 2).
enum class TurnedPixels { Copy, Blend, Light };
// The frame turned by `angle` degrees (counter-clockwise on the screen) so that column
// `shift` of its middle row lies on the map point `pivot` (the middle of its left edge
// `shift` pixels back along the angle); columns before `shift` are left out. Each screen pixel of the turned
// frame's box is mapped back into it: for the offset (u, v) from the pivot the source pixel is (u cos - v sin
// + shift, u sin + v cos + height / 2), each truncated, with the one-degree tables; colour 0 draws nothing.
// Clipped to the window's view.
void DrawTurnedFrameInView(const SpriteSetClass* set, const SpriteFrameClass* frame, PointClass pivot,
                           int32_t angle, int32_t shift, TurnedPixels pixels, const MapWindowView& window);
