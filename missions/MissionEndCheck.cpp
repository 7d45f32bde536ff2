// The mission end check: construction.
#include "missions/MissionEndCheck.h"

#include "core/Globals.h"
#include "core/TickCounter.h"
#include "data/MissionTable.h"
#include "players/PlayerList.h"

MissionEndCheckClass* theMissionEndCheck = nullptr;

namespace {

// The condition of every network and skirmish game.
constexpr int16_t kLastPlayerStandingCondition = 110;
constexpr int16_t kFirstMapNumber = 1000;
constexpr int32_t kFirstStagePhase = 80;

} // namespace

MissionEndCheckClass::MissionEndCheckClass(int16_t missionNumber)
    : waitCounter(new TickCounterClass(theHalfFrameRate / 2))
{
    const int32_t rowId = missionNumber < kFirstMapNumber ? missionNumber : kFirstMapNumber;
    const MissionEndConditionRowClass* row =
        theMissionEndConditionTable ? theMissionEndConditionTable->Find(rowId) : nullptr;
    // Without a row the game has no condition and runs until it is left.
    if (!row) {
        return;
    }
    visualType = row->VisualType;
    requestedCondition_ = row->MissionEndConditionId;
    if (thePlayerList &&
        (thePlayerList->gameMode == GameMode::Network || thePlayerList->gameMode == GameMode::Skirmish)) {
        requestedCondition_ = kLastPlayerStandingCondition;
    }
    // The two-stage missions start in their first stage.
    if (requestedCondition_ == 70 || requestedCondition_ == 80) {
        missionPhase = kFirstStagePhase;
    }
}

MissionEndCheckClass::~MissionEndCheckClass()
{
    delete waitCounter;
}
