// The mission end check.
#include "missions/MissionEndCheck.h"

#include "core/Globals.h"
#include "core/StateRequest.h"
#include "core/TickCounter.h"
#include "data/MissionTable.h"
#include "media/CdAudio.h"
#include "media/Input.h"
#include "media/SoundManager.h"
#include "missions/EndCondition.h"
#include "net/session/NetworkSession.h"
#include "play/control/MessageLine.h"
#include "players/Player.h"
#include "players/PlayerList.h"

// Watches the one end condition of the game and turns its verdict into a request to leave. The
// constructor picks the condition from the mission's table row and the game mode. Update evaluates
// it, and once it is decided holds the outcome for a while, or until a click, before
// FileEndRequest fills theStateRequest; Draw shows the outcome picture meanwhile. Without a
// condition, Update and Draw do nothing.
MissionEndCheckClass* theMissionEndCheck = nullptr;

namespace {

// The condition of every network and skirmish game.
constexpr int16_t kLastPlayerStandingCondition = 110;
constexpr int16_t kFirstMapNumber = 1000;
// Must equal the first-stage value that the two-stage conditions compare missionPhase with.
constexpr int32_t kFirstStagePhase = 80;

// The request that loads a saved game: its objective was shown when the game was new.
constexpr int32_t kLoadSavedGame = 12;

// The end requests.
constexpr int32_t kMissionOver = 16;
constexpr int32_t kNetworkGameOver = 18;
constexpr int32_t kSkirmishOver = 19;
constexpr intptr_t kResetWorld = 3;
constexpr intptr_t kFrontEndScreen = 2;

int32_t GameModeNow()
{
    return thePlayerList ? thePlayerList->gameMode : 0;
}

int IsChordHeld()
{
    if (!theInput) {
        return 0;
    }
    for (int32_t key : kWinChordKeys) {
        // A held key reads as negative, so one key at 0 or above breaks the chord.
        if (theInput->GetKeyState(key) >= 0) {
            return 0;
        }
    }
    return 1;
}

void StopAllSounds()
{
    if (theSoundManager) {
        theSoundManager->StopAll();
    }
}

} // namespace

// The frame rate is read once here, so it must be set before the check is made.
MissionEndCheckClass::MissionEndCheckClass(int16_t missionNumber)
    : waitCounter(new TickCounterClass(theHalfFrameRate / 2))
{
    // Mission 7 uses row 7, while 1000 and everything above, such as 1005, share row 1000.
    const int32_t rowId = missionNumber < kFirstMapNumber ? missionNumber : kFirstMapNumber;
    const MissionEndConditionRowClass* row =
        theMissionEndConditionTable ? theMissionEndConditionTable->Find(rowId) : nullptr;
    // Without a row the game has no condition and runs until it is left.
    if (!row) {
        return;
    }
    visualType = row->VisualType;
    requestedCondition_ = row->MissionEndConditionId;
    const int32_t mode = GameModeNow();
    if (mode == GameMode::Network || mode == GameMode::Skirmish) {
        // Replaces the row's condition, but the row must still exist: without one the constructor
        // has already returned.
        requestedCondition_ = kLastPlayerStandingCondition;
    }
    condition = MakeEndCondition(requestedCondition_);
    if (!condition) {
        return;
    }
    // The two-stage missions start in their first stage.
    if (requestedCondition_ == 70 || requestedCondition_ == 80) {
        missionPhase = kFirstStagePhase;
    }
    // Only the message depends on this; the condition and its first stage are set up either way.
    const bool restoring = theLoadingRequest && theLoadingRequest->type == kLoadSavedGame;
    const std::string objective = EndConditionObjective(requestedCondition_);
    if (!objective.empty() && !restoring && theMessageLine) {
        theMessageLine->Show(objective);
    }
}

MissionEndCheckClass::~MissionEndCheckClass()
{
    // The object is deleted through its base class, which works because that destructor is
    // virtual.
    delete condition;
    delete waitCounter;
}

int16_t MissionEndCheckClass::GetState() const
{
    return condition ? condition->state : EndState::Running;
}

void MissionEndCheckClass::Update()
{
    if (!condition) {
        return;
    }
    condition->Evaluate();
    const int32_t mode = GameModeNow();
    if (mode == GameMode::SinglePlayer && IsChordHeld()) {
        // Set after the evaluation, so the chord also overrides a loss decided just above.
        condition->state = EndState::Won;
    }
    if (condition->state == EndState::Running) {
        return;
    }
    // True until Step below has moved the counter on, so the music stops and the outcome sound
    // starts at the beginning of the wait.
    if (waitCounter->GetValue() == 0) {
        if (theCdAudio) {
            theCdAudio->Stop();
        }
        // Must come before Play, or it would cut off the outcome sound too.
        StopAllSounds();
        if (mode != GameMode::Network && theSoundManager) {
            theSoundManager->Play(
                condition->state == EndState::Won ? "MissionAccomplished.wav" : "MissionFailed.wav", 1);
        }
    }
    waitCounter->Step();
    const int clicked = theInput && theInput->leftButton != 0 ? 1 : 0;
    // A click ends the wait early, even on the update that decided the game.
    if (waitCounter->GetValue() <= kOutcomeHoldTicks && !clicked) {
        return;
    }
    StopAllSounds();
    FileEndRequest();
}

void MissionEndCheckClass::FileEndRequest()
{
    const bool won = condition->state == EndState::Won;
    const int32_t outcome = won ? 1 : 3;
    switch (GameModeNow()) {
    case GameMode::SinglePlayer:
        theStateRequest.type = kMissionOver;
        theStateRequest.value1 = outcome;
        if (won) {
            // Written only for a win; after a loss value2 keeps what it held.
            theStateRequest.value2 = visualType;
        }
        break;
    case GameMode::Network:
        // A lost game tells the peers while the network game still runs; the local game
        // always leaves as the end of the network game.
        if (!won && theNetworkSession && theNetworkSession->gameRunningFlag != 0) {
            const PlayerClass* local = thePlayerList->GetLocalPlayer();
            if (local) {
                theNetworkSession->SendPlayerDefeated(local->name, local->sideCode, local->colour);
            }
        }
        theStateRequest.type = kNetworkGameOver;
        // The same value for a win and a loss, unlike the other two modes.
        theStateRequest.value1 = 1;
        break;
    case GameMode::Skirmish:
        theStateRequest.type = kSkirmishOver;
        theStateRequest.value1 = outcome;
        break;
    default:
        // Returns before the shared fields below, so in another mode the request stays untouched.
        return;
    }
    theStateRequest.parameter = kResetWorld;
    theStateRequest.subType = kFrontEndScreen;
}

void MissionEndCheckClass::Draw() const
{
    if (condition) {
        condition->DrawOutcome();
    }
}
