// The chat entry of a network game: a small panel with an edit line and a close button over
// the map. A line goes out queued with the turn as the local player's name, ">" and the typed
// text, and only the other players see it; the entry stays open until its close button.
#pragma once

#include <cstdint>
#include <memory>

class ButtonClass;
class EditBoxClass;

class ChatInputClass {
public:
    // The panel at (150, 150); the close button at (x + 156, y + 68), 50 x 20; the edit line
    // (20 bytes, Hangul and English) at (x + 25, y + 40), 200 x 30.
    ChatInputClass();
    ~ChatInputClass();
    ChatInputClass(const ChatInputClass&) = delete;
    ChatInputClass& operator=(const ChatInputClass&) = delete;

    // The edit line starts empty and without the focus.
    void Clear();
    // The edit line's keys; on Enter the line is queued for the other players.
    void HandleKeys();
    // A click on the edit line gives it the focus; the click's result.
    int IsClicked();
    // The panel, the close button lit while held or under the mouse, then the edit line.
    void Draw();

    std::unique_ptr<EditBoxClass> editBox;
    int32_t x = 0;
    int32_t y = 0;
    std::unique_ptr<ButtonClass> closeButton;
};
