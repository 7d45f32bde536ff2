// The rules object's damage with its kill accounting, the one place every killing path goes
// through.
#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "players/Player.h"

#include <algorithm>

namespace {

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

} // namespace

void GameRuleClass::CountKill(const GameObjectClass* victim, PlayerClass* attacker)
{
    if (!victim) {
        return;
    }
    const bool structure = Category::IsStructure(victim->category);
    PlayerClass* owner = victim->owner;
    if (owner) {
        // The loss is counted whoever did the damage, even with no attacker; the attacker's
        // counters and score below need a victim owned by someone who is neither himself nor an
        // ally.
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
    // Read before the subtraction, so that a kill is counted once: 50 damage on 30 hit points
    // stores 0 and returns 1, and a further hit on the same object returns 0.
    const bool wasAlive = target->hitPoints >= 1;
    // Worked out in 32 bits and raised to 0 before the cast, so heavy damage cannot wrap round in
    // the 16-bit field.
    const int32_t left = target->hitPoints - damage;
    target->hitPoints = static_cast<int16_t>(std::max<int32_t>(0, left));
    if (!wasAlive || target->hitPoints >= 1) {
        return 0;
    }
    CountKill(target, attacker);
    return 1;
}
