// The building kinds' build steps and the ground factories' product spawns.
#include "kinds/buildings/BuildingKinds.h"

#include "core/Vocabulary.h"
#include "data/SpriteRule.h"
#include "data/SpriteSet.h"
#include "objects/GameObject.h"
#include "objects/production/BuildItem.h"
#include "objects/rules/GameRule.h"

namespace {

// Gets building items to their producer and puts finished products out of several factories. A
// ruled kind looks up its table row once, when it is constructed, and BuildStep reads that row
// each time an item of the kind is stepped. The SpawnProduct overrides all end in PutOutProduct
// and differ in the frame, action, order and facing they hand over. The caterpillar factory also
// keeps a track position in bestDistance, which its CombatStep turns into a sideways shift of the
// second layer.
constexpr int16_t kTruck = 5;
constexpr int16_t kBuilding = 4;

// clang-format off
constexpr BuildingRule kRules[] = {
    {70, kTruck, 720, {}, 0, true},
    {80, kTruck, 620, {}, 0, true},
    {90, kTruck, 620, {80, 220}, 2, false},
    {100, kTruck, 530, {70, 150, 180}, 3, false},
    {120, kBuilding, 140, {}, 0, false},
    {140, kTruck, 630, {80, 220}, 2, false},
    {150, kTruck, 720, {70}, 1, false},
    {180, kTruck, 530, {70, 150}, 2, false},
    {200, kTruck, 630, {80, 220, 250}, 3, false},
    {210, kTruck, 620, {80, 220}, 2, false},
    {220, kTruck, 620, {80}, 1, false},
    {230, kTruck, 630, {80, 220, 250}, 3, false},
    {240, kTruck, 620, {80, 220}, 2, false},
    {250, kTruck, 630, {80, 220, 140}, 3, false},
    {260, kBuilding, 180, {}, 0, false},
    {270, kTruck, 720, {70, 150}, 2, false},
    {280, kTruck, 720, {70, 150}, 2, false},
    {290, kTruck, 530, {70, 150, 100}, 3, false},
    {300, kTruck, 530, {70, 150, 100}, 3, false},
    {310, kTruck, 720, {70, 150}, 2, false},
    {312, kBuilding, 100, {}, 0, false},
};
// clang-format on

constexpr int16_t kBeingSold = 119;
constexpr int16_t kOrderCancelConstruction = 1015;
constexpr int16_t kOrderProductOut = 1012;
constexpr int16_t kHelperGeneratorWait = 10;
constexpr int16_t kProgressShown = 156;
constexpr int16_t kWalkerDoorSequence = 19;

// Column 0, frame 0 of sequence 0. A missing factory or sprite set gives null, which the callers
// pass on as the frame.
const SpriteFrameClass* FirstFrame(const GameObjectClass* factory)
{
    return factory && factory->spriteSet ? factory->spriteSet->GetFrame(0, 0, 0) : nullptr;
}

} // namespace

// A linear search; the result points into the constant table, so it stays valid and must not be
// freed. A kind without a row gives null, and BuildStep then leaves its items untouched.
const BuildingRule* FindBuildingRule(int16_t kind)
{
    for (const BuildingRule& rule : kRules) {
        if (rule.kind == kind) {
            return &rule;
        }
    }
    return nullptr;
}

void RuledBuildingKindClass::BuildStep(BuildItemClass* item)
{
    if (!rule || !item) {
        return;
    }
    if (rule->oneBase) {
        const GameObjectClass* base = GetFirstObject();
        // A base in any other life state does not block the item, nor does one with action 119 or
        // order 1015, so a replacement can be started while the old base is being sold.
        if (base && (base->lifeState == LifeState::Alive || base->lifeState == LifeState::Dying) &&
            base->action != kBeingSold && base->order != kOrderCancelConstruction) {
            item->state = kItemIdle;
            return;
        }
    }
    // The count says how many of the three slots are filled. Kind 250 passes 80, 220, 140 with
    // count 3; kind 220 passes 80 with count 1, and its two zero slots are not prerequisites.
    RouteWithPrerequisites(item, rule->prerequisites, rule->prerequisiteCount, rule->producerCategory,
                           rule->producerKind);
}

int AlienHelperGeneratorKindClass::SpawnProduct(GameObjectClass* factory)
{
    if (!PutOutProduct(factory, FirstFrame(factory), 0, kNoOrder, GameRuleClass::GetExitDirection(factory))) {
        return 0;
    }
    // Set only after a successful spawn, so a failed attempt leaves the counter as it was.
    factory->counter = kHelperGeneratorWait;
    return 1;
}

int EarthTrainingCenterKindClass::SpawnProduct(GameObjectClass* factory)
{
    return PutOutProduct(factory, FirstFrame(factory), 2, kOrderProductOut, 0);
}

int AlienTrainingCenterKindClass::SpawnProduct(GameObjectClass* factory)
{
    return PutOutProduct(factory, FirstFrame(factory), 2, kOrderProductOut, 0);
}

int CaterpillarFactoryKindClass::SpawnProduct(GameObjectClass* factory)
{
    return PutOutProduct(factory, FirstFrame(factory), kProgressShown, kNoOrder, 0);
}

int WalkerMamiKindClass::SpawnProduct(GameObjectClass* factory)
{
    const SpriteSetClass* set = factory ? factory->spriteSet : nullptr;
    // The frame count is unsigned, so 0 - 1 would wrap to a huge index; an empty sequence asks for
    // frame 0 instead. With 8 frames the last one is index 7.
    const uint32_t frames = set ? set->GetFrameCount(kWalkerDoorSequence, 0) : 0;
    const SpriteFrameClass* frame =
        set ? set->GetFrame(kWalkerDoorSequence, 0, frames > 0 ? static_cast<int32_t>(frames - 1) : 0)
            : nullptr;
    return PutOutProduct(factory, frame, 0, kOrderProductOut, GameRuleClass::GetExitDirection(factory));
}

void CaterpillarFactoryKindClass::CombatStep(GameObjectClass* factory)
{
    constexpr int16_t kProducing = 18;
    constexpr int16_t kTrack = 50;
    const bool stepStart = factory->anim2.IsStepStart() != 0;
    if (factory->action == kProducing) {
        // The increment comes before the test: 48 becomes 49 and stays, 49 becomes 50 and wraps to
        // 0.
        if (stepStart && ++factory->bestDistance >= kTrack) {
            factory->bestDistance = 0;
        }
        SpriteRuleClass::PlaceSecondLayerFor(factory, factory->layer2Sequence);
    } else {
        if (stepStart) {
            --factory->bestDistance;
        }
        // Placed before the clamp below, but the shift uses the clamped value: from 0 the step
        // gives -1, which is back at 0 before p is read.
        SpriteRuleClass::PlaceSecondLayerFor(factory, factory->layer2Sequence);
        if (factory->bestDistance < 0) {
            factory->bestDistance = 0;
        }
    }
    const int32_t p = factory->bestDistance;
    // The shift is taken from the position just placed, so it does not add up over calls. It rises
    // and falls evenly: p = 24 gives 48 pixels, 25 gives 50, 26 gives 48 and 49 gives 2, which
    // meets the 0 after the wrap.
    factory->layer2X = static_cast<int16_t>(factory->layer2X - (p <= kTrack / 2 - 1 ? 2 * p : 100 - 2 * p));
}
