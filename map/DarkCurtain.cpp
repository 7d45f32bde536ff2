// The dark curtain.
#include "map/DarkCurtain.h"

#include "core/Globals.h"
#include "core/Random.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/SpriteSet.h"
#include "map/MapGrid.h"
#include "media/DrawPrimitives.h"
#include "media/SpriteFrameDraw.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "players/PlayerList.h"

// Uncovers and greys the map around objects and draws both layers over the map windows. Reveal
// asks RevealOf whether and how far an object sees, and MarkCircle then writes circles into the
// cell bytes or into the radar planes. DrawCurtain and DrawFog take those bytes as sprite frame
// numbers, with PlaceOnCell first moving the layer's one sprite object onto the cell.
// RebuildPlanes clears the radar planes and fills them afresh, while the curtain bytes are only
// ever raised to uncovered here. The grid, the cell size and the display are globals shared by all
// of these steps.
DarkCurtainClass* theDarkCurtain = nullptr;

namespace {
// The two scouts that uncover the curtain while they fly.
constexpr int16_t kEarthSpyZeppelin = 35;
constexpr int16_t kAlienSpyRobot = 65;
// Just a starting value: PlaceOnCell overwrites the position before each draw.
constexpr int32_t kSpritePosition = 100;

// True picks the set of the greying layer, false that of the curtain. Without a catalogue the
// answer is null; PlaceOnCell allows for a sprite that has no set.
SpriteSetClass* CurtainSet(bool normal)
{
    if (!theSpriteCatalog) {
        return nullptr;
    }
    return normal ? theSpriteCatalog->normalCurtainSet : theSpriteCatalog->curtainSet;
}

// What a circle writes into: the cells' bytes or the radar planes.
enum class Layer { Visibility, Curtain, VisiblePlane, UncoveredPlane };

// Every cell (j, i) with (cx - j)^2 + (cy - i)^2 <= r^2 in the square around (cx, cy)
// clamped to the map gets 19. The squares are formed in 16 bits, as the game always has.
void MarkCircle(MapGridClass& grid, int32_t cx, int32_t cy, int32_t r, Layer layer)
{
    // The square is clamped to the map before the walk, so a centre near or beyond the border
    // needs no special case. Radius 0 leaves the centre cell alone; radius -1, from sight 0 less a
    // shrink of 1, puts left past right and marks nothing.
    const int32_t left = cx - r > 0 ? cx - r : 0;
    const int32_t top = cy - r > 0 ? cy - r : 0;
    const int32_t right = cx + r < grid.width - 1 ? cx + r : grid.width - 1;
    const int32_t bottom = cy + r < grid.height - 1 ? cy + r : grid.height - 1;
    const int16_t limit = static_cast<int16_t>(r * r);
    for (int32_t j = left; j <= right; ++j) {
        for (int32_t i = top; i <= bottom; ++i) {
            const int16_t dx = static_cast<int16_t>(cx - j);
            const int16_t dy = static_cast<int16_t>(cy - i);
            const int16_t d =
                static_cast<int16_t>(static_cast<int16_t>(dx * dx) + static_cast<int16_t>(dy * dy));
            // The rim belongs to the circle. With r = 2 the limit is 4: offset (2, 0) gives 4 and
            // is marked, (1, 1) gives 2 and is marked, (2, 1) gives 5 and is skipped.
            if (d > limit) {
                continue;
            }
            MapCellClass* cell = grid.GetCell(j, i);
            if (!cell) {
                continue;
            }
            switch (layer) {
            case Layer::Visibility:
                cell->visibilityByte = kCellUncovered;
                break;
            case Layer::Curtain:
                cell->curtainByte = kCellUncovered;
                break;
            case Layer::VisiblePlane:
                // The planes are tested on their own because a grid may have none; they are
                // indexed column first, as [x][y].
                if (grid.visiblePlane) {
                    grid.visiblePlane[j][i] = kCellUncovered;
                }
                break;
            case Layer::UncoveredPlane:
                if (grid.uncoveredPlane) {
                    grid.uncoveredPlane[j][i] = kCellUncovered;
                }
                break;
            }
        }
    }
}

// How an object reveals: not at all, only the visibility layer (a flying aircraft), or both.
enum class RevealKind { None, SightOnly, SightAndCurtain };

// Sight and centre are written only when the answer is not None, so the caller must look at the
// answer first. The centre is in cells, the sight is a radius in cells.
RevealKind RevealOf(const GameObjectClass* object, int16_t& sight, int32_t& cx, int32_t& cy)
{
    // The cell size is tested here because the centre is divided by it below; a size of 0 would
    // divide by zero.
    if (!object || !theMapGrid || !theMapGrid->curtainOn || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return RevealKind::None;
    }
    if ((object->category == Category::Vehicle && GameRuleClass::IsUndergroundAction(object)) ||
        object->category == Category::Weapon) {
        return RevealKind::None;
    }
    // A kind without a data row has no sight: it reveals nothing, whatever it is.
    const DataRowClass* row = theGameData ? theGameData->GetRow(object->category, object->kind) : nullptr;
    if (!row) {
        return RevealKind::None;
    }
    sight = row->Sight;
    // Pixels to cells, the remainder dropped: with cells 40 wide, a centre at 130 lies in column
    // 3.
    cx = object->centreX / theCellSize.x;
    cy = object->centreY / theCellSize.y;
    // The scout test goes by kind number alone. That is enough, since the result is used only
    // together with the aircraft category.
    const bool scout = object->kind == kEarthSpyZeppelin || object->kind == kAlienSpyRobot;
    // An aircraft on the ground falls through and uncovers the curtain like any other object; so
    // does a scout in the air.
    if (object->category == Category::AirCraft && !scout && GameRuleClass::IsAirborne(object)) {
        return RevealKind::SightOnly;
    }
    return RevealKind::SightAndCurtain;
}

} // namespace

// The sprite sets are fetched from the catalogue once, here, so the catalogue has to exist before
// the curtain is made.
DarkCurtainClass::DarkCurtainClass()
    : random(new RandomClass(1, 1, 24)),
      curtainSprite(new SpriteObjectClass(CurtainSet(false), kSpritePosition, kSpritePosition)),
      greyingSprite(new SpriteObjectClass(CurtainSet(true), kSpritePosition, kSpritePosition))
{
}

DarkCurtainClass::~DarkCurtainClass()
{
    delete random;
    delete curtainSprite;
    delete greyingSprite;
}

void DarkCurtainClass::Reveal(const GameObjectClass* object, bool planes)
{
    int16_t sight = 0;
    int32_t cx = 0;
    int32_t cy = 0;
    const RevealKind reveal = RevealOf(object, sight, cx, cy);
    if (reveal == RevealKind::None) {
        return;
    }
    // With line of sight off, the visibility layer is left alone while the curtain below is still
    // uncovered. An object that reveals by sight only then changes nothing.
    if (theLineOfSight == 1) {
        MarkCircle(*theMapGrid, cx, cy, sight, planes ? Layer::VisiblePlane : Layer::Visibility);
    }
    if (reveal == RevealKind::SightAndCurtain) {
        // The curtain's edge in the cells wavers by one cell from tick to tick; the radar's
        // plane takes the full sight.
        const int32_t shrink = planes ? 0 : random->DrawIndex() / 12;
        MarkCircle(*theMapGrid, cx, cy, sight - shrink, planes ? Layer::UncoveredPlane : Layer::Curtain);
    }
}

void DarkCurtainClass::RebuildPlanes()
{
    if (!theMapGrid || !theMapGrid->curtainOn) {
        return;
    }
    // The planes are cleared first so that what an ally saw from an earlier position does not
    // linger.
    theMapGrid->ClearPlanes();
    if (thePlayerList) {
        thePlayerList->RevealAlliesInPlanes(*this);
    }
}

const SurfaceImageClass* DarkCurtainClass::PlaceOnCell(SpriteObjectClass* sprite, const MapWindowView& window,
                                                       int32_t x, int32_t y, int32_t frame,
                                                       PointClass& screen) const
{
    // This changes the sprite object itself, and the clipped draws rely on that: they take the
    // position and frame from the sprite, not from the returned image. The position and frame must
    // be set before UpdateDrawPosition, whose result gives the screen point.
    sprite->posX = static_cast<int16_t>(x * theCellSize.x);
    sprite->posY = static_cast<int16_t>(y * theCellSize.y);
    sprite->anim.SetFrame(frame);
    GameRuleClass::UpdateDrawPosition(sprite);
    screen = window.MapToScreen({sprite->drawX, sprite->drawY});
    const SpriteSetClass* set = sprite->spriteSet;
    // Only run-length frames can be drawn by shape.
    const SpriteFrameClass* f = set && set->compressionKind == kSpriteZeroCompression
                                    ? set->GetFrame(sprite->sequence, sprite->column, frame)
                                    : nullptr;
    // The image still belongs to the frame; the caller must not delete it. The screen point is
    // filled in even when the answer is null.
    return f && f->pixelImage && f->pixelImage->pixels ? f->pixelImage.get() : nullptr;
}

namespace {

const MapCellClass* CellAt(int32_t x, int32_t y)
{
    return theMapGrid ? theMapGrid->GetCell(x, y) : nullptr;
}

} // namespace

void DarkCurtainClass::DrawCurtain(const MapWindowView& window, int32_t x, int32_t y, bool clipped)
{
    const MapCellClass* cell = CellAt(x, y);
    if (!cell || !theDisplay) {
        return;
    }
    const int32_t cw = theCellSize.x;
    const int32_t ch = theCellSize.y;
    // A dark cell is filled directly, without the sprite. Any other byte, 19 included, is used as
    // a frame number, and nothing is drawn if the set has no image for it.
    if (cell->curtainByte == 0) {
        const PointClass p = window.MapToScreen({x * cw, y * ch});
        clipped ? FillViewRect(window, x * cw, y * ch, cw, ch, 0) : theDisplay->FillRect(p.x, p.y, cw, ch, 0);
        return;
    }
    PointClass p;
    if (const SurfaceImageClass* image = PlaceOnCell(curtainSprite, window, x, y, cell->curtainByte, p)) {
        clipped ? DrawObjectSpriteClipped(curtainSprite, window.view.x, window.view.y, window.origin.x,
                                          window.origin.y, window.view.width, window.view.height)
                : theDisplay->DrawRleSprite(p.x, p.y, image->pixels, image->runLengthRows.get());
    }
}

void DarkCurtainClass::DrawFog(const MapWindowView& window, int32_t x, int32_t y, bool clipped)
{
    const MapCellClass* cell = CellAt(x, y);
    // Under the curtain there is nothing to grey.
    if (!cell || !theDisplay || cell->curtainByte == 0) {
        return;
    }
    const int32_t cw = theCellSize.x;
    const int32_t ch = theCellSize.y;
    if (cell->visibilityByte == 0) {
        const PointClass p = window.MapToScreen({x * cw, y * ch});
        clipped ? RemapViewRect(window, x * cw, y * ch, cw, ch) : theDisplay->RemapRect(p.x, p.y, cw, ch, 0);
        return;
    }
    // PlaceOnCell has to run for the clipped form too, because it moves the sprite which that form
    // draws.
    PointClass p;
    if (const SurfaceImageClass* image = PlaceOnCell(greyingSprite, window, x, y, cell->visibilityByte, p)) {
        clipped ? RemapObjectSpriteAreaInView(greyingSprite, window, cell->visibilityByte)
                : theDisplay->RemapRleSpriteArea(p.x, p.y, image->pixels);
    }
}

void DarkCurtainClass::ShadeCell(int32_t x, int32_t y, int32_t xStep, int32_t yStep, int32_t px, int32_t py)
{
    // The cell coordinates serve only to check that the cell exists; the drawing goes by the
    // screen point.
    if (theDisplay && CellAt(x, y)) {
        theDisplay->RemapRectReduced(px, py, theCellSize.x, theCellSize.y, xStep, yStep);
    }
}

void DarkCurtainClass::FillCell(int32_t x, int32_t y, int32_t xStep, int32_t yStep, int32_t px, int32_t py)
{
    if (theDisplay && CellAt(x, y)) {
        theDisplay->FillRectReduced(px, py, theCellSize.x, theCellSize.y, 0, xStep, yStep);
    }
}

// Changing cells during the scan is harmless: a cell only goes from an edge shape to 19, and the
// neighbour test looks only for 0, so the result does not depend on the scan order. An edge byte
// of 7 beside a dark cell stays 7; with no dark neighbour it becomes 19.
void DarkCurtainClass::SmoothEdges()
{
    MapGridClass* grid = theMapGrid;
    if (!grid || !grid->curtainOn) {
        return;
    }
    static const int32_t kNeighbours[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                              {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    for (int32_t x = 0; x < grid->width; ++x) {
        for (int32_t y = 0; y < grid->height; ++y) {
            MapCellClass* cell = grid->GetCell(x, y);
            if (!cell || cell->curtainByte < 1 || cell->curtainByte > 18) {
                continue;
            }
            bool touchesDark = false;
            for (const auto& n : kNeighbours) {
                const MapCellClass* next = grid->GetCell(x + n[0], y + n[1]);
                // A neighbour off the map has no cell and does not count as dark, so border cells
                // are judged by the neighbours they have.
                if (next && next->curtainByte == 0) {
                    touchesDark = true;
                    break;
                }
            }
            if (!touchesDark) {
                cell->curtainByte = kCellUncovered;
            }
        }
    }
}
