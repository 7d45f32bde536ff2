// The order processor of projectiles: it plans a projectile's flight once, moves it point by
// point along its point path by its kind and its weapon row's flight model, keeps its firing
// tail with it, and ends the flight (action 115, and for most kinds the kind's impact sound
// and impact).
#pragma once

#include "objects/orders/OrderProcessor.h"

#include <cstdint>

// The weapon row's [Projectile]: how a projectile flies.
namespace FlightModel {
constexpr int16_t Accelerating = 470; // a straight line whose points spread out
constexpr int16_t Guided = 480;       // a flight with turns and a final leg
constexpr int16_t Curve = 485;        // a Bezier arc
constexpr int16_t None = 490;         // no flight at all
} // namespace FlightModel

// The weapon row's [FiringTailId].
namespace FiringTail {
constexpr int16_t Trail = 5300;  // a new effect at every step: a trail left behind
constexpr int16_t Follow = 5305; // one effect that travels with the projectile
} // namespace FiringTail

class WeaponOrderProcessorClass : public OrderProcessorClass {
public:
    WeaponOrderProcessorClass() = default;

    // The layer-1 animation steps; order 1000 starts the flight to the target point (order
    // 1001 then); a flying projectile (action 1) takes its flight step; the draw position
    // follows.
    void Update(GameObjectClass* object) override;
    // CanInterruptAction alone: projectiles keep no cell-centre rule.
    int CanInterrupt(GameObjectClass* object) override;
    // The destination point (kept in goalCellX, goalCellY) and action 1; the beams (890,
    // 1030) need no path; otherwise the flight plan of the row's flight model. Always 1.
    int StartMove(GameObjectClass* object, int16_t x, int16_t y) override;
    // The flight step of the kind (1020, 855, 890 and 1030, 880, 1010 and 840), else of the
    // flight model; a model without a flight (490, another value, no row) ends the flight.
    void MoveStep(GameObjectClass* object) override;

    // ---- The flight steps. Each one that walks the point path ends the flight at once when
    // there is no point to stand on (no path, or an index past its end).
    // The beams: the flight ends at a step start right after the animation wrapped.
    void BurstInPlaceStep(GameObjectClass* object);
    // The alien mine (855), at step starts: it vanishes at the end of its path or at its
    // destination (its kind then lays the barrier).
    void MineFlightStep(GameObjectClass* object);
    // 880, 1010 and 840, at step starts: the flight ends at the end of the path.
    void StraightFlightStep(GameObjectClass* object);
    // The Tornado (1020), at step starts: the first hostile object on its way is hit (the
    // kind's own hit, no impact), or the path ends; either way the sound plays.
    void TornadoFlightStep(GameObjectClass* object);
    // Model 470, at step starts, with the tail: the flight ends at the end of the path.
    void AcceleratingFlightStep(GameObjectClass* object);
    // Model 480, at step starts: guided kinds (760, 915) hit their fire target, or follow it
    // when it has moved; the others end at the destination; the end of the path vanishes.
    void GuidedFlightStep(GameObjectClass* object);
    // Model 485, at step starts: the flight ends at the destination; the end of the path
    // short of it vanishes.
    void CurveFlightStep(GameObjectClass* object);
    // Model 490 and any model without a flight: nothing to fly, the flight ends.
    void NoFlightStep(GameObjectClass* object);

    // ---- The firing tail by the row's [FiringTailId]: 5300 leaves a new effect at the
    // projectile's first fire point from path index 2 on; 5305 makes one effect at index 0,
    // referenced from `links`, and moves it along afterwards.
    void UpdateFiringTail(GameObjectClass* object);
    void MoveFiringTail(GameObjectClass* object);

    // Ending the flight: action 115, then the kind object's PlayExplosionSound and HitTarget.
    static void EndFlight(GameObjectClass* object);

private:
    // Point pathIndex becomes the centre, the position follows; 0 (nothing moved) when the
    // object has no such point.
    static int PlaceOnPath(GameObjectClass* object);
    // The column along the path by the first segment marker of `slots`; only while pathIndex
    // is at most pathPoints - 2.
    static void FaceSegment(GameObjectClass* object);
    // The guided kinds at their destination: hit, follow or end.
    void GuidedArrival(GameObjectClass* object, int16_t column);
    // The effect of the tail kind at the projectile's first fire point, appended to
    // theEffectList; null without a pool or a list.
    static class EffectClass* NewTailEffect(GameObjectClass* object, int16_t kind);
};

// Made by the game core after theInfantryOrderProcessor.
extern WeaponOrderProcessorClass* theWeaponOrderProcessor;
