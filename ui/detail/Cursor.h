// The cursor and the mouse buttons as the controls read them from theInput: without it the
// cursor is nowhere (-1, -1) and both buttons are up.
#pragma once

#include <cstdint>

namespace ui::detail {

int32_t CursorX();
int32_t CursorY();
bool LeftDown();
bool RightDown();

} // namespace ui::detail
