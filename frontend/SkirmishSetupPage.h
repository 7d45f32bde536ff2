// The skirmish set-up page: the local player against one to five computer players on a
// chosen scenario map. The player rows are the set-up rows of the network lobby (name, army,
// colour); three sliders set the computer level, the number of opponents and the number of
// start units. "START" creates the players at once and asks the game flow for a skirmish
// start, which the loading screen carries out.
#pragma once

#include "ui/MenuPage.h"

#include <cstdint>
#include <memory>

class FrontEndScreenClass;
class PlayerSlotListClass;
class ScenarioListBoxClass;
class ScrollControlClass;
class TextButtonClass;

// Default army and colour ids of the rows by player id.
inline constexpr int16_t kDefaultRowArmies[8] = {4, 1, 5, 2, 6, 3, 7, 0};

class SkirmishSetupPageClass : public MenuPageClass {
public:
    // The rows "MY" (Earth, player id 0) and "OPP1" (Vizidu, player id 1); level 50, one
    // opponent, three start units, the first scenario selected.
    SkirmishSetupPageClass(int16_t pageId, FrontEndScreenClass* owner);
    ~SkirmishSetupPageClass() override;

    // "PREVIOUS" (palette effect 7, the main menu without its Enter) or "START" (the
    // request, then CreatePlayers); then the scenario list, the rows and the sliders take
    // their steps, theComputerLevel follows the level slider, and the opponent rows follow
    // the opponents slider.
    void Update() override;
    // The rows get the mouse.
    int16_t Result() override;
    void Draw() override;

    // The player list becomes a skirmish's (game mode 4) and gets one player per row, in row
    // order: the row's army is its side (a Vizidu army a Vizidu player or computer, an
    // Earth army an Earth one), player id 0 the local human player.
    void CreatePlayers();

    std::unique_ptr<TextButtonClass> previousButton;
    std::unique_ptr<TextButtonClass> startButton;
    std::unique_ptr<PlayerSlotListClass> playerRows;
    std::unique_ptr<ScrollControlClass> levelSlider;
    std::unique_ptr<ScrollControlClass> opponentsSlider;
    std::unique_ptr<ScrollControlClass> startUnitsSlider;
    std::unique_ptr<ScenarioListBoxClass> scenarioList;
    FrontEndScreenClass* owner = nullptr;

private:
    void FollowOpponentsSlider();
};
