// The plain page.
#include "frontend/PlainPage.h"

#include "frontend/FrontEndScreen.h"
#include "frontend/detail/PageTools.h"
#include "media/FontManager.h"
#include "platform/Text.h"
#include "ui/TextButton.h"

namespace {

// The skirmish set-up page's "PREVIOUS" button, at its place there.
constexpr int32_t kButtonRow = 11;
constexpr int32_t kButtonUnlit = 3;
constexpr int32_t kButtonLit = 4;
constexpr int32_t kPreviousColumn = 1;
constexpr int32_t kPreviousX = 500;
constexpr int32_t kPreviousY = 383;
constexpr int32_t kSetUpBackground = 1;

// The title in the banner across the top of the picture.
constexpr int32_t kTitleY = 64;
constexpr int32_t kLineY = 200;

// Centres the text on x = 320. It expects KS bytes, so UTF-8 text must be converted before the
// call.
void DrawCentred(int32_t y, const std::string& ks, int32_t colour)
{
    if (!theFontManager) {
        return;
    }
    // Latin cells are 8 pixels wide, Hangul cells 16.
    int32_t width = 0;
    for (size_t i = 0; i < ks.size(); ++i) {
        // A high byte with another byte after it is one Hangul character of 16 pixels; a high byte
        // at the very end counts as 8.
        const bool wide = static_cast<uint8_t>(ks[i]) >= 0x80 && i + 1 < ks.size();
        width += wide ? 16 : 8;
        // Steps over the second byte of a pair so that it is not measured again.
        i += wide ? 1 : 0;
    }
    // Two Hangul and four Latin characters measure 64 pixels and start at 320 - 32 = 288.
    theFontManager->DrawString(320 - width / 2, y, ks, colour, kTextPlain);
}

} // namespace

PlainPageClass::PlainPageClass(int16_t pageId, FrontEndScreenClass* owner, const std::string& title)
    : MenuPageClass(pageId),
      previousButton(std::make_unique<TextButtonClass>(0, "PREVIOUS", kPreviousX, kPreviousY, 81, 26, 1)),
      title(title), owner(owner)
{
}

// Defined where TextButtonClass is complete, as the unique_ptr's deletion requires.
PlainPageClass::~PlainPageClass() = default;

void PlainPageClass::Update()
{
    if (previousButton->IsClicked()) {
        frontend::RequestPaletteEffect(7);
        owner->currentPage = owner->GetPage(kMainMenuPage);
    }
}

void PlainPageClass::Draw()
{
    frontend::DrawMenuPicture(0, 0, kSetUpBackground, 0, 0);
    DrawCentred(kTitleY, title, kHighlightTextColour);
    // This literal is UTF-8 and has to be converted; the title is ASCII and goes through
    // unchanged.
    DrawCentred(kLineY, platform::Utf8ToKsc("이 화면은 아직 게임에 없습니다."), kNormalTextColour);
    frontend::DrawMenuPicture(kButtonRow, frontend::IsHovered(*previousButton) ? kButtonLit : kButtonUnlit,
                              kPreviousColumn, kPreviousX, kPreviousY);
}
