// The ground marks: burnt ground and fading corpses.
#include "objects/GroundMarkList.h"

#include "core/Globals.h"
#include "core/Point.h"
#include "core/Random.h"
#include "core/Vocabulary.h"
#include "data/SpriteSet.h"
#include "map/MapGrid.h"
#include "objects/Effect.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"

// Places new burnt marks and ages the listed marks tick by tick. AddMark builds a mark, tests its
// place, then either deletes it or counts its cells and hands it to the list, which owns it from
// then on. Update calls Animate for each mark, and effectState is how Animate tells it that a mark
// can go. AddMark makes burnt marks only; corpses are merely aged here.
GroundMarkListClass* theGroundMarkList = nullptr;

namespace {

SizedRectClass FrameBox(const EffectClass* mark)
{
    // Without a current frame the box has no size and is just the draw position, so drawX and
    // drawY must be up to date before this is called.
    const SpriteFrameClass* frame = GameRuleClass::CurrentFrame(mark);
    return SizedRectClass(mark->drawX, mark->drawY, frame ? frame->width : 0, frame ? frame->height : 0);
}

bool IsBurn(const EffectClass* mark)
{
    return mark->effectKind == MarkKind::SmallBurn || mark->effectKind == MarkKind::LargeBurn;
}

bool IsBigExplosion(int16_t kind)
{
    return kind == 5004 || kind == 5007 || kind == 5018;
}

} // namespace

GroundMarkListClass::GroundMarkListClass()
    : smallMarks(new RandomClass(1, 1, 4)), largeMarks(new RandomClass(1, 1, 7))
{
}

GroundMarkListClass::~GroundMarkListClass()
{
    DeleteAll();
    delete smallMarks;
    delete largeMarks;
}

void GroundMarkListClass::AddMark(const GameObjectClass* object, int16_t explosionKind)
{
    if (!object) {
        return;
    }
    const bool large = IsBigExplosion(explosionKind);
    const int16_t kind = large ? MarkKind::LargeBurn : MarkKind::SmallBurn;
    // The sequence is drawn before the place is tested, so a mark that is then dropped still uses
    // up a draw of its source.
    const int16_t sequence = static_cast<int16_t>((large ? largeMarks : smallMarks)->DrawIndex());
    auto* mark = new EffectClass(0, Category::GroundMark, kind, sequence, 0, 0, 0);
    mark->centreX = object->centreX;
    mark->centreY = object->centreY;
    // The order counts: the position comes from the centre, the draw position follows, and
    // FrameBox below reads the draw position.
    GameRuleClass::SetPositionFromCentre(mark);
    GameRuleClass::UpdateDrawPosition(mark);

    const SizedRectClass box = FrameBox(mark);
    if (!theMapGrid || theCellSize.x <= 0 || theCellSize.y <= 0) {
        delete mark;
        return;
    }
    // Were cells 32 wide, a box from 100 to 150 would touch columns 3 to 4 and the range would be
    // 2 to 5. Division truncates toward zero, so a left edge of -10 gives 0, and the widening
    // brings it to -1.
    PointClass topLeft{box.left / theCellSize.x - 1, box.top / theCellSize.y - 1};
    PointClass bottomRight{box.right / theCellSize.x + 1, box.bottom / theCellSize.y + 1};
    if (!GameRuleClass::ClipCellRect(&topLeft, &bottomRight)) {
        delete mark;
        return;
    }
    for (int32_t y = topLeft.y; y <= bottomRight.y; ++y) {
        for (int32_t x = topLeft.x; x <= bottomRight.x; ++x) {
            if (!theMapGrid->TestCellFlagExact(x, y, 0)) {
                delete mark; // burnt ground lies on land only
                return;
            }
        }
    }
    for (ObjectBaseClass* item : *this) {
        const auto* other = static_cast<const EffectClass*>(item);
        if (IsBurn(other) && RectsIntersect(box, FrameBox(other))) {
            delete mark; // burnt ground never overlaps burnt ground
            return;
        }
    }
    // Counted only after the last test, so a dropped mark leaves no trace in the grid. The range
    // is the widened and clipped one, not just the cells the box touches.
    for (int32_t y = topLeft.y; y <= bottomRight.y; ++y) {
        for (int32_t x = topLeft.x; x <= bottomRight.x; ++x) {
            ++theMapGrid->GetCell(x, y)->terrainWords[1];
        }
    }
    Add(mark);
}

void GroundMarkListClass::Update()
{
    Position pos = GetHeadPosition();
    while (pos) {
        // GetNext moves pos on before the mark is removed, so taking out the entry at here does
        // not disturb the walk.
        const Position here = pos;
        auto* mark = static_cast<EffectClass*>(GetNext(pos));
        Animate(mark);
        if (mark->effectState == kEffectFinished) {
            RemoveAtPosition(here);
            delete mark;
        }
    }
}

void GroundMarkListClass::Animate(EffectClass* mark)
{
    if (!mark) {
        return;
    }
    mark->anim.Step();
    // Burnt marks stop here: their animation steps, but their effectState is left alone, so Update
    // does not remove them.
    if (!mark->anim.IsStepStart() ||
        (mark->effectKind != MarkKind::EarthCorpse && mark->effectKind != MarkKind::AlienCorpse)) {
        return;
    }
    const int32_t d = static_cast<int32_t>(GameRuleClass::DirectionCount(mark, mark->sequence));
    ++mark->effectCounter;
    // With D = 8, column 0 lasts until the counter reaches 17 (above 16), column 1 until 21, and
    // the last, column 7, until 45. Later columns thus stay longer.
    if (mark->effectCounter > 2 * (d + 2 * mark->column)) {
        mark->effectCounter = 0;
        ++mark->column;
        if (mark->column >= d) {
            // Set back to the last column so that the draw position below is not worked out for a
            // column past the end.
            mark->column = static_cast<int16_t>(d - 1);
            mark->effectState = kEffectFinished; // the corpse is gone
        }
    }
    GameRuleClass::UpdateDrawPosition(mark);
}

void GroundMarkListClass::PostUpdate() {}
