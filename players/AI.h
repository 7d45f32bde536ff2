// The computer AI: one class without data whose members act on the player they are given;
// all AI state lives in the player. theAI is made by the game core.
//
// Here: the per-tick entry that the computer players' update calls, the base-site search of
// the skirmish and network start units with the site tests it rests on, and the friendly
// influence test of the player list's idle-unit lookup.
#pragma once

#include "core/Point.h"

#include <cstdint>

class GameObjectClass;
class PlayerClass;
class SpriteIdEntryClass;

// How near an own building (or, for sea buildings, an own sea building) a site must lie.
constexpr int32_t kSiteNearBuildings = 20;
constexpr int32_t kSiteNearSeaBuildings = 30;

class AIClass {
public:
    AIClass() = default;
    virtual ~AIClass() = default;

    // The computer player's per-tick entry, from its update outside the seeding tick. Body:
    // nothing.
    void Tick(PlayerClass* player);

    // A site for the building (category, kind) from cell (x, y): (x, y) itself when it is
    // buildable, else the first buildable cell of the rings that grow from it by 4 cells a
    // side, stepping by the footprint along each side, while the ring before stays near the
    // base; (-1, -1) without a case footprint or when the rings run out.
    PointClass FindBuildSite(PlayerClass* player, int32_t x, int32_t y, int16_t category, int16_t kind);
    // The footprint of the kind may stand with its top-left cell at (x, y): a case footprint,
    // near the base, inside the map border, no footprint mark, the entry's terrain, clear for
    // building and no ore in any cell.
    int IsSiteBuildable(PlayerClass* player, int16_t category, int16_t kind, int32_t x, int32_t y);
    // 1 for categories other than 4 and 7 and for the bases (70, 80); else an own building
    // within 20 cells of the footprint's centre, or for a sea building also an own sea
    // building within 30.
    int IsSiteNearBase(PlayerClass* player, int32_t x, int32_t y, int16_t category, int16_t kind,
                       const SpriteIdEntryClass* entry);
    // The ring with top-left (x, y) and side r still touches the base: 0 once r passes the
    // map's larger side; 1 for the bases; 0 without a case footprint or for categories other
    // than 4 and 7; else one of eight probes (the footprint centre, the ring's corners and
    // side middles) is near the base as IsSiteNearBase has it.
    int IsRingNearBase(PlayerClass* player, int32_t x, int32_t y, int16_t category, int16_t kind, int32_t r);

    // The object's behaviour code becomes `code`, then the code's order is given through
    // theOrderProcessor: 10, 11, 12, 14, 19 pursue the target (1019) and 15 attacks it (1011)
    // at (x, y); 16 and 18 open a carrier (1049, at (0, 0) for 16); 17 and 31 move (1000);
    // 29 boards the target (1048); any other code gives no order. Always 1. The AI keeps no
    // state, so it needs no instance.
    static int OrderObject(GameObjectClass* object, uint8_t code, int32_t x, int32_t y,
                           GameObjectClass* target);

    // 0 when a positive point of the owner's influence map lies at a squared distance below
    // [InfluenceCircle] squared from the object's cell; else 1 (also without points or map).
    int IsAwayFromFriendlyPoints(const GameObjectClass* object);

    // ---- What the behaviour scripts ask of the AI. Virtual, so that a test can answer in
    // the AI's place.
    // 1 when the owner's influence grid summed over the square of radius [InfluenceCircle]
    // around the object's cell is below -4.
    virtual int IsInEnemyInfluence(const GameObjectClass* object);
    // A free cell near the owner's nearest positive influence point (else its home cell);
    // (-1, -1) when none, or when that cell lies within a squared cell distance of 8.
    virtual PointClass GetNearestFriendlyPoint(GameObjectClass* object);
    // The first harvester (710, then 610) of a non-allied player that is not within the
    // radius of its owner's start area; null when none.
    virtual GameObjectClass* FindEnemyHarvester(PlayerClass* player, int32_t radius);
    // The nearest non-allied player with a home cell (between start-rectangle centres).
    virtual PlayerClass* FindNearestEnemyPlayer(PlayerClass* player);
    // The owner's ready armed units and idle bowls within the radius (cells) board the
    // transport (code 29, order 1048), up to its free places; 1 when any was called.
    virtual int GatherEscorts(GameObjectClass* transport, int32_t radius);
    // Production jobs of the kind when its build item is available (state 2); 1 when queued.
    virtual int QueueUnits(PlayerClass* player, int16_t category, int16_t kind, int32_t count);
    virtual int QueueUnit(PlayerClass* player, int16_t category, int16_t kind);
    // A kind id by weighted draws over the player's factories; -1 without a suitable one.
    virtual int16_t ChooseVehicleKind(PlayerClass* player);
    virtual int16_t ChooseAircraftKind(PlayerClass* player);
    virtual int16_t ChooseShipKind(PlayerClass* player);
};

extern AIClass* theAI;
