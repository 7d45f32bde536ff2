// Text buttons and colour swatches.
#include "ui/TextButton.h"

#include "data/SpriteCatalog.h"
#include "media/DrawPrimitives.h"
#include "media/FontManager.h"
#include "media/SpriteFrameDraw.h"
#include "ui/ChoiceList.h"

#include <utility>

// Draws a caption, framed or bare, in a colour chosen by the method called, and turns a click
// reported by the base button into a sound and an answer of 1. The constructors differ only in
// whether a data block, or a data block and a sub-list, come with the button. The unframed looks
// all pass through DrawCaptionInColour. The picture toggle keeps this behaviour and replaces only
// DrawState, which draws two sprite frames.
TextButtonClass::TextButtonClass(int32_t id, const std::string& caption, int32_t x, int32_t y, int32_t w,
                                 int32_t h, int32_t value)
    : ButtonClass(id, x, y, w, h), caption(caption), value(value)
{
}

TextButtonClass::TextButtonClass(int32_t id, const std::string& caption, std::unique_ptr<DataBlock> data,
                                 int32_t x, int32_t y, int32_t w, int32_t h, int32_t value)
    : ButtonClass(id, x, y, w, h), data(std::move(data)), caption(caption), value(value)
{
}

TextButtonClass::TextButtonClass(int32_t id, const std::string& caption, int32_t x, int32_t y, int32_t w,
                                 int32_t h, int32_t value, ChoiceListClass* subList,
                                 std::unique_ptr<DataBlock> data)
    : ButtonClass(id, x, y, w, h), subList(subList), data(std::move(data)), caption(caption), value(value)
{
}

TextButtonClass::~TextButtonClass()
{
    // A button without a sub-list holds null here, which delete accepts. The list must not be
    // deleted anywhere else as well.
    delete subList;
}

int TextButtonClass::IsClicked()
{
    if (!ButtonClass::IsClicked()) {
        return 0;
    }
    PlayControlSound(kButtonSound);
    return 1;
}

void TextButtonClass::Draw()
{
    // The far corner is inclusive: x 10 and w 100 give a last column of 109.
    DrawRectFrame(x, y, x + w - 1, y + h - 1, kOutlineColour);
    DrawCaptionInColour(kNormalTextColour);
}

void TextButtonClass::DrawState(int32_t) {}

void TextButtonClass::DrawHighlighted()
{
    DrawCaptionInColour(kHighlightTextColour);
    // DrawSelected uses the same colour but leaves the sub-list out.
    if (subList) {
        subList->Draw();
    }
}

void TextButtonClass::DrawSelected()
{
    DrawCaptionInColour(kHighlightTextColour);
}

void TextButtonClass::DrawPlain()
{
    DrawCaptionInColour(kNormalTextColour);
}

void TextButtonClass::DrawDim()
{
    DrawCaptionInColour(kDimTextColour);
}

void TextButtonClass::DrawCaptionInColour(int32_t colour)
{
    if (theFontManager) {
        theFontManager->DrawString(x + 4, y + 4, caption, colour, kTextPlain);
    }
}

// --- PictureToggleClass ---

PictureToggleClass::PictureToggleClass(int32_t id, const std::string& caption, int32_t x, int32_t y,
                                       int32_t w, int32_t h, int32_t value)
    : TextButtonClass(id, caption, x, y, w, h, value)
{
}

void PictureToggleClass::DrawState(int32_t state)
{
    if (!theSpriteCatalog) {
        return;
    }
    // The frame lookup answers nothing for an id outside the set, so no swatch is drawn.
    DrawSpriteFrameOpaque(theSpriteCatalog->colour, 0, state == 1 ? 0 : 1, id, x + 1, y + 1);
    // Drawn after the swatch and one pixel further up and left, so its pixels lie on top where the
    // two overlap.
    DrawRleSpriteFrame(theSpriteCatalog->walkerBox, 0, 0, 2, x, y);
}
