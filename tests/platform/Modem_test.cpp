// The Hayes dialogue: the commands sent and the states reached for scripted answers of a
// modem (echoes, verbose and numeric result codes, the failures of a call, silence), the
// dial strings made of typed numbers, and the carrier watch of a connected line.
#include "platform/detail/Modem.h"

#include <gtest/gtest.h>

namespace {

using platform::detail::CarrierWatch;
using platform::detail::MakeDialString;
using platform::detail::ModemDialogue;
using State = ModemDialogue::State;
using Clock = ModemDialogue::Clock;

// The commands the dialogue wrote since the last call, one per carriage return.
std::vector<std::string> Sent(ModemDialogue& modem)
{
    std::vector<std::string> out;
    std::string command;
    for (uint8_t b : modem.Output()) {
        // A bare carriage return adds an empty string, so a stop character written on its own
        // shows up as {""}, distinct from the empty list of a silent dialogue.
        if (b == '\r') {
            out.push_back(command);
            command.clear();
        } else {
            command.push_back(static_cast<char>(b));
        }
    }
    // Draining here makes each check see only what was written since the one before. Bytes after
    // the last carriage return are dropped too.
    modem.Output().clear();
    return out;
}

// Returns how many bytes Feed took. The default time equals the one most tests pass to Start, so
// no time passes unless a test asks for it.
size_t Say(ModemDialogue& modem, const std::string& text, Clock::time_point now = Clock::time_point())
{
    return modem.Feed(reinterpret_cast<const uint8_t*>(text.data()), text.size(), now);
}

const std::vector<std::string> kInit = {"ATZ", "ATE0V1Q0X4&C1&D2"};

TEST(ModemDialogue, DiallingInitialisesDialsAndHandsTheRestToTheLink)
{
    ModemDialogue modem;
    modem.Start("5551234", Clock::time_point());
    EXPECT_EQ(modem.GetState(), State::Initialising);
    // Only the reset goes out at first. The setup command waits for its answer, so a list of both
    // here would mean the dialogue no longer works in step with the modem.
    EXPECT_EQ(Sent(modem), std::vector<std::string>{"ATZ"});
    // The modem still echoes the first command, and answers the reset with a number.
    Say(modem, "ATZ\r\r\n0\r");
    EXPECT_EQ(Sent(modem), std::vector<std::string>{"ATE0V1Q0X4&C1&D2"});
    Say(modem, "ATE0V1Q0X4&C1&D2\r\r\nOK\r\n");
    EXPECT_EQ(modem.GetState(), State::Dialling);
    EXPECT_EQ(Sent(modem), std::vector<std::string>{"ATDT5551234"});
    // Lines the modem sends while it connects, then the data of the link.
    const std::string rest = "\x7E\x01\x02";
    const std::string line = "\r\nCARRIER 33600\r\n\r\nPROTOCOL: LAPM\r\n\r\nCONNECT 33600/ARQ\r\n" + rest;
    // Feed has to stop right behind the line feed of the CONNECT line. The last three bytes are
    // already link data, so taken must be line.size() - 3; taking more would lose the start of the
    // link's first frame. The CARRIER and PROTOCOL lines before it change nothing.
    const size_t taken = Say(modem, line);
    EXPECT_EQ(modem.GetState(), State::Connected);
    EXPECT_EQ(modem.Text(), "CONNECT 33600/ARQ");
    EXPECT_EQ(line.substr(taken), rest);
}

TEST(ModemDialogue, AFailedCallEndsTheDialogueWithTheModemsWord)
{
    struct Case {
        const char* answer;
        const char* why;
    };
    const Case kCases[] = {
        {"\r\nBUSY\r\n", "the call was not made: BUSY"},
        {"7\r", "the call was not made: 7"},
        {"\r\nNO DIALTONE\r\n", "the call was not made: NO DIALTONE"},
        {"\r\nNO ANSWER\r\n", "the call was not made: NO ANSWER"},
        {"\r\nNO CARRIER\r\n", "the call was not made: NO CARRIER"},
        {"\r\nERROR\r\n", "the call was not made: ERROR"},
    };
    for (const Case& c : kCases) {
        ModemDialogue modem;
        modem.Start("1", Clock::time_point());
        // Two answers in one read: the first OK settles ATZ and the second settles the setup
        // command, so one Feed call goes through both steps to dialling.
        Say(modem, "\r\nOK\r\n\r\nOK\r\n");
        ASSERT_EQ(modem.GetState(), State::Dialling) << c.answer;
        Say(modem, c.answer);
        EXPECT_EQ(modem.GetState(), State::Failed) << c.answer;
        EXPECT_EQ(modem.Text(), c.why);
    }
    ModemDialogue refused;
    refused.Start("1", Clock::time_point());
    // The same ERROR means something else before dialling: it refuses the command in progress, so
    // the text quotes that command instead of speaking of the call.
    Say(refused, "\r\nOK\r\n\r\nERROR\r\n");
    EXPECT_EQ(refused.GetState(), State::Failed);
    EXPECT_EQ(refused.Text(), "the modem refused \"ATE0V1Q0X4&C1&D2\"");
}

TEST(ModemDialogue, AnsweringWaitsForARingAndAnswersAgainAfterACallerGoes)
{
    ModemDialogue modem;
    // An empty number selects answering: after the two OKs the dialogue waits for a call and sends
    // no dial command.
    modem.Start("", Clock::time_point());
    EXPECT_EQ(Sent(modem), std::vector<std::string>{"ATZ"});
    Say(modem, "\r\nOK\r\n");
    Say(modem, "\r\nOK\r\n");
    EXPECT_EQ(modem.GetState(), State::WaitingForCall);
    EXPECT_EQ(Sent(modem), std::vector<std::string>{"ATE0V1Q0X4&C1&D2"});
    Say(modem, "\r\nRING\r\n");
    EXPECT_EQ(modem.GetState(), State::Answering);
    EXPECT_EQ(Sent(modem), std::vector<std::string>{"ATA"});
    // The repeated RING while answering must not send a second ATA. The check after the next RING
    // would show it, as it expects exactly one ATA since the last drain. NO CARRIER here leads
    // back to waiting, not to Failed as it does when dialling.
    Say(modem, "\r\nRING\r\n\r\nNO CARRIER\r\n");
    EXPECT_EQ(modem.GetState(), State::WaitingForCall) << "the caller hung up first";
    Say(modem, "\r\nRING\r\n");
    EXPECT_EQ(Sent(modem), std::vector<std::string>{"ATA"});
    Say(modem, "\r\nCONNECT 28800\r\n");
    EXPECT_EQ(modem.GetState(), State::Connected);
}

TEST(ModemDialogue, AModemThatSaysNothingIsAskedOnceMoreThenGivenUp)
{
    const Clock::time_point start;
    const auto at = [&](int ms) { return start + std::chrono::milliseconds(ms); };
    ModemDialogue modem;
    modem.Start("1", start);
    Sent(modem);
    // Each try gets 3000 ms: still quiet at 2999, ATZ repeated at 3000, given up at 6000. The
    // second wait counts from the repeat.
    modem.Tick(at(2999));
    EXPECT_TRUE(Sent(modem).empty());
    modem.Tick(at(3000));
    EXPECT_EQ(Sent(modem), std::vector<std::string>{"ATZ"});
    modem.Tick(at(6000));
    EXPECT_EQ(modem.GetState(), State::Failed);
    EXPECT_EQ(modem.Text(), "the modem did not answer \"ATZ\"");

    // A call nobody answers ends after the connect time; a character stops the modem.
    ModemDialogue call;
    call.Start("1", start);
    Say(call, "\r\nOK\r\n\r\nOK\r\n", at(10));
    Sent(call);
    // The 60000 ms for a connection count from the moment dialling began, at 10, not from Start.
    // So 60009 is still in time and 60010 is too late.
    call.Tick(at(10 + 59999));
    EXPECT_EQ(call.GetState(), State::Dialling);
    call.Tick(at(10 + 60000));
    EXPECT_EQ(call.GetState(), State::Failed);
    EXPECT_EQ(Sent(call), std::vector<std::string>{""});
}

TEST(ModemDialString, OnlyWhatANumberHoldsGoesIntoTheDialCommand)
{
    struct Case {
        const char* typed;
        bool ok;
        const char* dial; // or a piece of the reason
    };
    // Spaces, hyphens, dots and parentheses are dropped and letters such as w, p and t become
    // capitals. A semicolon or carriage return would end the dial command early, so it is refused,
    // not dropped. The length limit lies between the last two rows, of 40 and 41 digits.
    const Case kCases[] = {
        {"555-1234", true, "5551234"},
        {"(02) 555 1234", true, "025551234"},
        {"9,w1234#*", true, "9,W1234#*"},
        {"+82.2.555", true, "+822555"},
        {"p123t456", true, "P123T456"},
        {"123;ATH", false, "\";\""},
        {"123\rATZ", false, "\"?\""},
        {"12A", false, "\"A\""},
        {"- ()", false, "no phone number"},
        {"1234567890123456789012345678901234567890", true, "1234567890123456789012345678901234567890"},
        {"12345678901234567890123456789012345678901", false, "longer than 40"},
    };
    for (const Case& c : kCases) {
        std::string dial, why;
        EXPECT_EQ(MakeDialString(c.typed, dial, why), c.ok) << c.typed;
        if (c.ok) {
            EXPECT_EQ(dial, c.dial);
        } else {
            // A refused number leaves no partial dial string behind, even where good digits came
            // before the bad character.
            EXPECT_TRUE(dial.empty());
            EXPECT_NE(why.find(c.dial), std::string::npos) << c.typed << ": " << why;
        }
    }
}

TEST(CarrierWatch, TheModemsWordIsSeenAcrossReadsAndOnlyWithItsCarriageReturn)
{
    const auto feed = [](CarrierWatch& w, const std::string& s) {
        return w.Feed(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    };
    CarrierWatch watch;
    EXPECT_FALSE(feed(watch, "NO CARRIER\n"));
    // The doubled N is a false start: the match has to begin again at the second N. The words then
    // stay half matched until the next read brings the rest and the carriage return.
    EXPECT_FALSE(feed(watch, "NNO CARR"));
    EXPECT_TRUE(feed(watch, "IER\r\n"));
    EXPECT_FALSE(feed(watch, "NO CARRIE R\r"));
}

} // namespace
