// Pseudo-terminals, the cable and the modem exchange of the serial tests.
#include "support/SerialPeers.h"

#include <cctype>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

namespace test {

namespace {

using Clock = std::chrono::steady_clock;

// Writes what the descriptor takes now and keeps the rest.
void Flush(int fd, std::vector<uint8_t>& pending)
{
    // Relies on the descriptor being non-blocking: a full terminal makes write() return -1, which
    // ends the loop. What was not taken stays at the front of `pending` in order, so the next pass
    // goes on at the right byte.
    while (!pending.empty()) {
        const ssize_t n = write(fd, pending.data(), pending.size());
        if (n <= 0) {
            return;
        }
        pending.erase(pending.begin(), pending.begin() + n);
    }
}

} // namespace

// The members are set only after every step that can fail, so an early return leaves master_ at -1
// and Ok() answers false.
PseudoTerminal::PseudoTerminal(bool keepOpen)
{
    int master = -1, slave = -1;
    if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) {
        return;
    }
    char name[PATH_MAX];
    if (ptsname_r(master, name, sizeof name) != 0) {
        close(master);
        close(slave);
        return;
    }
    // No echo nor line editing before the program sets the line itself.
    termios t{};
    tcgetattr(slave, &t);
    cfmakeraw(&t);
    tcsetattr(slave, TCSANOW, &t);
    // The serving threads read without knowing that data is there, and Flush() writes until
    // refused. A blocking descriptor would stall them, and with them the destructors that join
    // them.
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    master_ = master;
    device_ = name;
    // While this descriptor stays open the master reports no hang-up, whatever the program does.
    // ModemExchange needs that report and so passes false.
    if (keepOpen) {
        held_ = slave;
    } else {
        close(slave);
    }
}

PseudoTerminal::~PseudoTerminal()
{
    if (held_ >= 0) {
        close(held_);
    }
    if (master_ >= 0) {
        close(master_);
    }
}

// The thread starts in the body, when the members it uses are already built. Without both
// terminals none starts, which is why the destructor asks joinable().
SerialCable::SerialCable()
{
    if (Ok()) {
        thread_ = std::thread([this] { Run(); });
    }
}

SerialCable::~SerialCable()
{
    // Run() sees the flag after at most one poll timeout of 5 ms. The join must come before the
    // members go, since the thread still uses the terminals' descriptors.
    stop_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
}

void SerialCable::SetFaults(uint32_t loseOneIn, uint32_t damageOneIn, uint32_t seed)
{
    // Run() holds the same lock while it passes on one read's bytes, so new odds take effect
    // between reads and not in the middle of one.
    std::lock_guard<std::mutex> hold(lock_);
    loseOneIn_ = loseOneIn;
    damageOneIn_ = damageOneIn;
    // An xorshift state of 0 would stay 0 for good; the added 1 turns seed 0 into state 1. The sum
    // is done in 32 bits and wraps.
    random_ = seed * 2654435761u + 1;
}

void SerialCable::Run()
{
    std::vector<uint8_t> pending[2];
    uint8_t buffer[4096];
    while (!stop_) {
        pollfd fds[2] = {};
        for (int i = 0; i < 2; ++i) {
            fds[i].fd = ends_[i].Master();
            // Room to write is asked about only while bytes wait. A terminal nearly always has
            // room, so asking each time would make poll() return at once and the loop spin.
            fds[i].events = static_cast<short>(POLLIN | (pending[i].empty() ? 0 : POLLOUT));
        }
        poll(fds, 2, 5);
        for (int from = 0; from < 2; ++from) {
            const ssize_t n = read(ends_[from].Master(), buffer, sizeof buffer);
            // A cut cable still reads, so the program's output drains, but the bytes are dropped
            // here without counting as faults or advancing the random state.
            if (n <= 0 || cut_) {
                continue;
            }
            std::lock_guard<std::mutex> hold(lock_);
            std::vector<uint8_t>& to = pending[1 - from];
            for (ssize_t i = 0; i < n; ++i) {
                uint8_t b = buffer[i];
                // xorshift64: the same faults for the same seed and bytes.
                random_ ^= random_ << 13;
                random_ ^= random_ >> 7;
                random_ ^= random_ << 17;
                const uint64_t draw = random_ >> 16;
                // With loseOneIn 100 a draw of 300 loses the byte, a draw of 301 does not; with 1
                // every byte is lost. A lost byte skips the damage test, so it counts as one fault
                // only.
                if (loseOneIn_ != 0 && draw % loseOneIn_ == 0) {
                    ++faults_;
                    continue;
                }
                // Higher bits of the draw decide on damage, so that it does not simply follow the
                // loss test. The low three choose the bit: draw % 8 = 3 flips 0x08 and turns 0x41
                // into 0x49.
                if (damageOneIn_ != 0 && (draw >> 20) % damageOneIn_ == 0) {
                    b = static_cast<uint8_t>(b ^ (1u << (draw % 8)));
                    ++faults_;
                }
                to.push_back(b);
            }
        }
        for (int i = 0; i < 2; ++i) {
            // Bytes already queued when the cut came are dropped too, so they do not turn up once
            // the cable is whole again.
            if (cut_) {
                pending[i].clear();
            }
            Flush(ends_[i].Master(), pending[i]);
        }
    }
}

// State of one modem, guarded by the exchange's lock. The two modems leave Command together and
// return to it together: Dialling faces Ringing or Answering, and Online faces Online. `opened`
// turns true with the first bytes read, not with the open itself; `nextRing` counts only while
// Ringing, `connectAt` only while Answering.
struct ModemExchange::Modem {
    enum class State { Command, Dialling, Ringing, Answering, Online };
    State state = State::Command;
    bool echo = true;
    bool verbose = true;
    std::string line;
    std::vector<std::string> commands;
    bool opened = false;
    bool closed = false;
    Clock::time_point nextRing;
    Clock::time_point connectAt;
    std::vector<uint8_t> out;

    void Say(const char* text, int code)
    {
        // "OK" goes out as "\r\nOK\r\n" when verbose and as "0\r" when numeric. It only joins
        // `out`; Run() sends it at the end of the pass.
        const std::string s = verbose ? std::string("\r\n") + text + "\r\n" : std::to_string(code) + "\r";
        out.insert(out.end(), s.begin(), s.end());
    }
};

ModemExchange::ModemExchange()
{
    // Made even when a terminal failed, so Commands() and Closed() have something to read, and
    // before the thread starts, since Run() dereferences both.
    state_[0] = std::make_unique<Modem>();
    state_[1] = std::make_unique<Modem>();
    if (Ok()) {
        thread_ = std::thread([this] { Run(); });
    }
}

ModemExchange::~ModemExchange()
{
    stop_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
}

void ModemExchange::HangUp()
{
    // Only a request: Run() takes it up near the end of a pass, so the call may live on for a
    // moment after this returns.
    hangUp_ = true;
}

std::vector<std::string> ModemExchange::Commands(int modem)
{
    // The thread may append at any time, so the list is copied under the lock. `modem` must be 0
    // or 1.
    std::lock_guard<std::mutex> hold(lock_);
    return state_[modem]->commands;
}

bool ModemExchange::Closed(int modem)
{
    std::lock_guard<std::mutex> hold(lock_);
    return state_[modem]->closed;
}

// Each pass waits for input, interprets what the programs sent, then handles rings and connections
// that are due, then a requested hang-up, and last sends the queued output. Answers given early in
// a pass thus leave in the same pass.
void ModemExchange::Run()
{
    using State = Modem::State;
    uint8_t buffer[4096];
    while (!stop_) {
        pollfd fds[2] = {};
        for (int i = 0; i < 2; ++i) {
            fds[i].fd = modems_[i].Master();
            fds[i].events = POLLIN;
        }
        poll(fds, 2, 5);
        // A device nobody holds reports a hang-up at once, every time: no busy loop on it.
        if (((fds[0].revents | fds[1].revents) & POLLHUP) != 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // Taken after the wait, so a test calling Commands() or Closed() is not held up by poll()
        // or the sleep, and sees the result of whole passes.
        std::lock_guard<std::mutex> hold(lock_);
        const Clock::time_point now = Clock::now();
        // Ends a call at any stage, from dialling on. Only the far modem is told; the near one
        // returns to Command silently, as its program hung up itself.
        const auto dropCall = [&](int i) {
            Modem& other = *state_[1 - i];
            if (other.state != State::Command) {
                other.Say("NO CARRIER", 3);
                other.state = State::Command;
            }
            state_[i]->state = State::Command;
        };
        for (int i = 0; i < 2; ++i) {
            Modem& m = *state_[i];
            Modem& other = *state_[1 - i];
            // No program holds the device: before its first open, or after it closed it.
            if ((fds[i].revents & POLLHUP) && !(fds[i].revents & POLLIN)) {
                if (m.opened && !m.closed) {
                    m.closed = true;
                    dropCall(i);
                    m.out.clear();
                }
                continue;
            }
            const ssize_t n = read(modems_[i].Master(), buffer, sizeof buffer);
            if (n <= 0) {
                continue;
            }
            m.opened = true;
            m.closed = false;
            for (ssize_t k = 0; k < n; ++k) {
                const char c = static_cast<char>(buffer[k]);
                // Online bytes pass unread and without echo, so no command can end a connected
                // call: that takes closing the device or HangUp().
                if (m.state == State::Online) {
                    other.out.push_back(buffer[k]);
                    continue;
                }
                // The echo goes out before the line is interpreted, so "ATE0" is itself still
                // echoed, carriage return included.
                if (m.echo) {
                    m.out.push_back(buffer[k]);
                }
                if (c == '\n') {
                    continue;
                }
                if (c != '\r') {
                    m.line.push_back(c);
                    continue;
                }
                std::string text = m.line;
                m.line.clear();
                if (text.empty()) {
                    continue;
                }
                m.commands.push_back(text);
                std::string command;
                for (char t : text) {
                    command.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(t))));
                }
                if (command.rfind("AT", 0) != 0) {
                    continue;
                }
                bool answered = false; // a result other than OK was given
                // Starts behind "AT" and stops at the first result other than OK. In "ATDT123" the
                // D gives the result, so the T and the number are never looked at.
                for (size_t p = 2; p < command.size() && !answered; ++p) {
                    const char op = command[p];
                    // Takes one digit and moves `p` onto it; a missing one reads as '0', so "ATE"
                    // means "ATE0". "ATE0V1" therefore runs as E with 0, then V with 1, then OK.
                    const auto digit = [&] {
                        return p + 1 < command.size() &&
                                       std::isdigit(static_cast<unsigned char>(command[p + 1]))
                                   ? command[++p]
                                   : '0';
                    };
                    switch (op) {
                    case 'Z':
                        m.echo = true;
                        m.verbose = true;
                        break;
                    case 'E':
                        m.echo = digit() == '1';
                        break;
                    case 'V':
                        m.verbose = digit() == '1';
                        break;
                    case 'Q':
                    case 'X':
                    case 'L':
                    case 'M':
                    case 'H':
                        digit();
                        if (op == 'H' && m.state != State::Command) {
                            dropCall(i);
                        }
                        break;
                    case '&':
                        // Steps over the letter after the ampersand, so the C of "&C1" is not
                        // taken for a command of its own.
                        p += 1;
                        digit();
                        break;
                    case 'S':
                        while (p + 1 < command.size() &&
                               (std::isdigit(static_cast<unsigned char>(command[p + 1])) ||
                                command[p + 1] == '=' || command[p + 1] == '?')) {
                            ++p;
                        }
                        break;
                    // Reaches only an idle modem whose program has already sent something and
                    // still holds the device. The caller gets no result yet: it comes with the
                    // connection or the loss of the call. With nextRing at `now` the first RING
                    // falls in this same pass.
                    case 'D':
                        answered = true;
                        if (busy_) {
                            m.Say("BUSY", 7);
                        } else if (other.state == State::Command && other.opened && !other.closed) {
                            m.state = State::Dialling;
                            other.state = State::Ringing;
                            other.nextRing = now;
                        } else {
                            m.Say("NO ANSWER", 8);
                        }
                        break;
                    case 'A':
                        answered = true;
                        // Leaving Ringing stops the RING messages during the 30 ms before the
                        // connection.
                        if (m.state == State::Ringing && other.state == State::Dialling) {
                            m.state = State::Answering;
                            m.connectAt = now + std::chrono::milliseconds(30);
                        } else {
                            m.Say("NO CARRIER", 3);
                        }
                        break;
                    case 'O':
                    case ' ':
                        break;
                    default:
                        m.Say("ERROR", 4);
                        answered = true;
                        break;
                    }
                }
                if (!answered) {
                    m.Say("OK", 0);
                }
            }
        }
        for (int i = 0; i < 2; ++i) {
            Modem& m = *state_[i];
            Modem& other = *state_[1 - i];
            if (m.state == State::Ringing && now >= m.nextRing) {
                m.Say("RING", 2);
                m.nextRing = now + std::chrono::milliseconds(100);
            }
            // CONNECT is queued on both sides before either one's data can be passed on, so each
            // program reads it ahead of the first byte from the other.
            if (m.state == State::Answering && now >= m.connectAt) {
                m.state = State::Online;
                other.state = State::Online;
                m.Say("CONNECT 33600", 1);
                other.Say("CONNECT 33600", 1);
            }
        }
        // The request is used up even when no call is online, so a call still being dialled goes
        // on, and a later one is not cut by an old request.
        if (hangUp_.exchange(false)) {
            for (int i = 0; i < 2; ++i) {
                if (state_[i]->state == State::Online) {
                    state_[i]->Say("NO CARRIER", 3);
                    state_[i]->state = State::Command;
                }
            }
        }
        for (int i = 0; i < 2; ++i) {
            if (state_[i]->opened && !state_[i]->closed) {
                Flush(modems_[i].Master(), state_[i]->out);
            }
        }
    }
}

} // namespace test
