// Fuzzes the handling of received turn bundles: the checks, the walk through the bundle's
// messages, the early-bundle store and the replay of the commands, with three network
// players. The first byte chooses the local turn (0 to 3) and the sender (1 to 3); the rest
// is the bundle as it came. Whatever comes, the handling returns, reads nothing outside the
// bundle and hands the receiver only messages that decode.
#include "core/Globals.h"
#include "core/Random.h"
#include "fuzz/FuzzDriver.h"
#include "net/lockstep/NetworkGame.h"
#include "net/lockstep/TurnBundle.h"
#include "net/session/GameMessages.h"
#include "net/session/NetworkSession.h"
#include "platform/App.h"
#include "players/Player.h"
#include "players/PlayerList.h"
#include "session/RecordingServices.h"

namespace {

void Quiet(const std::string&) {}

void SetUpOnce()
{
    SetNetworkReportSink(Quiet);
    platform::SetMessageBoxHandler(Quiet);
    theRandom = new RandomClass(1, 1, 24);
    theNetworkSession = new NetworkSessionClass;
    theNetworkSession->gameRunningFlag = 1;
    theNetworkSession->localPlayerId = 2;
    MakeNetworkGameObjects();
    thePlayerList = new PlayerListClass;
    thePlayerList->gameMode = GameMode::Network;
    std::vector<PlayerSetupRecord> records;
    for (int32_t id = 1; id <= 3; ++id) {
        PlayerSetupRecord r;
        r.playerCode = PlayerKind::EarthNetwork;
        r.networkId = id;
        r.sideCode = 400;
        r.localFlag = id == 2 ? 1 : 0;
        records.push_back(r);
    }
    theNetworkGame->CreateNetworkPlayers(records);
}

std::vector<uint8_t> Header(uint32_t turn, uint32_t total)
{
    std::vector<uint8_t> b(kTurnHeaderLength, 0);
    const uint32_t fields[] = {MsgTurnHeader, kTurnHeaderLength, turn, 0, total, 18, 0, 0, 1};
    for (size_t i = 0; i < 9; ++i) {
        for (int k = 0; k < 4; ++k) {
            b[i * 4 + static_cast<size_t>(k)] = static_cast<uint8_t>(fields[i] >> (8 * k));
        }
    }
    return b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::CallLog* log = [] {
        SetUpOnce();
        return new test::CallLog;
    }();
    static test::RecordingCommands* commands = new test::RecordingCommands(*log);
    (void)commands;
    if (size == 0) {
        return 0;
    }
    theTurnNumber = data[0] & 3;
    const uint32_t sender = 1 + (data[0] >> 2) % 3;
    // The bundle in a block of its own size, so that a read past it is caught.
    std::vector<uint8_t> bundle(data + 1, data + size);
    theTurnBundle->HandleTurnBundle(sender, bundle.empty() ? nullptr : bundle.data(),
                                    static_cast<uint32_t>(bundle.size()));
    theTurnBundle->ReplayTurnCommands();
    theTurnNumber = (theTurnNumber + 1) & 3;
    theTurnBundle->ProcessEarlyBundles();
    theTurnBundle->ReplayTurnCommands();
    theTurnBundle->EndTurn();
    log->Clear();
    platform::ClearQuit();
    theRandom->seed = 1;
    return 0;
}

std::vector<std::vector<uint8_t>> SeedInputs()
{
    std::vector<std::vector<uint8_t>> seeds;
    const std::vector<std::vector<uint8_t>> messages = {
        PackMessage(MsgClick, {5, 6}),   PackMessage(MsgChat, {}, "seed"),
        PackMessage(MsgStoreGroup, {2}), PackMessage(MsgBoxSelect, {1, 2, 3, 4}),
        PackMessage(MsgGameSpeed, {3}),  PackMessage(MsgPlayerDefeated, {400, 1}, "P1")};
    for (uint8_t first : {0x01, 0x04, 0x09, 0x02}) {
        for (size_t n = 0; n <= messages.size(); ++n) {
            uint32_t total = kTurnHeaderLength;
            for (size_t i = 0; i < n; ++i) {
                total += static_cast<uint32_t>(messages[i].size());
            }
            std::vector<uint8_t> seed{first};
            const std::vector<uint8_t> header = Header(first & 3, total);
            seed.insert(seed.end(), header.begin(), header.end());
            for (size_t i = 0; i < n; ++i) {
                seed.insert(seed.end(), messages[i].begin(), messages[i].end());
            }
            seeds.push_back(seed);
        }
    }
    return seeds;
}
