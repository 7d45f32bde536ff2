// The game flow controller: the machine of full screens. Nothing else switches screens:
// screens, pages, windows and the mission end check write theStateRequest, and the
// controller performs it at the start of the next frame, before the current screen's
// first per-frame operation. It owns the one current screen, re-creates the per-game
// managers when a game ends or is loaded, builds the result list, plays movies, starts
// and stops the network objects and asks for the palette effect of each change.
#pragma once

#include "core/ObjectList.h"

#include <cstdint>
#include <string>

class ScreenClass;

// The list part is not used.
class GameFlowClass : public ObjectListClass {
public:
    // No current screen until the first request is performed. Installs the front end's
    // reset of the game world.
    GameFlowClass();
    // Deletes the current screen.
    ~GameFlowClass() override;

    // Performs a pending request, then the current screen's first per-frame operation.
    void Update();
    // The current screen's second per-frame operation.
    void ProcessInput();
    // The current screen's third per-frame operation, which ends with the page flip.
    void Draw();
    // 1 when the request's type is not 0.
    int IsRequestPending() const;
    // Dispatches on the request's type; types without a case stay in the record.
    void PerformRequest();

    // Type 2 and the tail of type 1: the screen of the request's sub-type.
    void SwitchScreen();
    void SwitchScreenAndResume();
    // A mission movie on the movie screen; the caller has deleted the previous screen.
    void PlayMovie(const std::string& path);
    void ReturnToFrontEnd();         // type 21
    void PlayOpeningMovie();         // type 10
    void StartLoadedGame();          // type 12
    void EnterNetworkSetUp();        // type 5
    void LeaveNetworkSetUp();        // type 8
    void StartNetworkGame();         // type 14
    void StartSkirmishGame();        // type 15
    void EndMission();               // type 16
    void NextCampaignMission();      // type 17
    void EndNetworkGameToFrontEnd(); // type 18
    void EndGameToFrontEnd();        // type 19
    void ReturnToNetworkSetUp();     // type 20
    void EndNetworkGameToSetUp();    // type 22
    // Re-creates the per-game managers and drops the network objects.
    void ResetGameWorld();
    // Re-creates the per-game managers and keeps the network objects for the next game.
    void ResetNetworkGameWorld();

    // Owned; null only before the first request and inside a transition.
    ScreenClass* currentScreen = nullptr;

    // A new input object, made and created on the main window (after a movie).
    void RecreateInput();

private:
    void SwitchTo(intptr_t subType, intptr_t parameter);
    // The end of a skirmish or network game: a new result list, the world reset, the
    // front end on the results page when the game was won or left.
    void ShowResults(bool networkGame, int32_t resultsPage);
    void DeleteCurrentScreen();
    void DeleteNetworkObjects();
    // The sprite catalogue's mission sprite-id table goes with the game.
    void DeleteMissionSpriteIds();
    // The mission's sets and the in-game sets of the catalogue go with the game too.
    void UnloadGameSprites();
    void RecreatePerGameManagers();
    // A new front end becomes current, on `page` unless it is negative.
    void ShowFrontEnd(int32_t page);
    void RemakeResultList();
    // Opens and starts a movie in theAviPlayer; 0 (and no player) when either fails.
    int StartMovie(const std::string& path);
};

extern GameFlowClass* theGameFlow;

// The palette effect of the campaign's result pages: 17 for Earth missions (below 100),
// 20 for Vizidu ones.
int16_t CampaignResultEffect();
