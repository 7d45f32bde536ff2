// The network start's wait for every player: it returns once all have started, and a player
// that never starts sends the machine back to the main menu after the wait's time, with a
// message, instead of holding it in one frame for ever.
#include "core/Globals.h"
#include "core/Random.h"
#include "core/StateRequest.h"
#include "core/TickCounter.h"
#include "net/lockstep/NetworkGame.h"
#include "net/lockstep/TurnBundle.h"
#include "net/session/NetworkSession.h"
#include "platform/Clock.h"
#include "platform/Net.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"
#include "support/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using test::ScopedGlobal;

// A clock that moves on by a second every time it is read.
uint32_t theClock = 0;
uint32_t Clock()
{
    theClock += 1000;
    return theClock;
}

class NetworkStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        session.directPlay = std::make_unique<platform::PeerSession>();
        theNetworkSession = &session;
        thePlayerList->gameMode = GameMode::Network;
        local = AddPlayer(1, 1);
        remote = AddPlayer(2, 0);
        theClock = 0;
        platform::SetMillisecondsSource(&Clock);
    }
    void TearDown() override
    {
        platform::SetMillisecondsSource(nullptr);
        InstallCommandSender(false);
    }
    NetworkPlayerClass* AddPlayer(int32_t id, int32_t localFlag)
    {
        PlayerSetupRecord r;
        r.playerCode = PlayerKind::EarthNetwork;
        r.networkId = id;
        r.sideCode = Side::Earth;
        r.localFlag = localFlag;
        return static_cast<NetworkPlayerClass*>(thePlayerList->AddPlayer(r));
    }

    test::WorldManagers world;
    test::MessageRecorder messages;
    ScopedGlobal<StateRequestClass> request_{theStateRequest, StateRequestClass{}};
    ScopedGlobal<int32_t> halfFrameRate_{theHalfFrameRate};
    ScopedGlobal<uint32_t> turn_{theTurnNumber};
    // The new game makes the clocks and random sources anew; the ones before come back.
    ScopedGlobal<TickCounterClass*> gameClock_{theGameClock, nullptr};
    ScopedGlobal<TickCounterClass*> slowClock_{theSlowClock, nullptr};
    ScopedGlobal<RandomClass*> random_{theRandom, nullptr};
    ScopedGlobal<RandomClass*> spare_{theSpareRandom, nullptr};
    NetworkSessionClass session;
    ScopedGlobal<NetworkSessionClass*> session_{theNetworkSession, nullptr};
    NetworkPlayerClass* local = nullptr;
    NetworkPlayerClass* remote = nullptr;

public:
    ~NetworkStart() override
    {
        delete theGameClock;
        delete theSlowClock;
        delete theRandom;
        delete theSpareRandom;
        theGameClock = nullptr;
        theSlowClock = nullptr;
        theRandom = nullptr;
        theSpareRandom = nullptr;
    }
};

TEST_F(NetworkStart, APlayerThatNeverStartsEndsTheGameAfterTheWait)
{
    RunNetworkStart();
    EXPECT_EQ(local->started, 1);
    EXPECT_EQ(remote->started, 0);
    // A second a pass: the wait gave up after its time, not before.
    EXPECT_GT(theClock, kStartWaitMilliseconds);
    EXPECT_LE(theClock, kStartWaitMilliseconds + 3000);
    EXPECT_EQ(theStateRequest.type, 18);
    EXPECT_EQ(theStateRequest.parameter, 3);
    EXPECT_EQ(theStateRequest.subType, 2);
    EXPECT_EQ(theStateRequest.value1, 0) << "neither won nor lost: the main menu";
    EXPECT_EQ(session.gameRunningFlag, 0);
    ASSERT_EQ(messages.Messages().size(), 1u);
    EXPECT_EQ(messages.Messages()[0],
              "Not every player of the network game started in time: the game is left.");
}

TEST_F(NetworkStart, EveryPlayerStartedEndsTheWaitAtOnce)
{
    remote->started = 1;
    RunNetworkStart();
    EXPECT_EQ(local->started, 1);
    EXPECT_EQ(session.gameRunningFlag, 1);
    EXPECT_EQ(theTurnNumber, 0u);
    EXPECT_EQ(theStateRequest.type, 0);
    EXPECT_LT(theClock, 5000u);
    EXPECT_TRUE(messages.Messages().empty());
    // A player who left is not waited for.
    remote->started = 0;
    thePlayerList->SetPlayerLeft(2);
    RunNetworkStart();
    EXPECT_EQ(theStateRequest.type, 0);
}

} // namespace
