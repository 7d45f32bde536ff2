// The frame drawer.
#include "ui/FrameDrawer.h"

#include "data/WindowDefine.h"
#include "media/DrawPrimitives.h"
#include "ui/Button.h"

// Turns a window's start and size into the corners of its frame: StartX 10 with XSize 100 ends at
// 109.
FrameDrawerClass* theFrameDrawer = nullptr;

void FrameDrawerClass::DrawFrame(const WindowDefineClass& d)
{
    DrawBevelFrame(d.StartX, d.StartY, d.StartX + d.XSize - 1, d.StartY + d.YSize - 1, kBevelColour97,
                   kBevelColour98, kBevelColour99, kBevelColour100);
}
