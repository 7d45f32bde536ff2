// The aircraft category kind.
#include "kinds/AirCraftKind.h"

#include "objects/GameObject.h"
#include "objects/ObjectBehaviour.h"
#include "objects/orders/AirCraftOrderProcessor.h"

void AirCraftKindClass::UpdateAll()
{
    RepairSelf();
    ObjectKindClass::UpdateAll();
}

void AirCraftKindClass::RunAll()
{
    ForEachObject([this](GameObjectClass* object) {
        theObjectBehaviour->Update(object);
        theAirCraftOrderProcessor->Update(object);
        StepAttachedEffects(object);
    });
}
