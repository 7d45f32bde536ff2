// A test screen with one of every control of the toolkit, working as the pages use them:
// buttons of every kind, a choice list, a lobby row's army and colour lists, a list box
// and a scenario list box with their scroll bars, the three looks of the value slider and
// the arc slider inside a bevelled window. The game shows it in place of its front end only
// when the test hook TARNVALE_TEST_SCREEN names it ("controls"); end-to-end tests drive it
// with scripted input and compare its frames.
#pragma once

#include "ui/Screen.h"

#include <cstdint>
#include <memory>
#include <vector>

class ArcSliderClass;
class ButtonClass;
class CaptionButtonClass;
class ChoiceListClass;
class DropDownListClass;
class ListBoxClass;
class ScenarioListBoxClass;
class ScrollControlClass;
class SideComboBoxClass;
class TextButtonClass;
class TitleButtonClass;
class TriButtonClass;
class TwoStateButtonClass;

// The name of the hook's value that asks for this screen.
constexpr const char* kControlGalleryScreenName = "controls";

class ControlGalleryScreenClass : public ScreenClass {
public:
    // Loads the front-end sprite sets and makes every control.
    ControlGalleryScreenClass();
    // Deletes the controls and unloads the front-end sets.
    ~ControlGalleryScreenClass() override;

    // Polls every control once.
    void Update() override;
    // The menu screen's draw: background, every control, the cursor, then the flip.
    void Draw() override;

    std::unique_ptr<ButtonClass> plainButton;
    std::unique_ptr<TitleButtonClass> titleButton;
    std::unique_ptr<TwoStateButtonClass> toggles[2];
    std::unique_ptr<CaptionButtonClass> captionButtons[2];
    std::unique_ptr<TriButtonClass> triButtons[2];
    std::unique_ptr<TextButtonClass> textButtons[2];
    std::unique_ptr<ChoiceListClass> choiceList;
    std::unique_ptr<TextButtonClass> nameBox;
    std::unique_ptr<DropDownListClass> armyList;
    std::unique_ptr<SideComboBoxClass> colourList;
    std::unique_ptr<ListBoxClass> listBox;
    std::unique_ptr<ScenarioListBoxClass> scenarioList;
    std::unique_ptr<ScrollControlClass> sliders[3];
    std::unique_ptr<ArcSliderClass> arcSlider;
    // The clicks seen so far, shown on the screen.
    int32_t clicks = 0;

private:
    void DrawLabels();
};
