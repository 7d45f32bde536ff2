// What the play tests share: the definition of the main map window over the map area.
#pragma once

#include "data/WindowDefine.h"

namespace test {

inline WindowDefineClass MainMapDefinition()
{
    WindowDefineClass d;
    d.WindowName = "MapOneWindow";
    d.StartX = 0;
    d.StartY = 19;
    d.XSize = 513;
    d.YSize = 461;
    return d;
}

} // namespace test
