// The rules object's instance, the focus view of its on-screen tests, and the combat rules
// that the world services answer.
#include "objects/GameObject.h"
#include "objects/WorldServices.h"
#include "objects/rules/GameRule.h"

GameRuleClass* theGameRule = nullptr;
const MapWindowView* theFocusMapView = nullptr;

int GameRuleClass::Crush(GameObjectClass* crusher, GameObjectClass* victim)
{
    return crusher && victim ? WorldServices("Crush").Crush(crusher, victim) : 0;
}
