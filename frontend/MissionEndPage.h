// The result pages after a skirmish (page 13) and a network game (page 14), and the
// statistics table they draw: one row per record of the result list, with the player's
// badge and name, five bars whose numbers count up on the screen, and the score.
#pragma once

#include "core/PtrList.h"
#include "ui/MenuPage.h"

#include <cstdint>
#include <memory>

class FrontEndScreenClass;
class TickCounterClass;

// The table shows at most this many records: the badges and their places are for six rows.
constexpr int32_t kStatsTableRows = 6;
// The sound of the first step of the count-up.
constexpr const char* kMissionEndStatusSound = "MissionEndStatus.wav";

// Name mode 1 writes the players' names, 0 their sides' names; `shownTicks` is the caller's
// count-up clock. Nothing when theResultList does not exist.
void DrawPlayerStatsTable(int32_t nameMode, int32_t shownTicks);

// What both result pages share: the "OK" button, the owner and the count-up clock.
class ResultPageClass : public MenuPageClass {
public:
    // The clock's rate is theHalfFrameRate / 2 as it is now.
    ResultPageClass(int16_t pageId, FrontEndScreenClass* owner);
    ~ResultPageClass() override;

    // The clock steps ("MissionEndStatus.wav" in the frame its value is 1); a click on "OK"
    // leaves the page (OnOk).
    void Update() override;
    // The background, the table's picture, the button and the table with the players' names.
    void Draw() override;

    PtrListClass buttons; // one TextButtonClass, owned
    FrontEndScreenClass* owner = nullptr;
    std::unique_ptr<TickCounterClass> countUp;

protected:
    virtual void OnOk() = 0;
};

// After a skirmish: "OK" leads to the main menu (palette effect 7, no Enter) and resets the
// game world.
class MissionEndPageClass : public ResultPageClass {
public:
    MissionEndPageClass(int16_t pageId, FrontEndScreenClass* owner) : ResultPageClass(pageId, owner) {}

protected:
    void OnOk() override;
};

// After a network game: "OK" asks for the network lobby (state 20) and, with a network
// session, tells the other machines.
class GameResultPageClass : public ResultPageClass {
public:
    GameResultPageClass(int16_t pageId, FrontEndScreenClass* owner) : ResultPageClass(pageId, owner) {}

protected:
    void OnOk() override;
};
