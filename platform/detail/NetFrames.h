// The records of the session protocol that platform/Net.cpp speaks, little-endian, fields
// without gaps. Texts are a u8 byte count and the bytes (names are cut to 255 bytes).
//
// Raw UDP datagrams (outside any link), both on the machine's one port:
//   query   12 + : 0 u32 kQueryMagic; 4 u32 version; 8 u32 nonce
//   answer       : 0 u32 kAnswerMagic; 4 u32 version; 8 u32 nonce; 12 guid (16 bytes);
//                  28 text session name; u8 player count; a text per player name
// Both magics begin with the bytes "TV", which no ENet datagram to a host of at most
// kLinkPeers peers can begin with (its peer id would be 0x456).
//
// Link records (one per ENet packet, channel 0, reliable), by their first byte:
//   kData           u32 receiver (0 all); the message bytes
//   kJoin           u32 magic; u32 version; guid                    joiner -> host
//   kWelcome        guid; text session name                         host -> joiner
//   kRefuse         text reason                                     host -> joiner
//   kCreate         text player name                                joiner -> host
//   kYourId         u32 id; u8 count; count x member                host -> new player
//   kCreated        member                                          host -> the others
//   kHello          u32 magic; u32 version; guid; u32 id            new player -> each other
//   kDestroyRequest u32 id                                          leaving player -> host
//   kDestroyed      u32 id                                          host -> all
//   kTakeOver       u32 new host; u8 count; count x u32 destroyed id  new host -> all
//   kLost           u32 id                                          a machine -> host
// A member is: u32 id; text name; u32 IPv4 address (network order); u16 port; u8 1 when the
// member is the sending machine itself (address and port then unused).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace platform::detail {

constexpr uint32_t kQueryMagic = 0x514E5654;  // "TVNQ"
constexpr uint32_t kAnswerMagic = 0x414E5654; // "TVNA"
constexpr size_t kQuerySize = 12;
// Peers of one machine's UDP host: every other player plus joiners still handshaking.
constexpr size_t kLinkPeers = 40;

enum LinkRecord : uint8_t {
    kData = 1,
    kJoin = 2,
    kWelcome = 3,
    kRefuse = 4,
    kCreate = 5,
    kYourId = 6,
    kCreated = 7,
    kHello = 8,
    kDestroyRequest = 9,
    kDestroyed = 10,
    kTakeOver = 11,
    kLost = 12,
};

class FrameWriter {
public:
    FrameWriter& U8(uint8_t v)
    {
        bytes.push_back(v);
        return *this;
    }
    FrameWriter& U16(uint16_t v) { return U8(static_cast<uint8_t>(v)).U8(static_cast<uint8_t>(v >> 8)); }
    FrameWriter& U32(uint32_t v) { return U16(static_cast<uint16_t>(v)).U16(static_cast<uint16_t>(v >> 16)); }
    FrameWriter& Raw(const void* data, size_t size)
    {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
        return *this;
    }
    FrameWriter& Text(const std::string& text)
    {
        const size_t n = text.size() < 255 ? text.size() : 255;
        U8(static_cast<uint8_t>(n));
        return Raw(text.data(), n);
    }

    std::vector<uint8_t> bytes;
};

// Every read checks what is left; once one fails, the reader stays failed.
class FrameReader {
public:
    FrameReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Ok() const { return ok_; }
    size_t Remaining() const { return ok_ ? size_ - position_ : 0; }
    const uint8_t* Here() const { return data_ + position_; }

    uint8_t U8()
    {
        if (!Need(1)) {
            return 0;
        }
        return data_[position_++];
    }
    uint16_t U16()
    {
        const uint16_t lo = U8();
        return static_cast<uint16_t>(lo | (U8() << 8));
    }
    uint32_t U32()
    {
        const uint32_t lo = U16();
        return lo | (static_cast<uint32_t>(U16()) << 16);
    }
    bool Raw(void* out, size_t n)
    {
        if (!Need(n)) {
            return false;
        }
        std::memcpy(out, data_ + position_, n);
        position_ += n;
        return true;
    }
    std::string Text()
    {
        const size_t n = U8();
        if (!Need(n)) {
            return {};
        }
        std::string s(reinterpret_cast<const char*>(data_ + position_), n);
        position_ += n;
        // A zero byte ends a text early, as it would in the game's buffers.
        s.resize(std::strlen(s.c_str()));
        return s;
    }

private:
    bool Need(size_t n)
    {
        if (!ok_ || n > size_ - position_) {
            ok_ = false;
            return false;
        }
        return true;
    }

    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
    bool ok_ = true;
};

} // namespace platform::detail
