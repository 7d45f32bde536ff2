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
};

extern AIClass* theAI;
