// The rectangle list of a window.
#include "ui/WindowRectList.h"

WindowRectListClass::WindowRectListClass(int32_t n) : count(n < 0 ? 0 : n)
{
    for (int32_t i = 0; i < count; ++i) {
        Add(i, new WindowRectClass);
    }
}

WindowRectClass* WindowRectListClass::GetRect(int32_t index) const
{
    return static_cast<WindowRectClass*>(Find(index));
}
