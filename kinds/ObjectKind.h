// The root of every object kind. One kind object exists per player and kind id (made by
// the player's kind tables), plus one each for bridges and scenery. It owns the live game
// objects of its kind and player and carries their behaviour in fifteen virtual operations:
// it creates and restores them, enters them into the map cells, runs the two per-tick
// passes over them and removes the dead ones. The category classes and the per-kind classes
// replace some of the operations.
#pragma once

#include "core/ObjectBase.h"
#include "core/Point.h"
#include "kinds/KindObjectList.h"

#include <cstdint>

class BuildItemClass;
class EffectClass;
class GameObjectClass;
class PlayerClass;
class SpriteFrameClass;
struct MapWindowView;

class ObjectKindClass : public ObjectBaseClass {
public:
    // An empty object list and no primary building.
    ObjectKindClass() = default;
    // Deletes every listed object.
    ~ObjectKindClass() override = default;
    ObjectKindClass(const ObjectKindClass&) = delete;
    ObjectKindClass& operator=(const ObjectKindClass&) = delete;

    // ---- The virtual operations, in slot order (the destructor first).

    // Enters a mobile object into every map cell that its current frame, and its shown
    // second layer, cover.
    virtual void AddToCells(GameObjectClass* object);
    // Occasional smoke over a badly damaged object: at 50% health or less, when theRandom
    // draws 0, a short-lived puff by explosion class.
    virtual void SpawnDamageSmoke(GameObjectClass* object);
    // Explosion sound, effects and ground mark of a destroyed object, by the row's explosion
    // class; its follow-up blasts and debris.
    virtual void Destroy(GameObjectClass* object);
    // Smoke and fire effects by health below 80% and explosion class, after damage; a look
    // already shown is not restarted.
    virtual void UpdateDamageLook(GameObjectClass* object);
    // A factory's finished product put out beside it, at the cell of the first fire point of
    // its frame (0, 0, 0), with order 1012, facing the factory's exit direction, linked to
    // the factory both ways and made the item's object; 1 when it was, 0 when the factory
    // has no item or the product kind, its sprite-id entry or the factory's frame is missing.
    virtual int SpawnProduct(GameObjectClass* factory);
    // Draws the object's first layer, then its shown second layer, on a map window: through
    // the owner's colour row, tinted with colour 110 while the blink counter is odd.
    virtual void Draw(GameObjectClass* object, const MapWindowView& window);
    // A burnable structure burns (action 3, life state 3) at 9% health or less and stops
    // above it; any object whose hit points fell below 1 gets action 115 and life state 3.
    virtual void UpdateBurning(GameObjectClass* object);
    // Impact of a projectile at its centre: every targetable object of the impact cell (the
    // cell clamped to the map) that the point hits, but the projectile and its shooter, is
    // damaged by the weapon row's [DamagePower]; then the bridge of that cell, when it lies
    // on the map.
    virtual void HitTarget(GameObjectClass* projectile);
    // Impact sound of the weapon row ([ExplosionSound], full volume on screen) and an impact
    // flash (5000) at the centre unless one stands there.
    virtual void PlayExplosionSound(GameObjectClass* projectile);
    // Where the object's weapon 1 or 2 fires from: the muzzle point of the current frame of
    // the turret (second layer; not for kinds 20 and 610) or of the body, from that layer's
    // draw position; the draw position for a layer without a frame; (0, 0) for any other
    // weapon number.
    virtual PointClass GetFirePoint(GameObjectClass* object, int32_t weapon);
    // One step of the build item of this kind. Root body: empty.
    virtual void BuildStep(BuildItemClass* item);
    // First per-tick pass: UpdateObjectsPass, then RemoveDeadObjects.
    virtual void UpdateAll();
    // Second per-tick pass, per object in list order: the behaviour executor, the base
    // order processor's update, the attached-effect step.
    virtual void RunAll();
    // At the turret's step starts, by action: moving, the turret turns toward the destination
    // and fires ahead or at its target; aiming, it turns toward the aim point and, once it
    // faces it, the attack, pursuit, hold or guard step decides; after a shot it recoils,
    // then the step goes on. The turret is placed on the body every call unless the object
    // has just fired ahead.
    virtual void CombatStep(GameObjectClass* object);

    // ---- Impacts, effects and the radar.

    // A free effect of the kind centred at (x, y) in theEffectList (next object id).
    static EffectClass* SpawnEffect(int16_t kind, int32_t x, int32_t y, uint8_t alwaysVisible);
    // An attached effect of the kind centred at (x, y), with its life count and repeat flag,
    // appended to the object's attached effects.
    static EffectClass* AttachEffect(GameObjectClass* object, int16_t kind, int32_t x, int32_t y,
                                     int16_t life, uint8_t repeat);
    // The object's colour index is below 4.
    static int HasLowColourIndex(const GameObjectClass* object);
    // One dot per object of the kind, its box scaled down into the radar at (radarX, radarY)
    // (colour 11 or 134 by the local flag in a single-player game, by the owner's colour
    // elsewhere); the visible form skips the objects under the dark curtain.
    void DrawOnRadar(int32_t left, int32_t top, int32_t width, int32_t height, int32_t radarX, int32_t radarY,
                     int32_t xDivisor, int32_t yDivisor);
    void DrawVisibleOnRadar(int32_t left, int32_t top, int32_t width, int32_t height, int32_t radarX,
                            int32_t radarY, int32_t xDivisor, int32_t yDivisor);
    // ---- Production.

    // True on the frames in which theGameClock steps: production, charging and the other
    // per-step work advance only then.
    static bool GameClockStepped();

    // Records the producer (category, kind id) of this kind, then runs the item's step by
    // its state, category and kind.
    void RouteBuildStep(BuildItemClass* item, int16_t category, int16_t kind);
    // A new power plant (150, 220) gets its harvester (610, 710) beside it, harvesting.
    static void SpawnHarvester(GameObjectClass* building);

    // The steps that RouteBuildStep runs.
    void CheckAvailability(BuildItemClass* item);
    void CheckReady(BuildItemClass* item);
    void CheckWaiting(BuildItemClass* item);
    void StepHeld(BuildItemClass* item);
    void CheckPlacing(BuildItemClass* item);
    void CheckFinished(BuildItemClass* item);
    void GatherBuilder(BuildItemClass* item);
    void StepConstruction(BuildItemClass* item);
    void StepDefenceProduction(BuildItemClass* item);
    void StepCharging(BuildItemClass* item);
    void StepSeaPortConstruction(BuildItemClass* item);
    void StepUnitProduction(BuildItemClass* item);
    void StepDelivery(BuildItemClass* item);
    void StepAirDelivery(BuildItemClass* item);
    void StepCancelConstruction(BuildItemClass* item);
    // A unit item whose progress is complete: into delivery, or a ship put on the water.
    void FinishUnit(BuildItemClass* item);

    // ---- Impacts.

    // As HitTarget, but only objects hostile to the projectile count, the shooter is not
    // spared, and only the first of them is damaged; 1 when one was.
    static int HitFirstHostile(GameObjectClass* projectile);

    // The attached-effect step of the second pass: the effects age (smoke puffs off at three
    // ages), the spent ones go, the rest follow the object; an empty list may get smoke.
    void StepAttachedEffects(GameObjectClass* object);

    // ---- Creation.

    // Creates the object, gives its target reference the first other player of the player
    // list, lists it and registers it (footprint or cells, army strength); behaviour code 32
    // starts a carrier underground instead. Answers the object.
    GameObjectClass* CreateObject(uint32_t id, int16_t category, int16_t kind, int16_t action, int32_t x,
                                  int32_t y, uint32_t isLocal, PlayerClass* owner, int16_t targetX,
                                  int16_t targetY, int16_t order, int16_t lifeState, int16_t column,
                                  uint8_t colour, uint8_t behaviour);
    // An object of a saved game: made, given the other player and its target point, listed;
    // no special start and no cells.
    void AddObject(uint32_t id, int16_t category, int16_t kind, int16_t action, int32_t x, int32_t y,
                   uint32_t isLocal, PlayerClass* owner, int16_t targetX, int16_t targetY, int16_t order,
                   int16_t lifeState, int16_t column, uint8_t colour, uint8_t behaviour);
    // Makes a building or sea building the primary (rank 1); a new one always becomes it.
    void SetPrimaryBuilding(GameObjectClass* object);
    // Enters a new building or sea building into the map cells under its footprint.
    void PlaceFootprint(GameObjectClass* object);
    // Adds an object to the kind's list (creation order; listed once); 1 when added.
    int AddToList(GameObjectClass* object);

    // ---- The per-tick passes.

    // Per object: the blink counter, UpdateBurning, terrain damage.
    void UpdateObjectsPass();
    // Per object in action 115: destruction, releases, then out of the list and deleted.
    void RemoveDeadObjects();
    // Per object: the owner's army strength grows by the row's [Influence]; objects other
    // than buildings and sea buildings enter their cells.
    void RegisterObjects();
    // Per object: PlayerListClass::UpdateInfluence.
    void AddInfluence();
    // Sight: every object handed to the dark curtain, in list order.
    void RevealAround();
    void RevealAroundInPlanes();

    // ---- Lookups (the first object in list order).
    GameObjectClass* GetFirstObject() const;
    GameObjectClass* GetFirstLiveObject() const;
    int HasLiveObject() const;
    GameObjectClass* FindObjectById(uint32_t id) const;
    // Life state 2, no behaviour, action 0, step 0, order 1001.
    GameObjectClass* GetFirstIdleObject() const;
    // Claim mark 0 and step 144.
    GameObjectClass* GetFirstUnclaimedHarvester() const;
    // No build item, life state 2, step other than 9.
    GameObjectClass* GetFirstFreeObject() const;
    int HasFreeObject() const;
    // As GetFirstFreeObject and not selected (selection not 2).
    GameObjectClass* GetFirstFreeUnselectedObject() const;
    // The player's kind object of this kind's producer, and its first free object.
    GameObjectClass* FindFreeProducer(const PlayerClass* player) const;
    // The player's aircraft factory kind of this kind's producer, and its first object with
    // a free landing pad.
    GameObjectClass* FindProducerWithFreePad(const PlayerClass* player) const;
    // Among the producer kind's free objects the one of the lowest rank, the earlier on ties.
    GameObjectClass* FindLowestRankProducer(const PlayerClass* player) const;

    KindObjectListClass objects;                // the live objects, owned
    GameObjectClass* primaryBuilding = nullptr; // rank 1 of a building kind; not owned
    int16_t producerKind = 0;                   // written by every build step
    int16_t producerCategory = 0;

protected:
    // Both layers drawn as Draw draws them; `asRunLength` takes every set as run-length.
    static void DrawLayers(GameObjectClass* object, const MapWindowView& window, bool asRunLength);
    // The object's current frame box, clipped to the area, scaled down by the divisors (at
    // least a pixel each way) and filled with the colour at the radar's corner.
    static void FillRadarBox(const GameObjectClass* object, int32_t colour, int32_t left, int32_t top,
                             int32_t width, int32_t height, int32_t radarX, int32_t radarY, int32_t xDivisor,
                             int32_t yDivisor);
    // The impact of a projectile at a map point on the cell's bridge, when the cell lies on
    // the map.
    static void DamageBridgeAt(PointClass cell, int hit, uint8_t damage);
    // The build step of a kind with prerequisites: each building kind (category 4) of the
    // list in turn must be met (PlayerListClass::IsPrerequisiteMet, which idles the item
    // when one is not); then the item is routed to the producer.
    void RouteWithPrerequisites(BuildItemClass* item, const int16_t* prerequisites, int32_t count,
                                int16_t producerCategory, int16_t producerKind);
    // The product spawn shared by the factories: a new object of the factory's item at the
    // cell of the first fire point of the frame (from the factory's draw position), with
    // the action, order and facing given, life state 1, entered into its cells and its
    // kind's list, made the item's object and linked to the factory both ways (each link
    // list holding only the other). 0 (nothing made) when something it needs is missing.
    int PutOutProduct(GameObjectClass* factory, const SpriteFrameClass* frame, int16_t action, int16_t order,
                      int16_t facing);

    // The occasional smoke of SpawnDamageSmoke, placed `rise` pixels above the centre.
    static void SpawnDamageSmokeAbove(GameObjectClass* object, int32_t rise);
    // The explosion sound of the class, played at full volume when the object is on the
    // focus map window.
    static void PlayDestroySound(const GameObjectClass* object, int16_t explosion);
    // Whether a destroyed object's blast is seen through the dark curtain: scenery, bridges
    // and the local player's objects.
    static uint8_t BlastVisibility(const GameObjectClass* object);
    // The layers drawn as DrawLayers does, the second one first when `secondFirst`.
    static void DrawLayersInOrder(GameObjectClass* object, const MapWindowView& window, bool asRunLength,
                                  bool secondFirst, bool secondShown);

    // The object named by the projectile's shooter reference, or null.
    static GameObjectClass* FindShooter(const GameObjectClass* projectile);
    // The weapon row's [DamagePower] of the projectile; 0 without a row.
    static uint8_t GetDamagePower(const GameObjectClass* projectile);
    // One object reached by an impact: the hit reaction of Earth soldiers and cable guys, the
    // damage with its kill accounting (for the projectile's owner), the target's damage look.
    static void DamageHitObject(GameObjectClass* target, const GameObjectClass* projectile, uint8_t damage);
    // The impact of HitTarget at a map point; 1 when it reached an object.
    static int HitAtPoint(GameObjectClass* projectile, PointClass point);
    // Calls visit(object) for every listed object in list order; the object visited may
    // leave the list.
    template <class Visit> void ForEachObject(Visit visit)
    {
        KindObjectListClass::Position pos = objects.GetHeadPosition();
        while (pos) {
            visit(objects.GetNext(pos));
        }
    }
    // The terrain damage of UpdateObjectsPass: 40 hit points, not below 0.
    static void ApplyTerrainDamage(GameObjectClass* object);
    // The steps of RemoveDeadObjects for one object.
    void ReleaseBehaviourTarget(GameObjectClass* object);
    static void ReleaseAircraftLinks(GameObjectClass* object);
    void RemoveBuildingRank(GameObjectClass* object);
    static void RemoveFromSelectionGroups(GameObjectClass* object);
    static void ReleaseBuildItem(GameObjectClass* object);
    // The kind object of this kind's producer for the player, or null.
    ObjectKindClass* GetProducerKind(const PlayerClass* player) const;
    // Self-repair of aircraft and vehicles: a living object whose row has [Self Curing] 1
    // gains 1 hit point, up to the maximum, on every tenth game-clock value.
    void RepairSelf();
    // Carrier release of infantry and vehicles: a passenger put out by a carrier (step 164)
    // that dies, or that is given another step, clears its carrier's unloading mark.
    void ReleaseCarriers();

private:
    // Steps 1 and 2 of CreateObject: the object, its behaviour code and the other player.
    GameObjectClass* MakeObject(uint32_t id, int16_t category, int16_t kind, int16_t action, int32_t x,
                                int32_t y, uint32_t isLocal, PlayerClass* owner, int16_t order,
                                int16_t lifeState, int16_t column, uint8_t colour, uint8_t behaviour);
    // Step 4 of CreateObject: target point, primary building, list, army strength.
    void ListObject(GameObjectClass* object, int16_t targetX, int16_t targetY);
    // Behaviour code 32 on a carrier: cargo, then the underground run to the map's landing
    // point; listed, but no strength and no cells.
    void StartUnderground(GameObjectClass* object);
};
