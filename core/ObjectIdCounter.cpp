// The object id counter of the game.
#include "core/ObjectIdCounter.h"

ObjectIdCounterClass* theObjectIdCounter = nullptr;
