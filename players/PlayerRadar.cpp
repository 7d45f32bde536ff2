// The players' radar fan-outs.
#include "players/Player.h"

#include "core/Vocabulary.h"
#include "kinds/KindCatalog.h"
#include "kinds/ObjectKind.h"
#include "kinds/ObjectKindTable.h"
#include "players/PlayerList.h"
#include "players/detail/KindWalk.h"

using players::detail::ForEachKindOf;

namespace {

// The categories whose objects are units on the radar.
constexpr int16_t kUnitCategories[] = {Category::Infantry, Category::AirCraft, Category::Vehicle,
                                       Category::Ship};

} // namespace

// Draws buildings through one call for every owner: unlike DrawRadarUnits, no alliance is tested
// here, so an enemy's buildings reach DrawOnRadar just as the local player's do.
void PlayerClass::DrawRadarBuildings(int32_t x, int32_t y, int32_t width, int32_t height, int32_t radarX,
                                     int32_t radarY, int32_t xDivisor, int32_t yDivisor)
{
    // A player without a catalog has no tables to walk and draws nothing.
    if (!kindCatalog) {
        return;
    }
    for (int16_t category : {Category::Building, Category::SeaBuilding}) {
        ForEachKindOf(kindCatalog->GetTable(category), [&](int16_t, ObjectKindClass* kind) {
            kind->DrawOnRadar(x, y, width, height, radarX, radarY, xDivisor, yDivisor);
            return false;
        });
    }
}

void PlayerClass::DrawRadarUnits(int32_t x, int32_t y, int32_t width, int32_t height, int32_t radarX,
                                 int32_t radarY, int32_t xDivisor, int32_t yDivisor)
{
    if (!kindCatalog) {
        return;
    }
    // Stays null without a player list or without a player whose local flag is 1; the next line
    // then relies on this player's own flag alone.
    const PlayerClass* local = thePlayerList ? thePlayerList->GetLocalPlayer() : nullptr;
    // The local player's ally list decides, not this player's. If A is local and lists B, B's
    // units take the friendly path even when B does not list A.
    const bool friendly = localFlag == 1 || (local && local->IsAlly(this));
    for (int16_t category : kUnitCategories) {
        ForEachKindOf(kindCatalog->GetTable(category), [&](int16_t, ObjectKindClass* kind) {
            // Friendly units use the plain draw, other players' units the visible-only one; the
            // choice is made once per call and holds for all four categories.
            if (friendly) {
                kind->DrawOnRadar(x, y, width, height, radarX, radarY, xDivisor, yDivisor);
            } else {
                kind->DrawVisibleOnRadar(x, y, width, height, radarX, radarY, xDivisor, yDivisor);
            }
            return false;
        });
    }
}

void PlayerListClass::DrawRadarUnits(int32_t x, int32_t y, int32_t width, int32_t height, int32_t radarX,
                                     int32_t radarY, int32_t xDivisor, int32_t yDivisor)
{
    Position pos = GetHeadPosition();
    // GetNext moves pos on before the player draws, so a null entry is skipped without ending or
    // stalling the walk.
    while (pos) {
        if (auto* player = static_cast<PlayerClass*>(GetNext(pos))) {
            player->DrawRadarUnits(x, y, width, height, radarX, radarY, xDivisor, yDivisor);
        }
    }
}

void PlayerListClass::DrawRadarBuildings(int32_t x, int32_t y, int32_t width, int32_t height, int32_t radarX,
                                         int32_t radarY, int32_t xDivisor, int32_t yDivisor)
{
    // An empty list gives a null head position, and nothing is drawn.
    Position pos = GetHeadPosition();
    while (pos) {
        if (auto* player = static_cast<PlayerClass*>(GetNext(pos))) {
            player->DrawRadarBuildings(x, y, width, height, radarX, radarY, xDivisor, yDivisor);
        }
    }
}
