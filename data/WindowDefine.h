// A window definition: the row of the "[Window]" table that an in-game window is built
// from, found by name. The windows keep copies of their own.
#pragma once

#include "core/ObjectBase.h"

#include <cstdint>
#include <string>

class WindowDefineClass : public ObjectBaseClass {
public:
    WindowDefineClass() = default;
    ~WindowDefineClass() override = default;

    // Copies the id, the name and all fourteen integers.
    void CopyFrom(const WindowDefineClass& other);

    int32_t WindowId = 0;
    std::string WindowName;
    int32_t WindowType = 0;
    int32_t StartX = 0; // screen pixels
    int32_t StartY = 0;
    int32_t XSize = 0;
    int32_t YSize = 0;
    // The normal rectangle of a maximised window (x, y, width, height); not from the table.
    int32_t savedX = 0;
    int32_t savedY = 0;
    int32_t savedXSize = 0;
    int32_t savedYSize = 0;
    int32_t RowNumber = 0;
    int32_t Moveable = 0;
    int32_t Sizeable = 0;
    int32_t Reserved1 = 0;
    int32_t Reserved2 = 0;
};
