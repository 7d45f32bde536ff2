// The controls' reading of theInput.
#include "ui/detail/Cursor.h"

#include "media/Input.h"

namespace ui::detail {

// Each call tests theInput before reading it, so controls can ask while there is none and get
// neutral values.
int32_t CursorX()
{
    return theInput ? theInput->cursorX : -1;
}

int32_t CursorY()
{
    return theInput ? theInput->cursorY : -1;
}

bool LeftDown()
{
    return theInput && theInput->leftButton != 0;
}

bool RightDown()
{
    return theInput && theInput->rightButton != 0;
}

} // namespace ui::detail
