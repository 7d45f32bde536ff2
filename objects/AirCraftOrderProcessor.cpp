// The aircraft order processor's data.
#include "objects/AirCraftOrderProcessor.h"

AirCraftOrderProcessorClass* theAirCraftOrderProcessor = nullptr;
