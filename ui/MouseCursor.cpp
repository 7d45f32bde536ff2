// The animated mouse cursor.
#include "ui/MouseCursor.h"

#include "core/FrameClock.h"
#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/SpriteRule.h"
#include "data/SpriteSet.h"
#include "map/MapGrid.h"
#include "media/Display.h"
#include "media/Input.h"
#include "media/PaletteEffect.h"
#include "media/SpriteFrameDraw.h"
#include "objects/GameObject.h"
#include "objects/WorldServices.h"
#include "objects/rules/GameRule.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "play/control/PlayerControl.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <algorithm>

MouseCursorClass* theMouseCursor = nullptr;

namespace {

constexpr int32_t kScreenPixels = 640 * 480;
// The visibility byte of a cell in full view.
constexpr uint8_t kCellInView = 19;
// Compared with an object's kind in ImageForSelection, where such an object brings up the attack
// image over an enemy without having to be armed.
constexpr int16_t kMineLayerKind = 724;

// Indexed by id - 10. Even ids take the images 7 to 15 without 11, odd ids 16 to 23: id 16 gives
// 10 and id 17 gives 19.
constexpr int16_t kIdImages[16] = {7, 16, 8, 17, 9, 18, 10, 19, 12, 20, 13, 21, 14, 22, 15, 23}; // ids 10-25

SpriteSetClass* MouseSet()
{
    return theSpriteCatalog ? theSpriteCatalog->mouseSet : nullptr;
}

PlayerClass* LocalPlayer()
{
    return thePlayerList ? thePlayerList->GetLocalPlayer() : nullptr;
}

PlayerControlClass* ControllerOf(PlayerClass* player)
{
    return player ? player->controller : nullptr;
}

// The command controller's questions that its owner answers.
WorldServicesClass& Services()
{
    return WorldServices("the mouse cursor's image");
}

bool KeyHeld(int32_t vk)
{
    // A negative state has its high bit set, which is how Windows reports a key that is down.
    return theInput && theInput->GetKeyState(vk) < 0;
}

bool AnyButtonDown()
{
    return theInput && (theInput->leftButton != 0 || theInput->rightButton != 0);
}

// An armed object reaches the cursor point: an aircraft always, another object when the
// point lies strictly inside its auto-attack range around its centre.
bool Reaches(const GameObjectClass* object, PointClass point)
{
    if (object->category == Category::AirCraft) {
        return true;
    }
    // Squares are compared, in 64 bits, so no root is needed and large distances do not overflow.
    // With range 5, a point 3 across and 4 down is out, as 25 > 25 fails. An object without a row
    // has range 0 and reaches nothing.
    const DataRowClass* row = GameRuleClass::GetKindRow(object);
    const int64_t r = row ? row->Autoattackrange : 0;
    const int64_t dx = int64_t{object->centreX} - point.x;
    const int64_t dy = int64_t{object->centreY} - point.y;
    return r * r > dx * dx + dy * dy;
}

bool IsStructure(const GameObjectClass* object)
{
    return Category::IsStructure(object->category);
}

// Calls `test` on every selected object until it answers true.
template <class Test> bool AnySelected(const PlayerControlClass* controller, Test test)
{
    // A missing list answers false just as an empty one does, so a caller that negates the answer
    // has to check for a selection itself.
    if (!controller->selectionList) {
        return false;
    }
    for (ObjectBaseClass* item : *controller->selectionList) {
        if (item && test(static_cast<const GameObjectClass*>(item))) {
            return true;
        }
    }
    return false;
}

} // namespace

// The image that the id alone decides, or -1 to leave the choice to the controller's state. Id 5
// decides only off the map; over a known cell it falls through to the state.
int16_t CursorImageOfId(int32_t cursorId, int offMap)
{
    if (cursorId == 5) {
        return offMap ? kCursorAttack : -1;
    }
    if (cursorId >= 10 && cursorId <= 25) {
        return kIdImages[cursorId - 10];
    }
    return -1;
}

MouseCursorClass::MouseCursorClass()
{
    SpriteSetClass* set = MouseSet();
    // The sprite and the clock are owned here and deleted by the destructor.
    sprite = new SpriteObjectClass(set, 100, 100);
    animationClock = new FrameClockClass;
    // As large as the largest picture of the set could cover of the screen.
    size_t largest = 1;
    if (set) {
        for (const auto& direction : set->frames) {
            for (const auto& sequence : direction) {
                for (const SpriteFrameClass& frame : sequence) {
                    // Negative sizes count as 0 and each area is capped at the screen's 307200
                    // pixels. The buffers are sized just this once, so a picture put into the set
                    // later must not be larger than the largest one found here.
                    const int64_t area = int64_t{std::max(frame.width, 0)} * std::max(frame.height, 0);
                    largest = std::max<size_t>(largest,
                                               static_cast<size_t>(std::min<int64_t>(area, kScreenPixels)));
                }
            }
        }
    }
    saveBuffer.assign(largest, 0);
    // The same size as the save buffer, because DrawOnSurface copies the old save into it whole.
    spareBuffer.assign(largest, 0);
}

MouseCursorClass::~MouseCursorClass()
{
    delete animationClock;
    animationClock = nullptr;
    delete sprite;
    sprite = nullptr;
}

void MouseCursorClass::SetImage(int16_t n)
{
    // PickImage asks for an image on every frame; returning on an unchanged one lets its animation
    // run on where SetAnimation would set it up again.
    if (!sprite || n == sprite->column) {
        return;
    }
    sprite->sequence = 0;
    sprite->column = n;
    SpriteRuleClass::SetAnimation(sprite, 0, n);
}

int MouseCursorClass::StepAnimation(int cycle)
{
    if (!animationClock || !sprite) {
        return 0;
    }
    // Milliseconds per picture: a rate of 8 gives 125, and a rate of 0 or less counts as 1 and
    // gives 1000.
    const uint32_t period = 1000u / static_cast<uint32_t>(std::max(sprite->anim.rate, 1));
    animationClock->now = platform::Milliseconds();
    animationClock->elapsed = animationClock->now - animationClock->startTime;
    if (animationClock->elapsed <= period) {
        return 0;
    }
    // The palette ranges turn at the cursor's own pace, since they move only when its period has
    // run out. Each caller passes the palette effect under which it is the one to turn them.
    if (cycle && theDisplay) {
        theDisplay->CyclePalette(kCycleRanges[0][0], kCycleRanges[0][1], kCycleRanges[1][0],
                                 kCycleRanges[1][1], kCycleRanges[2][0], kCycleRanges[2][1]);
    }
    // Restarts from now and advances one picture however late the call is, so a long frame is not
    // made up for by skipping pictures.
    animationClock->startTime = animationClock->now;
    const int32_t next = sprite->anim.GetFrame() + 1;
    sprite->anim.SetFrame(next >= sprite->anim.frameCount ? 0 : next);
    return 1;
}

// Settles the image from the strongest condition down: loading, no local player, cursor id 6, then
// the controller's state. The early returns come before StepAnimation, so those images are not
// advanced here.
void MouseCursorClass::PickImage()
{
    if (theLoadingScreen) {
        SetImage(kCursorLoading);
        return;
    }
    PlayerClass* player = LocalPlayer();
    if (!player) {
        SetImage(kCursorArrow);
        return;
    }
    PlayerControlClass* controller = ControllerOf(player);
    if (!controller) {
        // Without a controller the image of the last frame stays.
        return;
    }
    if (controller->cursorId == 6) {
        SetImage(kCursorArrow);
        return;
    }
    // Raised while the cursor is worked on; Update lowers it after drawing, whichever way this
    // method returns.
    theBusyFlag = 1;
    StepAnimation(thePaletteEffect && thePaletteEffect->currentEffect == 0);
    // Update resets the controller's cell to -1, -1 after each frame, so -1 means that none was
    // reported since. The last cell then serves one more frame: reported (5, 7) in frame 1 and
    // nothing afterwards, frame 2 still uses (5, 7), and frame 3 counts as off the map.
    if (controller->cursorCell.x != -1 && controller->cursorCell.y != -1) {
        cursorCell = controller->cursorCell;
    }
    const int16_t image = ImageForController(player, controller, cursorCell.x != -1);
    // A negative answer means keep the image shown now.
    if (image >= 0) {
        SetImage(image);
    }
}

int16_t MouseCursorClass::ImageForController(PlayerClass* player, PlayerControlClass* controller,
                                             int cellKnown) const
{
    const int32_t id = controller->cursorId;
    // Off the map only the id counts, and the hovered object and the state are ignored.
    if (!cellKnown) {
        const int16_t image = CursorImageOfId(id, 1);
        return image >= 0 ? image : kCursorArrow;
    }
    // Comes before the id lookup, so choosing a location shows the arrow even while an id from 10
    // to 25 is set.
    if (controller->state == kControlSetLocation) {
        return kCursorArrow;
    }
    if (const int16_t image = CursorImageOfId(id, 0); image >= 0) {
        return image;
    }
    const GameObjectClass* hovered = controller->hoveredObject;
    switch (controller->state) {
    case kControlFree:
        return ImageForFree(player, controller);
    case kControlSelected:
        return ImageForSelection(player, controller);
    case kControlRepair: {
        // The null test is part of the condition because nothing may be hovered; the next test
        // repeats it for the same reason.
        const bool damaged = hovered && hovered->hitPoints > 0 && GameRuleClass::IsDamaged(hovered);
        return hovered && hovered->owner == player && IsStructure(hovered) && damaged ? kCursorRepair
                                                                                      : kCursorNoRepair;
    }
    case kControlSell:
        return hovered && hovered->owner == player && IsStructure(hovered) && hovered->lifeState == 2
                   ? kCursorSell
                   : kCursorNoSell;
    case kControlSetTarget:
        return kCursorAttack;
    default:
        return -1;
    }
}

int16_t MouseCursorClass::ImageForFree(PlayerClass* player, PlayerControlClass* controller) const
{
    const GameObjectClass* hovered = controller->hoveredObject;
    if (!hovered) {
        return kCursorArrow;
    }
    // While a button is held over an object the image is frozen, so it does not change in the
    // middle of a click or drag.
    if (AnyButtonDown()) {
        return -1;
    }
    WorldServicesClass& services = Services();
    // The first match wins: an object that can take the selection in or has passengers is settled
    // before the enemy test is reached.
    if (services.CanLoadSelectionInto(controller, hovered)) {
        return kCursorEnter;
    }
    if (services.HasPassengers(controller, hovered)) {
        return kCursorDeploy;
    }
    if (GameRuleClass::IsEnemyOf(player, hovered)) {
        return kCursorEnemy;
    }
    return kCursorSelect;
}

int16_t MouseCursorClass::ImageForSelection(PlayerClass* player, PlayerControlClass* controller) const
{
    const GameObjectClass* hovered = controller->hoveredObject;
    // The cell reported in this frame, not the member, which may still hold the last one. It can
    // therefore be -1, -1, and IsInside has to be asked before it indexes the plane. This test
    // precedes all the others, so even a forced attack shows the move image over a hidden cell.
    const PointClass reported = controller->cursorCell;
    // A cell not fully in view hides whatever stands there.
    if (theMapGrid && theMapGrid->IsInside(reported.x, reported.y) && theMapGrid->visiblePlane &&
        theMapGrid->visiblePlane[reported.x][reported.y] != kCellInView) {
        return kCursorMove;
    }
    WorldServicesClass& services = Services();
    // The Alt key, a mission's special object or the attack order asks for an attack whoever owns
    // the target, and on bare ground too. It succeeds only if one selected object is both armed
    // and in reach; otherwise the ordinary rules below decide.
    const bool forcedAttack = KeyHeld(platform::kVkMenu) ||
                              (hovered && GameRuleClass::IsMissionSpecialObject(player, hovered)) ||
                              services.IsAttackOrderDown();
    if (forcedAttack) {
        const PointClass point = controller->cursorMapPoint;
        if (AnySelected(controller, [&](const GameObjectClass* o) {
                return GameRuleClass::IsArmed(o) && Reaches(o, point);
            })) {
            return kCursorAttack;
        }
    }
    // Control over an object already in the selection shows the select image ahead of repair,
    // entering and deploying.
    if (hovered && KeyHeld(platform::kVkControl) && controller->selectionList &&
        controller->selectionList->Contains(hovered)) {
        return kCursorSelect;
    }
    if (hovered) {
        // The order from here on is the priority of the orders. The special uses of an object are
        // asked about before IsLocalPlayerObject, which would otherwise answer select for the
        // player's own objects and hide them.
        if (services.SelectionCanRepair(controller, hovered) ||
            services.SelectionCanHeal(controller, hovered)) {
            return kCursorRepair;
        }
        if (services.SelectionCanDockAt(controller, hovered) ||
            services.CanLoadSelectionInto(controller, hovered)) {
            return kCursorEnter;
        }
        if (services.HasPassengers(controller, hovered) || services.IsMineTankReady(controller, hovered)) {
            return kCursorDeploy;
        }
        if (services.CanHelpBuild(controller, hovered) ||
            services.SelectionCanDeliverOre(controller, hovered)) {
            return kCursorEnter;
        }
        if (GameRuleClass::IsLocalPlayerObject(hovered)) {
            return kCursorSelect;
        }
        // Range plays no part here, unlike in the forced attack above. If nobody selected can
        // attack, the ground rules below choose the image.
        if (GameRuleClass::IsEnemyOf(player, hovered) &&
            AnySelected(controller, [](const GameObjectClass* o) {
                return o->kind == kMineLayerKind || GameRuleClass::IsArmed(o);
            })) {
            return kCursorAttack;
        }
    }
    // True when the selection has items and none of them is something other than a harvester.
    // HasItems is needed because an empty list has no such item either and would pass.
    const bool allHarvesters =
        controller->selectionList && controller->selectionList->HasItems() &&
        !AnySelected(controller, [](const GameObjectClass* o) { return !GameRuleClass::IsHarvester(o); });
    const PointClass point = controller->cursorMapPoint;
    // Ore under the cursor takes the attack image, but only for harvesters alone; one other object
    // in the selection leads on to the move rules.
    if (allHarvesters && GameRuleClass::HasOreAtCell(point.x, point.y)) {
        return kCursorAttack;
    }
    if (theMapGrid) {
        // One infantry or vehicle object is enough to have the cell tested with flag 0, and ships
        // are then not considered. A selection with no walker but a ship is tested with flag 1.
        // With neither, as with aircraft alone, no cell is refused here.
        const bool walkers = AnySelected(controller, [](const GameObjectClass* o) {
            return o->category == Category::Infantry || o->category == Category::Vehicle;
        });
        if (walkers) {
            if (!theMapGrid->TestCellFlag(cursorCell.x, cursorCell.y, 0)) {
                return kCursorNoMove;
            }
        } else if (AnySelected(controller,
                               [](const GameObjectClass* o) { return o->category == Category::Ship; }) &&
                   !theMapGrid->TestCellFlag(cursorCell.x, cursorCell.y, 1)) {
            return kCursorNoMove;
        }
    }
    return theInput && theInput->leftButton != 0 ? kCursorDragging : kCursorMove;
}

// Puts the sprite so that its hot spot lies on the mouse: mouse (100, 80) with hot spot (4, 2)
// gives (96, 78). The hot spot of the set's first picture serves every image. The sprite must
// exist, which DrawOnSurface checks before calling.
void MouseCursorClass::PlaceAtMouse()
{
    const PointClass mouse = theInput ? theInput->GetMousePosition() : PointClass{0, 0};
    const SpriteSetClass* set = sprite->spriteSet;
    const SpriteFrameClass* first = set ? set->GetFrame(0, 0, 0) : nullptr;
    sprite->posX = static_cast<int16_t>(mouse.x - (first ? first->hotSpotX : 0));
    sprite->posY = static_cast<int16_t>(mouse.y - (first ? first->hotSpotY : 0));
    SpriteRuleClass::UpdateDrawPosition(sprite);
}

// Draws the cursor straight onto the primary surface and keeps the background beneath it. A
// nonzero freshFrame says that the surface was drawn anew, so the old background is out of date
// and is not put back. The answer is 1 if anything was drawn.
int MouseCursorClass::DrawOnSurface(int freshFrame)
{
    SurfaceClass* front = theDisplay ? theDisplay->primarySurface : nullptr;
    if (!front || !sprite) {
        return 0;
    }
    PlaceAtMouse();
    const int32_t frame = sprite->anim.GetFrame();
    // All five values must match: the position on both axes, the image, the animation frame and
    // the flag that a cursor is there at all.
    if (!freshFrame && drawnFlag && drawnX == sprite->drawX && drawnY == sprite->drawY &&
        drawnImage == sprite->column && drawnFrame == frame) {
        return 0; // the shown frame has the cursor as it would be drawn
    }
    uint8_t* pixels = front->bytes.data();
    const int32_t pitch = front->pitch;
    const int32_t oldX = savedX;
    const int32_t oldY = savedY;
    const int32_t oldW = savedWidth;
    const int32_t oldH = savedHeight;
    const bool restore = !freshFrame && drawnFlag && oldW > 0 && oldH > 0;
    if (restore) {
        // The old background moves aside first, because saving under the new position overwrites
        // the save buffer. Both buffers are packed, with the rectangle's width as the row length.
        std::copy_n(saveBuffer.begin(), static_cast<size_t>(oldW) * oldH, spareBuffer.begin());
    }

    int16_t newX = 0;
    int16_t newY = 0;
    int16_t newW = 0;
    int16_t newH = 0;
    // Has to run before the new cursor is drawn, or the cursor would be saved as part of the
    // background.
    SaveUnderSpriteObject(sprite, pixels, pitch, front->width, front->height, saveBuffer.data(), &newX, &newY,
                          &newW, &newH);
    savedX = newX;
    savedY = newY;
    savedWidth = newW;
    savedHeight = newH;

    if (restore) {
        // Where the rectangles overlap the screen still shows the old cursor: the new save
        // takes the old background from there.
        const int32_t left = std::max<int32_t>(oldX, newX);
        const int32_t top = std::max<int32_t>(oldY, newY);
        const int32_t right = std::min<int32_t>(oldX + oldW, newX + newW);
        const int32_t bottom = std::min<int32_t>(oldY + oldH, newY + newH);
        if (newW > 0 && newH > 0 && left < right && top < bottom) {
            // With old (100, 100) and new (110, 104), both 32 x 32, the overlap is 22 x 28 from
            // (110, 104). It is read from offset 4 x 32 + 10 = 138 of the old save and written at
            // offset 0 of the new one.
            CopyRectOpaque(saveBuffer.data() + static_cast<size_t>(top - newY) * newW + (left - newX),
                           spareBuffer.data() + static_cast<size_t>(top - oldY) * oldW + (left - oldX),
                           right - left, bottom - top, newW, oldW);
        }
        // The old cursor goes, except where the new one is about to cover it: no pixel shows
        // the background for a moment.
        for (int32_t y = oldY; y < std::min<int32_t>(oldY + oldH, front->height); ++y) {
            for (int32_t x = oldX; x < std::min<int32_t>(oldX + oldW, front->width); ++x) {
                // PlaceAtMouse has already moved the sprite, so this asks about the new cursor's
                // pixels and not the old one's.
                if (!SpriteRuleClass::IsSpritePixelSet(sprite, x, y)) {
                    pixels[static_cast<size_t>(y) * pitch + x] =
                        spareBuffer[static_cast<size_t>(y - oldY) * oldW + (x - oldX)];
                }
            }
        }
    }
    DrawSpriteObjectToBuffer(sprite, pixels, pitch, 0, front->height);
    // Recorded after the drawing, for the next call's comparison.
    drawnFlag = 1;
    drawnX = sprite->drawX;
    drawnY = sprite->drawY;
    drawnImage = sprite->column;
    drawnFrame = frame;
    return 1;
}

// The cursor's part of a full frame: choose the image, draw it onto the new picture, then use up
// what the controller reported. The reports are cleared last because PickImage reads them.
void MouseCursorClass::Update()
{
    PickImage();
    DrawOnSurface(1);
    theBusyFlag = 0;
    PlayerControlClass* controller = ControllerOf(LocalPlayer());
    if (!controller) {
        return;
    }
    // Copied even when it is -1, which is what limits an old cell to one extra frame.
    cursorCell = controller->cursorCell;
    controller->cursorCell = PointClass{-1, -1};
    // These ids hold for one frame and must be set again to stay; others, such as 6, remain until
    // changed elsewhere.
    if (controller->cursorId == 5 || (controller->cursorId >= 10 && controller->cursorId <= 25)) {
        controller->cursorId = 1;
    }
}

// Moves and animates the cursor without a new frame. It chooses no image, so the one from the last
// Update stays, and it puts the old background back itself by passing 0 to DrawOnSurface.
int MouseCursorClass::DrawOnFront()
{
    if (theDisplay && theDisplay->flipping) {
        return 0;
    }
    PlayerClass* player = LocalPlayer();
    if (!player || !ControllerOf(player)) {
        return 0;
    }
    theBusyFlag = 1;
    // The answer can be ignored, since DrawOnSurface compares the animation frame itself and
    // notices a step even when the mouse rests.
    StepAnimation(thePaletteEffect && thePaletteEffect->currentEffect == 19);
    const int changed = DrawOnSurface(0);
    theBusyFlag = 0;
    // The surface is presented only after a change, so a resting cursor costs no presentation.
    if (changed && theDisplay) {
        theDisplay->PresentPrimary();
    }
    return changed;
}
