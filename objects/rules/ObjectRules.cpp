// The rules object's instance, the focus view of its on-screen tests, and stranding.
#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "map/MapGrid.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"

// Kills objects that stand on terrain their category cannot live on, either one at a time or for a
// whole map cell. The cell walk hands its occupants to the single test, which reads two cell flags
// and deals fatal damage through the usual damage path. The globals here start null, and the map
// grid is tested before use.
GameRuleClass* theGameRule = nullptr;
const MapWindowView* theFocusMapView = nullptr;
void (*theCentreFocusMapView)(PointClass mapPoint) = nullptr;

void GameRuleClass::KillIfStranded(GameObjectClass* object)
{
    // The cell size is checked because the centre is divided by it below.
    if (!object || !theMapGrid || theCellSize.x <= 0 || theCellSize.y <= 0) {
        return;
    }
    const int32_t x = object->centreX / theCellSize.x;
    const int32_t y = object->centreY / theCellSize.y;
    const bool land = theMapGrid->TestCellFlag(x, y, 0) != 0;
    const bool water = theMapGrid->TestCellFlag(x, y, 1) != 0;
    bool stranded = false;
    switch (object->category) {
    case Category::AirCraft:
        // An aircraft in flight is spared over any cell; once down it needs land.
        stranded = !land && !IsAirborne(object);
        break;
    case Category::Vehicle:
        if (object->kind == 722 || object->kind == 725) {
            // The tunnellers live only while under ground.
            stranded = !IsUndergroundAction(object);
        } else {
            stranded = !land;
        }
        break;
    case Category::Infantry:
    case Category::Building:
        stranded = !land;
        break;
    case Category::SeaBuilding:
    case Category::Ship:
        stranded = !water;
        break;
    // Other categories are never stranded.
    default:
        break;
    }
    // Damage equal to the remaining hit points takes them all.
    if (stranded) {
        // A death without an attacker: only its owner counts the loss.
        ApplyDamage(object, object->hitPoints, nullptr);
    }
}

void GameRuleClass::KillStrandedInCell(int32_t x, int32_t y)
{
    const MapCellClass* cell = theMapGrid ? theMapGrid->GetCell(x, y) : nullptr;
    if (!cell) {
        return;
    }
    for (ObjectBaseClass* item : *cell) {
        auto* object = static_cast<GameObjectClass*>(item);
        if (IsInCell(object, x, y)) {
            KillIfStranded(object);
        }
    }
}
