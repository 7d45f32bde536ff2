// The frames of a serial line and the protocol that makes them a reliable, ordered carrier
// of records between the two ends: checked frames, numbered and acknowledged, sent again
// until they arrive; a greeting that tells each end that the other is there and which
// program it runs; keep-alive. It does no input or output itself: bytes go in through Feed,
// out through Output, and time through Tick.
//
// On the line a frame is a flag byte, the escaped body and its CRC-32 (4 bytes, little-
// endian, over the body), and a flag byte. Inside a frame every byte of kEscaped is sent as
// kEscape followed by the byte XOR 0x20, so a frame never holds a flag, nor the flow-control
// characters XON and XOFF, nor a carriage return (a modem's result codes stand out of the
// data), nor '+' (no run of data can look like a modem's escape sequence).
//
// Bodies, little-endian, by their first byte:
//   kFrameSync  18 bytes: 0 u8 kind; 1 u32 kLinkMagic; 5 u32 version; 9 u32 nonce of the
//               sender; 13 u32 nonce heard from the other end (0: none); 17 u8 1 when the
//               sender is up
//   kFrameData  8 + n:    0 u8 kind; 1 u16 tag; 3 u16 sequence; 5 u16 acknowledgement;
//               7 u8 flags (kLastChunk: the chunk ends a record); 8 n bytes of the record
//   kFrameAck   6 bytes:  0 u8 kind; 1 u16 tag; 3 u16 acknowledgement; 5 u8 1 when the
//               frames from the acknowledged one on are missing and must come again
// The tag is the low half of the sender's nonce, so frames of an earlier run of the other
// end are told apart. An acknowledgement is the sequence number expected next.
//
// The greeting: an end not up sends kFrameSync every kSyncMilliseconds with its nonce and
// the one it heard; it is up once it hears a kFrameSync that carries its own nonce, and
// answers every kFrameSync of an end not up. A kFrameSync with a nonce other than the one
// heard means the other end started again: the link is lost and the greeting begins anew.
// Its own nonce coming back (a line that echoes) is no other end.
#pragma once

#include "platform/Net.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace platform::detail {

constexpr uint8_t kFlag = 0x7E;
constexpr uint8_t kEscape = 0x7D;
constexpr uint8_t kEscaped[] = {0x7E, 0x7D, 0x11, 0x13, 0x0D, 0x2B};
constexpr uint32_t kLinkMagic = 0x4C535654; // "TVSL"

enum LinkFrame : uint8_t { kFrameSync = 1, kFrameData = 2, kFrameAck = 3 };
constexpr uint8_t kLastChunk = 1;

constexpr size_t kSyncSize = 18;
constexpr size_t kDataHeader = 8;
constexpr size_t kAckSize = 6;
constexpr size_t kCrcSize = 4;
// The most record bytes one frame carries, and the most frames on their way at once.
constexpr size_t kMaxChunk = 240;
constexpr uint16_t kWindow = 8;
constexpr size_t kMaxBody = kDataHeader + kMaxChunk;

constexpr uint32_t kSyncMilliseconds = 200;
// An end that is up and has sent nothing for this long sends an acknowledgement, which
// keeps the other end's keep-alive satisfied.
constexpr uint32_t kHeartbeatMilliseconds = 400;

uint32_t Crc32(const uint8_t* data, size_t size);
// Appends one frame with this body to `out`.
void EncodeFrame(const uint8_t* body, size_t size, std::vector<uint8_t>& out);

// Splits the bytes of a line into the bodies of sound frames; damaged ones are counted and
// dropped, and a lost flag costs at most the frames it joined.
class FrameDecoder {
public:
    // The bodies completed by these bytes go to `bodies`.
    void Feed(const uint8_t* bytes, size_t size, std::vector<std::vector<uint8_t>>& bodies);
    uint64_t Damaged() const { return damaged_; }

private:
    std::vector<uint8_t> frame_;
    bool escaped_ = false;
    bool overlong_ = false;
    uint64_t damaged_ = 0;
};

class LinkProtocol {
public:
    using Clock = std::chrono::steady_clock;

    // What Feed and Tick found, in the order it happened.
    struct Event {
        enum class Kind { Up, Lost, Record };
        Kind kind = Kind::Record;
        std::vector<uint8_t> record;
        std::string why; // of a loss
    };
    using Events = std::vector<Event>;

    // The line's speed sets the first retransmission timeout and its bounds.
    LinkProtocol(uint32_t version, uint32_t bitsPerSecond);

    // A new run: a fresh nonce, nothing queued, greeting from now on.
    void Start(uint32_t nonce, Clock::time_point now);
    void Feed(const uint8_t* bytes, size_t size, Clock::time_point now, Events& events);
    void Tick(Clock::time_point now, Events& events);
    // A record for the other end (at least 1 byte; the other end drops one longer than
    // kMaxRecord); it leaves in order once the link is up.
    void Queue(std::vector<uint8_t> record);
    // The bytes to write to the line; the caller empties it as the line takes them.
    std::vector<uint8_t>& Output() { return output_; }

    bool Up() const { return up_; }
    // Something of the other end's greeting has been heard in this run.
    bool Heard() const { return peerNonce_ != 0; }
    // The version of the other end's program when it differs from this one's, else 0.
    uint32_t ForeignVersion() const { return foreignVersion_; }
    // Every queued record is acknowledged.
    bool Settled() const { return sending_.empty() && unsent_.empty(); }
    uint64_t Damaged() const { return decoder_.Damaged(); }
    uint64_t Resent() const { return resent_; }
    // Records of the other end longer than kMaxRecord, dropped.
    uint64_t Overlong() const { return overlong_; }

    // The largest record: a message of kNetMaxMessageSize and its record header.
    static constexpr size_t kMaxRecord = kNetMaxMessageSize + 64;

private:
    struct Outstanding {
        uint16_t seq = 0;
        uint8_t flags = 0;
        std::vector<uint8_t> chunk;
        Clock::time_point sentAt;
        bool resent = false;
    };

    void Lose(const std::string& why, Clock::time_point now, Events& events);
    void OnBody(const std::vector<uint8_t>& body, Clock::time_point now, Events& events);
    void OnSync(const uint8_t* b, Clock::time_point now, Events& events);
    void OnData(const uint8_t* b, size_t size, Clock::time_point now, Events& events);
    void OnAcknowledged(uint16_t ack, Clock::time_point now);
    void SendSync(Clock::time_point now);
    void SendAck(bool resend, Clock::time_point now);
    void SendData(Outstanding& frame, Clock::time_point now);
    void ResendAll(Clock::time_point now);
    void FillWindow(Clock::time_point now);
    void Emit(const std::vector<uint8_t>& body, Clock::time_point now);

    uint32_t version_;
    std::chrono::milliseconds minRto_;
    std::chrono::milliseconds maxRto_;
    std::chrono::milliseconds firstRto_;

    FrameDecoder decoder_;
    std::vector<std::vector<uint8_t>> bodies_;
    std::vector<uint8_t> output_;

    uint32_t nonce_ = 0;
    uint32_t peerNonce_ = 0;
    uint32_t foreignVersion_ = 0;
    bool up_ = false;
    Clock::time_point lastSync_;
    Clock::time_point lastSent_;
    Clock::time_point lastHeard_;

    // Sending: records cut into chunks not yet numbered, and the numbered ones in flight.
    std::deque<std::vector<uint8_t>> unsent_;
    size_t unsentOffset_ = 0;
    std::deque<Outstanding> sending_;
    uint16_t nextSeq_ = 0;
    std::chrono::milliseconds rto_;
    // Smoothed round trip and its variation, in microseconds.
    int64_t srtt_ = 0;
    int64_t rttvar_ = 0;
    bool measured_ = false;
    uint64_t resent_ = 0;

    // Receiving.
    uint16_t expected_ = 0;
    bool ackDue_ = false;
    bool nakSent_ = false;
    std::vector<uint8_t> record_;
    bool recordOverlong_ = false;
    uint64_t overlong_ = 0;
};

} // namespace platform::detail
