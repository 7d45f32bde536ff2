// The one place where the game flow makes the screens of the higher tiers (intro movie,
// front end, loading, movie, network set-up) and asks them for the few things it needs;
// tests put a recording maker in theScreenMaker.
#pragma once

#include <cstdint>

class ResultRecordClass;
class ScreenClass;

class ScreenMakerClass {
public:
    virtual ~ScreenMakerClass() = default;

    // Plays the opening movie held in theAviPlayer; at its end it requests type 1.
    virtual ScreenClass* MakeIntroMovieScreen();
    // Starts on its initial page, the main menu. While the test hook TARNVALE_TEST_SCREEN
    // names "controls", the page of every interface control instead; "text", the page of
    // the text controls.
    virtual ScreenClass* MakeFrontEndScreen();
    // Copies theStateRequest, which tells it what game to build.
    virtual ScreenClass* MakeLoadingScreen();
    // Plays a mission movie held in theAviPlayer; at its end it requests type 21.
    virtual ScreenClass* MakeMovieScreen();
    // Starts on its connection page.
    virtual ScreenClass* MakeNetworkSetUpScreen();

    // Makes the front end's page current and runs its enter operation.
    virtual void SetFrontEndPage(ScreenClass* frontEnd, int32_t page);
    // Fills the briefing page (the front end's current page) for a mission and a side.
    virtual void SetBriefingMission(ScreenClass* frontEnd, int16_t mission, int16_t side);
    // Lists the connections on the set-up screen's connection page; 0 when none can be
    // listed. Without the network subsystem there are none.
    virtual int EnumConnections(ScreenClass* networkSetUp);
    // Adds the local player's lobby row again and selects its army and colour from the
    // player's result record.
    virtual void RestoreLobbyRow(ScreenClass* networkSetUp, const ResultRecordClass& record);
    // Re-creates the waiting page and makes the lobby page current.
    virtual void ReturnToLobby(ScreenClass* networkSetUp);
    // Deletes theNetworkSession, which MakeNetworkSetUpScreen made; after the set-up screen.
    virtual void DeleteNetworkSession();
};

// Never null: the default maker unless a test has put its own here.
extern ScreenMakerClass* theScreenMaker;
