// Helpers of the serial tests: pseudo-terminals standing in for serial ports, a null-modem
// cable between two of them that can damage, lose and cut what it carries, and a telephone
// exchange of two scripted modems that answer Hayes commands. Each runs a thread of its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

// One pseudo-terminal: the program under test opens Device() as its serial port, the test
// works the other side. With keepOpen the test holds the device open as well (it can read
// the line settings through Held()); without, the other side sees when the program closes
// the device, as a modem sees DTR drop.
class PseudoTerminal {
public:
    explicit PseudoTerminal(bool keepOpen);
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    bool Ok() const { return master_ >= 0; }
    const std::string& Device() const { return device_; }
    int Master() const { return master_; }
    // The test's own descriptor of the device, -1 without keepOpen.
    int Held() const { return held_; }

private:
    int master_ = -1;
    int held_ = -1;
    std::string device_;
};

// Two pseudo-terminals joined as a cable joins two serial ports: what one end's program
// writes, the other end's program reads.
class SerialCable {
public:
    SerialCable();
    ~SerialCable();
    SerialCable(const SerialCable&) = delete;
    SerialCable& operator=(const SerialCable&) = delete;

    bool Ok() const { return ends_[0].Ok() && ends_[1].Ok(); }
    const std::string& Device(int end) const { return ends_[end].Device(); }
    int Held(int end) const { return ends_[end].Held(); }
    // From now on each byte on its way is lost with one chance in `loseOneIn` and has one
    // bit flipped with one chance in `damageOneIn` (0: never), drawn from `seed`.
    void SetFaults(uint32_t loseOneIn, uint32_t damageOneIn, uint32_t seed);
    // While cut, nothing gets through either way.
    void Cut(bool cut) { cut_ = cut; }
    // The bytes the cable has lost or damaged so far.
    uint64_t Faults() const { return faults_; }

private:
    void Run();

    PseudoTerminal ends_[2]{PseudoTerminal(true), PseudoTerminal(true)};
    std::mutex lock_;
    uint32_t loseOneIn_ = 0;
    uint32_t damageOneIn_ = 0;
    uint64_t random_ = 1;
    std::atomic<bool> cut_{false};
    std::atomic<uint64_t> faults_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Two modems on one telephone line, each on a pseudo-terminal. Each takes the commands a
// program sends it (AT, then Z, E, V, Q, X, &C, &D, S registers, D to dial, A to answer, H to
// hang up) and answers with result codes, verbose or numeric as V says, echoing while E1;
// a dial rings the other modem every 100 ms until it answers, then both say CONNECT 33600
// and carry data between their programs. A program that closes its device hangs its modem
// up, and the other modem says NO CARRIER.
class ModemExchange {
public:
    ModemExchange();
    ~ModemExchange();
    ModemExchange(const ModemExchange&) = delete;
    ModemExchange& operator=(const ModemExchange&) = delete;

    bool Ok() const { return modems_[0].Ok() && modems_[1].Ok(); }
    const std::string& Device(int modem) const { return modems_[modem].Device(); }
    // A call is answered BUSY while set.
    void SetBusy(bool busy) { busy_ = busy; }
    // The carrier is lost: both modems of a call say NO CARRIER and go back to commands.
    void HangUp();
    // The commands a modem was sent, as sent, without the carriage return.
    std::vector<std::string> Commands(int modem);
    // Whether the modem's program has had the device open and closed it again.
    bool Closed(int modem);

    struct Modem;

private:
    void Run();

    PseudoTerminal modems_[2]{PseudoTerminal(false), PseudoTerminal(false)};
    std::mutex lock_;
    std::unique_ptr<Modem> state_[2];
    std::atomic<bool> busy_{false};
    std::atomic<bool> hangUp_{false};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace test
