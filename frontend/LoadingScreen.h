// The loading screen: shown while a game is built, for a new campaign mission, a saved game,
// a network game or a skirmish, as the copy of the state request it was made for says. It
// shows a picture and a progress bar and builds the game in stages spread over its first 80
// frames (players, in-game sprite sets, the play screen with the mission map, scenery,
// bridges, map objects, start money and start units, a saved game's contents); after 100
// frames it hands the play screen to the game flow, in a network game once every player has
// reported ready. Every stage checks what it built: one that fails deletes the play screen,
// says what went wrong and asks for the front end.
#pragma once

#include "ui/Screen.h"

#include <cstdint>
#include <memory>
#include <string>

class PlayScreenClass;
class StateRequestClass;

// The loop played while the screen is up.
constexpr const char* kLoadingLoopSound = "LoadGame.wav";
// The frame in which the play screen is handed over (outside network games).
constexpr int32_t kLoadingFrames = 100;
// How long a network game waits for every player to report ready.
constexpr uint32_t kReadyWaitMilliseconds = 60000;

class LoadingScreenClass : public ScreenClass {
public:
    // Sets theLoadingScreen, loads the loading-screen sprite set, copies theStateRequest,
    // stops the menu loop and loops "LoadGame.wav".
    LoadingScreenClass();
    // Clears theLoadingScreen, unloads the sprite set and stops the loop. A play screen that
    // is not being handed over to the game flow right now goes too.
    ~LoadingScreenClass() override;

    // The progress of the step before this frame, then the next step; from step 101 on the
    // hand-over (see the class comment).
    void Update() override;
    // StartGame.
    void ProcessInput() override;
    // The picture and the bar; then the page flip and the palette effect's step.
    void Draw() override;

    // The stage of this kind of start and this step, if there is one, while loading.
    void StartGame();
    // progress = 37 x percent / 100, within 0 .. 37.
    void SetProgress(int32_t percent);

    // The stages. Each answers 1 when what it built is there, else 0 after saying why
    // (failureText).
    int NewMissionPlayers();    // step 20 of a new mission
    int NetworkSprites();       // step 20 of a network game
    int SavedGamePlayers();     // step 30 of a saved game
    int NetworkPlayScreen();    // step 50 of a network game
    int SkirmishPlayScreen();   // step 50 of a skirmish
    int NewMissionPlayScreen(); // step 60 of a new mission
    int SavedGamePlayScreen();  // step 60 of a saved game
    int SkirmishStartUnits();   // step 80 of a skirmish

    int32_t progress = 0; // the bar's length in 37ths
    int32_t step = 0;     // frames run
    // Made by a stage; owned until it is handed over.
    PlayScreenClass* playScreen = nullptr;
    // 1 until the step passes 100 (or a stage fails); the stages run only while it is 1.
    int32_t loading = 1;
    // Owned: the request the screen was made for.
    StateRequestClass* request = nullptr;
    // 1 once a stage has failed: nothing is handed over.
    int32_t failed = 0;
    // A network game's wait for the players: when it began, and whether the ready message
    // has gone out.
    uint32_t readyWaitStart = 0;
    int32_t readySent = 0;
    // Why the last stage failed, as shown to the player; empty when the map loader said it.
    std::string failureText;

private:
    // The play screen made and the request's mission loaded into it; 0 when the map was
    // refused or left the grid without cells.
    int MakePlayScreen(int32_t mission, int32_t side);
    // Stops loading, deletes the play screen, shows failureText (when there is one) and asks
    // for the front end with the game world reset.
    void Fail();
    void HandOver();
    void WaitForNetworkPlayers();
};
