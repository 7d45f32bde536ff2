// An edit box: one text engine in a clickable box with a focus flag, a key buffer, a caret
// and the last entered text. The owner polls it once per frame and gives and takes the
// focus itself: a click on the box (IsClicked) and then focus 1.
#pragma once

#include "ui/MouseArea.h"
#include "ui/TextInput.h"

#include <cstdint>
#include <string>

class FontManagerClass;

class EditBoxClass {
public:
    // The mouse area over the box, an engine with the last three arguments, an empty
    // entered text, a zeroed key buffer of bufferLength bytes (at most bufferLength - 1 of
    // text), focus 0.
    EditBoxClass(int32_t x, int32_t y, int32_t width, int32_t height, int16_t bufferLength,
                 int32_t switchAllowed, int32_t englishFlag, int32_t dotAllowed);
    // Deletes the engine and the key buffer.
    ~EditBoxClass();
    EditBoxClass(const EditBoxClass&) = delete;
    EditBoxClass& operator=(const EditBoxClass&) = delete;

    // With the focus: the waiting keys into the key buffer. On Enter the entered text
    // becomes the buffer's content, the buffer is zeroed and the answer is 1; else 0.
    int HandleKeys();
    // The text at (x + 5, y + 6); with the focus a caret in colour 100 at
    // x + 8 x cursor + 5 from y + 6 to y + 20.
    void Draw() const;
    // 1 on a completed left click on the box (press and release inside).
    int IsClicked();
    // The entered text; while an input is under way, that input finished first (the
    // syllable being composed is kept) and taken as the entered text.
    std::string GetText();
    // Types the text into the box byte by byte, as if each byte were the frame's character;
    // the box has the focus while it types and loses it afterwards.
    void TypeText(const std::string& text);
    // Drops the waiting keys, zeroes the key buffer and takes the focus away; the engine
    // starts afresh, so the next input begins at the start of the empty buffer.
    void Clear();
    // 1: the text names a file and is kept to one path component: no character that has no
    // place in a name is stored (TextInputClass), and an entered "." or ".." is taken as "".
    void SetFileNameOnly(int32_t on);

    MouseAreaClass mouseArea;
    FontManagerClass* font = nullptr;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t focus = 0; // 1: the keys go to this box
    int16_t bufferLength = 0;
    std::string enteredText;
    char* keyBuffer = nullptr;        // bufferLength bytes, owned
    TextInputClass* engine = nullptr; // owned

private:
    // The key buffer's text becomes the entered text; the buffer is zeroed.
    void TakeKeyBuffer();
};
