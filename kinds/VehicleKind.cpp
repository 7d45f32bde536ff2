// The vehicle category kind.
#include "kinds/VehicleKind.h"

void VehicleKindClass::UpdateAll()
{
    RepairSelf();
    ReleaseCarriers();
    ObjectKindClass::UpdateAll();
}
