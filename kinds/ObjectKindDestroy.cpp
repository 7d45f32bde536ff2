// The root kind's burning, destruction, impact sounds and flashes: what a dying object and a
// landing projectile leave on the map.
#include "kinds/ObjectKind.h"

#include "core/Globals.h"
#include "core/ObjectIdCounter.h"
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/WeaponTable.h"
#include "map/MapGrid.h"
#include "media/SoundManager.h"
#include "objects/Effect.h"
#include "objects/EffectList.h"
#include "objects/GameObject.h"
#include "objects/GroundMarkList.h"
#include "objects/ObjectPool.h"
#include "objects/rules/GameRule.h"
#include "players/PlayerList.h"

namespace {

// Turns low hit points into fire or removal, and a destroyed object or landed projectile into
// sounds, effects and ground marks. UpdateBurning only marks an object for removal; the blast
// itself comes from Destroy, which reads the explosion class from the kind's row. That class
// selects the sound, the first effect and its follow-ups, all created through SpawnEffect and
// appended to theEffectList. The global services are tested before use, so a missing one drops its
// part of the result.
constexpr int16_t kActionIdle = 0;
constexpr int16_t kActionBurning = 3;
constexpr int16_t kBurningSequence = 3;
constexpr int32_t kBurningBelow = 10; // percent: 9 and less burns
constexpr int16_t kBeam = 890;
constexpr int16_t kLightning = 1030;

// The explosion sound of an explosion class; null for the classes without one.
const char* ExplosionSoundOf(int16_t explosion)
{
    switch (explosion) {
    case 5002:
        return "SmallExplode.wav";
    case 5003:
    case 5008:
        return "MiddleExplode.wav";
    case 5004:
    case 5007:
    case 5010:
    case 5011:
        return "BigExplode.wav";
    case 5018:
        return "Ring.wav";
    default:
        return nullptr;
    }
}

bool OnScreen(const GameObjectClass* object)
{
    return GameRuleClass::IsOnScreen(object, theFocusMapView) == 1;
}

void PlaySound(const char* name, int32_t full)
{
    if (theSoundManager) {
        theSoundManager->Play(name, full);
    }
}

// The follow-up at the point, unless one of the kind stands there already.
void SpawnUnlessPresent(int16_t kind, PointClass point, uint8_t visible)
{
    if (theEffectList && !theEffectList->Find(kind, point.x, point.y)) {
        ObjectKindClass::SpawnEffect(kind, point.x, point.y, visible);
    }
}

} // namespace

EffectClass* ObjectKindClass::SpawnEffect(int16_t kind, int32_t x, int32_t y, uint8_t alwaysVisible)
{
    // Callers must accept null: without the pool or the list nothing is made. A missing id counter
    // does not stop the effect, which then gets id 0.
    if (!theObjectPool || !theEffectList) {
        return nullptr;
    }
    const int32_t id = theObjectIdCounter ? theObjectIdCounter->GetNextId() : 0;
    EffectClass* effect = theObjectPool->NewEffect(id, Category::Effect, kind, 0, 0, x, y);
    effect->centreX = static_cast<int16_t>(x);
    effect->centreY = static_cast<int16_t>(y);
    // The given point is the centre, so the centre fields must be filled before the position is
    // worked out from them; the draw position is refreshed last.
    GameRuleClass::SetPositionFromCentre(effect);
    GameRuleClass::UpdateDrawPosition(effect);
    effect->effectFlag = alwaysVisible;
    theEffectList->AddTail(effect);
    return effect;
}

int ObjectKindClass::HasLowColourIndex(const GameObjectClass* object)
{
    // Index 3 answers 1 and index 4 answers 0, as does a null object. Destroy chooses between
    // debris kinds by it.
    return object && object->colour < 4 ? 1 : 0;
}

void ObjectKindClass::UpdateBurning(GameObjectClass* object)
{
    if (GameRuleClass::IsBurnableStructure(object) && object->lifeState != LifeState::Arriving) {
        const int32_t percent = GameRuleClass::GetHitPointPercentOfRow(object);
        // The two branches apply to opposite actions, so a fire already burning is not restarted
        // on each call. An idle structure at 9% catches fire; repaired to 10%, it returns to its
        // first sequence, alive.
        if (percent >= kBurningBelow && object->action == kActionBurning) {
            object->lifeState = LifeState::Alive;
            object->action = kActionIdle;
            object->column = 0;
            object->sequence = 0;
            GameRuleClass::SetAnimation(object, 0, 0);
        } else if (percent < kBurningBelow && object->action == kActionIdle) {
            if (OnScreen(object)) {
                PlaySound("BigFire.wav", 1);
            }
            // Burning shares this life state with real death; the action tells them apart, since
            // removal goes by kActionRemove.
            object->lifeState = LifeState::Dying;
            object->action = kActionBurning;
            object->column = 0;
            object->sequence = kBurningSequence;
            GameRuleClass::SetAnimation(object, kBurningSequence, 0);
        }
    }
    // Comes last so that it overrides the burning state: a structure at 0 hit points may be set on
    // fire above and is still marked for removal here.
    if (object->hitPoints < 1) {
        object->action = kActionRemove;
        object->lifeState = LifeState::Dying;
    }
}

void ObjectKindClass::PlayDestroySound(const GameObjectClass* object, int16_t explosion)
{
    if (const char* sound = ExplosionSoundOf(explosion); sound && OnScreen(object)) {
        PlaySound(sound, 1);
    }
}

uint8_t ObjectKindClass::BlastVisibility(const GameObjectClass* object)
{
    const bool mapObject = object->category == Category::Scenery || object->category == Category::Bridge;
    const PlayerClass* local = thePlayerList ? thePlayerList->GetLocalPlayer() : nullptr;
    // The test for a local player keeps an ownerless object from matching a missing one.
    return mapObject || (local && object->owner == local) ? 1 : 0;
}

void ObjectKindClass::Destroy(GameObjectClass* object)
{
    const DataRowClass* row = object ? GameRuleClass::GetKindRow(object) : nullptr;
    const int16_t explosion = row ? row->Explosion : 0;
    // Also the way out for a null object or a missing row, so the object can be used freely below.
    if (explosion == 0) {
        return;
    }
    PlayDestroySound(object, explosion);
    const bool beam =
        object->category == Category::Weapon && (object->kind == kBeam || object->kind == kLightning);
    // These two weapon kinds blast at their target point, everything else at its own centre.
    const PointClass point =
        beam ? PointClass{object->targetX, object->targetY} : PointClass{object->centreX, object->centreY};
    const bool mapObject = object->category == Category::Scenery || object->category == Category::Bridge;
    const uint8_t visible = BlastVisibility(object);
    EffectClass* blast = SpawnEffect(explosion, point.x, point.y, visible);
    // Placed before the blast is checked, so a building or vehicle leaves its mark even when no
    // effect could be made.
    if (theGroundMarkList &&
        (object->category == Category::Building || object->category == Category::Vehicle)) {
        theGroundMarkList->AddMark(object, explosion);
    }
    if (!blast) {
        return;
    }
    // Scenery and bridges throw no debris. A vehicle of class 5008 with colour 2 gives 5008, then
    // 5014 unless one is there, 5017 and debris 5022; with colour 5 the debris is 5020.
    const bool debris = !mapObject;
    const bool low = HasLowColourIndex(object) == 1;
    switch (explosion) {
    case 5002:
        SpawnUnlessPresent(5013, point, visible);
        break;
    case 5003:
        SpawnUnlessPresent(5014, point, visible);
        break;
    case 5004:
    case 5007:
        // The big explosions blast again while their chain state is their own kind.
        blast->effectCounter = explosion;
        SpawnUnlessPresent(5015, point, visible);
        if (debris) {
            SpawnEffect(explosion == 5004 ? 5019 : 5021, point.x, point.y, visible);
        }
        break;
    case 5008:
        SpawnUnlessPresent(5014, point, visible);
        SpawnEffect(5017, point.x, point.y, visible);
        if (debris) {
            SpawnEffect(low ? 5022 : 5020, point.x, point.y, visible);
        }
        break;
    case 5018:
        SpawnUnlessPresent(5015, point, visible);
        if (debris) {
            SpawnEffect(low ? 5021 : 5019, point.x, point.y, visible);
        }
        break;
    default:
        break;
    }
}

void ObjectKindClass::PlayExplosionSound(GameObjectClass* projectile)
{
    const auto* row = dynamic_cast<const WeaponRowClass*>(GameRuleClass::GetKindRow(projectile));
    // A row that is not a weapon row, or the name "No", means silence, but the flash below still
    // appears. Unlike a destruction sound, this one is also played off screen, with 0 instead of
    // 1.
    if (row && row->ExplosionSound != "No") {
        PlaySound(row->ExplosionSound.c_str(), OnScreen(projectile) ? 1 : 0);
    }
    // Several hits on the same point share one flash instead of stacking them.
    if (theEffectList && !theEffectList->Find(EffectKind::Flash, projectile->centreX, projectile->centreY)) {
        SpawnEffect(EffectKind::Flash, projectile->centreX, projectile->centreY, 0);
    }
}
