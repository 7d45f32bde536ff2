// Serial devices: the kernel's speeds, the machine's ports, and a raw line.
#include "platform/detail/SerialLine.h"

#include "platform/Files.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace platform {

namespace detail {

// clang-format off
const KernelSpeed kKernelSpeeds[] = {
    {50, B50}, {75, B75}, {110, B110}, {134, B134}, {150, B150}, {200, B200}, {300, B300},
    {600, B600}, {1200, B1200}, {1800, B1800}, {2400, B2400}, {4800, B4800}, {9600, B9600},
    {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}, {230400, B230400},
    {460800, B460800}, {500000, B500000}, {576000, B576000}, {921600, B921600},
    {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000}, {2000000, B2000000},
    {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};
// clang-format on
const size_t kKernelSpeedCount = sizeof kKernelSpeeds / sizeof kKernelSpeeds[0];

const KernelSpeed& NearestKernelSpeed(uint32_t rate)
{
    const KernelSpeed* best = &kKernelSpeeds[0];
    for (const KernelSpeed& s : kKernelSpeeds) {
        const uint64_t distance = s.rate > rate ? s.rate - rate : rate - s.rate;
        const uint64_t bestDistance = best->rate > rate ? best->rate - rate : rate - best->rate;
        // Slowest first, so an equal distance further on is the faster speed.
        if (distance <= bestDistance) {
            best = &s;
        }
    }
    return *best;
}

void MakeRawLine(termios& t, speed_t speed, NetFlowControl flow)
{
    cfmakeraw(&t);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CREAD | CLOCAL | HUPCL;
    t.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (flow == NetFlowControl::Rts || flow == NetFlowControl::RtsDtr) {
        t.c_cflag |= CRTSCTS;
    } else if (flow == NetFlowControl::XonXoff) {
        t.c_iflag |= IXON | IXOFF;
        t.c_cc[VSTART] = 0x11;
        t.c_cc[VSTOP] = 0x13;
    }
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
}

SerialLine::~SerialLine()
{
    Close();
}

bool SerialLine::Open(const std::string& device, uint32_t rate, NetFlowControl flow, std::string& why)
{
    Close();
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot open " + device + ": " + std::strerror(errno) +
              (errno == EACCES ? " (the user may need to be in the group that owns it, often \"dialout\")"
                               : "");
        return false;
    }
    termios t{};
    if (!isatty(fd) || tcgetattr(fd, &t) != 0) {
        why = device + " is no serial device";
        ::close(fd);
        return false;
    }
    // Nobody else opens the line while this program holds it.
    ioctl(fd, TIOCEXCL);
    const KernelSpeed& speed = NearestKernelSpeed(rate);
    MakeRawLine(t, speed.code, flow);
    if (tcsetattr(fd, TCSANOW, &t) != 0) {
        why = "cannot set the line of " + device + ": " + std::strerror(errno);
        ::close(fd);
        return false;
    }
    tcflush(fd, TCIOFLUSH);
    fd_ = fd;
    device_ = device;
    rate_ = speed.rate;
    SetDtr(true);
    int rts = TIOCM_RTS;
    ioctl(fd_, TIOCMBIS, &rts);
    return true;
}

void SerialLine::Close()
{
    if (fd_ < 0) {
        return;
    }
    SetDtr(false);
    tcflush(fd_, TCIOFLUSH);
    ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
}

ssize_t SerialLine::Read(uint8_t* buffer, size_t size)
{
    // With no byte to wait for (VMIN and VTIME 0) a read of an empty line answers 0; a
    // device that is gone answers an error, and poll tells of a hang-up.
    const ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) {
        return n;
    }
    return errno == EAGAIN || errno == EINTR ? 0 : -1;
}

ssize_t SerialLine::Write(const uint8_t* data, size_t size)
{
    // About a fifth of a second of output may wait in the kernel, so that what is sent
    // later (acknowledgements) is not held up behind seconds of data on a slow line.
    const int limit = static_cast<int>(std::max<uint32_t>(256, rate_ / 50));
    int queued = 0;
    if (ioctl(fd_, TIOCOUTQ, &queued) == 0) {
        if (queued >= limit) {
            return 0;
        }
        size = std::min(size, static_cast<size_t>(limit - queued));
    }
    const ssize_t n = ::write(fd_, data, size);
    if (n >= 0) {
        return n;
    }
    return errno == EAGAIN || errno == EINTR ? 0 : -1;
}

bool SerialLine::SetDtr(bool on)
{
    int dtr = TIOCM_DTR;
    return fd_ >= 0 && ioctl(fd_, on ? TIOCMBIS : TIOCMBIC, &dtr) == 0;
}

int SerialLine::Carrier() const
{
    int lines = 0;
    if (fd_ < 0 || ioctl(fd_, TIOCMGET, &lines) != 0) {
        return -1;
    }
    return (lines & TIOCM_CD) ? 1 : 0;
}

} // namespace detail

namespace {

// Ports sort by kind (UARTs, USB adapters, USB modems, the rest), then by name, then by
// number, so that ttyS2 comes before ttyS10.
struct PortName {
    int kind;
    std::string stem;
    long number;
    std::string name;
};

PortName Parse(const std::string& name)
{
    size_t digits = name.size();
    while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') {
        --digits;
    }
    PortName p;
    p.stem = name.substr(0, digits);
    p.number = digits < name.size() ? std::strtol(name.c_str() + digits, nullptr, 10) : -1;
    p.name = name;
    p.kind = p.stem == "ttyS" ? 0 : p.stem == "ttyUSB" ? 1 : p.stem == "ttyACM" ? 2 : 3;
    return p;
}

std::string Trimmed(const std::vector<uint8_t>& bytes)
{
    std::string s(bytes.begin(), bytes.end());
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) {
        s.pop_back();
    }
    return s;
}

} // namespace

std::vector<std::string> ListSerialPorts()
{
    std::vector<std::string> ports;
    if (const char* listed = std::getenv("TARNVALE_SERIAL_PORTS")) {
        std::string rest = listed;
        size_t start = 0;
        while (start <= rest.size()) {
            const size_t end = std::min(rest.find(':', start), rest.size());
            if (end > start) {
                ports.push_back(rest.substr(start, end - start));
            }
            start = end + 1;
        }
        return ports;
    }
    // The kernel lists every tty; those backed by a device are serial lines, and of the
    // UART nodes only those whose UART was found.
    const std::string classDir = "/sys/class/tty";
    std::vector<PortName> found;
    for (const std::string& name : ListDirectory(classDir)) {
        const std::string entry = JoinPath(classDir, name);
        if (!FileExists(JoinPath(entry, "device")) || !FileExists("/dev/" + name)) {
            continue;
        }
        PortName p = Parse(name);
        if (p.kind == 0) {
            std::vector<uint8_t> type;
            if (!ReadWholeFile(JoinPath(entry, "type"), type) || Trimmed(type) == "0") {
                continue;
            }
        }
        found.push_back(std::move(p));
    }
    std::sort(found.begin(), found.end(), [](const PortName& a, const PortName& b) {
        if (a.kind != b.kind) {
            return a.kind < b.kind;
        }
        if (a.stem != b.stem) {
            return a.stem < b.stem;
        }
        return a.number < b.number;
    });
    for (const PortName& p : found) {
        ports.push_back("/dev/" + p.name);
    }
    return ports;
}

} // namespace platform
