// The services of the later subsystems as the map code sees them until those exist.
#include "objects/WorldServices.h"

#include "objects/GameObject.h"

WorldServicesClass* theWorldServices = nullptr;

void WorldServicesClass::AddToKind(ObjectKindClass*, GameObjectClass* object)
{
    // No kind list to own it: the object goes at once, as the kind would delete it.
    delete object;
}
