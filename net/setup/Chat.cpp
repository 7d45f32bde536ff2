// The lobby's chat box.
#include "net/setup/Chat.h"

#include "core/ObjectBase.h"
#include "media/FontManager.h"
#include "ui/EditBox.h"

namespace {

// Turns chat text into short lines and shows them above an edit line. ChatBoxClass joins the
// player name and the typed text, passes the whole line to the sender callback and wraps the same
// line into its own list, while text from elsewhere enters through AddWrapped. TextLineListClass
// owns the wrapped segments and drops the oldest when full, so one long message can push out
// several earlier ones.
constexpr int32_t kTextColour = 119;
constexpr int32_t kLineSpacing = 18;
constexpr int32_t kInset = 10;

class TextLineClass : public ObjectBaseClass {
public:
    explicit TextLineClass(std::string text) : text(std::move(text)) {}
    std::string text;
};

} // namespace

// Cuts only between characters, as the width is tested before a character is read and a byte with
// its high bit set takes the next byte with it. Forty ASCII characters give segments of 18, 18 and
// 4: after 17 the width is 136, after 18 it is 144 and passes 138. Empty text gives no segments.
std::vector<std::string> WrapChatText(const std::string& text)
{
    std::vector<std::string> segments;
    size_t start = 0;
    int32_t width = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (width > kChatWrapWidth) {
            segments.push_back(text.substr(start, i - start));
            start = i;
            width = 0;
        }
        if (static_cast<uint8_t>(text[i]) & 0x80) {
            ++i;
            width += 16;
        } else {
            width += 8;
        }
        ++i;
    }
    // A lead byte at the very end steps past the text; the segment ends with the text.
    if (width != 0 && start < text.size()) {
        segments.push_back(text.substr(start));
    }
    return segments;
}

TextLineListClass::TextLineListClass(int32_t x, int32_t y, int32_t width, int32_t height,
                                     int16_t maximumLines)
    : x(x), y(y), width(width), height(height), maximumLines(maximumLines)
{
}

TextLineListClass::~TextLineListClass()
{
    Clear();
}

void TextLineListClass::AddLine(const std::string& line)
{
    // With a maximum of 4, the fifth line removes the first and the count goes 4, 3, 4. The
    // GetCount test keeps GetHead off an empty list when the maximum is 0.
    if (lineCount >= maximumLines && lines.GetCount() > 0) {
        ObjectBaseClass* oldest = lines.GetHead();
        // Unlinked before it is deleted, so the list never holds a dangling pointer.
        lines.Remove(oldest);
        delete oldest;
        --lineCount;
    }
    lines.AddTail(new TextLineClass(line));
    ++lineCount;
}

void TextLineListClass::Clear()
{
    lines.DeleteAll();
    lineCount = 0;
}

void TextLineListClass::Draw() const
{
    if (!theFontManager) {
        return;
    }
    int32_t lineY = y + kInset;
    for (ObjectBaseClass* item : lines) {
        theFontManager->DrawJohabString(x + kInset, lineY, static_cast<TextLineClass*>(item)->text,
                                        kTextColour, 0);
        lineY += kLineSpacing;
    }
}

std::string TextLineListClass::GetLine(int16_t index) const
{
    int16_t i = 0;
    for (ObjectBaseClass* item : lines) {
        if (i++ == index) {
            return static_cast<TextLineClass*>(item)->text;
        }
    }
    return {};
}

ChatBoxClass::ChatBoxClass(int32_t x, int32_t y)
    : lines(std::make_unique<TextLineListClass>(x, y, 200, 30, 4)),
      editBox(std::make_unique<EditBoxClass>(x, y + 92, 200, 30, 20, 1, 0, 1))
{
}

ChatBoxClass::~ChatBoxClass() = default;

void ChatBoxClass::Clear()
{
    editBox->Clear();
    lines->Clear();
}

void ChatBoxClass::HandleKeys(const std::string& playerName, void (*send)(const std::string& line))
{
    if (!editBox->HandleKeys()) {
        return;
    }
    // The name and ">" count towards the wrap width as well.
    const std::string line = playerName + ">" + editBox->GetText();
    if (send) {
        send(line);
    }
    AddWrapped(line);
}

void ChatBoxClass::AddWrapped(const std::string& text)
{
    for (const std::string& segment : WrapChatText(text)) {
        lines->AddLine(segment);
    }
}

int ChatBoxClass::IsClicked()
{
    const int clicked = editBox->IsClicked();
    if (clicked == 1) {
        editBox->focus = 1;
    }
    return clicked;
}

void ChatBoxClass::Draw() const
{
    editBox->Draw();
    lines->Draw();
}
