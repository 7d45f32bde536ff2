// The radar's battle alert marks.
#include "play/control/AlertList.h"

#include "core/Globals.h"
#include "data/SpriteRule.h"
#include "data/SpriteSet.h"
#include "media/SoundManager.h"
#include "objects/Effect.h"
#include "play/control/MessageLine.h"

// Keeps the radar's alert marks as effects in one list, with the newest at the tail. A new alert
// finishes the older marks and appends its own, unless a mark already stands near. UpdateMarks
// advances each mark's step counter, DrawOnRadar shows the marks whose counter is below markLife,
// and RemoveExpired deletes those that are both finished and past that life. A mark that nothing
// has finished therefore stays in the list after its drawing ends and can still answer
// GetNewestAlertPosition.
AlertListClass* theAlertList = nullptr;

namespace {

constexpr int16_t kAlertCategory = 10;
// Map pixels per radar pixel.
constexpr int32_t kRadarScale = 12;

PointClass CellOf(int32_t x, int32_t y)
{
    // A cell size of zero or less counts as 1, which keeps both divisions defined.
    const int32_t w = theCellSize.x > 0 ? theCellSize.x : 1;
    const int32_t h = theCellSize.y > 0 ? theCellSize.y : 1;
    return {x / w, y / h};
}

void PlayFull(const char* name)
{
    if (theSoundManager) {
        theSoundManager->Play(name, 1);
    }
}

template <class Visit> void ForEachMark(const PtrListClass& marks, Visit visit)
{
    PtrListClass::Position pos = marks.GetHeadPosition();
    while (pos) {
        visit(static_cast<EffectClass*>(marks.GetNext(pos)));
    }
}

} // namespace

AlertListClass::~AlertListClass()
{
    ForEachMark(marks, [](EffectClass* mark) { delete mark; });
    marks.RemoveAll();
}

int AlertListClass::IsAlertNear(int32_t mapX, int32_t mapY) const
{
    const PointClass cell = CellOf(mapX, mapY);
    int near = 0;
    ForEachMark(marks, [&](EffectClass* mark) {
        const PointClass c = CellOf(mark->centreX, mark->centreY);
        const int32_t dx = c.x - cell.x;
        const int32_t dy = c.y - cell.y;
        // Squares are compared, so no root is needed: 15 cells along one axis give 225 and are
        // near, 16 give 256 and are not.
        if (dx * dx + dy * dy <= kAlertNearDistance) {
            near = 1;
        }
    });
    return near;
}

void AlertListClass::AddEngagementAlert(int32_t mapX, int32_t mapY)
{
    if (IsAlertNear(mapX, mapY)) {
        return;
    }
    // The older marks are just flagged here. They go on being drawn until their counters reach
    // markLife, and RemoveExpired deletes them then.
    ForEachMark(marks, [](EffectClass* mark) { mark->effectState = kEffectFinished; });
    marks.AddTail(new EffectClass(0, kAlertCategory, kAlertMarkKind, 0, 0, mapX, mapY));
    if (theMessageLine) {
        theMessageLine->Show(kEngagedAlertText);
    }
    PlayFull("AlarmVoice.wav");
}

void AlertListClass::UpdateMarks()
{
    ForEachMark(marks, [](EffectClass* mark) {
        mark->anim.Step();
        if (mark->anim.IsStepStart()) {
            ++mark->effectCounter;
        }
        SpriteRuleClass::UpdateDrawPosition(mark);
    });
}

void AlertListClass::RemoveExpired()
{
    PtrListClass::Position pos = marks.GetHeadPosition();
    while (pos) {
        // GetNext moves pos on, so the entry's own position is kept for the removal and the walk
        // goes on from the next one.
        const PtrListClass::Position at = pos;
        auto* mark = static_cast<EffectClass*>(marks.GetNext(pos));
        if (mark->effectState == kEffectFinished && mark->effectCounter >= markLife) {
            marks.RemoveAtPosition(at);
            delete mark;
        }
    }
}

PointClass AlertListClass::GetNewestAlertPosition() const
{
    if (!marks.HasItems()) {
        return {-1, -1};
    }
    const auto* newest = static_cast<const EffectClass*>(marks.GetTail());
    return {newest->centreX, newest->centreY};
}

void AlertListClass::DrawOnRadar(PointClass scroll, ClipRect radar)
{
    ForEachMark(marks, [&](EffectClass* mark) {
        if (mark->effectCounter >= markLife) {
            return;
        }
        const int16_t mapX = mark->posX;
        const int16_t mapY = mark->posY;
        // With radar.x 10, scroll.x 240 and mapX 600 the mark's centre lands at 10 + 360 / 12 =
        // 40.
        mark->centreX = static_cast<int16_t>(radar.x + (mapX - scroll.x) / kRadarScale);
        mark->centreY = static_cast<int16_t>(radar.y + (mapY - scroll.y) / kRadarScale);
        SpriteRuleClass::SetPositionFromCentre(mark);
        SpriteRuleClass::UpdateDrawPosition(mark);
        const SpriteFrameClass* frame = SpriteRuleClass::CurrentFrame(mark);
        if (theDisplay && frame && frame->pixelImage->pixels) {
            theDisplay->DrawBitmapTransparentClipped(mark->drawX, mark->drawY, frame->width, frame->height,
                                                     frame->pixelImage->pixels, radar);
        }
        // The position was borrowed for the radar drawing. The map position goes back because the
        // next call derives the radar point from it again.
        mark->posX = mapX;
        mark->posY = mapY;
        SpriteRuleClass::UpdateDrawPosition(mark);
        PlayFull("BattleWarning.wav");
    });
}
