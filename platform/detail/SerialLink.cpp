// The frames and the reliable protocol of a serial line; the layout is in
// platform/detail/SerialLink.h.
#include "platform/detail/SerialLink.h"

#include "platform/detail/PeerTransport.h"

#include <zlib.h>

#include <algorithm>

namespace platform::detail {

namespace {

using Clock = LinkProtocol::Clock;
using Event = LinkProtocol::Event;
using std::chrono::duration_cast;
using std::chrono::microseconds;
using std::chrono::milliseconds;

bool IsEscaped(uint8_t b)
{
    return std::find(std::begin(kEscaped), std::end(kEscaped), b) != std::end(kEscaped);
}

// The bytes are put together one by one, lowest first, so neither the byte order nor the alignment
// rules of the machine matter.
uint16_t Get16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t Get32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

void Put16(std::vector<uint8_t>& out, uint16_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, static_cast<uint16_t>(v));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// Sequence numbers wrap; the window is far below half their range.
int16_t Ahead(uint16_t a, uint16_t b)
{
    // The difference is taken modulo 65536 and then read as signed, so sequence 2 against 65534
    // gives 4 and 65534 against 2 gives -4.
    return static_cast<int16_t>(static_cast<uint16_t>(a - b));
}

// The time one longest frame takes on the line, escaping counted once in eight.
milliseconds FrameTime(uint32_t bitsPerSecond)
{
    // The longest frame is 248 body bytes, 4 of CRC and 2 flags, 254 in all; an eighth more for
    // escapes makes 285, and at ten bits a byte (start, eight data, stop) that is 2850 bits.
    const uint64_t bits = (kMaxBody + kCrcSize + 2) * 9 / 8 * 10;
    // Speeds below 300 count as 300, which also keeps a zero from being the divisor. At 9600 bits
    // per second the result is 297 ms, at 115200 it is 25 ms.
    return milliseconds(bits * 1000 / std::max<uint32_t>(bitsPerSecond, 300) + 1);
}

} // namespace

uint32_t Crc32(const uint8_t* data, size_t size)
{
    return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), data, static_cast<uInt>(size)));
}

void EncodeFrame(const uint8_t* body, size_t size, std::vector<uint8_t>& out)
{
    // The checksum covers the body before escaping, so the decoder can compare it only after it
    // has undone the escapes.
    const uint32_t crc = Crc32(body, size);
    const uint8_t tail[4] = {static_cast<uint8_t>(crc), static_cast<uint8_t>(crc >> 8),
                             static_cast<uint8_t>(crc >> 16), static_cast<uint8_t>(crc >> 24)};
    // The tail goes through the same escaping as the body, because a CRC byte can just as well be
    // a flag: 0x7E leaves as 0x7D 0x5E.
    const auto put = [&out](uint8_t b) {
        if (IsEscaped(b)) {
            out.push_back(kEscape);
            out.push_back(static_cast<uint8_t>(b ^ 0x20));
        } else {
            out.push_back(b);
        }
    };
    // The opening flag closes off any noise that came before, so that noise cannot join this
    // frame. Between two frames in a row it makes an empty frame, which the decoder passes over.
    out.push_back(kFlag);
    for (size_t i = 0; i < size; ++i) {
        put(body[i]);
    }
    for (uint8_t b : tail) {
        put(b);
    }
    out.push_back(kFlag);
}

// The partial frame and the escape state are kept between calls, so a frame may arrive in pieces
// of any size.
void FrameDecoder::Feed(const uint8_t* bytes, size_t size, std::vector<std::vector<uint8_t>>& bodies)
{
    for (size_t i = 0; i < size; ++i) {
        const uint8_t b = bytes[i];
        if (b == kFlag) {
            // A flag straight after an escape means the frame was cut short. An overlong frame is
            // counted here, at its closing flag, and so only once.
            if (escaped_ || overlong_) {
                ++damaged_;
            } else if (frame_.size() > kCrcSize) {
                const size_t n = frame_.size() - kCrcSize;
                if (Get32(frame_.data() + n) == Crc32(frame_.data(), n)) {
                    bodies.emplace_back(frame_.begin(), frame_.begin() + static_cast<std::ptrdiff_t>(n));
                } else {
                    ++damaged_;
                }
            } else if (!frame_.empty()) {
                // One to four bytes cannot hold a body and its CRC, so they count as damage; no
                // bytes at all is just two flags side by side.
                ++damaged_;
            }
            frame_.clear();
            escaped_ = false;
            overlong_ = false;
            continue;
        }
        if (overlong_) {
            continue;
        }
        if (b == kEscape && !escaped_) {
            escaped_ = true;
            continue;
        }
        frame_.push_back(escaped_ ? static_cast<uint8_t>(b ^ 0x20) : b);
        escaped_ = false;
        // Longer than any frame: a flag was lost; wait for the next one.
        if (frame_.size() > kMaxBody + kCrcSize) {
            overlong_ = true;
            frame_.clear();
        }
    }
}

// At 9600 bits per second a frame takes 297 ms, giving bounds of 317 and 1188 ms and a first
// timeout of 1188. At 115200 it takes 25 ms, giving 45, 1000 and 550. The lower bound never
// exceeds the upper one, as std::clamp in OnAcknowledged requires.
LinkProtocol::LinkProtocol(uint32_t version, uint32_t bitsPerSecond) : version_(version)
{
    const milliseconds frame = FrameTime(bitsPerSecond);
    minRto_ = frame + milliseconds(20);
    maxRto_ = std::max(milliseconds(1000), 4 * frame);
    firstRto_ = std::min(maxRto_, (kWindow + 1) * frame * 2 + milliseconds(100));
    rto_ = firstRto_;
}

void LinkProtocol::Start(uint32_t nonce, Clock::time_point now)
{
    // Zero on the line stands for "no end heard", so it cannot serve as a nonce.
    nonce_ = nonce != 0 ? nonce : 1;
    peerNonce_ = 0;
    up_ = false;
    // Setting the last greeting one interval back makes the next Tick send one at once.
    lastSync_ = now - milliseconds(kSyncMilliseconds);
    lastSent_ = now;
    lastHeard_ = now;
    unsent_.clear();
    unsentOffset_ = 0;
    sending_.clear();
    nextSeq_ = 0;
    rto_ = firstRto_;
    measured_ = false;
    expected_ = 0;
    ackDue_ = false;
    nakSent_ = false;
    record_.clear();
    recordOverlong_ = false;
}

// Everything queued or in flight is discarded. The fresh nonce makes the loss mutual: the other
// end sees a nonce it does not know and drops its side of the link too.
void LinkProtocol::Lose(const std::string& why, Clock::time_point now, Events& events)
{
    Event lost;
    lost.kind = Event::Kind::Lost;
    lost.why = why;
    events.push_back(std::move(lost));
    uint32_t fresh = NetRandomWord();
    while (fresh == 0 || fresh == nonce_) {
        fresh = NetRandomWord();
    }
    Start(fresh, now);
}

void LinkProtocol::Queue(std::vector<uint8_t> record)
{
    // An empty record would become a data frame without a chunk, which the other end's OnBody
    // passes over; never acknowledged, it would block all records behind it.
    if (record.empty()) {
        return;
    }
    unsent_.push_back(std::move(record));
}

void LinkProtocol::Feed(const uint8_t* bytes, size_t size, Clock::time_point now, Events& events)
{
    bodies_.clear();
    decoder_.Feed(bytes, size, bodies_);
    for (const std::vector<uint8_t>& body : bodies_) {
        OnBody(body, now, events);
    }
    if (up_) {
        // Data frames carry the acknowledgement and clear ackDue_, so filling the window first
        // saves a separate acknowledgement frame.
        FillWindow(now);
        if (ackDue_) {
            SendAck(false, now);
        }
    }
}

void LinkProtocol::Tick(Clock::time_point now, Events& events)
{
    if (!up_) {
        if (now - lastSync_ >= milliseconds(kSyncMilliseconds)) {
            SendSync(now);
        }
        return;
    }
    if (now - lastHeard_ > milliseconds(kKeepAliveMilliseconds)) {
        Lose("nothing was heard from the other end for " + std::to_string(kKeepAliveMilliseconds) + " ms",
             now, events);
        return;
    }
    // A frame still waiting in the output has not left yet; its time runs once it has.
    if (!sending_.empty() && output_.empty() && now - sending_.front().sentAt >= rto_) {
        ResendAll(now);
        // Each timeout without progress doubles the wait up to maxRto_; the next acknowledgement
        // that moves the window sets it from the measured round trip again.
        rto_ = std::min(maxRto_, rto_ * 2);
    }
    FillWindow(now);
    if (ackDue_ || now - lastSent_ >= milliseconds(kHeartbeatMilliseconds)) {
        SendAck(false, now);
    }
}

void LinkProtocol::OnBody(const std::vector<uint8_t>& body, Clock::time_point now, Events& events)
{
    const uint8_t* b = body.data();
    switch (body.empty() ? 0 : b[0]) {
    case kFrameSync:
        if (body.size() == kSyncSize && Get32(b + 1) == kLinkMagic) {
            OnSync(b, now, events);
        }
        break;
    case kFrameData:
        if (up_ && body.size() > kDataHeader && Get16(b + 1) == static_cast<uint16_t>(peerNonce_)) {
            OnData(b, body.size(), now, events);
        }
        break;
    case kFrameAck:
        if (up_ && body.size() == kAckSize && Get16(b + 1) == static_cast<uint16_t>(peerNonce_)) {
            lastHeard_ = now;
            const uint16_t ack = Get16(b + 3);
            // The acknowledged frames must go first: with 5, 6 and 7 in flight and a request at 6,
            // frame 5 leaves the queue and 6 and 7 are sent again. A request that no longer
            // matches the front is stale and has no effect.
            OnAcknowledged(ack, now);
            if (b[5] == 1 && !sending_.empty() && sending_.front().seq == ack) {
                ResendAll(now);
            }
        }
        break;
    default:
        break;
    }
}

void LinkProtocol::OnSync(const uint8_t* b, Clock::time_point now, Events& events)
{
    const uint32_t version = Get32(b + 5);
    const uint32_t nonce = Get32(b + 9);
    const uint32_t heard = Get32(b + 13);
    const bool peerUp = b[17] == 1;
    if (version != version_) {
        // peerNonce_ is left alone here, so the greeting of a foreign version never brings the
        // link up.
        foreignVersion_ = version;
        return;
    }
    foreignVersion_ = 0;
    // Nonce 0 is no end's; this end's own nonce comes back from a line that echoes.
    if (nonce == 0 || nonce == nonce_) {
        return;
    }
    if (peerNonce_ != 0 && nonce != peerNonce_) {
        if (up_) {
            // Lose has given this end a new nonce, so the nonce heard in this greeting no longer
            // matches and the link stays down until a later greeting carries the new one.
            Lose("the other end started again", now, events);
        }
        peerNonce_ = 0;
    }
    peerNonce_ = nonce;
    lastHeard_ = now;
    if (!up_ && heard == nonce_) {
        up_ = true;
        Event came;
        came.kind = Event::Kind::Up;
        events.push_back(std::move(came));
        lastHeard_ = now;
        lastSent_ = now;
    }
    // Only an end that is not up gets an answer; two ends that are up would otherwise answer each
    // other without end. This comes after up_ is set, so the answer already reports it.
    if (!peerUp) {
        SendSync(now);
    }
}

void LinkProtocol::OnData(const uint8_t* b, size_t size, Clock::time_point now, Events& events)
{
    lastHeard_ = now;
    const uint16_t seq = Get16(b + 3);
    const uint16_t ack = Get16(b + 5);
    const uint8_t flags = b[7];
    // The acknowledgement counts even when the frame itself is a copy or out of order.
    OnAcknowledged(ack, now);
    const int16_t ahead = Ahead(seq, expected_);
    if (ahead < 0) {
        ackDue_ = true; // a copy of a frame taken already: its acknowledgement was lost
        return;
    }
    if (ahead > 0) {
        // A frame before this one is missing: ask once for the frames from it on.
        if (!nakSent_) {
            // Frames after a gap are dropped, not stored, and one request covers them all. If that
            // request is lost, the sender's timeout brings the frames back.
            nakSent_ = true;
            SendAck(true, now);
        }
        return;
    }
    ++expected_;
    nakSent_ = false;
    ackDue_ = true;
    // The chunks of an overlong record are still acknowledged, so the sender moves on; only their
    // bytes are dropped, up to the last chunk.
    if (!recordOverlong_) {
        record_.insert(record_.end(), b + kDataHeader, b + size);
        if (record_.size() > kMaxRecord) {
            recordOverlong_ = true;
            record_.clear();
        }
    }
    if (flags & kLastChunk) {
        if (recordOverlong_) {
            ++overlong_;
        } else {
            Event record;
            record.record = std::move(record_);
            events.push_back(std::move(record));
        }
        record_.clear();
        recordOverlong_ = false;
    }
}

void LinkProtocol::OnAcknowledged(uint16_t ack, Clock::time_point now)
{
    // An acknowledgement of frames never sent is damage that passed the check; ignored.
    if (Ahead(ack, nextSeq_) > 0) {
        return;
    }
    bool progress = false;
    while (!sending_.empty() && Ahead(ack, sending_.front().seq) > 0) {
        const Outstanding& done = sending_.front();
        if (!done.resent) {
            // Round trips of frames sent once only (a resent frame's answer is ambiguous).
            const int64_t sample = duration_cast<microseconds>(now - done.sentAt).count();
            // A first sample of 80 ms gives a timeout of 80 + 4 * 40 = 240 ms. A second of 120 ms
            // leaves the variation at 40 and moves the average to 85, giving 245 ms. The error is
            // taken against the old average, so the variation is updated first.
            if (!measured_) {
                srtt_ = sample;
                rttvar_ = sample / 2;
                measured_ = true;
            } else {
                const int64_t error = srtt_ > sample ? srtt_ - sample : sample - srtt_;
                rttvar_ = (3 * rttvar_ + error) / 4;
                srtt_ = (7 * srtt_ + sample) / 8;
            }
        }
        sending_.pop_front();
        progress = true;
    }
    if (progress && measured_) {
        const milliseconds estimate = duration_cast<milliseconds>(microseconds(srtt_ + 4 * rttvar_));
        rto_ = std::clamp(estimate, minRto_, maxRto_);
    }
}

void LinkProtocol::SendSync(Clock::time_point now)
{
    std::vector<uint8_t> body;
    body.push_back(kFrameSync);
    Put32(body, kLinkMagic);
    Put32(body, version_);
    Put32(body, nonce_);
    Put32(body, peerNonce_);
    body.push_back(up_ ? 1 : 0);
    Emit(body, now);
    lastSync_ = now;
}

void LinkProtocol::SendAck(bool resend, Clock::time_point now)
{
    std::vector<uint8_t> body;
    body.push_back(kFrameAck);
    Put16(body, static_cast<uint16_t>(nonce_));
    Put16(body, expected_);
    body.push_back(resend ? 1 : 0);
    Emit(body, now);
    ackDue_ = false;
}

void LinkProtocol::SendData(Outstanding& frame, Clock::time_point now)
{
    std::vector<uint8_t> body;
    body.reserve(kDataHeader + frame.chunk.size());
    body.push_back(kFrameData);
    Put16(body, static_cast<uint16_t>(nonce_));
    Put16(body, frame.seq);
    // Taken from expected_ at each sending, so a frame sent again carries the current
    // acknowledgement, not the one of its first trip.
    Put16(body, expected_);
    body.push_back(frame.flags);
    body.insert(body.end(), frame.chunk.begin(), frame.chunk.end());
    Emit(body, now);
    frame.sentAt = now;
    ackDue_ = false;
}

void LinkProtocol::ResendAll(Clock::time_point now)
{
    for (Outstanding& frame : sending_) {
        frame.resent = true;
        SendData(frame, now);
        ++resent_;
    }
}

// A record of 500 bytes leaves as chunks of 240, 240 and 20, the last one flagged. unsentOffset_
// remembers how far the front record has been cut when the window fills in the middle of it.
void LinkProtocol::FillWindow(Clock::time_point now)
{
    while (sending_.size() < kWindow && !unsent_.empty()) {
        const std::vector<uint8_t>& record = unsent_.front();
        const size_t n = std::min(kMaxChunk, record.size() - unsentOffset_);
        Outstanding frame;
        frame.seq = nextSeq_++;
        frame.chunk.assign(record.begin() + static_cast<std::ptrdiff_t>(unsentOffset_),
                           record.begin() + static_cast<std::ptrdiff_t>(unsentOffset_ + n));
        unsentOffset_ += n;
        if (unsentOffset_ == record.size()) {
            frame.flags = kLastChunk;
            // This destroys the record that the reference names, so the chunk has to be copied out
            // before.
            unsent_.pop_front();
            unsentOffset_ = 0;
        }
        sending_.push_back(std::move(frame));
        SendData(sending_.back(), now);
    }
}

void LinkProtocol::Emit(const std::vector<uint8_t>& body, Clock::time_point now)
{
    EncodeFrame(body.data(), body.size(), output_);
    lastSent_ = now;
}

} // namespace platform::detail
