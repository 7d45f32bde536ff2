// The category kind of infantry (category 2): the carrier release before the root's first
// pass, a soldier's death, and the second pass through the infantry behaviour entry and the
// infantry order processor. The soldier kinds derive from it.
#pragma once

#include "kinds/ObjectKind.h"

class InfantryKindClass : public ObjectKindClass {
public:
    InfantryKindClass() = default;
    ~InfantryKindClass() override = default;

    // The carrier release, then the root's pass.
    void UpdateAll() override;
    // Per soldier: ObjectBehaviourClass::UpdateInfantry, then the infantry processor's
    // update; soldiers have no attached-effect step.
    void RunAll() override;
    // A soldier without hit points starts its death animation (a random direction, sequence
    // 3) or, run over (slotIndex 1), is removed at once; a dying soldier whose animation is
    // over is removed.
    void UpdateBurning(GameObjectClass* object) override;
    // The corpse of a soldier whose death has played: a ground mark (5100 for the Earth
    // soldiers 430 and 440, else 5101) at its draw position, lying the way it fell (its
    // column as the mark's sequence).
    void SpawnDeathEffect(GameObjectClass* object);
};
