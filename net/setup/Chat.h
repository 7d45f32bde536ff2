// The lobby's chat: a box of the last four lines received or sent, and the edit line under
// it. Lines go out as the sender's name, ">" and the typed text, in the Johab code the text
// input delivers, and are drawn in that code.
#pragma once

#include "core/PtrList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class EditBoxClass;

// A segment ends at the first character boundary after its width has passed this many
// pixels, an ASCII byte counting 8 and a two-byte character 16.
constexpr int32_t kChatWrapWidth = 138;

// The segments a chat text is cut into for the box.
std::vector<std::string> WrapChatText(const std::string& text);

// An owning, bounded list of text lines: a line beyond the maximum pushes out the oldest.
class TextLineListClass {
public:
    TextLineListClass(int32_t x, int32_t y, int32_t width, int32_t height, int16_t maximumLines);
    ~TextLineListClass();
    TextLineListClass(const TextLineListClass&) = delete;
    TextLineListClass& operator=(const TextLineListClass&) = delete;

    void AddLine(const std::string& line);
    void Clear();
    // Oldest first from (x + 10, y + 10), 18 pixels apart, in the normal text colour.
    void Draw() const;
    // The line at an index, oldest first; "" past the end.
    std::string GetLine(int16_t index) const;

    PtrListClass lines; // TextLineClass, owned
    int16_t lineCount = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0; // kept; drawing does not use it
    int32_t height = 0;
    int16_t maximumLines = 0;
};

class ChatBoxClass {
public:
    // Four lines of 200 x 30 at (x, y); the edit line (20 bytes) at (x, y + 92).
    ChatBoxClass(int32_t x, int32_t y);
    ~ChatBoxClass();
    ChatBoxClass(const ChatBoxClass&) = delete;
    ChatBoxClass& operator=(const ChatBoxClass&) = delete;

    void Clear();
    // The edit line's keys; on Enter the line "name>text" is given to `send` and added to
    // the own box. `send` may be empty.
    void HandleKeys(const std::string& playerName, void (*send)(const std::string& line));
    void AddWrapped(const std::string& text);
    // A click on the edit line gives it the focus; the click's result.
    int IsClicked();
    void Draw() const;

    std::unique_ptr<TextLineListClass> lines;
    std::unique_ptr<EditBoxClass> editBox;
};
