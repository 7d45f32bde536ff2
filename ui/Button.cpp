// The push button and the button family.
#include "ui/Button.h"

#include "data/SpriteCatalog.h"
#include "media/DrawPrimitives.h"
#include "media/FontManager.h"
#include "media/SoundManager.h"
#include "media/SpriteFrameDraw.h"

namespace {

// Polls the mouse area of each button for clicks and draws the button from its stored state. An
// owner calls IsClicked, which updates the area, answers 1 for a finished click and clears the
// flags; Draw then picks the look from the held flags or from the button's own state. The
// captioned buttons override the poll to add a state flip, an enabled check or a sound. Sprites,
// font and sound come from global managers: captions and sounds are skipped while their manager is
// null, and a null sprite object is passed on without a catalogue.
SpriteObjectClass* ScrollBarObject()
{
    return theSpriteCatalog ? theSpriteCatalog->scrollBar : nullptr;
}

// The skin-box style of a toggle that is down, and the colour inside it.
constexpr int32_t kDownStyle = 1;
constexpr int32_t kUpStyle = 0;
constexpr int32_t kSkinBoxRow = 2;
constexpr int32_t kTriButtonRow = 1;

void DrawCaption(int32_t x, int32_t y, const std::string& caption, int32_t colour)
{
    if (theFontManager) {
        theFontManager->DrawString(x, y, caption, colour, kTextPlain);
    }
}

} // namespace

void PlayControlSound(const char* name)
{
    if (theSoundManager) {
        theSoundManager->Play(name, 1);
    }
}

// --- ButtonClass ---

ButtonClass::ButtonClass(int32_t id, int32_t x, int32_t y, int32_t w, int32_t h)
    : area(x, y, w, h), x(x), y(y), w(w), h(h), id(id)
{
}

ButtonClass::ButtonClass(int32_t x, int32_t y, int32_t w, int32_t h) : ButtonClass(0, x, y, w, h) {}

int ButtonClass::IsClicked()
{
    area.UpdateLeft();
    if (!area.leftClicked) {
        return 0;
    }
    area.ClearFlags();
    return 1;
}

int ButtonClass::IsRightClicked()
{
    // Updates only the right button's state, but a click clears the flags of both buttons, as in
    // IsClicked.
    area.UpdateRight();
    if (!area.rightClicked) {
        return 0;
    }
    area.ClearFlags();
    return 1;
}

void ButtonClass::Draw()
{
    // The corners of the frame are inclusive: x 30 with width 80 gives a right edge of 109.
    const int32_t right = x + w - 1;
    const int32_t bottom = y + h - 1;
    // Drawing does not poll the area; the look follows the flags as the last poll left them.
    if (area.leftHeld || area.rightHeld) {
        DrawBevelFrame(x, y, right, bottom, kBevelColour97, kBevelColour98, kBevelColour99, kBevelColour100);
    } else {
        DrawBevelFrame(x, y, right, bottom, kBevelColour99, kBevelColour100, kBevelColour97, kBevelColour98);
    }
}

void ButtonClass::MoveTo(int32_t newX, int32_t newY)
{
    x = newX;
    y = newY;
    // The area keeps a rectangle of its own. Without this call the button would be drawn at the
    // new place but still be clicked at the old one.
    area.MoveTo(newX, newY);
}

void ButtonClass::SetRect(int32_t newX, int32_t newY, int32_t newW, int32_t newH)
{
    x = newX;
    y = newY;
    w = newW;
    h = newH;
    area.SetRect(newX, newY, newW, newH);
}

int ButtonClass::IsPressed() const
{
    return area.IsLeftDown();
}

int ButtonClass::IsMouseOver() const
{
    return area.IsMouseOver();
}

void ButtonClass::ClearFlags()
{
    area.ClearFlags();
}

// --- TwoStateButtonClass ---

TwoStateButtonClass::TwoStateButtonClass(const std::string& caption, int32_t x, int32_t y, int32_t w,
                                         int32_t h)
    : ButtonClass(x, y, w, h), caption(caption)
{
}

void TwoStateButtonClass::Draw()
{
    const int32_t right = x + w - 1;
    const int32_t bottom = y + h - 1;
    // The look follows the stored state and not the mouse, so a press shows nothing until the
    // owner calls SetState.
    if (state == 1) {
        DrawBevelFrame(x, y, right, bottom, kBevelColour97, kBevelColour98, kBevelColour99, kBevelColour100);
    } else {
        DrawBevelFrame(x, y, right, bottom, kBevelColour100, kBevelColour99, kBevelColour98, kBevelColour97);
    }
}

// --- CaptionButtonClass ---

CaptionButtonClass::CaptionButtonClass(int32_t id, const std::string& caption, int32_t x, int32_t y,
                                       int32_t w, int32_t h, int32_t state)
    : ButtonClass(id, x, y, w, h), state(state), caption(caption)
{
}

CaptionButtonClass::CaptionButtonClass(const std::string& caption, int32_t x, int32_t y, int32_t w, int32_t h)
    : CaptionButtonClass(0, caption, x, y, w, h, 0)
{
}

int CaptionButtonClass::IsClicked()
{
    area.UpdateLeft();
    if (!area.leftClicked) {
        return 0;
    }
    area.ClearFlags();
    // Swaps 0 and 1, so the state must be one of these two: a 2 would alternate between -1 and 2.
    state = 1 - state;
    PlayControlSound(kTriButtonSound);
    return 1;
}

void CaptionButtonClass::Draw()
{
    const bool down = state == 1;
    DrawSkinBoxStyled(x, y, w, h, kSkinBoxRow, ScrollBarObject(), down ? kDownStyle : kUpStyle);
    DrawCaption(x + 5, y + 5, caption, down ? kNormalTextColour : kHighlightTextColour);
}

// --- TriButtonClass ---

TriButtonClass::TriButtonClass(int32_t id, const std::string& caption, int32_t x, int32_t y, int32_t w,
                               int32_t h, int32_t enabled)
    : ButtonClass(id, x, y, w, h), caption(caption), enabled(enabled)
{
}

int TriButtonClass::IsClicked()
{
    // Leaves before the poll, so the area of a disabled button is neither updated nor cleared
    // here.
    if (!enabled) {
        return 0;
    }
    // The qualified name runs the base poll; a plain IsClicked would call this override again
    // without end.
    if (!ButtonClass::IsClicked()) {
        return 0;
    }
    PlayControlSound(kTriButtonSound);
    return 1;
}

void TriButtonClass::Draw()
{
    // The enabled test is needed beside the flag, because a button disabled in the middle of a
    // press is no longer polled here and can keep leftHeld set.
    const bool held = enabled && area.leftHeld;
    DrawSpriteFrame(ScrollBarObject(), kTriButtonRow, 0, held ? 1 : 0, x - 32, y - 10);
    if (!theFontManager) {
        return;
    }
    if (!enabled) {
        theFontManager->DrawStringSpaced(x + 2, y - 4, caption, kDimTextColour, kTextPlain, 66);
    } else {
        theFontManager->DrawStringSpaced(
            x + 1, y - 4, caption, held ? kTriButtonPressedTextColour : kTriButtonTextColour, kTextPlain, 79);
    }
}
