// The aircraft order processor's data.
#include "objects/orders/AirCraftOrderProcessor.h"

AirCraftOrderProcessorClass* theAirCraftOrderProcessor = nullptr;
