// The edit box.
#include "ui/EditBox.h"

#include "core/Globals.h"
#include "media/DrawPrimitives.h"
#include "media/FontManager.h"

#include <algorithm>
#include <cstring>

namespace {

// Characters go from the frame's key through the text engine into a zero-filled key buffer, and
// only with the focus. Enter, or a call of GetText in the middle of an input, moves the buffer's
// text to enteredText and zeroes the buffer for the next input. TypeText sends a string along the
// same path.
constexpr int32_t kCaretColour = 100;

} // namespace

EditBoxClass::EditBoxClass(int32_t boxX, int32_t boxY, int32_t boxWidth, int32_t boxHeight, int16_t length,
                           int32_t switchAllowed, int32_t englishFlag, int32_t dotAllowed)
    : mouseArea(boxX, boxY, boxWidth, boxHeight), font(theFontManager), x(boxX), y(boxY), width(boxWidth),
      height(boxHeight), bufferLength(std::max<int16_t>(length, 1))
{
    engine = new TextInputClass(switchAllowed, englishFlag, dotAllowed);
    // A length below 1 was raised to 1, so there is room for the terminator; HandleKeys then
    // passes a limit of 0 characters.
    keyBuffer = new char[static_cast<size_t>(bufferLength)]();
}

EditBoxClass::~EditBoxClass()
{
    delete engine;
    delete[] keyBuffer;
}

int EditBoxClass::HandleKeys()
{
    if (focus != 1) {
        return 0;
    }
    if (!engine->HandleKeys(x + 10, y + 10, keyBuffer, bufferLength - 1)) {
        return 0;
    }
    TakeKeyBuffer();
    return 1;
}

void EditBoxClass::Draw() const
{
    engine->Draw(x + 5, y + 6, keyBuffer);
    if (focus == 1) {
        // The caret moves 8 pixels per cursor step: with x 100 and cursor 3 it stands at 129.
        DrawVLine(x + 8 * engine->cursor + 5, y + 6, y + 20, kCaretColour);
    }
}

int EditBoxClass::IsClicked()
{
    mouseArea.UpdateLeft();
    if (!mouseArea.leftClicked) {
        return 0;
    }
    mouseArea.ClearFlags();
    return 1;
}

std::string EditBoxClass::GetText()
{
    if (engine->idle) {
        return enteredText;
    }
    engine->Flush(keyBuffer);
    TakeKeyBuffer();
    return enteredText;
}

void EditBoxClass::TypeText(const std::string& text)
{
    // Without the focus HandleKeys would return before it reads the character.
    focus = 1;
    // Called for its effect: an input under way is finished first, so the new text is not appended
    // to it.
    GetText();
    for (const char c : text) {
        theCharCode = static_cast<uint8_t>(c);
        HandleKeys();
    }
    focus = 0;
}

// The last entered text stays; only the unfinished input is dropped.
void EditBoxClass::Clear()
{
    TextInputClass::ClearKeys();
    std::memset(keyBuffer, 0, static_cast<size_t>(bufferLength));
    focus = 0;
    // The engine would otherwise go on from its old cursor and length in the empty buffer.
    engine->Reset();
}

void EditBoxClass::TakeKeyBuffer()
{
    // The copy must come before the zeroing, and strnlen keeps the read inside the buffer.
    enteredText.assign(keyBuffer, strnlen(keyBuffer, static_cast<size_t>(bufferLength)));
    std::memset(keyBuffer, 0, static_cast<size_t>(bufferLength));
    // Each character of a file name is checked as it is typed; "." and ".." are only
    // refused as the whole name.
    if (engine->fileNameOnly && !IsSafeFileName(enteredText.c_str())) {
        enteredText.clear();
    }
}

void EditBoxClass::SetFileNameOnly(int32_t on)
{
    engine->fileNameOnly = on ? 1 : 0;
}
