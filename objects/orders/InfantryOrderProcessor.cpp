// The infantry order processor.
#include "objects/orders/InfantryOrderProcessor.h"

InfantryOrderProcessorClass* theInfantryOrderProcessor = nullptr;

void InfantryOrderProcessorClass::LeaveTrainingCentre(GameObjectClass*) {}
