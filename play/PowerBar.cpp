// The power bar and the money box.
#include "play/PowerBar.h"

#include "data/SpriteCatalog.h"
#include "data/SpriteObject.h"
#include "data/SpriteSet.h"
#include "media/FontManager.h"
#include "media/SpriteFrameDraw.h"
#include "objects/production/PowerSupply.h"
#include "play/detail/PlayTools.h"
#include "players/Money.h"
#include "players/Player.h"
#include "players/PlayerList.h"

#include <algorithm>

namespace {

// A missing sprite set or frame counts as width 0, so the layout sums in Draw still hold. The
// object itself must not be null.
int32_t FrameWidth(const SpriteObjectClass* object, int32_t row, int32_t index, int32_t column)
{
    const SpriteFrameClass* frame =
        object->spriteSet ? object->spriteSet->GetFrame(row, index, column) : nullptr;
    return frame ? frame->width : 0;
}

} // namespace

// The clamp comes first, so an out-of-range store still gives 0 to 100. The division drops the
// rest: 39 stored gives level 0, 40 gives level 1.
int32_t PowerBarClass::Level(int32_t storedPower)
{
    return std::clamp(storedPower, 0, kStoredPowerMaximum) * 100 / kStoredPowerMaximum;
}

// Level 50 gives 73 pixels. Level 11 would give 16 and is raised to 17.
int32_t PowerBarClass::Width(int32_t level)
{
    return std::max(level * kPowerBarFullWidth / 100, kPowerBarMinimumWidth);
}

int32_t PowerBarClass::PieceIndex(int32_t level)
{
    return level < 30 ? 0 : level < 60 ? 1 : 2;
}

void PowerBarClass::Draw()
{
    SpriteObjectClass* bar = theSpriteCatalog ? theSpriteCatalog->energyBar : nullptr;
    if (!bar) {
        return;
    }
    const PlayerClass* player = play::detail::LocalPlayer();
    const int32_t stored = player && player->powerSupply ? player->powerSupply->stored : 0;
    // The strip is drawn before the level test, so an empty store still shows the background.
    DrawSpriteFrameOpaque(bar, 0, 0, 0, 0, 0);
    const int32_t level = Level(stored);
    if (level < 1) {
        return;
    }
    const int32_t width = Width(level);
    const int32_t index = PieceIndex(level);
    const int32_t left = FrameWidth(bar, 1, index, 0);
    const int32_t right = FrameWidth(bar, 1, index, 2);
    DrawSpriteFrame(bar, 1, index, 0, kPowerBarX, kPowerBarY);
    // This may be zero or negative when the two ends are wider than a short bar. The copy below is
    // then skipped, yet the right end still finishes at kPowerBarX + width.
    const int32_t middle = width - left - right;
    // The middle is not stretched: the bar uncovers a growing part of one full-length picture.
    const SpriteFrameClass* strip = bar->spriteSet ? bar->spriteSet->GetFrame(1, index, 1) : nullptr;
    // The copied width is capped at the strip's own width, so no row is read past its end.
    if (middle > 0 && strip && strip->pixelImage->pixels && theDisplay && theDisplay->pixels) {
        theDisplay->CopyRectTransparent(0, 0, strip->width, 0, strip->pixelImage->pixels, kPowerBarX + left,
                                        kPowerBarY, theDisplay->pixels, theDisplay->pitch, 0,
                                        std::min(middle, strip->width), strip->height);
    }
    DrawSpriteFrame(bar, 1, index, 2, kPowerBarX + left + middle, kPowerBarY);
}

void MoneyBoxClass::Draw()
{
    const PlayerClass* player = play::detail::LocalPlayer();
    // Without a local player or a money object the box shows 0.
    const int32_t amount = player && player->money ? player->money->amount : 0;
    if (SpriteObjectClass* bar = theSpriteCatalog ? theSpriteCatalog->energyBar : nullptr) {
        DrawSpriteFrameOpaque(bar, 2, 0, 0, x, y);
    }
    if (theFontManager) {
        theFontManager->DrawUInt(x + 20, y, static_cast<uint32_t>(amount), 142, 0);
    }
}
