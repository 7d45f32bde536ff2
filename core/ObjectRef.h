// Reference to a game object by identity: owner, category, kind and serial. The creator
// fills every field.
#pragma once

#include "core/ObjectBase.h"

#include <cstdint>

class ObjectRefClass : public ObjectBaseClass {
public:
    int32_t ownerId = 0;
    int16_t category = 0;
    int16_t kindId = 0;
    int32_t serial = 0;
};
