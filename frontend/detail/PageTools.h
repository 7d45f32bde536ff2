// What the front-end pages share: the menu picture's frames, the hovered look of their
// buttons, the one button a page handles per frame, and the palette effect requests.
#pragma once

#include <cstdint>

class ButtonClass;
class FrontEndScreenClass;
class PtrListClass;
class SpriteObjectClass;
class TextButtonClass;

namespace frontend {

// A frame (row, index, column) of the menu picture object ("AlienEarthBack.spt") with its
// top-left corner at (x, y): opaque, or with colour 0 transparent. Nothing while the menu
// sprite sets are not loaded.
void DrawMenuPicture(int32_t row, int32_t index, int32_t column, int32_t x, int32_t y);
void DrawMenuPictureTransparent(int32_t row, int32_t index, int32_t column, int32_t x, int32_t y);
SpriteObjectClass* MenuPicture();

// The leftmost `columns` columns (all its rows) of a raw-pixel frame of the object, colour 0
// transparent, at (x, y): the filled part of a bar. Never more columns than the frame has.
void DrawFrameColumns(SpriteObjectClass* object, int32_t row, int32_t index, int32_t column, int32_t columns,
                      int32_t x, int32_t y);
// The width of a frame of the object; 0 when there is none.
int32_t FrameWidth(const SpriteObjectClass* object, int32_t row, int32_t index, int32_t column);

// 1 while the mouse is over the button or the left button is held on it.
int IsHovered(const ButtonClass& button);

// The buttons are asked for a click in list order; the first that reports one and whose id
// is not the page id of the owner's current page is the answer; null when none.
TextButtonClass* FirstClickedButton(const PtrListClass& buttons, const FrontEndScreenClass& owner);

// Nothing without the palette effect machine.
void RequestPaletteEffect(int16_t effect);

} // namespace frontend
