// The turn bundle and the network game services in one process: the header as it is built,
// the replay of every player's commands of a turn in player-list order (the local player's
// own too), bundles that come a turn early, twice, stale or damaged, the length, seed and
// turn checks with their messages, the host's frame rate, the ready message of a player not
// yet made, defeats, team choices and the host's alliance states, two speed changes in one
// turn, and mutated bundles that must neither hang nor read past their end.
#include "core/Globals.h"
#include "core/Random.h"
#include "core/StateRequest.h"
#include "net/lockstep/NetworkGame.h"
#include "net/lockstep/TurnBundle.h"
#include "net/session/GameMessages.h"
#include "net/session/NetworkSession.h"
#include "platform/App.h"
#include "platform/Text.h"
#include "play/control/MessageLine.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "session/RecordingServices.h"
#include "support/ScopedGlobal.h"
#include "support/TestEnv.h"
#include "support/World.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

void PutU32(Bytes& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
}

uint32_t U32(const uint8_t* at)
{
    return at[0] | at[1] << 8 | at[2] << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// A bundle as a sender builds it: the header, then the messages newest first (the last one
// given is the newest).
Bytes Bundle(uint32_t turn, const std::vector<Bytes>& queued, uint32_t seed, uint32_t halfFrameRate = 18,
             uint32_t endFlag = 0)
{
    uint32_t total = kTurnHeaderLength;
    for (const Bytes& m : queued) {
        total += static_cast<uint32_t>(m.size());
    }
    Bytes b;
    PutU32(b, MsgTurnHeader);
    PutU32(b, kTurnHeaderLength);
    PutU32(b, turn);
    PutU32(b, endFlag);
    PutU32(b, total);
    PutU32(b, halfFrameRate);
    PutU32(b, 0);
    PutU32(b, 0);
    PutU32(b, seed);
    for (auto it = queued.rbegin(); it != queued.rend(); ++it) {
        b.insert(b.end(), it->begin(), it->end());
    }
    return b;
}

// Three network players: 1 (the host), 2 (this machine) and 3; the game services, a session
// without a connection, the random source at seed 1 and the message line.
class Lockstep : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ClearQuit();
        theRandom = new RandomClass(1, 1, 24);
        theMessageLine = new MessageLineClass;
        theNetworkSession = new NetworkSessionClass;
        theNetworkSession->gameRunningFlag = 1;
        theNetworkSession->localPlayerId = 2;
        MakeNetworkGameObjects();
        thePlayerList->gameMode = GameMode::Network;
        theNetworkGame->CreateNetworkPlayers({Record(1, 0, PlayerKind::EarthNetwork),
                                              Record(2, 1, PlayerKind::AlienNetwork),
                                              Record(3, 0, PlayerKind::EarthNetwork)});
        ASSERT_NE(theTurnBundle, nullptr);
    }
    void TearDown() override
    {
        commands_.reset();
        delete theTurnBundle;
        theTurnBundle = nullptr;
        DeleteNetworkGameObjects();
        delete theNetworkSession;
        theNetworkSession = nullptr;
        delete theMessageLine;
        theMessageLine = nullptr;
        delete theRandom;
        theRandom = nullptr;
        platform::ClearQuit();
    }
    static PlayerSetupRecord Record(int32_t id, int32_t local, int32_t code)
    {
        PlayerSetupRecord r;
        r.playerCode = code;
        r.networkId = id;
        r.name = "P" + std::to_string(id);
        r.sideCode = code == PlayerKind::EarthNetwork ? 400 : 380;
        r.localFlag = local;
        r.colour = static_cast<uint8_t>(id);
        return r;
    }
    static NetworkPlayerClass* Player(int32_t id)
    {
        return dynamic_cast<NetworkPlayerClass*>(thePlayerList->FindPlayerByNetId(id));
    }
    // The commands the replay hands the receiver are recorded instead of carried out.
    void RecordCommands() { commands_ = std::make_unique<test::RecordingCommands>(log_); }
    uint32_t Seed() const { return static_cast<uint32_t>(theRandom->seed); }

    test::WorldManagers managers_;
    test::MessageRecorder boxes_;
    test::CallLog log_;
    std::unique_ptr<test::RecordingCommands> commands_;

private:
    test::ScopedGlobal<uint32_t> turn_{theTurnNumber, 0};
    test::ScopedGlobal<int32_t> countdown_{theGameEndCountdown, 0};
    test::ScopedGlobal<int32_t> rate_{theHalfFrameRate, 18};
    test::ScopedGlobal<int16_t> speed_{theGameSpeed, 0};
    test::ScopedGlobal<int16_t> requested_{theRequestedGameSpeed, 0};
    test::ScopedGlobal<StateRequestClass> request_{theStateRequest, StateRequestClass{}};
    test::ScopedGlobal<RandomClass*> random_{theRandom, nullptr};
    test::ScopedGlobal<MessageLineClass*> line_{theMessageLine, nullptr};
    test::ScopedGlobal<NetworkSessionClass*> session_{theNetworkSession, nullptr};
    test::ScopedGlobal<TurnBundleClass*> bundle_{theTurnBundle, nullptr};
};

// ---- The outgoing bundle -----------------------------------------------------------------------

TEST_F(Lockstep, TheHeaderGoesInFrontOfTheCommandsNewestFirst)
{
    theTurnNumber = 7;
    theRandom->seed = 0x1234;
    theNetworkSession->SendClick(100, 200);
    theNetworkSession->SendStop();
    theTurnBundle->SendTurnMessage();
    // Worked by hand: 36 + 8 (MsgStop) + 16 (MsgClick) = 60 bytes in all.
    const Bytes expected = {
        0x77, 0,    0,  0, 36, 0, 0, 0, 7,   0, 0, 0, 0,   0, 0,    0,    60, 0,
        0,    0,    18, 0, 0,  0, 0, 0, 0,   0, 0, 0, 0,   0, 0x34, 0x12, 0,  0, // header
        0x32, 0x01, 0,  0, 8,  0, 0, 0,                                          // MsgStop
        0x91, 0,    0,  0, 16, 0, 0, 0, 100, 0, 0, 0, 200, 0, 0,    0,           // MsgClick
    };
    const TurnBundleClass& b = *theTurnBundle;
    EXPECT_EQ(Bytes(b.outgoing.Data(), b.outgoing.Data() + b.outgoing.Length()), expected);
    theTurnBundle->EndTurn();
    EXPECT_EQ(theTurnBundle->outgoing.Length(), 0u);
}

TEST_F(Lockstep, AStepWithoutCommandsSendsTheHeaderAloneAndALeavingStepCarriesTheEndFlag)
{
    theTurnBundle->SendTurnMessage();
    EXPECT_EQ(theTurnBundle->outgoing.Length(), kTurnHeaderLength);
    EXPECT_EQ(U32(theTurnBundle->outgoing.Data() + 12), 0u);
    EXPECT_EQ(U32(theTurnBundle->outgoing.Data() + 16), kTurnHeaderLength);
    theTurnBundle->EndTurn();
    theStateRequest.type = kNetworkGameOverRequest;
    theTurnBundle->SendTurnMessage();
    EXPECT_EQ(U32(theTurnBundle->outgoing.Data() + 12), 1u);
}

// ---- The replay ---------------------------------------------------------------------------------

// The host (1) and player 3 sent their bundles of turn 1 before this machine (2) got there;
// this machine queued its own click. Every machine replays the turn as 1, 2, 3, each
// player's commands in the order he gave them, after the wait.
TEST_F(Lockstep, EveryPlayersCommandsOfATurnAreReplayedInPlayerListOrderAfterTheWait)
{
    RecordCommands();
    const Bytes fromThree = Bundle(1, {PackMessage(MsgClick, {30, 31}), PackMessage(MsgStop, {})}, Seed());
    const Bytes fromHost = Bundle(1, {PackMessage(MsgScatter, {})}, Seed());
    theTurnBundle->HandleTurnBundle(3, fromThree.data(), static_cast<uint32_t>(fromThree.size()));
    theTurnBundle->HandleTurnBundle(1, fromHost.data(), static_cast<uint32_t>(fromHost.size()));
    EXPECT_TRUE(log_.Lines().empty()) << "a bundle of the next turn waits";
    theNetworkSession->SendClick(20, 21);
    theNetworkSession->SendHold();
    theTurnBundle->RunTurn();
    EXPECT_EQ(theTurnNumber, 1u);
    EXPECT_EQ(Player(1)->turnCount, 1);
    EXPECT_EQ(Player(2)->turnCount, 1);
    EXPECT_EQ(Player(3)->turnCount, 1);
    const std::vector<std::string> expected = {"OnScatter 1", "OnClick 2 20 21", "OnHold 2",
                                               "OnClick 3 30 31", "OnStop 3"};
    EXPECT_EQ(log_.Lines(), expected);
    EXPECT_TRUE(boxes_.Messages().empty());
    EXPECT_EQ(theTurnBundle->outgoing.Length(), 0u);
}

// The local player's own defeat and chat line are for the peers: his replay leaves them out.
TEST_F(Lockstep, TheLocalReplayLeavesOutTheOwnDefeatAndChat)
{
    RecordCommands();
    for (int32_t id : {1, 3}) {
        const Bytes b = Bundle(1, {}, Seed());
        theTurnBundle->HandleTurnBundle(static_cast<uint32_t>(id), b.data(), static_cast<uint32_t>(b.size()));
    }
    theNetworkSession->SendChat("hi");
    theNetworkSession->SendPlayerDefeated("P2", 380, 2);
    theNetworkSession->SendSelectAllUnits();
    theTurnBundle->RunTurn();
    EXPECT_EQ(log_.Lines(), std::vector<std::string>{"OnSelectAllUnits 2"});
    EXPECT_EQ(Player(2)->active, 1);
    EXPECT_EQ(theMessageLine->visible, 0);
}

// Two speed changes in one turn: the later player in the list wins on every machine.
TEST_F(Lockstep, TwoSpeedChangesInOneTurnResolveInPlayerListOrder)
{
    const Bytes fromThree = Bundle(1, {PackMessage(MsgGameSpeed, {-3})}, Seed());
    const Bytes fromHost = Bundle(1, {PackMessage(MsgGameSpeed, {5})}, Seed());
    theTurnBundle->HandleTurnBundle(3, fromThree.data(), static_cast<uint32_t>(fromThree.size()));
    theTurnBundle->HandleTurnBundle(1, fromHost.data(), static_cast<uint32_t>(fromHost.size()));
    theRequestedGameSpeed = 2;
    theNetworkSession->SendGameSpeed();
    EXPECT_EQ(theGameSpeed, 0) << "nothing changes at input";
    theTurnBundle->RunTurn();
    EXPECT_EQ(theGameSpeed, -3);
    EXPECT_EQ(theRequestedGameSpeed, -3);
}

// ---- Early, duplicate, stale and foreign bundles -------------------------------------------

TEST_F(Lockstep, BundlesOfTheNextTurnAreStoredOnceStaleOnesDropped)
{
    theTurnNumber = 4;
    const Bytes next = Bundle(5, {}, Seed());
    theTurnBundle->HandleTurnBundle(3, next.data(), static_cast<uint32_t>(next.size()));
    EXPECT_EQ(theTurnBundle->FindEntry(3)->storedBundle.Length(), next.size());
    EXPECT_EQ(Player(3)->turnCount, 0) << "not counted before its turn";
    // A stale one changes nothing and says nothing.
    const Bytes stale = Bundle(3, {PackMessage(MsgStop, {})}, Seed() + 1);
    theTurnBundle->HandleTurnBundle(1, stale.data(), static_cast<uint32_t>(stale.size()));
    EXPECT_EQ(Player(1)->turnCount, 0);
    // One from a player without an entry is dropped.
    theTurnBundle->HandleTurnBundle(9, next.data(), static_cast<uint32_t>(next.size()));
    EXPECT_EQ(theTurnBundle->FindEntry(9), nullptr);
    EXPECT_TRUE(boxes_.Messages().empty());
    EXPECT_FALSE(platform::IsQuitPosted());
    // A second early bundle of one player: "data sum error", and the new copy replaces it.
    const Bytes again = Bundle(5, {PackMessage(MsgHold, {})}, Seed());
    theTurnBundle->HandleTurnBundle(3, again.data(), static_cast<uint32_t>(again.size()));
    EXPECT_EQ(boxes_.Messages(), std::vector<std::string>{"data sum error"});
    EXPECT_TRUE(platform::IsQuitPosted());
    EXPECT_EQ(platform::QuitExitCode(), kLockstepExitCode);
    EXPECT_EQ(theTurnBundle->FindEntry(3)->storedBundle.Length(), again.size());
}

// A stored bundle of a player who has left is not processed any more.
TEST_F(Lockstep, AnEarlyBundleOfAPlayerWhoLeftIsNotProcessed)
{
    const Bytes next = Bundle(1, {}, Seed());
    theTurnBundle->HandleTurnBundle(3, next.data(), static_cast<uint32_t>(next.size()));
    thePlayerList->SetPlayerLeft(3);
    const int32_t before = Player(3)->turnCount;
    theTurnNumber = 1;
    theTurnBundle->ProcessEarlyBundles();
    EXPECT_EQ(Player(3)->turnCount, before);
    EXPECT_EQ(theTurnBundle->FindEntry(3)->storedBundle.Length(), next.size());
}

// A bundle of the current turn that comes twice (a resend) counts once.
TEST_F(Lockstep, ASecondBundleOfTheCurrentTurnIsDropped)
{
    theTurnNumber = 1;
    const Bytes b = Bundle(1, {PackMessage(MsgStop, {})}, Seed());
    theTurnBundle->HandleTurnBundle(3, b.data(), static_cast<uint32_t>(b.size()));
    theTurnBundle->HandleTurnBundle(3, b.data(), static_cast<uint32_t>(b.size()));
    EXPECT_EQ(Player(3)->turnCount, 1);
    EXPECT_EQ(theTurnBundle->FindEntry(3)->turnCommands.Length(), 8u);
}

// ---- The checks ---------------------------------------------------------------------------------

struct CheckCase {
    const char* name;
    int32_t countdown;
    int truncate;        // bytes cut off the received bundle
    uint32_t seedOffset; // added to the local seed in the header
    uint32_t headerTurn; // the header's turn (current: 3)
    const char* message; // "" for none
};

void PrintTo(const CheckCase& c, std::ostream* out)
{
    *out << c.name;
}

class LockstepChecks : public Lockstep, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(LockstepChecks, ABundleOfTheCurrentTurnIsCheckedBeforeItIsApplied)
{
    const CheckCase& c = GetParam();
    theTurnNumber = 3;
    theGameEndCountdown = c.countdown;
    Bytes b = Bundle(c.headerTurn, {PackMessage(MsgStop, {})}, Seed() + c.seedOffset);
    b.resize(b.size() - static_cast<size_t>(c.truncate));
    theTurnBundle->HandleTurnBundle(3, b.data(), static_cast<uint32_t>(b.size()));
    if (c.message[0]) {
        EXPECT_EQ(boxes_.Messages(), std::vector<std::string>{c.message});
        EXPECT_TRUE(platform::IsQuitPosted());
        EXPECT_EQ(platform::QuitExitCode(), kLockstepExitCode);
    } else {
        EXPECT_TRUE(boxes_.Messages().empty());
        EXPECT_FALSE(platform::IsQuitPosted());
        EXPECT_EQ(Player(3)->turnCount, 1);
    }
}

// clang-format off
const CheckCase kCheckCases[] = {
    {"Whole", 0, 0, 0, 3, ""},
    // The total length field says 44, 40 bytes came.
    {"ShortOfItsTotal", 0, 4, 0, 3, "sumcheck error"},
    // The half frame rate 18 follows the text without a space.
    {"OtherSeed", 0, 0, 1, 3, "input sedd18"},
    {"OtherSeedWhileTheGameEnds", 1, 0, 1, 3, ""},
    // Two turns ahead is handled at once, and its header's turn refuses it.
    {"TwoTurnsAhead", 0, 0, 0, 5, " input diff"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cases, LockstepChecks, ::testing::ValuesIn(kCheckCases),
                         [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST_F(Lockstep, ABundleShorterThanItsHeaderIsRefused)
{
    theTurnNumber = 1;
    const Bytes b = Bundle(1, {}, Seed());
    theTurnBundle->HandleTurnBundle(3, b.data(), kTurnHeaderLength - 1);
    EXPECT_EQ(Player(3)->turnCount, 0);
    EXPECT_FALSE(platform::IsQuitPosted());
}

// Inner lengths of 0, of 4 and past the end: the walk stops with "sumcheck error", never
// hangs and never reads beyond the bytes received (the sanitizer build watches).
TEST_F(Lockstep, InnerLengthsThatDoNotAddUpRefuseTheBundle)
{
    theTurnNumber = 1;
    for (uint32_t inner : {0u, 4u, 9u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(inner);
        platform::ClearQuit();
        Bytes b = Bundle(1, {PackMessage(MsgStop, {})}, Seed());
        b[kTurnHeaderLength + 4] = static_cast<uint8_t>(inner);
        b[kTurnHeaderLength + 5] = static_cast<uint8_t>(inner >> 8);
        b[kTurnHeaderLength + 6] = static_cast<uint8_t>(inner >> 16);
        b[kTurnHeaderLength + 7] = static_cast<uint8_t>(inner >> 24);
        const std::unique_ptr<uint8_t[]> exact(new uint8_t[b.size()]);
        std::copy(b.begin(), b.end(), exact.get());
        theTurnBundle->HandleTurnBundle(3, exact.get(), static_cast<uint32_t>(b.size()));
        EXPECT_TRUE(platform::IsQuitPosted());
        EXPECT_EQ(boxes_.Messages().back(), "sumcheck error");
        EXPECT_EQ(Player(3)->turnCount, 0);
    }
}

// The host's header sets the guests' half frame rate; a guest's does not; the end flag
// starts the count-down instead; a differing seed of the host is "random seed" and is taken.
TEST_F(Lockstep, TheHostsHeaderSetsTheRateAndTheSeed)
{
    theTurnNumber = 2;
    theTurnBundle->HandleTurnHeader(3, 2, 0, 30, Seed());
    EXPECT_EQ(theHalfFrameRate, 18) << "a guest's rate is not taken";
    theTurnBundle->HandleTurnHeader(1, 2, 0, 25, Seed());
    EXPECT_EQ(theHalfFrameRate, 25);
    theTurnBundle->HandleTurnHeader(1, 2, 1, 40, Seed());
    EXPECT_EQ(theHalfFrameRate, 25);
    EXPECT_EQ(theGameEndCountdown, 2);
    EXPECT_TRUE(boxes_.Messages().empty());
    theGameEndCountdown = 0;
    theTurnBundle->HandleTurnHeader(1, 2, 0, 25, 777);
    EXPECT_EQ(boxes_.Messages(), std::vector<std::string>{"random seed"});
    EXPECT_EQ(theRandom->seed, 777);
}

// Mutated bundles of every size: whatever comes, the handling returns and reads nothing
// outside the bytes it was given.
TEST_F(Lockstep, MutatedBundlesNeitherHangNorReadPastTheirEnd)
{
    std::mt19937 random(20240601);
    const Bytes base = Bundle(
        1, {PackMessage(MsgClick, {5, 6}), PackMessage(MsgChat, {}, "abc"), PackMessage(MsgStoreGroup, {2})},
        Seed());
    RecordCommands();
    SetNetworkReportSink([](const std::string&) {});
    for (int i = 0; i < 20000; ++i) {
        Bytes b = base;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            switch (random() % 3) {
            case 0:
                if (!b.empty()) {
                    b[random() % b.size()] = static_cast<uint8_t>(random());
                }
                break;
            case 1:
                b.resize(random() % (b.size() + 1));
                break;
            default:
                b.insert(b.begin() + static_cast<long>(random() % (b.size() + 1)),
                         static_cast<uint8_t>(random()));
                break;
            }
        }
        theTurnNumber = random() % 3;
        const std::unique_ptr<uint8_t[]> exact(new uint8_t[b.size() + 1]);
        std::copy(b.begin(), b.end(), exact.get());
        theTurnBundle->HandleTurnBundle(1 + random() % 3, exact.get(), static_cast<uint32_t>(b.size()));
        theTurnBundle->ReplayTurnCommands();
        theTurnBundle->ProcessEarlyBundles();
        platform::ClearQuit();
    }
    SetNetworkReportSink(nullptr);
    SUCCEED();
}

// ---- The services ---------------------------------------------------------------------------

// A ready message from a player whose machine is ahead arrives before this machine has made
// the players: it is remembered, and until the players exist not everybody counts as ready.
TEST(NetworkGameReady, AReadyMessageBeforeItsPlayerExistsIsKept)
{
    test::WorldManagers managers;
    test::MessageRecorder boxes;
    test::ScopedGlobal<NetworkSessionClass*> sessionSet{theNetworkSession, nullptr};
    test::ScopedGlobal<TurnBundleClass*> bundleSet{theTurnBundle, nullptr};
    NetworkSessionClass session;
    theNetworkSession = &session;
    MakeNetworkGameObjects();
    thePlayerList->gameMode = GameMode::Network;
    const Bytes ready = PackMessage(MsgReady, {});
    EXPECT_EQ(session.DispatchMessage(ready.data(), static_cast<uint32_t>(ready.size()), 2), 0);
    EXPECT_EQ(session.allReadyFlag, 0) << "an empty list is not everybody ready";
    PlayerSetupRecord a;
    a.playerCode = PlayerKind::EarthNetwork;
    a.networkId = 1;
    a.sideCode = 400;
    a.localFlag = 1;
    PlayerSetupRecord b = a;
    b.networkId = 2;
    b.localFlag = 0;
    theNetworkGame->CreateNetworkPlayers({a, b});
    session.localPlayerId = 1;
    EXPECT_EQ(dynamic_cast<NetworkPlayerClass*>(thePlayerList->FindPlayerByNetId(2))->ready, 1);
    EXPECT_EQ(session.MarkLocalPlayerReady(), 1);
    delete theTurnBundle;
    theTurnBundle = nullptr;
    DeleteNetworkGameObjects();
}

TEST_F(Lockstep, ADefeatShowsTheNoticeAndTheSenderLeaves)
{
    const Bytes b = Bundle(1, {PackMessage(MsgPlayerDefeated, {380, 3}, "P3")}, Seed());
    theTurnBundle->HandleTurnBundle(3, b.data(), static_cast<uint32_t>(b.size()));
    const Bytes h = Bundle(1, {}, Seed());
    theTurnBundle->HandleTurnBundle(1, h.data(), static_cast<uint32_t>(h.size()));
    theTurnBundle->RunTurn();
    EXPECT_EQ(Player(3)->active, 0);
    EXPECT_EQ(theMessageLine->text, "P3" + platform::Utf8ToKsc(" 님이 패해서 퇴장하셨습니다"));
    EXPECT_EQ(theNetworkSession->gameRunningFlag, 1) << "two players are left";
}

TEST_F(Lockstep, TeamChoicesAndTheHostsAllianceStates)
{
    NetworkGameClass& game = *theNetworkGame;
    // Player 3 joins this machine's team: both count each other as allied-by, with a notice.
    game.OnTeamChoice(3, 2, 1);
    EXPECT_EQ(Player(2)->IsAlliedBy(Player(3)), 1);
    EXPECT_EQ(Player(3)->IsAlliedBy(Player(2)), 1);
    EXPECT_EQ(theMessageLine->text, "P3" + platform::Utf8ToKsc(" 님이 팀에 들어 오셨습니다."));
    // A guest's alliance state is ignored; the host's is taken both ways.
    game.OnAllianceState(3, 2, 3, 1);
    EXPECT_EQ(Player(2)->IsAlly(Player(3)), 0);
    theGameEndCountdown = 2;
    game.OnAllianceState(1, 2, 3, 1);
    EXPECT_EQ(Player(2)->IsAlly(Player(3)), 0) << "ignored while the game ends";
    theGameEndCountdown = 0;
    game.OnAllianceState(1, 2, 3, 1);
    EXPECT_EQ(Player(2)->IsAlly(Player(3)), 1);
    EXPECT_EQ(Player(3)->IsAlly(Player(2)), 1);
    game.OnAllianceState(1, 2, 3, 0);
    EXPECT_EQ(Player(2)->IsAlly(Player(3)), 0);
    EXPECT_EQ(theMessageLine->text, "P3" + platform::Utf8ToKsc(" 님이 팀에서 나가셨습니다."));
    // Unknown players change nothing.
    game.OnTeamChoice(9, 2, 1);
    game.OnAllianceState(1, 9, 2, 1);
}

} // namespace
