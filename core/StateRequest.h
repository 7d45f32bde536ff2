// The one global state request: screens, pages, windows and the mission end check write it
// field by field, and the game flow performs it at the start of the next frame.
#pragma once

#include <cstdint>
#include <string>

class StateRequestClass {
public:
    StateRequestClass() = default;

    // Every integer field 0, the file name empty: no request pending.
    void Clear();
    // All seven fields of the other request.
    void Copy(const StateRequestClass& other);

    // The change asked for; 0 = none. 6 is the quit, which the frame loop acts on.
    int32_t type = 0;
    // A number, or a screen or window handed over as an integer, by type.
    intptr_t parameter = 0;
    // For type 2 the screen to switch to; for some types a number or a reference.
    intptr_t subType = 0;
    // The saved game of types 12 and 17.
    std::string fileName;
    // Numbers whose meaning depends on the type; the loading screen reads its copy.
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
};

extern StateRequestClass theStateRequest;
// The loading screen's copy of the request it was made for, while a loading screen exists;
// null otherwise. The mission end check tells a loaded game from a new one by it.
extern const StateRequestClass* theLoadingRequest;
