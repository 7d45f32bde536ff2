// The one line of text at the top left of the play screen: a short status message or a chat
// line received from another player. A message lives 30 steps of the game clock, chimes on
// every fifth, blinks through its last 20 and then disappears.
#pragma once

#include <cstdint>
#include <string>

// The text whose chime is the alarm.
extern const char* const kEngagedAlertText;

class MessageLineClass {
public:
    // An empty text; hidden.
    MessageLineClass() = default;
    ~MessageLineClass() = default;
    MessageLineClass(const MessageLineClass&) = delete;
    MessageLineClass& operator=(const MessageLineClass&) = delete;

    // The text replaces whatever is shown: visible, life 30, a status message (kind 0).
    void Show(const std::string& newText);
    // The same for a chat line (kind 1, Johab text).
    void ShowChat(const std::string& newText);
    // Hidden, life 0, no text.
    void Clear();
    // Once per frame: on a step of the game clock the chime (on every fifth life) and the
    // count-down; the text at (10, 35) in colour 119, shadowed, but for the blink frames of
    // the last 20 steps.
    void Draw();

    std::string text; // KS C 5601, or Johab for a chat line
    int32_t visible = 0;
    int32_t life = 0;
    int32_t kind = 0; // 0 status message, 1 chat line
};

// Made by the game core first of all managers and deleted last.
extern MessageLineClass* theMessageLine;
