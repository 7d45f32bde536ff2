// The Hayes dialogue with a modem before its line carries data: initialise it, then dial a
// number or wait for a call and answer it, reading the result codes (verbose or numeric);
// and, once connected, the watch for the modem's word that the carrier is gone.
//
// Initialisation sends kModemInit one command at a time, each answered by OK: a reset, then
// no echo, verbose result codes, the extended ones (BUSY, NO DIALTONE), carrier detect
// following the carrier and a hang-up when DTR drops (which is how the line hangs up).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::detail {

extern const char* const kModemInit[];
extern const size_t kModemInitCount;

// How long a modem may take: to answer a command, to connect after dialling or answering.
constexpr uint32_t kModemCommandMilliseconds = 3000;
constexpr uint32_t kModemConnectMilliseconds = 60000;

// The typed number as a dial string: digits, '*', '#', '+', ',' (a pause) and the dial
// modifiers W, @, !, P, T; spaces, dashes, dots and brackets are dropped. Anything else
// (a ';', a carriage return, other letters) could end the dial command and start
// another: such a number is refused with the reason.
bool MakeDialString(const std::string& typed, std::string& dial, std::string& why);

// A result code the modem sends, by its verbose text or its number.
enum class ModemResult { None, Ok, Connect, Ring, NoCarrier, Error, NoDialTone, Busy, NoAnswer };
ModemResult ParseModemResult(const std::string& line);

class ModemDialogue {
public:
    using Clock = std::chrono::steady_clock;
    enum class State { Idle, Initialising, Dialling, WaitingForCall, Answering, Connected, Failed };

    // Begins with the first initialisation command; then dials `dial` (a dial string), or
    // waits for calls when it is empty.
    void Start(const std::string& dial, Clock::time_point now);
    // Bytes from the modem; the count taken. Once connected the rest of the bytes belong to
    // the data link.
    size_t Feed(const uint8_t* bytes, size_t size, Clock::time_point now);
    void Tick(Clock::time_point now);
    // The commands to write to the modem.
    std::vector<uint8_t>& Output() { return output_; }

    State GetState() const { return state_; }
    // The CONNECT line, or why the dialogue failed.
    const std::string& Text() const { return text_; }

private:
    void Command(const std::string& command, uint32_t milliseconds, Clock::time_point now);
    void OnLine(const std::string& line, Clock::time_point now);
    void Fail(const std::string& why);

    State state_ = State::Idle;
    std::string dial_;
    size_t initStep_ = 0;
    bool retried_ = false;
    std::string line_;
    std::string text_;
    Clock::time_point deadline_;
    bool waiting_ = false; // a deadline runs
    std::vector<uint8_t> output_;
};

// Watches the bytes of a connected line for "NO CARRIER" and a carriage return, which only
// the modem can send: the frames of the link never hold a raw carriage return.
class CarrierWatch {
public:
    // True once the modem's word has passed.
    bool Feed(const uint8_t* bytes, size_t size);

private:
    size_t matched_ = 0;
};

} // namespace platform::detail
