// The game's own animated mouse cursor (the system pointer stays hidden): one image of the
// "Mouse.spt" interface set, chosen from the state of the local player's command
// controller, animated on the millisecond clock, and drawn onto the presented frame with a
// save-under copy of what it covers.
//
// Both drawing paths run on the main thread, so they never meet and need no lock:
//   Update       inside every page flip while the game owns the display: picks the image,
//                steps the animation and draws the cursor onto the fresh frame;
//   DrawOnFront  from the 40 ms cadence (the frame loop and every blocking wait): steps
//                the animation and moves the cursor on the shown frame, restoring what it
//                covered, and shows the frame again when anything changed.
// So the cursor follows the mouse 25 times a second even while a frame stalls. The
// animation clock also cycles three palette ranges.
//
// Images are the directions (columns) 0 to 29 of action 0 of "Mouse.spt"; the hot spot is
// the one of frame (0, 0, 0), and each image's own frames are placed from it by their
// draw offsets: the sprite's position is the mouse position less that hot spot.
#pragma once

#include "core/Point.h"

#include <cstdint>
#include <vector>

class FrameClockClass;
class PlayerClass;
class PlayerControlClass;
class SpriteObjectClass;

// The cursor images the choice refers to by name.
constexpr int16_t kCursorArrow = 0;
constexpr int16_t kCursorSelect = 1;
constexpr int16_t kCursorMove = 2;
constexpr int16_t kCursorAttack = 3;
constexpr int16_t kCursorNoMove = 4;
constexpr int16_t kCursorRepair = 5;
constexpr int16_t kCursorSell = 6;
constexpr int16_t kCursorEnter = 11;
constexpr int16_t kCursorNoRepair = 24;
constexpr int16_t kCursorNoSell = 25;
constexpr int16_t kCursorDeploy = 26;
constexpr int16_t kCursorLoading = 27;
constexpr int16_t kCursorDragging = 28;
constexpr int16_t kCursorEnemy = 29;
constexpr int16_t kCursorImageCount = 30;

// The palette ranges the animation cycles: (first entry, entries).
constexpr int32_t kCycleRanges[3][2] = {{233, 7}, {1, 5}, {6, 5}};

class MouseCursorClass {
public:
    // A sprite object on the catalogue's mouse set at (100, 100) with image 0, both pixel
    // buffers (as large as the set's largest frame), the saved rectangle empty, the drawn
    // flag 0 and a new animation clock.
    MouseCursorClass();
    // Deletes the clock, both buffers and the sprite object.
    ~MouseCursorClass();
    MouseCursorClass(const MouseCursorClass&) = delete;
    MouseCursorClass& operator=(const MouseCursorClass&) = delete;

    // The flip's step: PickImage, the cursor drawn onto the fresh frame, then the cursor
    // cell taken over from the local controller, whose cell is reset to (-1, -1) and whose
    // one-frame cursor ids (5, 10 to 25) go back to 1.
    void Update();
    // The cadence's step: nothing while the display flips or without a local player with a
    // controller; else one animation step (cycling the palette while the palette effect is
    // 19) and the cursor moved on the shown frame. 1 when the shown frame changed.
    int DrawOnFront();
    // Column n of action 0, its animation restarted, unless n is already the image.
    void SetImage(int16_t n);
    // The image by the local controller's state (the frame path's choice).
    void PickImage();
    // One step of the animation clock: when more than 1000 / rate ms have passed, the
    // ranges are cycled (when `cycle`), the clock restarts and the frame moves on. 1 when it
    // stepped.
    int StepAnimation(int cycle);
    // Draws the cursor at the mouse onto the primary surface. A fresh frame shows no cursor
    // yet; otherwise the cursor drawn before is taken away first, except where the new one
    // covers it. 1 when the surface changed.
    int DrawOnSurface(int freshFrame);

    // The image the choice gives for the controller's state and cursor id; `cellKnown` is
    // 1 while the cursor is over a map cell.
    int16_t ImageForController(PlayerClass* player, PlayerControlClass* controller, int cellKnown) const;

    // The map cell under the cursor as the controller last reported it; -1 when none.
    PointClass cursorCell{-1, -1};
    FrameClockClass* animationClock = nullptr; // owned; its time fields time the frames
    int32_t drawnFlag = 0;                     // 1 once the cursor shows on the primary surface
    SpriteObjectClass* sprite = nullptr;       // owned
    std::vector<uint8_t> saveBuffer;           // what the cursor covers
    std::vector<uint8_t> spareBuffer;          // the old background while the cursor moves
    // The screen rectangle (clipped to the screen) whose pixels the save buffer holds.
    int16_t savedWidth = 0;
    int16_t savedHeight = 0;
    int16_t savedX = 0;
    int16_t savedY = 0;
    // What was drawn last: the draw point, the image and its frame.
    int16_t drawnX = 0;
    int16_t drawnY = 0;
    int16_t drawnImage = -1;
    int32_t drawnFrame = -1;

private:
    int16_t ImageForSelection(PlayerClass* player, PlayerControlClass* controller) const;
    int16_t ImageForFree(PlayerClass* player, PlayerControlClass* controller) const;
    // Positions the sprite at the mouse less the hot spot.
    void PlaceAtMouse();
};

// Made and deleted by the game core.
extern MouseCursorClass* theMouseCursor;

// The image of a controller cursor id by the cursor id table; -1 for an id without one
// (id 5 counts only off the map).
int16_t CursorImageOfId(int32_t cursorId, int offMap);
