// A panel of text lines typed out character by character at the pace of a tick counter,
// so the speed follows the game speed; the briefing page fills one with the mission's
// briefing, objectives and main units and draws it in its side's colours. A character is
// one ASCII byte or one two-byte Hangul character.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TickCounterClass;

class TextPanelClass {
public:
    // No lines, nothing shown, current line 0, not finished; a tick counter of rate 4.
    TextPanelClass(int32_t x, int32_t y, int16_t charactersPerStep);
    // Deletes every line and the tick counter.
    ~TextPanelClass();
    TextPanelClass(const TextPanelClass&) = delete;
    TextPanelClass& operator=(const TextPanelClass&) = delete;

    // Appends a copy of the line (KS C 5601).
    void AddLine(const std::string& line);
    // Steps the tick counter; once per frame.
    void Update();
    // Types on when the tick counter stepped in this frame: charactersPerStep more of the
    // current line, and the next line once it is complete; finished after the last.
    void Advance();
    // From (x, y) down: every line before the current one in full, the current one as far
    // as it is typed (in full once finished), each 16 pixels under the one before (8 for an
    // empty line); the text shadow colour is 0 meanwhile. Colours by MissionTextColoursClass.
    void DrawColoured(int32_t headingColour, int32_t normalColour, int32_t afterColour) const;
    int32_t IsFinished() const { return finished; }

    // The lines in the order they were added.
    std::vector<std::string> lines;
    int32_t x = 0;
    int32_t y = 0;
    TickCounterClass* tickCounter = nullptr; // owned
    int16_t charactersPerStep = 0;
    int16_t shownCharacters = 0;
    int16_t currentLine = 0;
    int32_t finished = 0;
};
