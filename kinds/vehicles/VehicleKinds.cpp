// The vehicle kinds' build steps.
#include "kinds/vehicles/VehicleKinds.h"

#include "core/Vocabulary.h"

void ProducedVehicleKindClass::BuildStep(BuildItemClass* item)
{
    RouteWithPrerequisites(item, &after, after != 0 ? 1 : 0, Category::Building, producer);
}
