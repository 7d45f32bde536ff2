// The rules object's hits: the hit test of an impact point and the damage with its kill
// accounting, the one place every killing path goes through.
#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "data/SpriteSet.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"

#include <algorithm>

namespace {

constexpr int32_t kStructureHitReach = 12;

// What the attacker's owner gains for a victim of the category.
int32_t KillScore(int16_t category)
{
    switch (category) {
    case Category::Infantry:
        return 5;
    case Category::AirCraft:
        return 30;
    case Category::Building:
        return 40;
    case Category::Vehicle:
        return 20;
    case Category::SeaBuilding:
        return 30;
    default:
        return 0;
    }
}

const SpriteFrameClass* FrameOf(const GameObjectClass* object, int32_t sequence, int32_t column,
                                const AnimCounterClass& anim)
{
    return object->spriteSet ? object->spriteSet->GetFrame(sequence, column, anim.GetFrame()) : nullptr;
}

} // namespace

int GameRuleClass::HitTest(const GameObjectClass* object, int32_t x, int32_t y)
{
    if (!object) {
        return 0;
    }
    if (object->category == Category::Infantry) {
        if (theCellSize.x <= 0 || theCellSize.y <= 0) {
            return 0;
        }
        return x / theCellSize.x == object->cellX && y / theCellSize.y == object->cellY ? 1 : 0;
    }
    const SpriteFrameClass* frame = FrameOf(object, object->sequence, object->column, object->anim);
    int32_t left = object->drawX - 1;
    int32_t top = object->drawY - 1;
    int32_t right = object->drawX + (frame ? frame->width : 0) + 2;
    int32_t bottom = object->drawY + (frame ? frame->height : 0) + 3;
    if (HasSequence(object, kSecondLayerAction)) {
        const SpriteFrameClass* second =
            FrameOf(object, kSecondLayerAction, object->layer2Column, object->anim2);
        left = std::min<int32_t>(left, object->layer2X);
        top = std::min<int32_t>(top, object->layer2Y);
        right = std::max<int32_t>(right, object->layer2X + (second ? second->width : 0));
        bottom = std::max<int32_t>(bottom, object->layer2Y + (second ? second->height : 0));
    }
    if (x >= left && x <= right && y >= top && y <= bottom) {
        return 1;
    }
    if (Category::IsStructure(object->category)) {
        return object->centreX - kStructureHitReach < x && x < object->centreX + kStructureHitReach &&
                       object->centreY - kStructureHitReach < y && y < object->centreY + kStructureHitReach
                   ? 1
                   : 0;
    }
    return 0;
}

void GameRuleClass::CountKill(const GameObjectClass* victim, PlayerClass* attacker)
{
    if (!victim) {
        return;
    }
    const bool structure = Category::IsStructure(victim->category);
    PlayerClass* owner = victim->owner;
    if (owner) {
        ++(structure ? owner->buildingsLost : owner->unitsLost);
    }
    if (!owner || !attacker || attacker == owner || attacker->IsAlly(owner)) {
        return;
    }
    ++(structure ? attacker->buildingsDestroyed : attacker->unitsDestroyed);
    attacker->score += KillScore(victim->category);
}

int GameRuleClass::ApplyDamage(GameObjectClass* target, int32_t damage, PlayerClass* attacker)
{
    if (!target) {
        return 0;
    }
    const bool wasAlive = target->hitPoints >= 1;
    const int32_t left = target->hitPoints - damage;
    target->hitPoints = static_cast<int16_t>(std::max<int32_t>(0, left));
    if (!wasAlive || target->hitPoints >= 1) {
        return 0;
    }
    CountKill(target, attacker);
    return 1;
}
