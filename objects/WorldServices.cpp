// The services of the later subsystems as the map code sees them until those exist.
#include "objects/WorldServices.h"

WorldServicesClass* theWorldServices = nullptr;
