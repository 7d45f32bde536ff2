// Fuzzes the decoding and the dispatch of the game messages. The first byte chooses the
// session's state (bit 0: taken from a bundle, bit 1: the game runs, bit 2: the set-up
// screen exists); the rest is one message as a peer would send it. Whatever comes, the
// decoder stays inside the bytes, a text never outgrows them, and the dispatcher hands
// the handlers only what the checks let through.
#include "core/Globals.h"
#include "fuzz/FuzzDriver.h"
#include "net/session/GameMessages.h"
#include "net/session/NetworkSession.h"
#include "session/RecordingServices.h"

#include <cstdlib>

namespace {

void Quiet(const std::string&) {}

void Check(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static test::RecordingServices* services = [] {
        SetNetworkReportSink(Quiet);
        return new test::RecordingServices();
    }();
    static NetworkSessionClass* session = new NetworkSessionClass();
    static int placeholder;
    if (size == 0) {
        return 0;
    }
    const uint8_t state = data[0];
    // The message in a block of its own size, so that a read past it is caught.
    std::vector<uint8_t> message(data + 1, data + size);
    const uint8_t* bytes = message.empty() ? nullptr : message.data();
    const auto length = static_cast<uint32_t>(message.size());

    GameMessageFields fields;
    std::string why;
    if (DecodeMessage(bytes, length, fields, &why)) {
        const MessageLayout* layout = FindMessageLayout(fields.code);
        Check(layout && length >= layout->size);
        Check(fields.text.size() <= length - layout->size);
        Check(fields.text.find('\0') == std::string::npos);
    }

    session->gameRunningFlag = (state & 2) ? 1 : 0;
    theNetworkSetUpScreen = (state & 4) ? reinterpret_cast<ScreenClass*>(&placeholder) : nullptr;
    services->game.allReady = (state >> 3) & 1;
    services->game.activePlayers = 1 + ((state >> 4) & 3);
    services->log.Clear();
    if (state & 1) {
        session->DispatchBundleMessage(bytes, length, 2);
    } else {
        session->DispatchMessage(bytes, length, 2);
    }
    // Only values within their ranges reach the handlers.
    for (const std::string& line : services->log.Lines()) {
        if (line.rfind("OnStoreGroup", 0) == 0 || line.rfind("OnRecallGroup", 0) == 0) {
            const int group = std::atoi(line.c_str() + line.rfind(' ') + 1);
            Check(IsGroupNumber(group));
        }
    }
    Check(IsGameSpeed(theGameSpeed));
    Check(IsStartCorner(theStartCornerIndex) && IsStartUnitCount(theNetworkStartUnits) &&
          IsStartMoney(theStartMoney));
    return 0;
}

std::vector<std::vector<uint8_t>> SeedInputs()
{
    std::vector<std::vector<uint8_t>> seeds;
    for (const MessageLayout& layout : kMessageLayouts) {
        const int values = CountValues(layout);
        std::vector<uint8_t> message;
        switch (values) {
        case 0:
            message = PackMessage(layout.code, {}, "seed");
            break;
        case 1:
            message = PackMessage(layout.code, {1}, "seed");
            break;
        case 2:
            message = PackMessage(layout.code, {1, 2}, "seed");
            break;
        case 3:
            message = PackMessage(layout.code, {1, 2, 3}, "seed");
            break;
        case 4:
            message = PackMessage(layout.code, {1, 2, 3, 4}, "seed");
            break;
        case 5:
            message = PackMessage(layout.code, {1, 2, 3, 4, 5});
            break;
        default:
            message = PackMessage(layout.code, {1000, 3, 6, 9900, 2, -5});
            break;
        }
        for (uint8_t state : {0, 1, 2, 3, 6, 7, 14}) {
            std::vector<uint8_t> seed{state};
            seed.insert(seed.end(), message.begin(), message.end());
            seeds.push_back(seed);
        }
    }
    return seeds;
}
