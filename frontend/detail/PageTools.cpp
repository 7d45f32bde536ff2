// The front-end pages' shared helpers.
#include "frontend/detail/PageTools.h"

#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/SpriteSet.h"
#include "frontend/FrontEndScreen.h"
#include "media/Display.h"
#include "media/PaletteEffect.h"
#include "media/SpriteFrameDraw.h"
#include "ui/MenuPage.h"
#include "ui/TextButton.h"

#include <algorithm>

namespace frontend {

// Looks up and draws frames of sprite objects for the menu pages, and decides which clicked button
// a page answers. The lookups give null, and the draws do nothing, when the catalogue, object, set
// or frame is absent, so pages can call them before the menu sprites are loaded. DrawFrameColumns
// goes past the sprite drawing functions and copies raw pixels itself, which is why it checks much
// more than the others.
SpriteObjectClass* MenuPicture()
{
    return theSpriteCatalog ? theSpriteCatalog->alienEarthBack : nullptr;
}

void DrawMenuPicture(int32_t row, int32_t index, int32_t column, int32_t x, int32_t y)
{
    if (SpriteObjectClass* picture = MenuPicture()) {
        DrawSpriteFrameOpaque(picture, row, index, column, x, y);
    }
}

void DrawMenuPictureTransparent(int32_t row, int32_t index, int32_t column, int32_t x, int32_t y)
{
    if (SpriteObjectClass* picture = MenuPicture()) {
        DrawSpriteFrame(picture, row, index, column, x, y);
    }
}

namespace {

const SpriteFrameClass* FrameOf(const SpriteObjectClass* object, int32_t row, int32_t index, int32_t column)
{
    return object && object->spriteSet ? object->spriteSet->GetFrame(row, index, column) : nullptr;
}

} // namespace

int32_t FrameWidth(const SpriteObjectClass* object, int32_t row, int32_t index, int32_t column)
{
    const SpriteFrameClass* frame = FrameOf(object, row, index, column);
    return frame ? frame->width : 0;
}

void DrawFrameColumns(SpriteObjectClass* object, int32_t row, int32_t index, int32_t column, int32_t columns,
                      int32_t x, int32_t y)
{
    const SpriteFrameClass* frame = FrameOf(object, row, index, column);
    // The copy reads the pixel memory directly, so a compressed frame or one without pixels is
    // refused. The product is taken in 64 bits so that large dimensions cannot wrap round and pass
    // the size test.
    if (!frame || !theDisplay || !theDisplay->pixels ||
        object->spriteSet->compressionKind != kSpriteNoCompression || !frame->pixelImage ||
        !frame->pixelImage->pixels || int64_t{frame->width} * frame->height > frame->pixelImage->pixelBytes) {
        return;
    }
    // A frame 120 wide asked for 200 columns gives 120; asked for 0 or fewer it draws nothing.
    const int32_t width = std::min(columns, frame->width);
    if (width <= 0) {
        return;
    }
    theDisplay->CopyRectTransparent(0, 0, frame->width, 0, frame->pixelImage->pixels, x, y,
                                    theDisplay->pixels, theDisplay->pitch, 0, width, frame->height);
}

int IsHovered(const ButtonClass& button)
{
    return button.IsMouseOver() || button.area.leftHeld ? 1 : 0;
}

TextButtonClass* FirstClickedButton(const PtrListClass& buttons, const FrontEndScreenClass& owner)
{
    for (ObjectBaseClass* item : buttons) {
        // The cast is unchecked, so the list must hold text buttons only.
        auto* button = static_cast<TextButtonClass*>(item);
        // The current page is read only once a button reports a click; it must be set by then.
        if (button->IsClicked() && button->id != owner.currentPage->pageId) {
            return button;
        }
    }
    return nullptr;
}

void RequestPaletteEffect(int16_t effect)
{
    if (thePaletteEffect) {
        thePaletteEffect->Request(effect);
    }
}

} // namespace frontend
