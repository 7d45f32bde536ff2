// The state request.
#include "core/StateRequest.h"

// Holds the single pending request, which starts with type 0, so nothing is performed until a
// writer sets it.
StateRequestClass theStateRequest;
const StateRequestClass* theLoadingRequest = nullptr;

void StateRequestClass::Clear()
{
    type = 0;
    parameter = 0;
    subType = 0;
    fileName.clear();
    value1 = 0;
    value2 = 0;
    value3 = 0;
}

// A field added to the class must be added here and in Clear, or it keeps a stale value.
void StateRequestClass::Copy(const StateRequestClass& other)
{
    type = other.type;
    parameter = other.parameter;
    subType = other.subType;
    fileName = other.fileName;
    value1 = other.value1;
    value2 = other.value2;
    value3 = other.value3;
}
