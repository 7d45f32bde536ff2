// The effect list: the effects' animation rules and their follow-ups.
#include "objects/EffectList.h"

#include "core/ObjectIdCounter.h"
#include "core/Vocabulary.h"
#include "data/SpriteSet.h"
#include "objects/Effect.h"
#include "objects/ObjectPool.h"
#include "objects/rules/GameRule.h"

// Advances the free effects and applies the rules of their kinds. Update calls Animate for each
// one; Animate only marks an effect as finished through effectState, and Update then unlinks it
// and gives it up. Follow-ups are made by SpawnFollowUp, which takes them from theObjectPool and
// adds them to this same list while Update is still walking it. effectCounter changes its meaning
// with the kind: a step count, a play count or the stage of an explosion chain.
EffectListClass* theEffectList = nullptr;

namespace {

// A flash ends on a return to frame 0 once it has taken more steps than this.
constexpr int16_t kFlashSteps = 3;
// The frames of a big explosion at which its chain moves on.
constexpr int32_t kFirstBlastFrame = 5;
constexpr int32_t kSecondBlastFrame = 8;
constexpr int32_t kFinishFrame = 10;

} // namespace

void EffectListClass::Update()
{
    Position pos = GetHeadPosition();
    while (pos) {
        // GetNext moves pos on before the effect can be removed, so this copy is what names the
        // entry to unlink.
        const Position here = pos;
        auto* effect = static_cast<EffectClass*>(GetNext(pos));
        Animate(effect);
        if (effect->effectState == kEffectFinished) {
            RemoveAtPosition(here);
            if (theObjectPool) {
                theObjectPool->PutEffect(effect);
            } else {
                delete effect; // no pool to give it back to
            }
        }
    }
}

void EffectListClass::PostUpdate() {}

void EffectListClass::Animate(EffectClass* effect)
{
    if (!effect) {
        return;
    }
    effect->anim.Step();
    const bool step = effect->anim.IsStepStart() != 0;
    // A wrap counts only together with a step start, so the rules below act on it only in a tick
    // that begins a step.
    const bool wrapped = step && effect->anim.HasWrapped() != 0;
    const int32_t frame = effect->anim.GetFrame();
    const int16_t kind = effect->effectKind;
    switch (kind) {
    case EffectKind::Flash:
        if (step) {
            ++effect->effectCounter;
            // The counter is raised before this test. If the steps show frames 1, 2, 0, 1, 2, 0,
            // the third reaches frame 0 with the counter at 3 and goes on; the sixth ends the
            // flash.
            if (effect->effectCounter > kFlashSteps && frame == 0) {
                effect->effectState = kEffectFinished;
            }
        }
        break;
    case EffectKind::TankExplosion:
        if (wrapped) {
            effect->effectState = kEffectFinished;
            // The parent can still be read here although it is marked finished, because Update
            // gives it up only after Animate returns.
            SpawnFollowUp(effect, EffectKind::TankExplosionEnd, FollowUpPlace::Centre);
        }
        break;
    case EffectKind::TankExplosionEnd:
        if (wrapped) {
            // The sequence plays twice.
            if (effect->effectCounter++ == 1) {
                effect->effectState = kEffectFinished;
            }
        }
        break;
    case EffectKind::StickFog:
        if (wrapped && effect->effectState == 0) {
            // The tail goes on looping its second sequence until its weapon lets it go.
            effect->column = 0;
            // Leaving state 0 makes the switch happen once; later wraps fail the test above and do
            // not restart the animation.
            effect->effectState = 1;
            effect->sequence = 1;
            GameRuleClass::SetAnimation(effect, effect->sequence, effect->column);
        }
        break;
    case EffectKind::BigExplosion:
    case EffectKind::AlienBigExplosion: {
        const int16_t finish =
            kind == EffectKind::BigExplosion ? EffectKind::FinishExplosion : EffectKind::AlienFinishExplosion;
        // Only the main explosion of a destroyed object carries its own kind as its chain
        // state; the blasts it sets off start at 0 and set off nothing.
        if (step && effect->effectCounter == kind) {
            // For a main explosion of kind 5004 the counter starts at 5004. Frame 5 sets off a
            // blast and leaves the counter alone, frame 8 changes it to 5010, and frame 10 then
            // matches 5010, clears it and adds the finishing explosion.
            if (frame == kFirstBlastFrame) {
                SpawnFollowUp(effect, kind, FollowUpPlace::FirePoint1);
            } else if (frame == kSecondBlastFrame) {
                effect->effectCounter = finish;
                SpawnFollowUp(effect, kind, FollowUpPlace::FirePoint2);
            }
        } else if (step && effect->effectCounter == finish && frame == kFinishFrame) {
            effect->effectCounter = 0;
            SpawnFollowUp(effect, finish, FollowUpPlace::Centre);
        }
        if (wrapped) {
            effect->effectState = kEffectFinished;
        }
        break;
    }
    default:
        if (wrapped) {
            effect->effectState = kEffectFinished;
        }
        break;
    }
    // Comes after the rules, since they may have switched the sequence.
    GameRuleClass::UpdateDrawPosition(effect);
}

// Returns null and adds nothing without a parent or a pool. The parent's centre is the fallback
// when its current frame is not known.
EffectClass* EffectListClass::SpawnFollowUp(const EffectClass* parent, int16_t kind, FollowUpPlace place)
{
    if (!parent || !theObjectPool) {
        return nullptr;
    }
    int32_t x = parent->centreX;
    int32_t y = parent->centreY;
    const SpriteFrameClass* frame = GameRuleClass::CurrentFrame(parent);
    if (kind != EffectKind::TankExplosionEnd && frame && place == FollowUpPlace::FirePoint1) {
        // Fire points are offsets from the draw position, not from the centre: drawX 200 and
        // muzzle1X 15 give x 215.
        x = parent->drawX + frame->muzzle1X;
        y = parent->drawY + frame->muzzle1Y;
    } else if (kind != EffectKind::TankExplosionEnd && frame && place == FollowUpPlace::FirePoint2) {
        x = parent->drawX + frame->muzzle2X;
        y = parent->drawY + frame->muzzle2Y;
    }
    const int32_t id = theObjectIdCounter ? static_cast<int32_t>(theObjectIdCounter->GetNextId()) : 0;
    EffectClass* effect = theObjectPool->NewEffect(id, Category::Effect, kind, 0, 0, x, y);
    // The centre is set first and the position derived from it, so that the sprite is centred on
    // the point; the draw position must follow that change.
    effect->centreX = static_cast<int16_t>(x);
    effect->centreY = static_cast<int16_t>(y);
    GameRuleClass::SetPositionFromCentre(effect);
    GameRuleClass::UpdateDrawPosition(effect);
    Add(effect);
    if (parent->effectFlag == 1) {
        effect->effectFlag = 1;
    }
    return effect;
}

// The match is exact, so a centre one pixel off does not count, and effectState is not looked at.
int EffectListClass::Find(int16_t kind, int32_t x, int32_t y) const
{
    for (ObjectBaseClass* item : *this) {
        const auto* effect = static_cast<const EffectClass*>(item);
        if (effect->effectKind == kind && effect->centreX == x && effect->centreY == y) {
            return 1;
        }
    }
    return 0;
}
