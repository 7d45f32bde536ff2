// The credits page.
#include "frontend/CreditsPage.h"

#include "core/TickCounter.h"
#include "frontend/FrontEndScreen.h"
#include "frontend/detail/PageTools.h"
#include "media/Input.h"
#include "media/SpriteFrameDraw.h"
#include "platform/Input.h"

namespace {

// Moves a column of credit pictures up the screen and decides when the page gives way to the main
// menu. Enter must run before each showing, since it is what puts the positions back at the
// bottom; Update then shifts them and Draw reads them.
constexpr int32_t kEntryRow = 32;
constexpr int32_t kBackgroundRow = 31;
// The last entry has scrolled out.
constexpr int32_t kEndY = -30;

} // namespace

void CreditsPageClass::Enter()
{
    for (int32_t i = 0; i < kCreditEntries; ++i) {
        const int32_t w = frontend::FrameWidth(frontend::MenuPicture(), kEntryRow, 0, i);
        // Entry 0 starts at y 260 and entry 28 at 1380, so a full run takes 1410 steps to reach
        // kEndY.
        entries[i] = PointClass{300 - w / 2, 260 + 40 * i};
    }
}

void CreditsPageClass::Update()
{
    if (theGameClock && theGameClock->IsStepStart()) {
        for (PointClass& entry : entries) {
            --entry.y;
        }
    }
    const bool click = theInput && theInput->leftButton != 0;
    const bool escape = theInput && theInput->GetKeyState(platform::kVkEscape) < 0;
    // Equality suffices because an Update moves an entry by one pixel at most, so kEndY cannot be
    // skipped.
    if (click || escape || entries[kCreditEntries - 1].y == kEndY) {
        owner->currentPage = owner->GetPage(kMainMenuPage);
        frontend::RequestPaletteEffect(7);
    }
}

void CreditsPageClass::Draw()
{
    frontend::DrawMenuPicture(kBackgroundRow, 0, 0, 0, 0);
    for (int32_t i = 0; i < kCreditEntries; ++i) {
        // Both limits are exclusive: an entry at 260 stays hidden until its first step.
        if (entries[i].y > 10 && entries[i].y < 260) {
            frontend::DrawMenuPictureTransparent(kEntryRow, 0, i, entries[i].x, entries[i].y);
        }
    }
    frontend::DrawMenuPictureTransparent(kBackgroundRow, 0, 1, 219, 241);
    if (SpriteObjectClass* picture = frontend::MenuPicture()) {
        DrawSpriteFrameClipped(picture, kBackgroundRow, 0, 2, 0, 0);
    }
}
