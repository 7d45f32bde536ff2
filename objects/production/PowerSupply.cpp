// The power supply.
#include "objects/production/PowerSupply.h"

void PowerSupplyClass::Update() {}
