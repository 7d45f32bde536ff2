// The Hayes dialogue with a modem and the carrier watch of a connected line.
#include "platform/detail/Modem.h"

#include <cctype>
#include <cstring>

namespace platform::detail {

// Turns bytes from a modem into steps of a call, advanced by what the modem says and by the clock
// the caller passes in. MakeDialString checks the typed number first; Start then queues the first
// command, Feed cuts the incoming bytes into lines, and OnLine moves the state according to
// ParseModemResult. Tick covers silence, so it has to be called regularly while a deadline runs.
// Nothing here touches the device: commands collect in output_ for the caller to write. After the
// connection, CarrierWatch scans the line's bytes independently of the dialogue.
const char* const kModemInit[] = {"ATZ", "ATE0V1Q0X4&C1&D2"};
const size_t kModemInitCount = sizeof kModemInit / sizeof kModemInit[0];

namespace {

constexpr size_t kMaxDial = 40;
constexpr size_t kMaxLine = 256;
constexpr char kNoCarrier[] = "NO CARRIER\r";

std::string Upper(const std::string& s)
{
    std::string out;
    for (char c : s) {
        out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return out;
}

std::string Trim(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) {
        ++a;
    }
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) {
        --b;
    }
    return s.substr(a, b - a);
}

bool StartsWith(const std::string& s, const char* prefix)
{
    // A string shorter than the prefix compares unequal, so no length check is needed.
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

} // namespace

// On success dial holds the cleaned upper-case number, so "(01) 23-4p" gives "01234P", and why is
// left untouched. On failure dial is empty, which Start would take as an order to wait for calls,
// so the return value must be checked first.
bool MakeDialString(const std::string& typed, std::string& dial, std::string& why)
{
    dial.clear();
    for (char c : typed) {
        // The cast matters because toupper is undefined for negative values, which bytes above 127
        // become where char is signed.
        const char u = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (std::strchr(" -.()", c)) {
            continue;
        }
        if ((u >= '0' && u <= '9') || std::strchr("*#+,W@!PT", u)) {
            dial.push_back(u);
            continue;
        }
        why = std::string("the phone number holds \"") +
              (std::isprint(static_cast<unsigned char>(c)) ? c : '?') +
              "\", which is no part of a number to dial";
        dial.clear();
        return false;
    }
    if (dial.empty()) {
        why = "there is no phone number to dial";
        return false;
    }
    // The limit counts what is left after the separators are dropped; exactly 40 characters still
    // pass.
    if (dial.size() > kMaxDial) {
        why = "the phone number is longer than " + std::to_string(kMaxDial) + " characters";
        dial.clear();
        return false;
    }
    return true;
}

ModemResult ParseModemResult(const std::string& line)
{
    const std::string s = Upper(Trim(line));
    if (s == "OK" || s == "0") {
        return ModemResult::Ok;
    }
    // A prefix match, because the verbose text may carry more, as in "CONNECT 9600"; the numeric
    // form must match whole.
    if (StartsWith(s, "CONNECT") || s == "1") {
        return ModemResult::Connect;
    }
    if (s == "RING" || s == "2") {
        return ModemResult::Ring;
    }
    if (s == "NO CARRIER" || s == "3") {
        return ModemResult::NoCarrier;
    }
    if (s == "ERROR" || s == "4") {
        return ModemResult::Error;
    }
    if (s == "NO DIALTONE" || s == "NO DIAL TONE" || s == "6") {
        return ModemResult::NoDialTone;
    }
    if (s == "BUSY" || s == "7") {
        return ModemResult::Busy;
    }
    if (s == "NO ANSWER" || s == "8") {
        return ModemResult::NoAnswer;
    }
    return ModemResult::None;
}

void ModemDialogue::Start(const std::string& dial, Clock::time_point now)
{
    dial_ = dial;
    initStep_ = 0;
    retried_ = false;
    line_.clear();
    text_.clear();
    output_.clear();
    state_ = State::Initialising;
    Command(kModemInit[0], kModemCommandMilliseconds, now);
}

void ModemDialogue::Command(const std::string& command, uint32_t milliseconds, Clock::time_point now)
{
    // Appends, so bytes the caller has not yet taken stay ahead of the new command.
    output_.insert(output_.end(), command.begin(), command.end());
    output_.push_back('\r');
    deadline_ = now + std::chrono::milliseconds(milliseconds);
    waiting_ = true;
}

void ModemDialogue::Fail(const std::string& why)
{
    state_ = State::Failed;
    text_ = why;
    waiting_ = false;
}

size_t ModemDialogue::Feed(const uint8_t* bytes, size_t size, Clock::time_point now)
{
    for (size_t i = 0; i < size; ++i) {
        // Checked before each byte, since the line just handled may have ended the dialogue; the
        // return value then tells the caller where the untaken bytes begin.
        if (state_ == State::Connected || state_ == State::Failed) {
            return i;
        }
        const char c = static_cast<char>(bytes[i]);
        if (c != '\r' && c != '\n') {
            // Characters past 256 are dropped while the line still runs to its end, which bounds
            // memory on noise without splitting one line into two.
            if (line_.size() < kMaxLine) {
                line_.push_back(c);
            }
            continue;
        }
        // With CR LF endings the second character finds an empty line and is skipped here.
        if (line_.empty()) {
            continue;
        }
        const std::string line = line_;
        line_.clear();
        OnLine(line, now);
        if (state_ == State::Connected) {
            // The line feed after the CONNECT line is the modem's, not the link's.
            return i + 1 < size && bytes[i + 1] == '\n' && c == '\r' ? i + 2 : i + 1;
        }
    }
    return size;
}

void ModemDialogue::OnLine(const std::string& line, Clock::time_point now)
{
    // The echo of a command, while the modem still echoes.
    if (Upper(Trim(line)).rfind("AT", 0) == 0) {
        return;
    }
    const ModemResult result = ParseModemResult(line);
    switch (state_) {
    case State::Initialising:
        if (result == ModemResult::Ok) {
            // The retry is granted per command, so the next one may also time out once before the
            // dialogue fails.
            retried_ = false;
            // With two commands, the first OK makes the step 1 and sends the second; the next OK
            // makes it 2 and leaves this state, so initStep_ stays a valid index while
            // initialising.
            if (++initStep_ < kModemInitCount) {
                Command(kModemInit[initStep_], kModemCommandMilliseconds, now);
            } else if (dial_.empty()) {
                state_ = State::WaitingForCall;
                waiting_ = false;
            } else {
                state_ = State::Dialling;
                Command("ATDT" + dial_, kModemConnectMilliseconds, now);
            }
        } else if (result == ModemResult::Error) {
            Fail(std::string("the modem refused \"") + kModemInit[initStep_] + "\"");
        }
        break;
    case State::Dialling:
        if (result == ModemResult::Connect) {
            state_ = State::Connected;
            text_ = Trim(line);
            // Without this, Tick would still see a running deadline after the connection.
            waiting_ = false;
        } else if (result != ModemResult::None && result != ModemResult::Ok && result != ModemResult::Ring) {
            Fail("the call was not made: " + Trim(line));
        }
        break;
    case State::WaitingForCall:
        if (result == ModemResult::Ring) {
            state_ = State::Answering;
            Command("ATA", kModemConnectMilliseconds, now);
        }
        break;
    case State::Answering:
        if (result == ModemResult::Connect) {
            state_ = State::Connected;
            text_ = Trim(line);
            waiting_ = false;
        } else if (result == ModemResult::NoCarrier || result == ModemResult::Error ||
                   result == ModemResult::NoAnswer) {
            // The caller went before the modems agreed; the next call is answered again.
            state_ = State::WaitingForCall;
            waiting_ = false;
        }
        break;
    default:
        break;
    }
}

void ModemDialogue::Tick(Clock::time_point now)
{
    if (!waiting_ || now < deadline_) {
        return;
    }
    switch (state_) {
    case State::Initialising:
        // A silent modem gets the same command again after 3 seconds and fails the dialogue after
        // another 3.
        if (!retried_) {
            retried_ = true;
            Command(kModemInit[initStep_], kModemCommandMilliseconds, now);
        } else {
            Fail(std::string("the modem did not answer \"") + kModemInit[initStep_] + "\"");
        }
        break;
    case State::Dialling:
        // Any character ends the modem's attempt.
        output_.push_back('\r');
        Fail("nobody answered the call within " + std::to_string(kModemConnectMilliseconds / 1000) + " s");
        break;
    case State::Answering:
        // Gives up the attempt as when dialling, but returns to waiting instead of failing, so a
        // later RING is answered.
        output_.push_back('\r');
        state_ = State::WaitingForCall;
        waiting_ = false;
        break;
    default:
        waiting_ = false;
        break;
    }
}

// matched_ survives between calls, so the text may arrive split over several reads. A match
// returns at once, leaving the rest of the buffer unexamined.
bool CarrierWatch::Feed(const uint8_t* bytes, size_t size)
{
    // Leaves out the terminating zero: 11 bytes, carriage return included.
    const size_t length = sizeof kNoCarrier - 1;
    for (size_t i = 0; i < size; ++i) {
        const char c = static_cast<char>(bytes[i]);
        if (c == kNoCarrier[matched_]) {
            if (++matched_ == length) {
                matched_ = 0;
                return true;
            }
        } else {
            // Restarting at 1 is enough because N occurs just once in the pattern: in "NNO
            // CARRIER" the second N breaks the first match and begins the real one.
            matched_ = c == kNoCarrier[0] ? 1 : 0;
        }
    }
    return false;
}

} // namespace platform::detail
