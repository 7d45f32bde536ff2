// The two directions of the saved game over one description of its fields: each record is
// written once as a list of calls (`f.I16(o.cellX)`), and the same calls either append the
// fields to a growable buffer or consume them from a file's bytes. Reading is bounded: a
// read past the end, a count that the rest of the file cannot hold or any refusal stops
// every later read (fields stay as they were) and keeps the first reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class SaveFieldsClass {
public:
    // Writing: every field is appended to `bytes`.
    SaveFieldsClass() = default;
    // Reading: the fields come from the bytes, which must outlive the reader.
    SaveFieldsClass(const uint8_t* data, size_t size) : reading_(true), data_(data), size_(data ? size : 0) {}

    bool IsReading() const { return reading_; }
    bool IsWriting() const { return !reading_; }
    // 1 while nothing has been refused.
    int Ok() const { return failed_ ? 0 : 1; }
    const std::string& Error() const { return error_; }
    // Bytes written, or consumed so far.
    size_t Position() const { return reading_ ? position_ : bytes.size(); }
    size_t Remaining() const { return reading_ ? size_ - position_ : 0; }

    // Stops the reading (or the writing) with the first reason and its place.
    void Refuse(const std::string& why)
    {
        if (!failed_) {
            failed_ = true;
            error_ = why + " at byte " + std::to_string(Position());
        }
    }

    // A field held in memory as T and in the file as File (two's complement, little-endian;
    // a wider value is cut to the file's width, as the raw image keeps it).
    template <class File, class T> void As(T& value)
    {
        static_assert(std::is_integral_v<File> && std::is_integral_v<T>, "integer fields only");
        if (!reading_) {
            const auto raw = static_cast<std::make_unsigned_t<File>>(static_cast<File>(value));
            for (size_t i = 0; i < sizeof(File); ++i) {
                bytes.push_back(static_cast<uint8_t>(raw >> (8 * i)));
            }
            return;
        }
        if (failed_) {
            return;
        }
        if (sizeof(File) > Remaining()) {
            Refuse("the file ends inside a field");
            return;
        }
        std::make_unsigned_t<File> raw = 0;
        for (size_t i = 0; i < sizeof(File); ++i) {
            raw = static_cast<std::make_unsigned_t<File>>(
                raw | (static_cast<std::make_unsigned_t<File>>(data_[position_ + i]) << (8 * i)));
        }
        position_ += sizeof(File);
        value = static_cast<T>(static_cast<File>(raw));
    }
    template <class T> void I8(T& v) { As<int8_t>(v); }
    template <class T> void U8(T& v) { As<uint8_t>(v); }
    template <class T> void I16(T& v) { As<int16_t>(v); }
    template <class T> void U16(T& v) { As<uint16_t>(v); }
    template <class T> void I32(T& v) { As<int32_t>(v); }
    template <class T> void U32(T& v) { As<uint32_t>(v); }
    // A value the file holds and this game keeps nowhere: written as given, read and dropped.
    template <class File> void Constant(File value)
    {
        File v = value;
        As<File>(v);
    }
    // Reserved bytes: zeros in the file, skipped on reading.
    void Zeros(size_t n)
    {
        for (size_t i = 0; i < n; ++i) {
            Constant<uint8_t>(0);
        }
    }
    // A count read or about to be written, followed by `n` records of at least `minBytes`
    // each: refused when it is negative or when the rest of the file cannot hold them.
    int Fits(int64_t n, size_t minBytes)
    {
        if (!reading_ || failed_) {
            return Ok();
        }
        if (n < 0 || (minBytes > 0 && static_cast<uint64_t>(n) > Remaining() / minBytes)) {
            Refuse("a count of " + std::to_string(n) + " that the file cannot hold");
        }
        return Ok();
    }

    std::vector<uint8_t> bytes; // what was written

private:
    bool reading_ = false;
    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    size_t position_ = 0;
    bool failed_ = false;
    std::string error_;
};
