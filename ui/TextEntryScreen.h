// A test screen of the text controls, working as the pages use them: a Hangul edit box
// (the set-up pages' and chat's kind), a file-name box (the save pages' kind) and a text
// panel typing out a briefing. A click gives a box the focus; Enter in a box writes
// "entered <box> <hex bytes>" of its text to the standard output. The game shows it in place
// of its front end only when the test hook TARNVALE_TEST_SCREEN names it ("text");
// end-to-end tests drive it with scripted input and compare its frames.
#pragma once

#include "ui/Screen.h"

#include <memory>
#include <string>

class EditBoxClass;
class TextPanelClass;

// The name of the hook's value that asks for this screen.
constexpr const char* kTextEntryScreenName = "text";

class TextEntryScreenClass : public ScreenClass {
public:
    // The two boxes, neither with the focus, and the panel with its lines.
    TextEntryScreenClass();
    ~TextEntryScreenClass() override;

    // Clicks and keys for the boxes; the panel's tick counter.
    void Update() override;
    // The panel types on.
    void ProcessInput() override;
    // The page, both boxes with their last entered texts, the panel, then the flip.
    void Draw() override;

    std::unique_ptr<EditBoxClass> nameBox; // Hangul, the switch allowed
    std::unique_ptr<EditBoxClass> fileBox; // English, no ".", file names only
    std::unique_ptr<TextPanelClass> panel;
};
