// The players' drawing fan-outs: what each player hands to the object renderer and the
// objects it draws outside the renderer's buckets.
#include "players/Player.h"

#include "core/Vocabulary.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"
#include "kinds/vehicles/VehicleKinds.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"
#include "play/control/ObjectRenderer.h"
#include "players/PlayerList.h"
#include "players/detail/KindWalk.h"

using players::detail::ForEachKindOf;

namespace {

// Objects reach the screen by two routes: AddObjectsToRenderer queues them in theObjectRenderer,
// while projectiles, energy barriers and the underground passes of two vehicle kinds go straight
// through their kind object. IsHandedToRenderer refuses weapons and barriers, so what the direct
// passes draw is not queued as well. The player's methods decide what the dark curtain hides, and
// the list's methods repeat one pass for every player in list order.
constexpr int16_t kEnergyBarrier = 316;
constexpr int16_t kBigBowl = 724;
constexpr int16_t kUndergroundPorter = 722;
constexpr int16_t kEarthQuaker = 725;

// Whether the object of this player goes to the renderer this frame, by its category.
bool IsHandedToRenderer(const GameObjectClass* object)
{
    switch (object->category) {
    case Category::Infantry:
        return object->lifeState != LifeState::Arriving;
    case Category::AirCraft:
    case Category::SeaBuilding:
    case Category::Ship:
        return true;
    case Category::Building:
        return object->kind != kEnergyBarrier;
    case Category::Vehicle:
        // Kind 724 is queued even while it arrives; a vehicle of another kind, say 722, has to
        // leave the Arriving state first.
        return object->kind == kBigBowl || object->lifeState != LifeState::Arriving;
    default: // weapons are drawn by DrawProjectiles
        return false;
    }
}

// Calls visit(object) for every object of every kind of the category's table.
template <class Visit> void ForEachObjectOf(const KindCatalogClass* catalogue, int16_t category, Visit visit)
{
    // A player without a catalogue passes a null table on, so ForEachKindOf has to accept null.
    ForEachKindOf(catalogue ? catalogue->GetTable(category) : nullptr, [&](int16_t, ObjectKindClass* kind) {
        for (GameObjectClass* object : kind->objects) {
            visit(kind, object);
        }
        return false;
    });
}

} // namespace

void PlayerClass::AddObjectsToRenderer()
{
    if (!kindCatalog) {
        return;
    }
    // An ally's objects are tested against the curtain just like an enemy's; only the local
    // player's skip the test.
    const bool hideUnseen = localFlag != 1;
    KindCatalogClass::Position pos = kindCatalog->GetHeadPosition();
    while (pos) {
        auto* table = static_cast<ObjectKindTableClass*>(kindCatalog->GetNext(pos));
        ForEachKindOf(table, [&](int16_t, ObjectKindClass* kind) {
            for (GameObjectClass* object : kind->objects) {
                // Cleared before the filters, so that an object left out this frame does not keep
                // the flag from an earlier one.
                object->inDrawList = 0;
                if (!IsHandedToRenderer(object) ||
                    (hideUnseen && GameRuleClass::IsUnderDarkCurtain(object))) {
                    continue;
                }
                if (theObjectRenderer) {
                    theObjectRenderer->AddObject(object);
                }
            }
            return false;
        });
    }
}

void PlayerClass::DrawProjectiles(const MapWindowView& window)
{
    ForEachObjectOf(kindCatalog, Category::Weapon, [&](ObjectKindClass* kind, GameObjectClass* object) {
        // The local player gets no exception here: its own projectile under the curtain stays
        // hidden, unlike its units and barriers.
        if (!GameRuleClass::IsUnderDarkCurtain(object)) {
            kind->Draw(object, window);
        }
    });
}

void PlayerClass::DrawEnergyBarriers(const MapWindowView& window)
{
    // Going through the kind lookup avoids a walk over all building kinds; null just means that
    // this player has no barrier kind.
    ObjectKindClass* kind = GetObjectKind(Category::Building, kEnergyBarrier);
    if (!kind) {
        return;
    }
    const bool all = localFlag == 1;
    for (GameObjectClass* object : kind->objects) {
        if (all || !GameRuleClass::IsUnderDarkCurtain(object)) {
            kind->Draw(object, window);
        }
    }
}

void PlayerListClass::DrawEnergyBarriers(const MapWindowView& window)
{
    for (ObjectBaseClass* item : *this) {
        static_cast<PlayerClass*>(item)->DrawEnergyBarriers(window);
    }
}

void PlayerListClass::DrawUndergroundPorters(const MapWindowView& window)
{
    for (ObjectBaseClass* item : *this) {
        auto* player = static_cast<PlayerClass*>(item);
        // The cast gives access to DrawUnderground and also turns an absent kind into null, so
        // players without porters are passed over. No curtain test is made at this level.
        if (auto* kind = dynamic_cast<UnderGroundPorterKindClass*>(
                player->GetObjectKind(Category::Vehicle, kUndergroundPorter))) {
            kind->DrawUnderground(window);
        }
    }
}

void PlayerListClass::DrawUndergroundQuakers(const MapWindowView& window)
{
    for (ObjectBaseClass* item : *this) {
        auto* player = static_cast<PlayerClass*>(item);
        if (auto* kind =
                dynamic_cast<EarthQuakerKindClass*>(player->GetObjectKind(Category::Vehicle, kEarthQuaker))) {
            kind->DrawUnderground(window);
        }
    }
}

void PlayerListClass::DrawProjectiles(const MapWindowView& window)
{
    for (ObjectBaseClass* item : *this) {
        static_cast<PlayerClass*>(item)->DrawProjectiles(window);
    }
}
