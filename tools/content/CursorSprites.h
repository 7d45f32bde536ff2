// The mouse cursor's set "Mouse.spt" of the default content: 30 images (directions 0 to 29
// of action 0), each a real cursor of up to 32 x 32 pixels in the shared colours with a dark
// outline, some animated.
//
// Placement: the hot spot of frame (0, 0, 0), the tip of the arrow, is where the game puts
// the mouse; every other image points at the mouse with its own hot point through the draw
// offset of its first frame (that hot spot less the image's point), as the sprite rules add
// it to the position.
//
// The images, by what the cursor's choice uses them for:
//   0 arrow                 1 select (own object)    2 move                3 attack
//   4 cannot go there       5 repair or heal         6 sell                11 enter, load
//   7 8 9 10   scroll right, up, left, down          16 17 18 19  scroll up-right, up-left,
//   12 13 14 15  the same at the map's edge                       down-left, down-right
//   20 21 22 23  the diagonals at the map's edge     24 cannot repair      25 cannot sell
//   26 deploy, unload       27 wait (loading)        28 box drag           29 enemy
#pragma once

#include "tools/content/SpriteWriter.h"

#include <cstdint>

// The size of every image's frames.
constexpr int32_t kCursorFrameSize = 32;
// The arrow's tip in its frame: the hot spot of frame (0, 0, 0).
constexpr int32_t kCursorHotSpotX = 1;
constexpr int32_t kCursorHotSpotY = 1;

// The whole set.
SpriteSetSource MouseSet();
// Where image n points, in its own frame.
struct CursorPoint {
    int32_t x;
    int32_t y;
};
CursorPoint CursorHotPoint(int32_t image);
