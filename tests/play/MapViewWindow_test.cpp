// The map view window: the resize and scroll zones of a small window and of the main one,
// the clamp of moves and resizes to the map area, maximising and restoring, and the edge
// scroll with its cursors. The frame is the default "MapWindowPanel.spt": a 19-pixel title
// bar, 3-pixel borders, corners 40 and 90 wide (a smallest window of 130 x 38).
#include "core/Globals.h"
#include "data/WindowDefine.h"
#include "map/Viewport.h"
#include "media/Input.h"
#include "play/MapWindow.h"
#include "play/PlayScreen.h"
#include "play/control/PlayerControl.h"
#include "players/Player.h"
#include "support/Scenario.h"
#include "support/ScopedGlobal.h"
#include "support/WorldFixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::ScopedGlobal;

WindowDefineClass Definition(int32_t x, int32_t y, int32_t w, int32_t h)
{
    WindowDefineClass d;
    d.WindowName = "MapTwoWindow";
    d.StartX = x;
    d.StartY = y;
    d.XSize = w;
    d.YSize = h;
    return d;
}

struct Zone {
    int32_t x, y, w, h;
};

std::vector<Zone> Zones(const PointClass* origins, const PointClass* sizes)
{
    std::vector<Zone> zones;
    for (int32_t i = 0; i < kMapViewZoneCount; ++i) {
        zones.push_back({origins[i].x, origins[i].y, sizes[i].x, sizes[i].y});
    }
    return zones;
}

bool operator==(const Zone& a, const Zone& b)
{
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

void PrintTo(const Zone& z, std::ostream* os)
{
    *os << "(" << z.x << ", " << z.y << ", " << z.w << ", " << z.h << ")";
}

class MapViewWindow : public testing::Test {
protected:
    test::DefaultGameData data;
    ScopedGlobal<ScreenClass*> playScreen_{thePlayScreen, nullptr};
    ScopedGlobal<PointClass> scroll_{theScrollSpeed, PointClass{24, 16}};
};

// A window at (100, 100) of 200 x 150: R = 299, B = 249; the map area ends at 512, 479.
TEST_F(MapViewWindow, ZonesOfASmallWindow)
{
    MapViewWindowClass w(nullptr, Definition(100, 100, 200, 150));
    const std::vector<Zone> resize = {
        {100, 100, 6, 3},   {100, 100, 3, 6},   {106, 100, 188, 3}, {294, 100, 6, 3},
        {297, 100, 3, 6},   {297, 106, 3, 138}, {294, 247, 6, 3},   {297, 244, 3, 6},
        {106, 247, 188, 3}, {100, 247, 6, 3},   {100, 244, 3, 6},   {100, 106, 3, 138},
    };
    EXPECT_EQ(Zones(w.resizeZoneOrigins, w.resizeZoneSizes), resize);
    const std::vector<Zone> scroll = {
        {0, 0, 106, 103},     {0, 100, 103, 6},     {106, 0, 188, 103}, {294, 0, 219, 103},
        {297, 100, 216, 6},   {297, 106, 216, 138}, {294, 247, 6, 233}, {297, 244, 216, 236},
        {106, 247, 188, 233}, {100, 247, 6, 233},   {0, 244, 103, 236}, {0, 106, 103, 138},
    };
    EXPECT_EQ(Zones(w.scrollZoneOrigins, w.scrollZoneSizes), scroll);
    // The framed view: 3 in from the sides and the bottom, below the 19-pixel title bar.
    EXPECT_EQ(w.viewRect.x, 103);
    EXPECT_EQ(w.viewRect.y, 119);
    EXPECT_EQ(w.viewRect.width, 194);
    EXPECT_EQ(w.viewRect.height, 128);
    EXPECT_EQ(w.minimumWidth, 130);
    EXPECT_EQ(w.minimumHeight, 38);
}

// The main window's zones are the screen's border, but for the three along its top.
TEST_F(MapViewWindow, ZonesOfTheMainWindow)
{
    PlayScreenClass screen;
    auto* w = new MapWindowClass(&screen, Definition(0, 19, 513, 461));
    screen.AddWindow(w);
    screen.mainMapWindow = w;
    w->Maximise();
    const std::vector<Zone> scroll = {
        {0, 0, 6, 22},    {0, 19, 3, 6},    {6, 0, 628, 22},  {634, 0, 6, 3},
        {637, 0, 3, 6},   {637, 6, 3, 468}, {634, 477, 6, 3}, {637, 474, 3, 6},
        {6, 477, 628, 3}, {0, 477, 6, 3},   {0, 474, 3, 6},   {0, 6, 3, 468},
    };
    EXPECT_EQ(Zones(w->scrollZoneOrigins, w->scrollZoneSizes), scroll);
    EXPECT_EQ(w->viewRect.width, 513);
    EXPECT_EQ(w->viewRect.height, 461);
}

// Moves push the window back inside the map area, resizes cut it; the smallest size keeps
// the edge that is not dragged.
TEST_F(MapViewWindow, ClampToTheMapArea)
{
    struct Case {
        const char* name;
        int32_t moving;    // 1 for a title drag
        int32_t direction; // the resize direction, 0 for none
        int32_t dx, dy, dw, dh;
        Zone expected;
    };
    const Case cases[] = {
        {"moved past the right edge", 1, 0, 250, 0, 0, 0, {313, 100, 200, 150}},
        {"resized past the right edge", 0, 4, 0, 0, 250, 0, {100, 100, 413, 150}},
        {"moved past the bottom", 1, 0, 0, 400, 0, 0, {100, 330, 200, 150}},
        {"resized past the bottom", 0, 6, 0, 0, 0, 400, {100, 100, 200, 380}},
        {"moved past the left edge", 1, 0, -150, 0, 0, 0, {0, 100, 200, 150}},
        {"resized past the left edge", 0, 8, -150, 0, 150, 0, {0, 100, 300, 150}},
        {"moved above the top", 1, 0, 0, -150, 0, 0, {100, 19, 200, 150}},
        {"resized above the top", 0, 2, 0, -150, 0, 150, {100, 19, 200, 231}},
        {"shrunk from the left", 0, 8, 190, 0, -190, 0, {170, 100, 130, 150}},
        {"shrunk from the top", 0, 2, 0, 140, 0, -140, {100, 212, 200, 38}},
        {"shrunk from the right", 0, 4, 0, 0, -190, 0, {100, 100, 130, 150}},
    };
    for (const Case& c : cases) {
        MapViewWindowClass w(nullptr, Definition(100, 100, 200, 150));
        w.moving = c.moving;
        w.resizeDirection = c.direction;
        w.MoveResize(c.dx, c.dy, c.dw, c.dh);
        const Zone got{w.definition->StartX, w.definition->StartY, w.definition->XSize, w.definition->YSize};
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// A move keeps the view on the same part of the map; a resize changes the view's size.
TEST_F(MapViewWindow, TheViewFollowsOnlyASizeChange)
{
    MapViewWindowClass w(nullptr, Definition(100, 100, 200, 150));
    w.viewport.Set(0, 0, 2400, 2400, 500, 400, w.viewRect.width, w.viewRect.height);
    w.moving = 1;
    w.MoveResize(30, 20, 0, 0);
    EXPECT_EQ(w.viewport.originX, 500);
    EXPECT_EQ(w.viewport.originY, 400);
    EXPECT_EQ(w.viewport.viewWidth, w.viewRect.width);
    w.moving = 0;
    w.resizeDirection = 5;
    w.MoveResize(0, 0, 40, 30);
    EXPECT_EQ(w.viewport.viewWidth, w.viewRect.width);
    EXPECT_EQ(w.viewport.viewHeight, w.viewRect.height);
}

// Maximised the window fills the map area with its view; restored it has its rectangle
// back and a view of the framed view's size.
TEST_F(MapViewWindow, MaximiseAndRestore)
{
    MapViewWindowClass w(nullptr, Definition(100, 100, 200, 150));
    w.viewport.Set(0, 0, 2400, 2400, 0, 0, w.viewRect.width, w.viewRect.height);
    const ClipRect framed = w.viewRect;
    w.Maximise();
    EXPECT_EQ(w.state, kWindowMaximised);
    EXPECT_EQ(w.viewRect.x, 0);
    EXPECT_EQ(w.viewRect.y, 19);
    EXPECT_EQ(w.viewport.viewWidth, 513);
    EXPECT_EQ(w.viewport.viewHeight, 461);
    w.Restore();
    EXPECT_EQ(w.state, kWindowNormal);
    EXPECT_EQ(w.definition->StartX, 100);
    EXPECT_EQ(w.definition->XSize, 200);
    EXPECT_EQ(w.definition->YSize, 150);
    EXPECT_EQ(w.viewRect.width, framed.width);
    EXPECT_EQ(w.viewport.viewWidth, framed.width);
    EXPECT_EQ(w.viewport.viewHeight, framed.height);
}

// The cursor at the screen's right edge scrolls the main view right a step a frame with
// cursor 10; at the map's right end the view stands and the cursor is 18. A closed window
// neither scrolls nor takes the arrow keys.
TEST_F(MapViewWindow, EdgeScrollAndItsCursors)
{
    test::ScenarioWorld world{{"........"}};
    InputClass input;
    ScopedGlobal<InputClass*> input_{theInput, &input};
    PlayScreenClass screen;
    auto* w = new MapWindowClass(&screen, Definition(0, 19, 513, 461));
    screen.AddWindow(w);
    screen.mainMapWindow = w;
    w->Maximise();
    w->viewport.Set(0, 0, 600, 600, 0, 0, 513, 461);
    PlayerControlClass* control = world.Player(0)->controller;
    input.cursorX = 639;
    input.cursorY = 240;
    w->MapViewWindowClass::HandleMouse();
    EXPECT_EQ(w->viewport.originX, 24);
    EXPECT_EQ(control->cursorId, 10);
    for (int i = 0; i < 5; ++i) {
        w->MapViewWindowClass::HandleMouse();
    }
    EXPECT_EQ(w->viewport.originX, 600 - 513);
    EXPECT_EQ(control->cursorId, 18);
    // The arrow keys go before the zones.
    input.keyTable[0x28] = 0x28;
    w->MapViewWindowClass::HandleMouse();
    EXPECT_EQ(w->viewport.originY, 16);
    EXPECT_EQ(control->cursorId, 16);
    w->SetState(kWindowClosed);
    w->MapViewWindowClass::HandleMouse();
    EXPECT_EQ(w->viewport.originY, 16) << "a closed window does not scroll";
}

} // namespace
