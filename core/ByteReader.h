// A bounded little-endian reader over bytes held in memory: every read checks what is left
// and fails without moving when the data ends first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(data ? size : 0) {}

    size_t Position() const { return position_; }
    // Refuses the data: `undo` forgets what was read of it, the reason goes to `error` (when
    // given) with the place it was met; 0.
    template <class Undo> int Refuse(const std::string& why, std::string* error, Undo undo) const
    {
        undo();
        if (error) {
            *error = why + " at byte " + std::to_string(position_);
        }
        return 0;
    }
    size_t Remaining() const { return size_ - position_; }

    bool Bytes(void* out, size_t n)
    {
        if (n > Remaining()) {
            return false;
        }
        if (n > 0) {
            std::memcpy(out, data_ + position_, n);
        }
        position_ += n;
        return true;
    }
    // A view of the next n bytes (null when fewer are left), skipping them.
    const uint8_t* Take(size_t n)
    {
        if (n > Remaining()) {
            return nullptr;
        }
        const uint8_t* p = data_ + position_;
        position_ += n;
        return p;
    }
    bool U8(uint8_t& out) { return Bytes(&out, 1); }
    bool U16(uint16_t& out)
    {
        uint8_t b[2];
        if (!Bytes(b, 2)) {
            return false;
        }
        out = static_cast<uint16_t>(b[0] | (b[1] << 8));
        return true;
    }
    bool U32(uint32_t& out)
    {
        uint8_t b[4];
        if (!Bytes(b, 4)) {
            return false;
        }
        out = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
              (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
        return true;
    }
    bool I32(int32_t& out)
    {
        uint32_t v = 0;
        if (!U32(v)) {
            return false;
        }
        out = static_cast<int32_t>(v);
        return true;
    }
    // A text of the files: uint32 byte count, then the bytes; a zero byte ends it early.
    bool Text(std::string& out)
    {
        uint32_t n = 0;
        if (!U32(n) || n > Remaining()) {
            return false;
        }
        const char* p = reinterpret_cast<const char*>(data_ + position_);
        out.assign(p, strnlen(p, n));
        position_ += n;
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
};
