// The map view window: frame, title buttons, moving, resizing and edge scrolling.
#include "play/MapViewWindow.h"

#include "core/Globals.h"
#include "core/ObjectList.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteSet.h"
#include "data/WindowDefine.h"
#include "media/Display.h"
#include "media/Input.h"
#include "media/SpriteFrameDraw.h"
#include "play/MapWindow.h"
#include "play/PlayScreen.h"
#include "play/control/PlayerControl.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "ui/Button.h"

#include <algorithm>

namespace {

// Runs a framed, movable window onto the map: it derives the frame and hit zones from one
// rectangle, turns the mouse and arrow keys into moves, resizes and scrolls, and draws the frame.
// The rectangle in definition is the source; after changing it, Maximise, Restore and MoveResize
// run a layout again, and the viewport is told of size changes separately. Input goes to the title
// buttons, the title drag and the resize in turn, and the view scrolls when none takes it. The
// fields state, moving and resizeDirection carry a drag from one call to the next.
constexpr int32_t kCornerGrip = 6;
// The viewport amounts in Maximise and Restore and the zones use this value, while LayoutFramed
// also writes it out as X + 3 and W - 6, so these must change together.
constexpr int32_t kBorder = 3;
constexpr int32_t kButtonPitch = 26;
// Together with the pitch this puts button 1 at X + W - 86, button 2 at X + W - 60 and button 3 at
// X + W - 34. PlaceTitleButtons and Draw share the two values, which keeps the clickable
// rectangles under the pictures.
constexpr int32_t kButtonOffset = 112;
constexpr int32_t kTitleIconX = 19;

// Virtual-key codes of the arrow keys.
constexpr int32_t kVkLeft = 0x25;
constexpr int32_t kVkUp = 0x26;
constexpr int32_t kVkRight = 0x27;
constexpr int32_t kVkDown = 0x28;

// The cursor ids of an edge scroll by direction 1 to 8: the view moved, or it stood at the
// map's edge.
constexpr int32_t kScrollCursorMoved[9] = {0, 13, 12, 11, 10, 17, 16, 15, 14};
constexpr int32_t kScrollCursorStopped[9] = {0, 21, 20, 19, 18, 25, 24, 23, 22};
// The unit step of each direction.
constexpr PointClass kDirectionStep[9] = {{0, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0},
                                          {1, 1}, {0, 1},   {-1, 1}, {-1, 0}};

// A code outside 0 to 255 reads as not pressed instead of indexing the key table, and so does
// every key while there is no input object.
bool KeyDown(int32_t vk)
{
    return theInput && vk >= 0 && vk < 256 && theInput->keyTable[vk] != 0;
}

// Null without a player list, a local player or a controller, so callers test the result before
// they use it.
PlayerControlClass* LocalController()
{
    PlayerClass* local = thePlayerList ? thePlayerList->GetLocalPlayer() : nullptr;
    return local ? local->controller : nullptr;
}

} // namespace

// The layout runs before the buttons are made because it sets their size. They start at (0, 0) and
// get their real places from PlaceTitleButtons, which goes by id, so the list order 1, 3, 2 does
// not affect where they stand.
MapViewWindowClass::MapViewWindowClass(ScreenClass* ownerScreen, const WindowDefineClass& source)
    : GameWindowClass(ownerScreen, source)
{
    LayoutFramed();
    titleButtons = new ObjectListClass;
    for (int32_t id : {1, 3, 2}) {
        titleButtons->Add(id, new TitleButtonClass(id, 0, 0, titleButtonWidth, titleButtonHeight));
    }
    PlaceTitleButtons();
    ClearMoveResizeScroll();
}

MapViewWindowClass::~MapViewWindowClass()
{
    delete titleButtons;
}

// ---- Frame pieces --------------------------------------------------------------------------------

const SpriteFrameClass* MapViewWindowClass::FramePiece(int32_t sequence, int32_t set, int32_t frame)
{
    // A missing catalog or sprite set gives null, which PieceWidth and PieceHeight turn into 0, so
    // the layout arithmetic can run without the frame sprites.
    const SpriteSetClass* sprites = theSpriteCatalog ? theSpriteCatalog->mapWindowPanelSet : nullptr;
    return sprites ? sprites->GetFrame(sequence, set, frame) : nullptr;
}

int32_t MapViewWindowClass::PieceWidth(int32_t sequence, int32_t set, int32_t frame)
{
    const SpriteFrameClass* piece = FramePiece(sequence, set, frame);
    return piece ? piece->width : 0;
}

int32_t MapViewWindowClass::PieceHeight(int32_t sequence, int32_t set, int32_t frame)
{
    const SpriteFrameClass* piece = FramePiece(sequence, set, frame);
    return piece ? piece->height : 0;
}

int32_t MapViewWindowClass::TitleHeight()
{
    // The title area begins kBorder below the window's top, so that part of the strip is not
    // counted; LayoutFramed gives titleRect the same height.
    return PieceHeight(0, 1, 0) - kBorder;
}

int MapViewWindowClass::IsMainMapWindow() const
{
    const auto* screen = dynamic_cast<const PlayScreenClass*>(thePlayScreen);
    // Both pointers are cast to GameWindowClass first, so that the comparison is between addresses
    // of the same base type.
    return screen && screen->mainMapWindow &&
                   static_cast<const GameWindowClass*>(screen->mainMapWindow) ==
                       static_cast<const GameWindowClass*>(this)
               ? 1
               : 0;
}

PointClass MapViewWindowClass::Cursor()
{
    return theInput ? PointClass{theInput->cursorX, theInput->cursorY} : PointClass{0, 0};
}

// ---- Layouts -------------------------------------------------------------------------------------

void MapViewWindowClass::LayoutFramed()
{
    const int32_t X = definition->StartX;
    const int32_t Y = definition->StartY;
    const int32_t W = definition->XSize;
    const int32_t H = definition->YSize;
    minimumWidth = PieceWidth(0, 0, 0) + PieceWidth(0, 0, 1);
    minimumHeight = PieceHeight(0, 0, 0) + PieceHeight(0, 0, 1);
    borderWidth = kBorder;
    borderHeight = kBorder;
    titleButtonWidth = 13;
    titleButtonHeight = 13;
    const int32_t top = PieceHeight(0, 1, 0);
    const int32_t bottom = PieceHeight(0, 1, 2);
    // With a 200 x 150 window, a top strip of 20 and a bottom strip of 3, the title is 194 x 17
    // and the view is 194 x 127, starting 20 pixels below the window's top.
    titleRect = {X + 3, Y + 3, W - 6, top - 3};
    viewRect = {X + 3, Y + top, W - 6, H - top - bottom};
    // These are the last pixels inside the view, not the first ones past it: a view at x 103 that
    // is 194 wide has viewRight 296.
    viewRight = viewRect.x + viewRect.width - 1;
    viewBottom = viewRect.y + viewRect.height - 1;
    LayoutZones();
}

// The whole rectangle becomes view because no frame is drawn in this state. titleRect keeps its
// old value, which does no harm here as HandleTitleDrag returns before reading it while maximised.
void MapViewWindowClass::LayoutMaximised()
{
    minimumWidth = PieceWidth(0, 0, 0) + PieceWidth(0, 0, 1);
    minimumHeight = PieceHeight(0, 0, 0) + PieceHeight(0, 0, 1);
    borderWidth = kBorder;
    borderHeight = kBorder;
    viewRect = {definition->StartX, definition->StartY, definition->XSize, definition->YSize};
    viewRight = viewRect.x + viewRect.width - 1;
    viewBottom = viewRect.y + viewRect.height - 1;
    LayoutZones();
}

// Both zone sets come from the window rectangle and have to be rebuilt whenever it changes. The
// main window's scroll zones also depend on state, so state must be set before a layout is run.
void MapViewWindowClass::LayoutZones()
{
    const int32_t X = definition->StartX;
    const int32_t Y = definition->StartY;
    const int32_t W = definition->XSize;
    const int32_t H = definition->YSize;
    const int32_t g = kCornerGrip;
    const int32_t b = kBorder;
    // Each corner is an L made of two overlapping strips, kCornerGrip long and kBorder thick, and
    // the edges fill the gaps between them. For X = 100 and W = 200, zone 0 covers x 100 to 105,
    // zone 2 covers 106 to 293 and zone 3 begins at 294. The order of the rows must match the
    // kZoneDirection tables.
    const PointClass resize[kMapViewZoneCount][2] = {
        {{X, Y}, {g, b}},
        {{X, Y}, {b, g}},
        {{X + g, Y}, {W - 2 * g, b}},
        {{X + W - g, Y}, {g, b}},
        {{X + W - b, Y}, {b, g}},
        {{X + W - b, Y + g}, {b, H - 2 * g}},
        {{X + W - g, Y + H - b}, {g, b}},
        {{X + W - b, Y + H - g}, {b, g}},
        {{X + g, Y + H - b}, {W - 2 * g, b}},
        {{X, Y + H - b}, {g, b}},
        {{X, Y + H - g}, {b, g}},
        {{X, Y + g}, {b, H - 2 * g}},
    };
    for (int32_t i = 0; i < kMapViewZoneCount; ++i) {
        resizeZoneOrigins[i] = resize[i][0];
        resizeZoneSizes[i] = resize[i][1];
    }
    // The scroll zones reach from the border out to the edges of the map area (the screen's
    // top and left); the main window's are the screen's own border.
    const int32_t R = X + W - 1;
    const int32_t B = Y + H - 1;
    const int32_t AR = theMapAreaOrigin.x + theMapAreaSize.x - 1;
    const int32_t AB = theMapAreaOrigin.y + theMapAreaSize.y - 1;
    // R, B, AR and AB are last pixels, so AR - R is the gap between the window's right edge and
    // that of the map area.
    const int32_t SW = theScreenWidth;
    const int32_t SH = theScreenHeight;
    if (IsMainMapWindow()) {
        // A maximised main window takes its top zone's width from the screen, and a framed one
        // takes it from the window. This is the one place where the zones read state.
        const int32_t topWidth = state == kWindowMaximised ? SW - 2 * g : W - 2 * g;
        const PointClass main[kMapViewZoneCount][2] = {
            {{0, 0}, {X + g, Y + b}},   {{0, Y}, {X + b, g}},       {{X + g, 0}, {topWidth, Y + b}},
            {{SW - g, 0}, {g, b}},      {{SW - b, 0}, {b, g}},      {{SW - b, g}, {b, SH - 2 * g}},
            {{SW - g, SH - b}, {g, b}}, {{SW - b, SH - g}, {b, g}}, {{g, SH - b}, {SW - 2 * g, b}},
            {{0, SH - b}, {g, b}},      {{0, SH - g}, {b, g}},      {{0, g}, {b, SH - 2 * g}},
        };
        for (int32_t i = 0; i < kMapViewZoneCount; ++i) {
            scrollZoneOrigins[i] = main[i][0];
            scrollZoneSizes[i] = main[i][1];
        }
        return;
    }
    // For a window whose right edge R is 299, in a map area ending at AR = 639, zone 3 starts at x
    // 294 and is 639 - 299 + 6 = 346 wide, so its last pixel is 639, exactly the edge of the area.
    const PointClass other[kMapViewZoneCount][2] = {
        {{0, 0}, {X + g, Y + b}},
        {{0, Y}, {X + b, g}},
        {{X + g, 0}, {W - 2 * g, Y + b}},
        {{X + W - g, 0}, {AR - R + g, Y + b}},
        {{X + W - b, Y}, {AR - R + b, g}},
        {{X + W - b, Y + g}, {AR - R + b, H - 2 * g}},
        {{X + W - g, Y + H - b}, {g, AB - B + b}},
        {{X + W - b, Y + H - g}, {AR - R + b, AB - B + g}},
        {{X + g, Y + H - b}, {W - 2 * g, AB - B + b}},
        {{X, Y + H - b}, {g, AB - B + b}},
        {{0, Y + H - g}, {X + b, AB - B + g}},
        {{0, Y + g}, {X + b, H - 2 * g}},
    };
    for (int32_t i = 0; i < kMapViewZoneCount; ++i) {
        scrollZoneOrigins[i] = other[i][0];
        scrollZoneSizes[i] = other[i][1];
    }
}

void MapViewWindowClass::PlaceTitleButtons()
{
    if (!titleButtons) {
        return;
    }
    const int32_t X = definition->StartX;
    const int32_t Y = definition->StartY;
    const int32_t W = definition->XSize;
    ObjectListClass::Position pos = titleButtons->GetHeadPosition();
    while (pos) {
        auto* button = static_cast<TitleButtonClass*>(titleButtons->GetNext(pos));
        button->SetRect(X + W + kButtonPitch * button->id - kButtonOffset, Y + 3, titleButtonWidth,
                        titleButtonHeight);
    }
}

// This leaves state alone, so code that ends a drag has to set state back itself, as
// HandleTitleDrag and HandleResize do on release.
void MapViewWindowClass::ClearMoveResizeScroll()
{
    moving = 0;
    moveLastPoint = {0, 0};
    resizeDirection = 0;
    resizeLastPoint = {0, 0};
    scrollDirection = 0;
}

// ---- States ------------------------------------------------------------------------------------

void MapViewWindowClass::SetState(int32_t newState)
{
    // States other than closed leave the mouse area as it is; nothing here switches it on again.
    state = newState;
    if (newState == kWindowClosed) {
        mouseArea.Disable();
    }
}

void MapViewWindowClass::Maximise()
{
    // Set before LayoutMaximised, because LayoutZones reads it. The current rectangle is saved
    // next, so this must start from the framed state: a second call would save the map area over
    // the rectangle that Restore needs.
    state = kWindowMaximised;
    WindowDefineClass& d = *definition;
    d.savedX = d.StartX;
    d.savedY = d.StartY;
    d.savedXSize = d.XSize;
    d.savedYSize = d.YSize;
    // The differences must be taken before StartX to YSize are overwritten below.
    const int32_t dx = theMapAreaOrigin.x - d.StartX;
    const int32_t dy = theMapAreaOrigin.y - d.StartY;
    // The view gains the borders as well as the size change: a window 300 wide shows 294 pixels,
    // so in an area 640 wide dw is 640 - 300 + 6 = 346, and 294 + 346 = 640. The height adds the
    // title in the same way, which agrees with the view rectangle when the bottom strip is kBorder
    // high.
    const int32_t dw = theMapAreaSize.x - d.XSize + 2 * borderWidth;
    const int32_t dh = theMapAreaSize.y - d.YSize + TitleHeight() + 2 * borderHeight;
    d.StartX = theMapAreaOrigin.x;
    d.StartY = theMapAreaOrigin.y;
    d.XSize = theMapAreaSize.x;
    d.YSize = theMapAreaSize.y;
    if (dw != 0 || dh != 0) {
        viewport.Resize(dx, dy, dw, dh);
    }
    LayoutMaximised();
}

void MapViewWindowClass::Restore()
{
    state = kWindowNormal;
    WindowDefineClass& d = *definition;
    const int32_t dx = d.savedX - d.StartX;
    const int32_t dy = d.savedY - d.StartY;
    // The reverse of the sum in Maximise: going from 640 back to 300 gives 300 - 640 - 6 = -346,
    // which brings the viewport back to 294.
    const int32_t dw = d.savedXSize - d.XSize - 2 * borderWidth;
    const int32_t dh = d.savedYSize - d.YSize - TitleHeight() - 2 * borderHeight;
    d.StartX = d.savedX;
    d.StartY = d.savedY;
    d.XSize = d.savedXSize;
    d.YSize = d.savedYSize;
    if (dw != 0 || dh != 0) {
        viewport.Resize(dx, dy, dw, dh);
    }
    LayoutFramed();
    PlaceTitleButtons();
}

// ---- Moving and resizing -------------------------------------------------------------------

void MapViewWindowClass::ClampRectangle()
{
    WindowDefineClass& d = *definition;
    const bool leftDragged = resizeDirection == 1 || resizeDirection == 7 || resizeDirection == 8;
    const bool topDragged = resizeDirection == 1 || resizeDirection == 2 || resizeDirection == 3;
    // The minimum is enforced before the area limits. When the left side is dragged the start
    // moves back too, so the right edge stays put: start 110 and width 50 with a minimum of 60
    // become start 100 and width 60, both ending at 160.
    if (d.XSize < minimumWidth) {
        if (leftDragged) {
            d.StartX -= minimumWidth - d.XSize;
        }
        d.XSize = minimumWidth;
    }
    if (d.YSize < minimumHeight) {
        if (topDragged) {
            d.StartY -= minimumHeight - d.YSize;
        }
        d.YSize = minimumHeight;
    }
    // A moved window is pushed back whole, while a resized one is cut at the area's edge. With the
    // area starting at 0, start -5 and width 100, a move gives start 0 and width 100, and a resize
    // gives start 0 and width 95.
    const bool isMoving = moving != 0;
    const int32_t areaLeft = theMapAreaOrigin.x;
    const int32_t areaTop = theMapAreaOrigin.y;
    const int32_t areaRight = theMapAreaOrigin.x + theMapAreaSize.x - 1;
    const int32_t areaBottom = theMapAreaOrigin.y + theMapAreaSize.y - 1;
    if (d.StartX < areaLeft) {
        if (!isMoving) {
            d.XSize -= areaLeft - d.StartX;
        }
        d.StartX = areaLeft;
    }
    if (d.StartY < areaTop) {
        if (!isMoving) {
            d.YSize -= areaTop - d.StartY;
        }
        d.StartY = areaTop;
    }
    // Worked out after the left edge has been corrected, since that may have changed both the
    // start and the width.
    const int32_t right = d.StartX + d.XSize - 1;
    if (right > areaRight) {
        if (isMoving) {
            d.StartX -= right - areaRight;
        } else {
            d.XSize -= right - areaRight;
        }
    }
    const int32_t bottom = d.StartY + d.YSize - 1;
    if (bottom > areaBottom) {
        if (isMoving) {
            d.StartY -= bottom - areaBottom;
        } else {
            d.YSize -= bottom - areaBottom;
        }
    }
}

void MapViewWindowClass::MoveResize(int32_t dx, int32_t dy, int32_t dw, int32_t dh)
{
    WindowDefineClass& d = *definition;
    const int32_t oldX = d.StartX;
    const int32_t oldY = d.StartY;
    const int32_t oldW = d.XSize;
    const int32_t oldH = d.YSize;
    d.StartX += dx;
    d.StartY += dy;
    d.XSize += dw;
    d.YSize += dh;
    ClampRectangle();
    // The viewport gets the change that is left after clamping, not the amounts asked for, so it
    // stays in step with the real window size.
    if (d.XSize != oldW || d.YSize != oldH) {
        viewport.Resize(d.StartX - oldX, d.StartY - oldY, d.XSize - oldW, d.YSize - oldH);
    }
    LayoutFramed();
    PlaceTitleButtons();
}

// ---- Mouse ---------------------------------------------------------------------------------------

int MapViewWindowClass::HandleTitleButtons()
{
    // A drag under way must not trigger a button that the cursor happens to cross.
    if (state == kWindowMoving || state == kWindowResizing || !titleButtons) {
        return 0;
    }
    int took = 0;
    TitleButtonClass* clicked = nullptr;
    ObjectListClass::Position pos = titleButtons->GetHeadPosition();
    while (pos) {
        auto* button = static_cast<TitleButtonClass*>(titleButtons->GetNext(pos));
        // Merely resting on a button takes the mouse. The buttons lie inside the title bar, so
        // without this a press on one would also start a title drag.
        if (button->IsMouseOver()) {
            took = 1;
        }
        if (!clicked && button->IsClicked()) {
            clicked = button;
        }
    }
    if (!clicked) {
        return took;
    }
    auto* screen = dynamic_cast<PlayScreenClass*>(thePlayScreen);
    switch (clicked->id) {
    case 1:
        if (screen && screen->mainMapWindow) {
            screen->SetFocusWindow(static_cast<GameWindowClass*>(screen->mainMapWindow));
        }
        break;
    case 2:
        Maximise();
        break;
    case 3:
        // Stored before ActivateWindow is called, so savedState holds the state the window had at
        // the click.
        savedState = state;
        if (screen) {
            screen->ActivateWindow(this);
        }
        break;
    default:
        break;
    }
    return 1;
}

int MapViewWindowClass::HandleTitleDrag()
{
    if (state == kWindowResizing || state == kWindowMaximised) {
        return 0;
    }
    const PointClass cursor = Cursor();
    const bool down = theInput && theInput->leftButton != 0;
    // The press only records the starting point; the window first moves on the next call, by the
    // distance the cursor has gone since.
    if (!moving) {
        if (down && cursor.x >= titleRect.x && cursor.x < titleRect.x + titleRect.width &&
            cursor.y >= titleRect.y && cursor.y < titleRect.y + titleRect.height) {
            moving = 1;
            moveLastPoint = cursor;
            state = kWindowMoving;
            return 1;
        }
        return 0;
    }
    const PointClass change{cursor.x - moveLastPoint.x, cursor.y - moveLastPoint.y};
    // The point advances even when clamping stops the window. After the cursor has gone 20 pixels
    // past the limit, moving back moves the window at once instead of first making up those 20
    // pixels.
    moveLastPoint = cursor;
    MoveResize(change.x, change.y, 0, 0);
    // Checked after the move, so the distance covered up to the release still counts.
    if (!down) {
        state = kWindowNormal;
        moving = 0;
    }
    return 1;
}

int MapViewWindowClass::HandleResize()
{
    if (state == kWindowMoving || state == kWindowMaximised) {
        return 0;
    }
    const PointClass cursor = Cursor();
    const bool down = theInput && theInput->leftButton != 0;
    if (resizeDirection == 0) {
        if (!down) {
            return 0;
        }
        // The first matching zone wins, which settles the pixels that the two strips of a corner
        // share.
        for (int32_t i = 0; i < kMapViewZoneCount; ++i) {
            const PointClass& o = resizeZoneOrigins[i];
            const PointClass& s = resizeZoneSizes[i];
            if (cursor.x >= o.x && cursor.x < o.x + s.x && cursor.y >= o.y && cursor.y < o.y + s.y) {
                // Each resize zone has the direction of its scroll zone: 1 1 2 3 3 4 5 5 6 7 7 8.
                static constexpr int32_t kZoneDirection[kMapViewZoneCount] = {1, 1, 2, 3, 3, 4,
                                                                              5, 5, 6, 7, 7, 8};
                resizeDirection = kZoneDirection[i];
                resizeLastPoint = cursor;
                state = kWindowResizing;
                return 1;
            }
        }
        return 0;
    }
    const int32_t dx = cursor.x - resizeLastPoint.x;
    const int32_t dy = cursor.y - resizeLastPoint.y;
    resizeLastPoint = cursor;
    // Dragging a left or top side moves the start and changes the size by the opposite amount,
    // which holds the far side still: with dx = -5 the start goes 5 left and the width grows by 5.
    // Right and bottom sides change only the size.
    switch (resizeDirection) {
    case 1:
        MoveResize(dx, dy, -dx, -dy);
        break;
    case 2:
        MoveResize(0, dy, 0, -dy);
        break;
    case 3:
        MoveResize(0, dy, dx, -dy);
        break;
    case 4:
        MoveResize(0, 0, dx, 0);
        break;
    case 5:
        MoveResize(0, 0, dx, dy);
        break;
    case 6:
        MoveResize(0, 0, 0, dy);
        break;
    case 7:
        MoveResize(dx, 0, -dx, dy);
        break;
    default:
        MoveResize(dx, 0, -dx, 0);
        break;
    }
    if (!down) {
        resizeDirection = 0;
        state = kWindowNormal;
    }
    return 1;
}

// One arrow key decides the direction, in the order up, right, left, down; two held keys do not
// combine into a diagonal. The keys go before the cursor zones.
int32_t MapViewWindowClass::FindScrollDirection() const
{
    if (KeyDown(kVkUp)) {
        return 2;
    }
    if (KeyDown(kVkRight)) {
        return 4;
    }
    if (KeyDown(kVkLeft)) {
        return 8;
    }
    if (KeyDown(kVkDown)) {
        return 6;
    }
    const PointClass cursor = Cursor();
    static constexpr int32_t kZoneDirection[kMapViewZoneCount] = {1, 1, 2, 3, 3, 4, 5, 5, 6, 7, 7, 8};
    for (int32_t i = 0; i < kMapViewZoneCount; ++i) {
        const PointClass& o = scrollZoneOrigins[i];
        const PointClass& s = scrollZoneSizes[i];
        if (cursor.x >= o.x && cursor.x < o.x + s.x && cursor.y >= o.y && cursor.y < o.y + s.y) {
            return kZoneDirection[i];
        }
    }
    return 0;
}

void MapViewWindowClass::ScrollView(int32_t direction)
{
    // Direction 0, meaning no key and no zone, ends here, so HandleMouse can pass on the result of
    // FindScrollDirection untested.
    if (direction < 1 || direction > 8) {
        return;
    }
    scrollDirection = direction;
    const PointClass before{viewport.originX, viewport.originY};
    const PointClass step = kDirectionStep[direction];
    const PointClass after = viewport.MoveOrigin(step.x * theScrollSpeed.x, step.y * theScrollSpeed.y);
    if (PlayerControlClass* control = LocalController()) {
        // Movement on either axis counts, so a diagonal scroll that slides along one map edge
        // still shows the moving cursor.
        const bool moved = after.x != before.x || after.y != before.y;
        control->cursorId = moved ? kScrollCursorMoved[direction] : kScrollCursorStopped[direction];
    }
}

void MapViewWindowClass::HandleMouse()
{
    const PlayerControlClass* control = LocalController();
    // Cursor id 6 is set by the map window while a selection box is being dragged. Returning here
    // holds the view still and keeps the frame from reacting until the box is released.
    if (state == kWindowClosed || !HasFocus() || (control && control->cursorId == 6)) {
        return;
    }
    mouseArea.UpdateIn(definition->StartX, definition->StartY, definition->XSize, definition->YSize);
    // A maximised window has no frame to grab, so it goes straight to scrolling.
    if (state != kWindowMaximised) {
        if (HandleTitleButtons() || HandleTitleDrag() || HandleResize()) {
            return;
        }
    }
    ScrollView(FindScrollDirection());
    // Reached only when no drag took the mouse, so no move or resize is cut short; scrollDirection
    // is reset after each scroll.
    ClearMoveResizeScroll();
}

// ---- Drawing ---------------------------------------------------------------------------------------

void MapViewWindowClass::Draw()
{
    SpriteObjectClass* panel = theSpriteCatalog ? theSpriteCatalog->mapWindowPanel : nullptr;
    if (state == kWindowClosed || state == kWindowMaximised || !panel || !theDisplay || !theDisplay->pixels) {
        return;
    }
    const int32_t X = definition->StartX;
    const int32_t Y = definition->StartY;
    const int32_t W = definition->XSize;
    const int32_t H = definition->YSize;
    const int32_t c0w = PieceWidth(0, 0, 0);
    const int32_t c1w = PieceWidth(0, 0, 1);
    const int32_t c1h = PieceHeight(0, 0, 1);
    const int32_t c2h = PieceHeight(0, 0, 2);
    DrawSpriteFrame(panel, 0, 0, 0, X, Y);
    DrawSpriteFrame(panel, 0, 0, 1, X + W - c1w, Y);
    // The bottom-right corner is placed with the width of the top-right piece and the height of
    // the bottom-left one, so the corner pieces must match in those sizes.
    DrawSpriteFrame(panel, 0, 0, 2, X, Y + H - c2h);
    DrawSpriteFrame(panel, 0, 0, 3, X + W - c1w, Y + H - c2h);
    // The edge strips, cut from the start of each strip's pixels.
    auto strip = [&](int32_t frame, int32_t x, int32_t y, int32_t width, int32_t height) {
        const SpriteFrameClass* piece = FramePiece(0, 1, frame);
        if (!piece || !piece->pixelImage->pixels || width <= 0 || height <= 0) {
            return;
        }
        // A strip is cut to length but not repeated, so a span longer than the piece is covered
        // only as far as the piece reaches.
        width = std::min(width, piece->width);
        height = std::min(height, piece->height);
        theDisplay->CopyRect(0, 0, piece->width, 0, piece->pixelImage->pixels, x, y, theDisplay->pixels,
                             theDisplay->pitch, 0, width, height);
    };
    const int32_t spanX = W - c0w - c1w;
    const int32_t spanY = H - c1h - c2h;
    strip(0, X + c0w, Y, spanX, PieceHeight(0, 1, 0));
    strip(2, X + c0w, Y + H - PieceHeight(0, 1, 2), spanX, PieceHeight(0, 1, 2));
    strip(1, X + W - PieceWidth(0, 1, 1), Y + c1h, PieceWidth(0, 1, 1), spanY);
    strip(3, X, Y + c1h, PieceWidth(0, 1, 3), spanY);
    const int32_t type = definition->WindowType;
    const int32_t icon = type == 16 ? 1 : type == 32 ? 2 : type == 64 ? 3 : 0;
    DrawSpriteFrameOpaque(panel, 1, icon, HasFocus() ? 1 : 0, X + kTitleIconX, Y);
    if (!titleButtons) {
        return;
    }
    ObjectListClass::Position pos = titleButtons->GetHeadPosition();
    while (pos) {
        auto* button = static_cast<TitleButtonClass*>(titleButtons->GetNext(pos));
        // A pressed button shows its second picture 2 pixels to the right, while its clickable
        // rectangle stays where it is.
        const bool pressed = button->IsPressed() != 0;
        DrawSpriteFrameOpaque(panel, 2, button->id - 1, pressed ? 1 : 0,
                              X + W + kButtonPitch * button->id - kButtonOffset + (pressed ? 2 : 0), Y + 3);
    }
}
