// The result pages and the statistics table.
#include "frontend/MissionEndPage.h"

#include "core/Globals.h"
#include "core/StateRequest.h"
#include "core/TickCounter.h"
#include "frontend/FrontEndScreen.h"
#include "frontend/detail/PageTools.h"
#include "media/FontManager.h"
#include "media/SoundManager.h"
#include "net/session/NetworkSession.h"
#include "platform/Text.h"
#include "players/ResultList.h"
#include "ui/TextButton.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int32_t kBackgroundRow = 25;
// The table's picture row: index 0 is the table itself, indices 1 and 2 are the "OK" button unlit
// and lit, so one row number serves both draws in ResultPageClass::Draw.
constexpr int32_t kTableRow = 27;
constexpr int32_t kTableX = 233;
constexpr int32_t kTableY = 51;
constexpr int32_t kButtonUnlit = 1;
constexpr int32_t kButtonLit = 2;
constexpr int32_t kBackToLobby = 20;

// The table's pictures and colours by side: "Vizidu" is a mission number of 100 or more.
struct TableLook {
    // Each row number picks a set of frames. The badge uses index 1 with the table row as column;
    // the bars use the table row as index, column 0 for the empty bar and columns 0, 1 and 2 for
    // the left end, middle and right end of the fill.
    int32_t badgeRow;
    int32_t emptyBarRow;
    int32_t fillRow;
    int32_t nameColour;
    int32_t scoreColour;
};
constexpr TableLook kViziduLook{25, 29, 28, 187, 236};
constexpr TableLook kEarthLook{22, 23, 24, 181, 238};

struct BadgePlace {
    int32_t x;
    int32_t y;
};
// The badges' steps are uneven (35, 33, 32, 33, 30), so they are listed rather than computed. A
// new table row needs an entry here and in kMiddleDrop.
constexpr BadgePlace kBadges[kStatsTableRows] = {{21, 139}, {29, 174}, {30, 207},
                                                 {31, 239}, {28, 272}, {25, 302}};

// Text and bars of row i start at 149 + 32 * i, so the sixth row stands at 309.
constexpr int32_t kFirstRowY = 149;
constexpr int32_t kRowStep = 32;
constexpr int32_t kNameX = 51;
constexpr int32_t kNameWidth = 78;
constexpr int32_t kScoreX = 543;
constexpr int32_t kBarInside = 60;
constexpr int32_t kMinimumMiddle = 3;
constexpr int32_t kNumberColour = 15;
// The middle piece stands lower on the thinner bars: by table row.
constexpr int32_t kMiddleDrop[kStatsTableRows] = {3, 2, 1, 2, 2, 1};

// The names are UTF-8 here and are converted by the caller before drawing. A code outside the list
// gives an empty name, not an error.
const char* SideName(int32_t side)
{
    switch (side) {
    case 350:
        return "암흑대왕";
    case 360:
        return "우주해적";
    case 370:
        return "특공대";
    case 380:
        return "워로이드";
    case 390:
        return "영웅들";
    case 400:
        return "지구군";
    case 410:
        return "희망군";
    case 420:
        return "청년군";
    default:
        return "";
    }
}

// The number shown after t steps of the count-up: about ten steps to any value.
int64_t CountedUp(int64_t value, int64_t t, int64_t step)
{
    // The floor of 1 keeps small values moving when the division gave 0: for 5, 5 * 10 / 62 is 0,
    // so it counts 1, 2, 3, 4, 5. A value of 620 steps by 100 and is capped at 620 on the seventh
    // step. The 64-bit product keeps a long-running clock from overflowing.
    return std::min(t * std::max<int64_t>(step, 1), value);
}

// Draws from back to front: the empty bar, the three fill pieces, then the number on top. `full`
// is the value that fills the bar and must not be zero, since it divides.
void DrawBarCell(const TableLook& look, int32_t row, int32_t value, int32_t full, int32_t x, int32_t y,
                 int32_t t)
{
    SpriteObjectClass* picture = frontend::MenuPicture();
    const int64_t shown = CountedUp(value, t, int64_t{value} * 10 / 62);
    frontend::DrawMenuPictureTransparent(look.emptyBarRow, row, 0, x, y);
    if (shown != 0) {
        // The fill stops at 60 pixels while the number goes on: 50 of 100 gives 30 pixels, and
        // 25000 ore of 10000 gives 60.
        const int32_t fill = static_cast<int32_t>(std::min<int64_t>(shown * kBarInside / full, kBarInside));
        const int32_t left = frontend::FrameWidth(picture, look.fillRow, row, 0);
        const int32_t right = frontend::FrameWidth(picture, look.fillRow, row, 2);
        // The end pieces keep their full width, so only the middle stretches. If both ends were 5
        // pixels wide, a fill of 30 would leave 20, and a fill of 3 would give -7, which is raised
        // to 3.
        const int32_t middle = std::max(fill - left - right, kMinimumMiddle);
        frontend::DrawMenuPictureTransparent(look.fillRow, row, 0, x + 1, y + 1);
        frontend::DrawFrameColumns(picture, look.fillRow, row, 1, middle, x + 1 + left,
                                   y + 1 + kMiddleDrop[row]);
        frontend::DrawMenuPictureTransparent(look.fillRow, row, 2, x + 1 + left + middle, y + 1);
    }
    if (theFontManager) {
        theFontManager->DrawUInt(x + 31, y + 13, static_cast<uint32_t>(shown), kNumberColour, kTextPlain);
    }
}

} // namespace

void DrawPlayerStatsTable(int32_t nameMode, int32_t shownTicks)
{
    if (!theResultList) {
        return;
    }
    // One look serves the whole table, chosen by the mission and not by the side of each record.
    const TableLook& look = theMissionNumber >= 100 ? kViziduLook : kEarthLook;
    int32_t i = 0;
    for (ObjectBaseClass* item : *theResultList) {
        // Up to eight players finish a network game; the badges stop at six.
        if (i == kStatsTableRows) {
            break;
        }
        // The cast is unchecked: the result list must hold nothing but ResultRecordClass objects.
        const auto* record = static_cast<const ResultRecordClass*>(item);
        frontend::DrawMenuPicture(look.badgeRow, 1, i, kBadges[i].x, kBadges[i].y);
        const int32_t y = kFirstRowY + kRowStep * i;
        if (theFontManager) {
            const std::string name =
                nameMode == 1 ? record->name : platform::Utf8ToKsc(SideName(record->sideCode));
            theFontManager->DrawStringWrapped(kNameX, y, name, look.nameColour, kTextPlain, kNameWidth);
        }
        // The fourth argument sets each bar's scale: 100 units, 20 buildings or 10000 ore fill it.
        // Five buildings lost therefore give 5 * 60 / 20 = 15 pixels.
        DrawBarCell(look, i, record->unitsLost, 100, 164, y, shownTicks);
        DrawBarCell(look, i, record->unitsDestroyed, 100, 238, y, shownTicks);
        DrawBarCell(look, i, record->buildingsLost, 20, 315, y, shownTicks);
        DrawBarCell(look, i, record->buildingsDestroyed, 20, 390, y, shownTicks);
        DrawBarCell(look, i, record->oreObtained, 10000, 466, y, shownTicks);
        // The score climbs by quarters, faster than the bars: 400 shows 100, 200, 300 and 400 in
        // four steps.
        const int64_t score = CountedUp(record->score, shownTicks, int64_t{record->score} * 10 / 40);
        if (theFontManager) {
            theFontManager->DrawUInt(kScoreX, y, static_cast<uint32_t>(score), look.scoreColour, kTextPlain);
        }
        ++i;
    }
}

// --- ResultPageClass ---

ResultPageClass::ResultPageClass(int16_t pageId, FrontEndScreenClass* owner)
    : MenuPageClass(pageId), owner(owner), countUp(std::make_unique<TickCounterClass>(theHalfFrameRate / 2))
{
    buttons.AddTail(new TextButtonClass(kMainMenuPage, "OK", 520, 383, 53, 29, 0));
}

// Defined here because the header only declares TickCounterClass, and the unique_ptr needs the
// whole type to delete it.
ResultPageClass::~ResultPageClass() = default;

void ResultPageClass::Update()
{
    countUp->Step();
    // The value stays at 1 until the next step, so IsStepStart limits the sound to a single frame.
    if (countUp->GetValue() == 1 && countUp->IsStepStart() && theSoundManager) {
        theSoundManager->Play(kMissionEndStatusSound, 1);
    }
    // "OK" is the only button in the list, so it is enough to know that some button was clicked.
    if (frontend::FirstClickedButton(buttons, *owner)) {
        OnOk();
    }
}

void ResultPageClass::Draw()
{
    frontend::DrawMenuPicture(kBackgroundRow, 0, 0, 0, 0);
    frontend::DrawMenuPicture(kTableRow, 0, 0, kTableX, kTableY);
    for (ObjectBaseClass* item : buttons) {
        const auto* button = static_cast<const TextButtonClass*>(item);
        frontend::DrawMenuPicture(kTableRow, frontend::IsHovered(*button) ? kButtonLit : kButtonUnlit,
                                  button->value, button->x, button->y);
    }
    DrawPlayerStatsTable(1, countUp->GetValue());
}

void MissionEndPageClass::OnOk()
{
    frontend::RequestPaletteEffect(7);
    // The page changes before the world is reset; a missing reset function then stops the program
    // instead of being called through a null pointer.
    owner->currentPage = owner->GetPage(kMainMenuPage);
    if (!theGameWorldReset) {
        std::fprintf(stderr,
                     "Tarnvale: the result page asked for a reset of the game world with none installed\n");
        std::abort();
    }
    theGameWorldReset();
}

void GameResultPageClass::OnOk()
{
    // The request is filed with or without a session. The message needs a first record as well,
    // because its name, side and colour are what is sent.
    theStateRequest.type = kBackToLobby;
    if (theNetworkSession) {
        const ResultRecordClass* record = theResultList ? theResultList->GetFirstRecord() : nullptr;
        if (record) {
            theNetworkSession->SendReturnToLobby(record->name, record->sideCode, record->colour);
        }
    }
}
