// The pages that lead into and through a campaign: the side selection that starts one (Earth
// missions 1 to 15, Vizidu 101 to 115) and sets the computer level, the campaign page between
// missions with the list of unlocked missions and the last mission's results, and the
// one-frame entry page through which the game flow reaches the campaign page with its Enter.
#pragma once

#include "core/PtrList.h"
#include "ui/ListBox.h"
#include "ui/MenuPage.h"

#include <cstdint>
#include <memory>

class CaptionButtonClass;
class FrontEndScreenClass;
class ScrollControlClass;
class TextButtonClass;
class TickCounterClass;

// The campaign missions of a side and the sounds of the two sides.
constexpr int16_t kEarthSide = 400;
constexpr int16_t kViziduSide = 380;
constexpr int32_t kCampaignMissions = 15;
constexpr int32_t kFirstEarthMission = 1;
constexpr int32_t kFirstViziduMission = 101;
constexpr const char* kEarthSelectSound = "EarthSelect.wav";
constexpr const char* kViziduSelectSound = "ViziduSelect.wav";

// Held together on the campaign page: every mission of the side can be chosen.
constexpr int32_t kUnlockChordKeys[3] = {0x11, 0x10, 'U'}; // Ctrl, Shift, U

class SideSelectPageClass : public MenuPageClass {
public:
    // Earth chosen; the slider at theComputerLevel.
    SideSelectPageClass(int16_t pageId, FrontEndScreenClass* owner);
    ~SideSelectPageClass() override;

    // The two side toggles act as one choice; the slider sets theComputerLevel every frame;
    // "START" opens the briefing of the side's first mission, "PREVIOUS" the single-player
    // page.
    void Update() override;
    void Draw() override;

    int16_t side = kEarthSide;
    std::unique_ptr<CaptionButtonClass> viziduButton;
    std::unique_ptr<CaptionButtonClass> earthButton;
    std::unique_ptr<ScrollControlClass> levelSlider;
    std::unique_ptr<TextButtonClass> startButton;
    std::unique_ptr<TextButtonClass> previousButton;
    FrontEndScreenClass* owner = nullptr;
};

// Its Update makes the campaign page current through the screen, so that its Enter runs.
class CampaignEntryPageClass : public MenuPageClass {
public:
    CampaignEntryPageClass(int16_t pageId, FrontEndScreenClass* owner) : MenuPageClass(pageId), owner(owner)
    {
    }
    void Update() override;

    FrontEndScreenClass* owner = nullptr;
};

// A list box whose rows 0 .. unlocked count - 1 may be chosen; rows are the missions of a
// side in order.
class MissionListBoxClass : public ListBoxClass {
public:
    MissionListBoxClass(int32_t x, int32_t y, int32_t rowWidth, int32_t rowHeight, int32_t barX, int32_t barY,
                        int32_t barW, int32_t barH, int16_t visibleRows);
    ~MissionListBoxClass() override = default;

    // The first visible unlocked row that reports a click is selected (1); locked rows are
    // not asked. Without one the scroll bar takes its step (0).
    int Update() override;
    // The selected row highlighted, other unlocked rows plain, locked rows dim; every row dim
    // while none is selected; then the scroll bar.
    void Draw() override;

    int16_t unlockedCount = 0;
};

class CampaignPageClass : public MenuPageClass {
public:
    // "START", "LOAD GAME", "SAVE GAME", "MAIN MENU"; the slider at theComputerLevel.
    CampaignPageClass(int16_t pageId, FrontEndScreenClass* owner);
    // Also deletes theResultList.
    ~CampaignPageClass() override;

    // Rebuilds the mission list for the side of theMissionNumber: the missions up to the
    // next one are unlocked after a win, up to the last one played after a loss; the last
    // unlocked row is selected and scrolled into view.
    void Enter() override;
    // The result sound, the unlock chord, then one clicked button, else the list and the
    // slider.
    void Update() override;
    void Draw() override;

    PtrListClass buttons; // TextButtonClass, owned: id = the page it leads to, value = picture column
    int32_t lastMissionWon = 1;
    std::unique_ptr<ScrollControlClass> levelSlider;
    FrontEndScreenClass* owner = nullptr;
    std::unique_ptr<MissionListBoxClass> missionList;
    std::unique_ptr<TickCounterClass> countUp;
};
