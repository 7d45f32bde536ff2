// The projectile order processor.
#include "objects/orders/WeaponOrderProcessor.h"

WeaponOrderProcessorClass* theWeaponOrderProcessor = nullptr;
