// The play screen's interface pictures of the default content.
#include "tools/content/GamePanelArt.h"

#include "objects/production/BuildMenu.h"
#include "tools/content/Canvas.h"
#include "tools/content/InterfaceCanvas.h"
#include "tools/content/KindArt.h"
#include "tools/content/KindModels.h"
#include "tools/content/Model.h"
#include "ui/ScrollControl.h"

#include <algorithm>
#include <string>

namespace {

// Shared colours of every palette: the steel ramp 133 (dark) to 139 (light), greys, black.
constexpr uint8_t kSteelDark = 133;
constexpr uint8_t kSteelShade = 134;
constexpr uint8_t kSteelFace = 136;
constexpr uint8_t kSteelLight = 138;
constexpr uint8_t kSteelBright = 139;
constexpr uint8_t kBlack = 12;
constexpr uint8_t kGreyDark = 13;
constexpr uint8_t kGreyMid = 14;
constexpr uint8_t kGreyLight = 15;
constexpr uint8_t kWhite = 255;
// Lit things: the green ramp 96 to 111 and the yellow ramp 64 to 76.
constexpr uint8_t kLitFace = 102;
constexpr uint8_t kLitLight = 108;
constexpr uint8_t kLitDark = 98;
constexpr uint8_t kAmber = 70;

SpriteActionSource Row(std::vector<std::vector<SpriteFrameSource>> directions)
{
    return {"Stand", std::move(directions)};
}

// A raised (or sunken) plate with a two-pixel steel bevel.
void Plate(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h, uint8_t face, bool sunken)
{
    c.Fill(x, y, w, h, face);
    const uint8_t lit = sunken ? kSteelDark : kSteelBright;
    const uint8_t dark = sunken ? kSteelBright : kSteelDark;
    c.Bevel(x, y, w, h, lit, dark);
    if (w > 4 && h > 4) {
        c.Bevel(x + 1, y + 1, w - 2, h - 2, sunken ? kSteelShade : kSteelLight,
                sunken ? kSteelLight : kSteelShade);
    }
}

// A sunken well whose inside is black.
void Well(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h)
{
    Plate(c, x, y, w, h, kBlack, true);
}

// The brushed steel of the panel's faces: the face colour with faint horizontal grain.
void Brushed(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h)
{
    for (int32_t j = 0; j < h; ++j) {
        for (int32_t i = 0; i < w; ++i) {
            const int32_t grain = ((x + i) * 7 + (y + j) * 13) % 23;
            c.Put(x + i, y + j,
                  grain == 0    ? kSteelShade
                  : grain == 11 ? static_cast<uint8_t>(137)
                                : kSteelFace);
        }
    }
}

// Rivets at the corners of a rectangle.
void Rivets(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h)
{
    for (auto [px, py] :
         {std::pair{x + 3, y + 3}, {x + w - 4, y + 3}, {x + 3, y + h - 4}, {x + w - 4, y + h - 4}}) {
        c.Put(px, py, kSteelBright);
        c.Put(px + 1, py + 1, kSteelDark);
    }
}

// A button face with its label centred: up, under the mouse or down.
Canvas Button(int32_t w, int32_t h, const std::string& label, int look)
{
    Canvas c(w, h);
    const uint8_t face = look == 2 ? kLitDark : look == 1 ? kSteelLight : kSteelFace;
    Plate(c, 0, 0, w, h, face, look == 2);
    const int32_t shift = look == 2 ? 1 : 0;
    const int32_t tx = (w - TextWidth(label)) / 2 + shift;
    const int32_t ty = (h - 16) / 2 + shift;
    c.Text(tx + 1, ty + 1, label, kBlack);
    c.Text(tx, ty, label, look == 2 ? kLitLight : look == 1 ? kWhite : static_cast<uint8_t>(63));
    return c;
}

// A lit order button: the green face and a glow ring, 4 pixels round the 35 x 20 button.
Canvas LitOrder(const std::string& label)
{
    Canvas c(43, 28);
    for (int32_t k = 0; k < 3; ++k) {
        c.Bevel(k, k, 43 - 2 * k, 28 - 2 * k, static_cast<uint8_t>(kLitFace + 2 * k),
                static_cast<uint8_t>(kLitFace + 2 * k));
    }
    Canvas face = Button(35, 20, label, 2);
    c.Paste(face, 4, 4);
    return c;
}

// An arrow plate of the build columns, 25 x 23.
Canvas Arrow(char direction, bool pressed)
{
    Canvas c(25, 23);
    Plate(c, 0, 0, 25, 23, pressed ? kLitDark : kSteelFace, pressed);
    Triangle(c, 12 + (pressed ? 1 : 0), 11 + (pressed ? 1 : 0), 6, direction,
             pressed ? kLitLight : kSteelBright);
    return c;
}

// The panel picture: frame coordinates are screen coordinates less (453, 19).
Canvas PanelPicture()
{
    constexpr int32_t W = 187;
    constexpr int32_t H = 461;
    constexpr int32_t kColumn = 60; // screen x 513
    Canvas c(W, H);
    auto at = [](int32_t sx, int32_t sy) { return std::pair{sx - kGamePanelX, sy - kGamePanelY}; };
    // The column right of the map and the wing round the radar.
    Brushed(c, kColumn, 0, W - kColumn, H);
    const auto [wingX, wingY] = at(480, 358);
    Brushed(c, wingX, wingY, kColumn - wingX, H - wingY);
    c.Bevel(kColumn, 0, W - kColumn, wingY, kSteelBright, kSteelDark);
    c.Bevel(wingX, wingY, W - wingX, H - wingY, kSteelBright, kSteelDark);
    c.Fill(kColumn, wingY + 1, 2, 2, kSteelFace);
    // A title plate over the mode buttons.
    {
        const auto [x, y] = at(513, 19);
        Plate(c, x + 2, y + 1, 123, 9, kSteelShade, true);
    }
    // The mode buttons' wells (their pictures are drawn over them).
    for (int32_t sx : {513, 577}) {
        const auto [x, y] = at(sx, 30);
        Well(c, x - 1, y - 1, 51, 30);
    }
    // The menu button's well and the order block's frame with the four unlit buttons.
    {
        const auto [x, y] = at(513, 84);
        Well(c, x - 1, y - 1, 35, 30);
        const auto [ox, oy] = at(545, 61);
        Plate(c, ox, oy, 91, 56, kSteelShade, true);
        Rivets(c, ox, oy, 91, 56);
    }
    const struct {
        int32_t sx, sy;
        const char* label;
    } kOrders[] = {{551, 67, "공격"}, {595, 67, "순찰"}, {551, 94, "정지"}, {595, 94, "고정"}};
    for (const auto& o : kOrders) {
        const auto [x, y] = at(o.sx, o.sy);
        c.Paste(Button(35, 20, o.label, 0), x, y);
    }
    // The system bar: a recessed strip with the four map-window slots, switched off.
    {
        const auto [x, y] = at(544, 116);
        Plate(c, x, y, 88, 35, kSteelShade, true);
        const int32_t sx[4] = {550, 589, 550, 589};
        const int32_t sy[4] = {121, 121, 134, 134};
        for (int32_t k = 0; k < 4; ++k) {
            const auto [tx, ty] = at(sx[k], sy[k]);
            Plate(c, tx, ty, 33, 12, kGreyDark, true);
            c.Text(tx + 13, ty - 2, std::to_string(k + 1), kGreyMid);
        }
        const auto [lx, ly] = at(517, 126);
        c.Text(lx + 1, ly + 1, "MAP", kSteelDark);
        c.Text(lx, ly, "MAP", kSteelBright);
    }
    // The build columns: the arrow plates and five wells each.
    for (int32_t sx : {536, 589}) {
        const auto [x, y] = at(sx, 153);
        c.Paste(Arrow('u', false), x, y);
        c.Paste(Arrow('d', false), x + 25, y);
    }
    for (int32_t sx : {540, 588}) {
        const auto [x, y] = at(sx, 183);
        Well(c, x - 2, y - 2, 50, 5 * 35 + 4);
        for (int32_t i = 1; i < 5; ++i) {
            c.Fill(x, y + 35 * i - 1, 46, 1, kSteelDark);
        }
    }
    {
        const auto [x, y] = at(517, 188);
        c.Text(x, y, "B", kSteelDark);
        c.Text(x, y + 16, "U", kSteelDark);
        c.Text(x, y + 32, "I", kSteelDark);
        c.Text(x, y + 48, "L", kSteelDark);
        c.Text(x, y + 64, "D", kSteelDark);
    }
    // The radar's frame.
    {
        const auto [x, y] = at(488, 369);
        Plate(c, x - 4, y - 4, 154, 113, kSteelShade, true);
        c.Fill(x, y, 146, 105, kBlack);
        Rivets(c, x - 4, y - 4, 154, 113);
    }
    return c;
}

// The switched-off radar: a dark screen with scan lines and the side's word.
Canvas RadarOff(bool earth)
{
    Canvas c(146, 105, kBlack);
    for (int32_t y = 0; y < 105; y += 3) {
        c.Fill(0, y, 146, 1, kGreyDark);
    }
    for (int32_t r = 10; r < 60; r += 12) {
        for (int32_t a = 0; a < 360; a += 2) {
            // A faint range ring, drawn with integer steps so every build draws the same bytes.
            const int32_t dx = (r * ((a < 180 ? a : 360 - a) - 90)) / 90;
            const int32_t dy2 = r * r - dx * dx;
            int32_t dy = 0;
            while ((dy + 1) * (dy + 1) <= dy2) {
                ++dy;
            }
            const int32_t py = 52 + (a < 180 ? -dy : dy) * 4 / 5;
            c.Put(73 + dx, py, kGreyMid);
        }
    }
    const std::string word = "RADAR OFF";
    c.Text((146 - TextWidth(word)) / 2 + 1, 30 + 1, word, kBlack);
    c.Text((146 - TextWidth(word)) / 2, 30, word, kGreyLight);
    const std::string side = earth ? "EARTH" : "VIZIDU";
    c.Text((146 - TextWidth(side)) / 2, 56, side,
           earth ? static_cast<uint8_t>(118) : static_cast<uint8_t>(150));
    return c;
}

// A lit map-window toggle.
Canvas LitToggle(int32_t number)
{
    Canvas c(33, 12);
    Plate(c, 0, 0, 33, 12, kLitFace, false);
    c.Text(13, -2, std::to_string(number), kWhite);
    return c;
}

// A framed dialog panel with a title bar strip.
Canvas Dialog(int32_t w, int32_t h)
{
    Canvas c(w, h);
    Brushed(c, 0, 0, w, h);
    c.Bevel(0, 0, w, h, kSteelBright, kSteelDark);
    c.Bevel(1, 1, w - 2, h - 2, kSteelLight, kSteelShade);
    Plate(c, 8, 8, w - 16, 24, kSteelShade, true);
    Rivets(c, 0, 0, w, h);
    return c;
}

Canvas Title(const std::string& text, int32_t w)
{
    Canvas c(w, 16);
    c.Text((w - TextWidth(text)) / 2 + 1, 1, text, kBlack);
    c.Text((w - TextWidth(text)) / 2, 0, text, kAmber);
    return c;
}

// The main page's buttons stand on the frame unlit: the page draws only their lit and
// disabled pictures.
struct MenuButtonPlace;
void PasteMenuButtons(Canvas& c);

Canvas MenuFrame()
{
    Canvas c = Dialog(280, 230);
    PasteMenuButtons(c);
    // The return button's plate at (261, 305) screen, 113 x 24.
    c.Paste(Button(113, 24, "게임으로", 0), 261 - 120, 305 - 110);
    return c;
}

Canvas AlliancePanel()
{
    Canvas c = Dialog(250, 240);
    // The list's well: rows at (175, 190) on the screen, 98 x 22 each, six of them, and the
    // allied marks at x 130 + 175.
    Well(c, 40, 70, 170, 6 * 22 + 8);
    c.Text(44, 52, "플레이어", kSteelDark);
    c.Text(176, 52, "연합", kSteelDark);
    c.Paste(Button(30, 19, "", 0), 72, 204);
    c.Paste(Button(30, 19, "", 0), 156, 204);
    c.Text(72 + 7, 204 + 1, "OK", kWhite);
    c.Text(156 + 3, 204 + 1, "NO", kWhite);
    return c;
}

Canvas AlliedMark()
{
    Canvas c(14, 14);
    Plate(c, 0, 0, 14, 14, kBlack, true);
    for (int32_t k = 0; k < 6; ++k) {
        c.Put(3 + k / 2, 6 + k / 2, kLitLight);
        c.Put(4 + k / 2, 6 + k / 2, kLitLight);
    }
    for (int32_t k = 0; k < 7; ++k) {
        c.Put(6 + k, 8 - k, kLitLight);
        c.Put(6 + k, 9 - k, kLitLight);
    }
    return c;
}

// --- The game menu's pages ---

struct MenuButtonPlace {
    const char* label;
    int32_t x, y, w, h; // on the screen
};
// The main page's buttons by id - 1.
const MenuButtonPlace kMenuButtons[7] = {
    {"불러오기", 147, 155, 94, 25}, {"저장", 147, 184, 94, 20},   {"설정", 147, 208, 94, 18},
    {"브리핑", 147, 232, 93, 21},   {"도움말", 147, 258, 91, 20}, {"재시작", 146, 283, 75, 20},
    {"나가기", 145, 307, 76, 19},
};

// A disabled button: the plate sunk into the frame, its label dim.
Canvas DisabledButton(int32_t w, int32_t h, const std::string& label)
{
    Canvas c(w, h);
    Plate(c, 0, 0, w, h, kSteelShade, true);
    c.Text((w - TextWidth(label)) / 2, (h - 16) / 2, label, kSteelDark);
    return c;
}

// The page panel of the objectives and the help, over the main page: the list's well with
// the scroll bar's slot, the title plate and the "OK" plate.
Canvas MenuPagePanel()
{
    Canvas c = Dialog(280, 230);
    Well(c, 22, 47, 248, 144);
    c.Paste(Button(30, 19, "OK", 0), 210, 200);
    return c;
}

// The panel of the load and save pages: the list's well (rows 98 x 17 at (28, 49), six of
// them, its scroll bar at (236, 49)), the well of the name box and the details below it,
// and the two buttons' plates at (157, 200) and (195, 200).
Canvas SaveListPanel()
{
    Canvas c = Dialog(280, 230);
    Well(c, 24, 45, 230, 6 * 17 + 8);
    Well(c, 22, 160, 236, 34);
    c.Paste(Button(30, 19, "OK", 0), 157, 200);
    c.Paste(Button(59, 19, "뒤로", 0), 195, 200);
    return c;
}

// The confirmation panel of the restart and exit pages; `question` empty for the message
// panel that shows a text of its page's own.
Canvas ConfirmPanel(const std::string& question, bool cancel)
{
    Canvas c = Dialog(228, 96);
    if (!question.empty()) {
        c.Text((228 - TextWidth(question)) / 2 + 1, 37, question, kBlack);
        c.Text((228 - TextWidth(question)) / 2, 36, question, kWhite);
    }
    c.Paste(Button(31, 20, "OK", 0), 126, 65);
    if (cancel) {
        c.Paste(Button(58, 20, "취소", 0), 161, 65);
    }
    return c;
}

// The options' buttons by their column in the highlight index: game speed, scroll, sound,
// music, back; at the origin's (29, 26 + 25 i).
const char* const kOptionButtons[5] = {"게임 속도", "스크롤", "효과음", "음악", "뒤로"};

void PasteMenuButtons(Canvas& c)
{
    for (const MenuButtonPlace& b : kMenuButtons) {
        c.Paste(Button(b.w, b.h, b.label, 0), b.x - 120, b.y - 110);
    }
}

// The frames of one index placed by draw offsets from the object: the game adds a frame's
// offset to its index's first frame's, so the later frames keep only the difference.
void ChainOffsets(std::vector<SpriteFrameSource>& frames)
{
    for (size_t k = 1; k < frames.size(); ++k) {
        frames[k].record.drawOffsetX -= frames[0].record.drawOffsetX;
        frames[k].record.drawOffsetY -= frames[0].record.drawOffsetY;
    }
}

// Where the arc slider's trough runs on the options panel: its track starts 13 pixels right
// of the slider's place (226, 140) and rises along the arc table.
void ArcTrough(Canvas& c, int32_t x0, int32_t y0, bool ticks)
{
    for (int32_t i = 0; i < 84; ++i) {
        const int32_t top = y0 + (i <= 81 ? kArcTrack[i] : -i);
        for (int32_t y = top - 2; y < top + 18; ++y) {
            if (ticks) {
                if ((i % 8 == 0) && (y == top - 2 || y == top - 3)) {
                    c.Put(x0 + 13 + i, y - 2, kSteelBright);
                }
            } else {
                c.Put(x0 + 13 + i, y, kBlack);
            }
        }
    }
}

std::vector<std::vector<SpriteFrameSource>> OptionsFrames()
{
    std::vector<std::vector<SpriteFrameSource>> frames(9);
    Canvas panel(370, 176);
    Brushed(panel, 0, 0, panel.w, panel.h);
    panel.Bevel(0, 0, panel.w, panel.h, kSteelBright, kSteelDark);
    panel.Bevel(1, 1, panel.w - 2, panel.h - 2, kSteelLight, kSteelShade);
    Rivets(panel, 0, 0, panel.w, panel.h);
    panel.Text(30, 5, "설정", kAmber);
    for (int32_t i = 0; i < 5; ++i) {
        panel.Paste(Button(96, i == 4 ? 20 : 19, kOptionButtons[i], 0), 29, 26 + 25 * i);
    }
    // The sub-pages' field with the slider's trough.
    Plate(panel, 140, 24, 220, 140, kSteelShade, true);
    ArcTrough(panel, 226, 140, false);
    frames[0] = {panel.Frame()};
    for (int32_t i = 0; i < 5; ++i) {
        frames[1].push_back(
            Button(96, i == 4 ? 20 : 19, kOptionButtons[i], i == 4 ? 2 : 1).Frame(29, 26 + 25 * i));
    }
    // Tick marks along the arc, in four strips.
    Canvas ticks(220, 140);
    ArcTrough(ticks, 226 - 140, 140 - 24, true);
    for (int32_t k = 0; k < 4; ++k) {
        frames[2].push_back(ticks.Cut(k * 55, 0, 55, ticks.h).Frame(140 + k * 55, 24));
    }
    Canvas speedLabel(200, 16);
    speedLabel.Text(0, 0, "느림", kSteelBright);
    speedLabel.Text(200 - TextWidth("빠름"), 0, "빠름", kSteelBright);
    frames[3] = {speedLabel.Frame(152, 142)};
    const struct {
        const char* label;
        int32_t x, y, w;
    } kMusicButtons[4] = {
        {"재생", 151, 42, 34}, {"정지", 204, 42, 35}, {"<<", 151, 92, 34}, {">>", 204, 92, 35}};
    for (const auto& b : kMusicButtons) {
        frames[4].push_back(Button(b.w, 19, b.label, 0).Frame(b.x, b.y));
        frames[5].push_back(Button(b.w, 19, b.label, 2).Frame(b.x, b.y));
    }
    frames[6] = {Button(43, 25, "ON", 2).Frame(173, 64), Button(43, 25, "OFF", 0).Frame(173, 64)};
    Canvas track(44, 36);
    Well(track, 0, 0, track.w, track.h);
    track.Text(4, 2, "곡", kSteelBright);
    frames[7] = {track.Frame(296, 28)};
    for (int32_t t = 1; t <= 7; ++t) {
        Canvas digit(16, 16);
        digit.Text(4, 0, std::to_string(t), kAmber);
        frames[8].push_back(digit.Frame(318, 46));
    }
    for (auto& index : frames) {
        ChainOffsets(index);
    }
    return frames;
}
} // namespace

std::vector<SpriteActionSource> GamePanelHead()
{
    std::vector<SpriteActionSource> rows(12, Row({}));
    rows[0] = Row({{PanelPicture().Frame()}});
    rows[1] =
        Row({{LitToggle(1).Frame()}, {LitToggle(2).Frame()}, {LitToggle(3).Frame()}, {LitToggle(4).Frame()}});
    rows[2] = Row({{Button(49, 28, "판매", 0).Frame(), Button(49, 28, "판매", 1).Frame(),
                    Button(49, 28, "판매", 2).Frame()}});
    rows[3] = Row({{Button(49, 28, "수리", 0).Frame(), Button(49, 28, "수리", 1).Frame(),
                    Button(49, 28, "수리", 2).Frame()}});
    rows[4] = Row({{Arrow('u', true).Frame()},
                   {Arrow('d', true).Frame()},
                   {Arrow('u', true).Frame()},
                   {Arrow('d', true).Frame()}});
    std::vector<SpriteFrameSource> lit(8, Canvas(1, 1).Frame());
    std::vector<SpriteFrameSource> disabled;
    for (int32_t i = 0; i < 7; ++i) {
        const MenuButtonPlace& b = kMenuButtons[i];
        lit[i] = Button(b.w, b.h, b.label, 1).Frame();
        disabled.push_back(DisabledButton(b.w, b.h, b.label).Frame());
    }
    lit[7] = Button(113, 24, "게임으로", 1).Frame();
    rows[5] = Row({{MenuFrame().Frame()}, lit, disabled});
    rows[6] =
        Row({{MenuPagePanel().Frame()}, {Button(30, 19, "OK", 0).Frame(), Button(30, 19, "OK", 1).Frame()}});
    rows[7] = Row({{SaveListPanel().Frame()},
                   {Button(30, 19, "OK", 0).Frame(), Button(30, 19, "OK", 1).Frame()},
                   {Button(59, 19, "뒤로", 0).Frame(), Button(59, 19, "뒤로", 1).Frame()}});
    rows[9] = Row({{ConfirmPanel("정말 하시겠습니까?", true).Frame()},
                   {Button(31, 20, "OK", 0).Frame(), Button(31, 20, "OK", 1).Frame()},
                   {Button(58, 20, "취소", 0).Frame(), Button(58, 20, "취소", 1).Frame()},
                   {ConfirmPanel("", false).Frame()}});
    rows[8] = Row({{RadarOff(false).Frame(), RadarOff(true).Frame()}});
    // The menu button stands at (513, 84): the object's place plus the frame's offset.
    rows[10] = Row({{Button(33, 28, "메뉴", 0).Frame(513 - kGamePanelX, 84 - kGamePanelY),
                     Button(33, 28, "메뉴", 2).Frame(513 - kGamePanelX, 84 - kGamePanelY)}});
    std::vector<SpriteFrameSource> titles(7, Canvas(1, 1).Frame());
    titles[0] = Title("게임 메뉴", 222).Frame();
    titles[1] = Title("불러오기", 222).Frame();
    titles[2] = Title("저장하기", 222).Frame();
    titles[3] = Title("미션 목표", 222).Frame();
    titles[4] = Title("도움말", 212).Frame();
    titles[6] = Title("연합 설정", 192).Frame();
    rows[11] = Row({titles});
    return rows;
}

std::vector<std::vector<SpriteFrameSource>> GameMenuOptionsFrames()
{
    return OptionsFrames();
}

namespace {

// The chat entry's panel, 250 x 96 at (150, 150): its title, the edit line's well at
// (25, 40) and the close button at (156, 68).
Canvas ChatPanel()
{
    Canvas c = Dialog(250, 96);
    c.Paste(Title("채팅", 250 - 16), 8, 12);
    Well(c, 25, 40, 200, 24);
    c.Paste(Button(50, 20, "닫기", 0), 156, 68);
    return c;
}

// The close button lit: a glow pixel round the 50 x 20 button, drawn at (155, 67).
Canvas ChatCloseLit()
{
    Canvas c(52, 22);
    c.Bevel(0, 0, 52, 22, kLitFace, kLitFace);
    c.Paste(Button(50, 20, "닫기", 1), 1, 1);
    return c;
}

} // namespace

std::vector<SpriteActionSource> GamePanelTail()
{
    std::vector<SpriteActionSource> rows(3, Row({}));
    rows[0] = Row({{ChatPanel().Frame(), ChatCloseLit().Frame()}});
    rows[1] = Row({{LitOrder("공격").Frame()},
                   {LitOrder("순찰").Frame()},
                   {LitOrder("정지").Frame()},
                   {LitOrder("고정").Frame()}});
    rows[2] = Row({{AlliancePanel().Frame()},
                   {Button(32, 21, "OK", 1).Frame(), Button(32, 21, "NO", 1).Frame()},
                   {AlliedMark().Frame()},
                   {Button(20, 10, "", 0).Frame(), Button(20, 10, "", 2).Frame()}});
    return rows;
}

SpriteSetSource EnergyBarSet()
{
    SpriteSetSource s;
    s.compressionKind = kSpriteNoCompression;
    Canvas strip(640, 19);
    Brushed(strip, 0, 0, 640, 19);
    strip.Bevel(0, 0, 640, 19, kSteelBright, kSteelDark);
    strip.Text(9, 2, "전력", kBlack);
    strip.Text(8, 1, "전력", kAmber);
    Well(strip, 56, 4, 154, 13);
    for (int32_t x = 59; x < 207; x += 15) {
        strip.Put(x, 16, kSteelLight);
    }
    Well(strip, 236, 0, 278, 19);
    s.actions.push_back(Row({{strip.Frame()}}));
    std::vector<std::vector<SpriteFrameSource>> levels;
    const uint8_t kLevelBase[3] = {31, 66, 100}; // red, yellow, green ramps
    for (uint8_t base : kLevelBase) {
        auto shade = [&](int32_t y) {
            return static_cast<uint8_t>(y == 0 ? base + 6 : y == 8 ? base : y < 4 ? base + 4 : base + 2);
        };
        Canvas left(3, 9);
        Canvas right(3, 9);
        Canvas middle(147, 9);
        for (int32_t y = 0; y < 9; ++y) {
            for (int32_t x = 0; x < 3; ++x) {
                const bool corner = (y == 0 || y == 8) && x == 0;
                left.Put(x, y, corner ? 0 : shade(y));
                right.Put(2 - x, y, corner ? 0 : shade(y));
            }
            for (int32_t x = 0; x < 147; ++x) {
                // Segments every 7 pixels, so the growing bar reads as a gauge.
                middle.Put(x, y, x % 7 == 6 ? static_cast<uint8_t>(base) : shade(y));
            }
        }
        levels.push_back({left.Frame(), middle.Frame(), right.Frame()});
    }
    s.actions.push_back(Row(levels));
    Canvas money(120, 17);
    Well(money, 0, 0, 120, 17);
    money.Text(5, 1, "$", kAmber);
    s.actions.push_back(Row({{money.Frame()}}));
    return s;
}

namespace {

// The item's kind drawn to fit the picture: the model on a backdrop of its side's ramp.
Canvas ItemPicture(int16_t category, int16_t kind, int16_t side, bool dim)
{
    Canvas c(46, 35);
    const uint8_t ramp = side == 1 ? 140 : 112;
    for (int32_t y = 0; y < 35; ++y) {
        for (int32_t x = 0; x < 46; ++x) {
            c.Put(x, y, dim ? kGreyDark : static_cast<uint8_t>(ramp + 1 + (34 - y) / 9));
        }
    }
    const KindArtClass* art = FindKindArt(category, kind);
    CanvasClass big(160, 140);
    ModelClass model;
    if (art && BuildKindModel(category, kind, PoseClass{}, model)) {
        ModelViewClass view;
        view.facing = 225;
        view.originX = 80;
        view.originY = 90;
        view.layer = -1;
        view.shadow = false;
        view.side = side == 1 ? 380 : 400;
        RenderModel(model, view, big);
    }
    int32_t x0 = big.width;
    int32_t y0 = big.height;
    int32_t x1 = -1;
    int32_t y1 = -1;
    for (int32_t y = 0; y < big.height; ++y) {
        for (int32_t x = 0; x < big.width; ++x) {
            const uint8_t p = big.Get(x, y);
            if (p != 0 && p != kShadowPixel) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 >= x0) {
        // Fit into 42 x 31, never enlarged past twice, kept in proportion.
        const int32_t bw = x1 - x0 + 1;
        const int32_t bh = y1 - y0 + 1;
        int32_t num = 42;
        int32_t den = bw;
        if (bh * 42 > bw * 31) {
            num = 31;
            den = bh;
        }
        if (num > 2 * den) {
            num = 2 * den;
        }
        const int32_t dw = bw * num / den;
        const int32_t dh = bh * num / den;
        const int32_t ox = (46 - dw) / 2;
        const int32_t oy = (35 - dh) / 2;
        for (int32_t y = 0; y < dh; ++y) {
            for (int32_t x = 0; x < dw; ++x) {
                const uint8_t p = big.Get(x0 + x * den / num, y0 + y * den / num);
                if (p != 0 && p != kShadowPixel) {
                    c.Put(ox + x, oy + y, dim ? static_cast<uint8_t>(kGreyMid + (p % 2)) : p);
                }
            }
        }
    } else if (art) {
        c.Text(2, 9, art->label, dim ? kGreyMid : kWhite);
    }
    c.Bevel(0, 0, 46, 35, dim ? kGreyMid : kSteelBright, kSteelDark);
    return c;
}

} // namespace

SpriteSetSource SpriteChooseDataSet()
{
    SpriteSetSource s;
    s.compressionKind = kSpriteNoCompression;
    // rows[sequence + 2 x dim][tab][slot]
    std::vector<std::vector<std::vector<SpriteFrameSource>>> rows(
        4, std::vector<std::vector<SpriteFrameSource>>(2));
    for (const BuildMenuSlot& m : BuildMenuSlots()) {
        for (int32_t dim = 0; dim < 2; ++dim) {
            auto& column = rows[static_cast<size_t>(m.iconSequence + 2 * dim)][static_cast<size_t>(m.tab)];
            if (column.size() <= static_cast<size_t>(m.slot)) {
                column.resize(static_cast<size_t>(m.slot) + 1, Canvas(46, 35).Frame());
            }
            column[static_cast<size_t>(m.slot)] =
                ItemPicture(m.category, m.kind, m.iconSequence, dim == 1).Frame();
        }
    }
    for (auto& row : rows) {
        s.actions.push_back(Row(row));
    }
    return s;
}
