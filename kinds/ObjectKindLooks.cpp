// The root kind's damage looks: smoke and fire attached to damaged objects, and their ageing.
#include "kinds/ObjectKind.h"

#include "core/PtrList.h"
#include "core/Random.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "objects/Effect.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"

namespace {

// Shows the damage of an object through effects kept in its own list. UpdateDamageLook chooses a
// lasting look from the explosion class and the health, and replaces the old one when the damage
// changes class. StepAttachedEffects ages the list, lets smoke give off short puffs, deletes what
// has run out and keeps the rest on the object. While the list is empty it gives SpawnDamageSmoke
// a chance instead.
constexpr int16_t kSmoke = 5200;
constexpr int16_t kDarkSmoke = 5201;
constexpr int16_t kLookLife = 100;
constexpr int16_t kPuffLife = 30;
constexpr int16_t kOccasionalSmokeLife = 10;

struct Look {
    int16_t main = 0; // 0: no look
    int16_t second = 0;
};

// An object without a row gets class 0, which matches no look and no smoke.
int16_t ExplosionClassOf(const GameObjectClass* object)
{
    const DataRowClass* row = GameRuleClass::GetKindRow(object);
    return row ? row->Explosion : 0;
}

// The look of a health percentage below 80 by explosion class.
Look LookFor(int16_t explosion, int32_t percent)
{
    // For class 5002, 60 percent gives 5200 alone, and 50 percent gives 5204 with 5200 as second
    // effect.
    const bool heavy = percent <= 50;
    switch (explosion) {
    case 5002:
    case 5008:
        return heavy ? Look{5204, kSmoke} : Look{kSmoke, 0};
    case 5003:
    case 5018:
        return heavy ? Look{5205, kDarkSmoke} : Look{kDarkSmoke, 0};
    case 5004:
    case 5007:
        return heavy ? Look{5206, 5203} : Look{5203, kDarkSmoke};
    default:
        return {};
    }
}

bool IsSmoke(int16_t kind)
{
    return kind == kSmoke || kind == kDarkSmoke;
}

EffectClass* Attach(GameObjectClass* object, int16_t kind, int32_t x, int32_t y, int16_t life, uint8_t repeat)
{
    return ObjectKindClass::AttachEffect(object, kind, x, y, life, repeat);
}

void AttachLook(GameObjectClass* object, int16_t kind, int32_t x, int32_t y)
{
    // Only smoke gets the repeat flag, which makes StepAttachedEffects attach puffs to it.
    Attach(object, kind, x, y, kLookLife, IsSmoke(kind) ? 1 : 0);
}

} // namespace

// The effect belongs to the object's list, which must exist; callers must not delete the returned
// pointer.
EffectClass* ObjectKindClass::AttachEffect(GameObjectClass* object, int16_t kind, int32_t x, int32_t y,
                                           int16_t life, uint8_t repeat)
{
    auto* effect = new EffectClass(0, Category::AttachedEffect, kind, 0, 0, x, y);
    effect->centreX = static_cast<int16_t>(x);
    effect->centreY = static_cast<int16_t>(y);
    // The position is derived from the centre set above, so the centre has to come first.
    GameRuleClass::SetPositionFromCentre(effect);
    GameRuleClass::UpdateDrawPosition(effect);
    effect->effectCounter = life;
    effect->effectFlag = repeat;
    object->effects->AddTail(effect);
    return effect;
}

void ObjectKindClass::UpdateDamageLook(GameObjectClass* object)
{
    if (!object || !object->effects) {
        return;
    }
    const int32_t percent = GameRuleClass::GetHitPointPercentOfRow(object);
    // From 80 percent up nothing new is attached, but effects already there are left to run out.
    if (percent >= 80) {
        return;
    }
    const Look look = LookFor(ExplosionClassOf(object), percent);
    if (look.main == 0) {
        return;
    }
    PointClass offset{-7, 4};
    if (object->effects->HasItems()) {
        // The main effect is attached first and so stands at the head. If it is the wanted one,
        // the look stays and keeps its age; repeated hits do not restart it. Falling from 60 to 45
        // percent in class 5002 finds 5200 instead of 5204 and replaces the look.
        if (static_cast<const EffectClass*>(object->effects->GetHead())->effectKind == look.main) {
            return;
        }
        object->effects->DeleteAll();
        offset = {7, -3};
    }
    AttachLook(object, look.main, object->centreX, object->centreY);
    if (look.second != 0) {
        AttachLook(object, look.second, object->centreX + offset.x, object->centreY + offset.y);
    }
}

void ObjectKindClass::SpawnDamageSmoke(GameObjectClass* object)
{
    SpawnDamageSmokeAbove(object, 0);
}

// A positive rise lowers y and so lifts the smoke above the centre. It does not check for effects
// already attached.
void ObjectKindClass::SpawnDamageSmokeAbove(GameObjectClass* object, int32_t rise)
{
    if (!object || !object->effects) {
        return;
    }
    int16_t kind = 0;
    switch (ExplosionClassOf(object)) {
    case 5002:
    case 5008:
        kind = kSmoke;
        break;
    case 5003:
    case 5004:
    case 5007:
    case 5018:
        kind = kDarkSmoke;
        break;
    default:
        return;
    }
    // The random number is drawn last, so objects above 50 percent do not use up the random
    // sequence.
    if (GameRuleClass::GetHitPointPercentOfRow(object) > 50 || !theRandom || theRandom->DrawIndex() != 0) {
        return;
    }
    Attach(object, kind, object->centreX, object->centreY - rise, kOccasionalSmokeLife, 0);
}

void ObjectKindClass::StepAttachedEffects(GameObjectClass* object)
{
    if (!object || !object->effects) {
        return;
    }
    PtrListClass& effects = *object->effects;
    if (!effects.HasItems()) {
        SpawnDamageSmoke(object);
        return;
    }
    // Puffs attached on the way start ageing in the next step.
    const PtrListClass::Position last = effects.GetTailPosition();
    PtrListClass::Position pos = effects.GetHeadPosition();
    bool more = true;
    while (pos && more) {
        // The end is tested before GetNext moves the position on. As the position has already left
        // the effect when it is removed below, the walk can continue.
        more = pos != last;
        auto* effect = static_cast<EffectClass*>(effects.GetNext(pos));
        effect->anim.Step();
        // Life is counted in animation steps, not in calls.
        if (!effect->anim.IsStepStart()) {
            continue;
        }
        --effect->effectCounter;
        const int16_t life = effect->effectCounter;
        // A look starts at 100, so its puffs come after 3, 30 and 60 counts. Puffs carry no repeat
        // flag and give off none themselves.
        if (effect->effectFlag && IsSmoke(effect->effectKind) && (life == 97 || life == 70 || life == 40)) {
            Attach(object, effect->effectKind, object->centreX, object->centreY, kPuffLife, 0);
        }
        if (life < 1) {
            // Taken out of the list before the delete, so that the loop below meets no dead
            // pointer.
            effects.Remove(effect);
            delete effect;
        }
    }
    // The remaining effects, new puffs included, follow the object as it moves.
    for (ObjectBaseClass* item : effects) {
        auto* effect = static_cast<EffectClass*>(item);
        effect->centreX = object->centreX;
        effect->centreY = object->centreY;
        GameRuleClass::SetPositionFromCentre(effect);
        GameRuleClass::UpdateDrawPosition(effect);
    }
}
