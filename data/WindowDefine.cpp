// Window definitions.
#include "data/WindowDefine.h"

// Copies a window definition member by member, the saved rectangle included, so that the receiver
// has its own name string; a member added to the class needs a line here too.
void WindowDefineClass::CopyFrom(const WindowDefineClass& other)
{
    WindowId = other.WindowId;
    WindowName = other.WindowName;
    WindowType = other.WindowType;
    StartX = other.StartX;
    StartY = other.StartY;
    XSize = other.XSize;
    YSize = other.YSize;
    savedX = other.savedX;
    savedY = other.savedY;
    savedXSize = other.savedXSize;
    savedYSize = other.savedYSize;
    RowNumber = other.RowNumber;
    Moveable = other.Moveable;
    Sizeable = other.Sizeable;
    Reserved1 = other.Reserved1;
    Reserved2 = other.Reserved2;
}
