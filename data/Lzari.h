// The LZARI codec between two mapped-file streams: LZSS over a 4,096-byte ring with a binary
// search tree, the literals and match lengths and the match positions coded by adaptive
// arithmetic coding. No file of the game is stored with it; it is offered as a general codec.
//
// Coded stream: uint32 little-endian original size n, then the arithmetic-coded bits, most
// significant bit first, the last byte padded with zero bits.
#pragma once

#include "core/MappedFile.h"

#include <array>
#include <cstdint>

class LzariClass {
public:
    static constexpr int32_t kRingSize = 4096; // N
    static constexpr int32_t kLookAhead = 60;  // F
    static constexpr int32_t kThreshold = 2;   // matches of 2 bytes or fewer go as literals
    static constexpr int32_t kSymbols = 256 - kThreshold + kLookAhead; // 314: literals, then lengths 3 to 60
    static constexpr uint32_t kQuarter = 0x8000;                       // the 17-bit coder's quarter
    static constexpr uint32_t kHalf = 2 * kQuarter;
    static constexpr uint32_t kThreeQuarters = 3 * kQuarter;
    static constexpr uint32_t kWhole = 4 * kQuarter;
    static constexpr uint32_t kMaxCumulative = kQuarter - 1; // frequencies halve at this total

    LzariClass();
    ~LzariClass() = default;

    // Codes the first n bytes of the input, n being its current position, after a 32-bit
    // n. Returns the bytes written (4 for an empty input), 0 when the output cannot take them.
    int32_t Encode(MappedFileClass* input, MappedFileClass* output);
    // Expands a coded stream. Returns n (0 for an empty stream), or -1 when the input ends
    // before n bytes are produced, the stream is damaged or the output cannot take them.
    int32_t Decode(MappedFileClass* input, MappedFileClass* output);

private:
    void Reset();
    void InitTree();
    void InsertNode(int32_t r);
    void DeleteNode(int32_t p);
    void StartModel();
    void UpdateModel(int32_t symbol);
    void PutBit(int bit);
    void Output(int bit);
    void FlushBitBuffer();
    int GetBit();
    int ReadByte(int32_t& byte);
    void WriteByte(uint8_t byte);
    // The coder's interval becomes the part [lower, upper) / total of itself.
    void Narrow(uint32_t upper, uint32_t lower, uint32_t total);
    // Where the decoder's value lies in the interval, on a scale of total.
    uint32_t Scaled(uint32_t total) const;
    void EncodeChar(int32_t ch);
    void EncodePosition(int32_t position);
    void EncodeEnd();
    void Normalize();
    int32_t SearchSymbol(uint32_t x) const;
    int32_t SearchPosition(uint32_t x) const;
    int32_t DecodeChar();
    int32_t DecodePosition();
    void NormalizeDecoder();

    uint32_t outputBitBuffer = 0;
    uint32_t outputMask = 128;
    uint32_t inputBitBuffer = 0;
    uint32_t inputMask = 0;
    uint32_t textSize = 0;
    uint32_t codeSize = 0;  // bytes written after the size
    int32_t inputLimit = 0; // the encoder reads the input up to here
    std::array<uint8_t, kRingSize + kLookAhead - 1> ringBuffer{};
    int32_t matchPosition = 0;
    int32_t matchLength = 0;
    std::array<int32_t, kRingSize + 1> leftChildren{};
    std::array<int32_t, kRingSize + 257> rightChildren{};
    std::array<int32_t, kRingSize + 1> parents{};
    uint32_t low = 0;
    uint32_t high = kWhole;
    uint32_t value = 0;
    uint32_t shifts = 0;
    std::array<int32_t, kSymbols> charToSymbol{};
    std::array<int32_t, kSymbols + 1> symbolToChar{};
    std::array<uint32_t, kSymbols + 1> symbolFrequency{};
    std::array<uint32_t, kSymbols + 1> symbolCumulative{};
    std::array<uint32_t, kRingSize + 1> positionCumulative{};
    MappedFileClass* output = nullptr;
    MappedFileClass* input = nullptr;
    // Set when a write failed, or when the decoder needed more bits past the input's end
    // than a whole stream can need.
    bool failed = false;
    bool inputPastEnd = false;
    int32_t bitsPastEnd = 0;
};
