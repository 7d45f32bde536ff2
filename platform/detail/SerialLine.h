// A serial device opened for a serial session: raw 8N1 at the nearest speed the kernel
// offers, with the chosen flow control; and the table of the kernel's speeds.
#pragma once

#include "platform/Net.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <termios.h>

namespace platform::detail {

// The speeds termios offers, in bits per second, slowest first.
struct KernelSpeed {
    uint32_t rate;
    speed_t code;
};
extern const KernelSpeed kKernelSpeeds[];
extern const size_t kKernelSpeedCount;

// The kernel speed nearest to `rate`; of two as near, the faster, so that the serial page's
// four speeds stay four lines of different speeds.
const KernelSpeed& NearestKernelSpeed(uint32_t rate);

// A raw line: 8 data bits, no parity, one stop bit, the receiver on, no echo, no signals,
// no character translation, reads that never wait; the modem lines ignored by the kernel
// (carrier is watched by the session) and DTR dropped when the device closes. The flow
// control: RTS/CTS for Rts and RtsDtr, XON/XOFF both ways for XonXoff, none for None and
// for Dtr (which only holds DTR up: the kernel has no DTR/DSR handshake).
void MakeRawLine(termios& t, speed_t speed, NetFlowControl flow);

class SerialLine {
public:
    SerialLine() = default;
    ~SerialLine();
    SerialLine(const SerialLine&) = delete;
    SerialLine& operator=(const SerialLine&) = delete;

    // Opens the device for this program alone and sets the line; false with the reason.
    bool Open(const std::string& device, uint32_t rate, NetFlowControl flow, std::string& why);
    // Drops DTR (a modem set to hang up on it does) and closes the device.
    void Close();

    bool IsOpen() const { return fd_ >= 0; }
    int Fd() const { return fd_; }
    const std::string& Device() const { return device_; }
    // The speed in effect, in bits per second.
    uint32_t Rate() const { return rate_; }

    // Reads what has arrived (0 when nothing has); -1 when the device is gone.
    ssize_t Read(uint8_t* buffer, size_t size);
    // Writes what the device takes now, holding back while more than a moment of output is
    // waiting in the kernel; -1 when the device is gone.
    ssize_t Write(const uint8_t* data, size_t size);
    // Raises or drops DTR; false when the device has no modem lines (a pseudo-terminal).
    bool SetDtr(bool on);
    // The carrier-detect line: 1 on, 0 off, -1 when the device has no modem lines.
    int Carrier() const;

private:
    int fd_ = -1;
    std::string device_;
    uint32_t rate_ = 0;
};

} // namespace platform::detail
