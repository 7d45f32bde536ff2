// The LZARI codec.
#include "data/Lzari.h"

namespace {

// Compresses and expands a byte stream by replacing repeats with (length, distance) pairs and
// arithmetic-coding the result. Encode keeps the last bytes in a ring, finds the longest earlier
// match through the search trees, and passes each symbol through Narrow, Normalize and UpdateModel
// to the bit writer. Decode runs the same steps backwards from the bit reader and rebuilds the
// same ring. Both sides must start from equal tables and ring contents and change them in the same
// order, or every later symbol decodes wrongly. All working state lives in the object, so it
// handles one stream at a time, and Reset clears it after each run.
constexpr int32_t N = LzariClass::kRingSize;
constexpr int32_t F = LzariClass::kLookAhead;
// Also a valid index: leftChildren and parents have N + 1 entries, so links written through a
// missing child land in a spare slot.
constexpr int32_t kNone = N; // no node

// The decoder looks 17 bits ahead, so at the end of a whole stream it reads 8 to 15 bits
// past the last byte (fewer the more padding the last byte holds). Needing more means the
// stream was cut short, by a byte or more.
constexpr int32_t kMostBitsPastEnd = 15;

} // namespace

LzariClass::LzariClass()
{
    Reset();
}

void LzariClass::Reset()
{
    outputBitBuffer = 0;
    outputMask = 128;
    inputBitBuffer = 0;
    // An empty mask makes the first GetBit fetch a byte, while the output mask starts at the top
    // bit of an empty byte.
    inputMask = 0;
    textSize = 0;
    codeSize = 0;
    inputLimit = 0;
    ringBuffer.fill(0);
    matchPosition = 0;
    matchLength = 0;
    leftChildren.fill(0);
    rightChildren.fill(0);
    parents.fill(0);
    low = 0;
    high = kWhole;
    value = 0;
    shifts = 0;
    charToSymbol.fill(0);
    symbolToChar.fill(0);
    symbolFrequency.fill(0);
    symbolCumulative.fill(0);
    positionCumulative.fill(0);
    output = nullptr;
    input = nullptr;
    failed = false;
    inputPastEnd = false;
    bitsPastEnd = 0;
}

// --- The search tree over the ring: one tree per first byte, roots N + 1 + byte ---

void LzariClass::InitTree()
{
    for (int32_t i = N + 1; i <= N + 256; ++i) {
        rightChildren[i] = kNone;
    }
    for (int32_t i = 0; i < N; ++i) {
        // A parent of kNone marks a position that is in no tree, so DeleteNode can be called on
        // ring slots that were never inserted. Child links need no setup, as InsertNode clears
        // them.
        parents[i] = kNone;
    }
}

// Adds the string of F bytes at r to the tree of its first byte and, on the way down, leaves the
// longest match in matchLength and matchPosition. Nodes on the path are the only candidates
// needed, because the tree is ordered by string comparison.
void LzariClass::InsertNode(int32_t r)
{
    // Roots have only a right child, so the first step must go right.
    int32_t cmp = 1;
    const uint8_t* key = &ringBuffer[r];
    int32_t p = N + 1 + key[0];
    rightChildren[r] = leftChildren[r] = kNone;
    matchLength = 0;
    for (;;) {
        if (cmp >= 0) {
            if (rightChildren[p] != kNone) {
                p = rightChildren[p];
            } else {
                rightChildren[p] = r;
                parents[r] = p;
                return;
            }
        } else {
            if (leftChildren[p] != kNone) {
                p = leftChildren[p];
            } else {
                leftChildren[p] = r;
                parents[r] = p;
                return;
            }
        }
        // Byte 0 is equal for all nodes of one tree. Neither index wraps: reads past the ring's
        // end use the copy that Encode keeps there.
        int32_t i = 1;
        for (; i < F; ++i) {
            cmp = key[i] - ringBuffer[p + i];
            if (cmp != 0) {
                break;
            }
        }
        if (i > kThreshold) {
            if (i > matchLength) {
                // The distance back from r, modulo the ring: r = 10 and p = 4090 give 16. On equal
                // lengths the smaller distance wins, since near positions have larger weights and
                // cost fewer bits.
                matchPosition = (r - p) & (N - 1);
                matchLength = i;
                if (matchLength >= F) {
                    break;
                }
            } else if (i == matchLength) {
                const int32_t position = (r - p) & (N - 1);
                if (position < matchPosition) {
                    matchPosition = position;
                }
            }
        }
    }
    // A full match: r takes p's place in the tree.
    parents[r] = parents[p];
    // The two strings are equal over all F bytes, so r can inherit p's links without disturbing
    // the order, and later searches find the nearer copy.
    leftChildren[r] = leftChildren[p];
    rightChildren[r] = rightChildren[p];
    parents[leftChildren[p]] = r;
    parents[rightChildren[p]] = r;
    // The right link is tested first because the parent may be a root, whose index lies beyond the
    // end of leftChildren.
    if (rightChildren[parents[p]] == p) {
        rightChildren[parents[p]] = r;
    } else {
        leftChildren[parents[p]] = r;
    }
    parents[p] = kNone;
}

void LzariClass::DeleteNode(int32_t p)
{
    if (parents[p] == kNone) {
        return;
    }
    int32_t q;
    if (rightChildren[p] == kNone) {
        q = leftChildren[p];
    } else if (leftChildren[p] == kNone) {
        q = rightChildren[p];
    } else {
        // With two children, p is replaced by its in-order predecessor, the rightmost node of its
        // left subtree, which keeps the tree sorted. That node has no right child, so its left
        // child can take its old place.
        q = leftChildren[p];
        if (rightChildren[q] != kNone) {
            do {
                q = rightChildren[q];
            } while (rightChildren[q] != kNone);
            rightChildren[parents[q]] = leftChildren[q];
            parents[leftChildren[q]] = parents[q];
            leftChildren[q] = leftChildren[p];
            parents[leftChildren[p]] = q;
        }
        rightChildren[q] = rightChildren[p];
        parents[rightChildren[p]] = q;
    }
    parents[q] = parents[p];
    if (rightChildren[parents[p]] == p) {
        rightChildren[parents[p]] = q;
    } else {
        leftChildren[parents[p]] = q;
    }
    parents[p] = kNone;
}

// --- The models: adaptive symbol frequencies, fixed position weights ---

void LzariClass::StartModel()
{
    // symbolCumulative[s] is the sum of the frequencies of the symbols after s, so the table falls
    // from the total at 0 to 0 at the end. A fresh model has 314 symbols of frequency 1 and a
    // total of 314.
    symbolCumulative[kSymbols] = 0;
    for (int32_t symbol = kSymbols; symbol >= 1; --symbol) {
        const int32_t ch = symbol - 1;
        charToSymbol[ch] = symbol;
        symbolToChar[symbol] = ch;
        symbolFrequency[symbol] = 1;
        symbolCumulative[symbol - 1] = symbolCumulative[symbol] + symbolFrequency[symbol];
    }
    symbolFrequency[0] = 0; // a sentinel that differs from every real frequency
    positionCumulative[N] = 0;
    for (int32_t i = N; i >= 1; --i) {
        // Nearer positions weigh more: 10000 / 201 = 49 for the nearest, 10000 / 4296 = 2 for the
        // farthest. No weight is 0, so every position can be coded.
        positionCumulative[i - 1] = positionCumulative[i] + 10000 / (i + 200);
    }
}

void LzariClass::UpdateModel(int32_t symbol)
{
    // The total must stay below a quarter of the coder's range, or a rare symbol could get an
    // empty slice. Rounding up while halving keeps a frequency of 1 at 1.
    if (symbolCumulative[0] >= kMaxCumulative) {
        uint32_t c = 0;
        for (int32_t i = kSymbols; i > 0; --i) {
            symbolCumulative[i] = c;
            symbolFrequency[i] = (symbolFrequency[i] + 1) >> 1;
            c += symbolFrequency[i];
        }
        symbolCumulative[0] = c;
    }
    // Symbols stay sorted by falling frequency. The symbol first swaps places with the first one
    // of equal frequency, so adding 1 cannot break the order. In a fresh model character 65,
    // symbol 66, becomes symbol 1 with frequency 2, and character 0 becomes symbol 66.
    int32_t i = symbol;
    while (symbolFrequency[i] == symbolFrequency[i - 1]) {
        --i;
    }
    if (i < symbol) {
        const int32_t chI = symbolToChar[i];
        const int32_t chSymbol = symbolToChar[symbol];
        symbolToChar[i] = chSymbol;
        symbolToChar[symbol] = chI;
        charToSymbol[chI] = symbol;
        charToSymbol[chSymbol] = i;
    }
    ++symbolFrequency[i];
    while (--i >= 0) {
        ++symbolCumulative[i];
    }
}

// --- Bits and bytes ---

void LzariClass::WriteByte(uint8_t byte)
{
    if (failed || !output->Write(&byte, 1)) {
        failed = true;
        return;
    }
    ++codeSize;
}

void LzariClass::PutBit(int bit)
{
    if (bit) {
        outputBitBuffer |= outputMask;
    }
    outputMask >>= 1;
    if (outputMask == 0) {
        WriteByte(static_cast<uint8_t>(outputBitBuffer));
        outputBitBuffer = 0;
        outputMask = 128;
    }
}

void LzariClass::Output(int bit)
{
    PutBit(bit);
    // Each pending shift was a halving around the middle, whose bit was unknown until now and is
    // the opposite of this one. With two pending, Output(1) writes 1, 0, 0.
    for (; shifts > 0; --shifts) {
        PutBit(!bit);
    }
}

void LzariClass::FlushBitBuffer()
{
    // Seven zeros complete a byte that holds at least one bit, and add no byte when the buffer is
    // empty.
    for (int i = 0; i < 7; ++i) {
        PutBit(0);
    }
}

int LzariClass::GetBit()
{
    inputMask >>= 1;
    if (inputMask == 0) {
        uint8_t byte = 0;
        inputPastEnd = !input->Read(&byte, 1);
        inputBitBuffer = byte;
        inputMask = 128;
    }
    if (inputPastEnd) {
        // Past the end the coder reads zero bits, as many as a whole stream can need.
        if (++bitsPastEnd > kMostBitsPastEnd) {
            failed = true;
        }
        return 0;
    }
    return (inputBitBuffer & inputMask) != 0 ? 1 : 0;
}

int LzariClass::ReadByte(int32_t& byte)
{
    // Stops at the size recorded by Encode, even if the stream holds more bytes behind that
    // position.
    if (input->position >= inputLimit) {
        return 0;
    }
    uint8_t b = 0;
    if (!input->Read(&b, 1)) {
        return 0;
    }
    byte = b;
    return 1;
}

// --- Arithmetic coding ---

void LzariClass::Normalize()
{
    for (;;) {
        if (high <= kHalf) {
            Output(0);
        } else if (low >= kHalf) {
            Output(1);
            low -= kHalf;
            high -= kHalf;
        } else if (low >= kQuarter && high <= kThreeQuarters) {
            // The interval straddles the middle, so the next bit is still open. From 0x9000 to
            // 0x17000 it becomes 0x2000 to 0x1E000 with one more pending shift.
            ++shifts;
            low -= kQuarter;
            high -= kQuarter;
        } else {
            break;
        }
        low += low;
        high += high;
    }
}

void LzariClass::Narrow(uint32_t upper, uint32_t lower, uint32_t total)
{
    const uint64_t range = high - low;
    // high comes first, because both bounds are measured from the old low.
    high = low + static_cast<uint32_t>(range * upper / total);
    low += static_cast<uint32_t>(range * lower / total);
}

void LzariClass::EncodeChar(int32_t ch)
{
    const int32_t symbol = charToSymbol[ch];
    Narrow(symbolCumulative[symbol - 1], symbolCumulative[symbol], symbolCumulative[0]);
    Normalize();
    UpdateModel(symbol);
}

void LzariClass::EncodePosition(int32_t position)
{
    Narrow(positionCumulative[position], positionCumulative[position + 1], positionCumulative[0]);
    Normalize();
}

void LzariClass::EncodeEnd()
{
    // After Normalize the interval contains the whole second or third quarter. The extra shift
    // makes Output write 01 or 10, which selects that quarter whatever bits follow.
    ++shifts;
    Output(low < kQuarter ? 0 : 1);
    FlushBitBuffer();
}

namespace {

// The first index i in 1 .. last whose entry of a falling cumulative table is at most x.
int32_t FirstAtMost(const uint32_t* cumulative, int32_t last, uint32_t x)
{
    // The result stays within 1 to last for any x, however large. In a fresh model x = 313 gives
    // symbol 1 and x = 0 gives symbol 314.
    int32_t i = 1;
    int32_t j = last;
    while (i < j) {
        const int32_t k = (i + j) / 2;
        if (cumulative[k] > x) {
            i = k + 1;
        } else {
            j = k;
        }
    }
    return i;
}

} // namespace

int32_t LzariClass::SearchSymbol(uint32_t x) const
{
    return FirstAtMost(symbolCumulative.data(), kSymbols, x);
}

int32_t LzariClass::SearchPosition(uint32_t x) const
{
    return FirstAtMost(positionCumulative.data(), N, x) - 1;
}

void LzariClass::NormalizeDecoder()
{
    // Takes the same steps as Normalize, so the interval matches the encoder's. An interval in the
    // lower half needs no subtraction, only the doubling and a new bit.
    for (;;) {
        if (low >= kHalf) {
            value -= kHalf;
            low -= kHalf;
            high -= kHalf;
        } else if (low >= kQuarter && high <= kThreeQuarters) {
            value -= kQuarter;
            low -= kQuarter;
            high -= kQuarter;
        } else if (high > kHalf) {
            break;
        }
        low += low;
        high += high;
        value = 2 * value + static_cast<uint32_t>(GetBit());
    }
}

uint32_t LzariClass::Scaled(uint32_t total) const
{
    // A damaged stream can put the value outside the interval; it then decodes to some
    // symbol or position, never to an index outside the tables.
    const uint64_t range = high - low;
    // The + 1 and - 1 undo the rounding down in Narrow. With range 10 and total 3 the slices start
    // at 0, 3 and 6; offset 3 gives (4 * 3 - 1) / 10 = 1, where plain 3 * 3 / 10 would give 0.
    return static_cast<uint32_t>(((static_cast<uint64_t>(value - low) + 1) * total - 1) / range);
}

int32_t LzariClass::DecodeChar()
{
    const int32_t symbol = SearchSymbol(Scaled(symbolCumulative[0]));
    Narrow(symbolCumulative[symbol - 1], symbolCumulative[symbol], symbolCumulative[0]);
    NormalizeDecoder();
    // Read before UpdateModel, which may give this symbol number to another character.
    const int32_t ch = symbolToChar[symbol];
    UpdateModel(symbol);
    return ch;
}

int32_t LzariClass::DecodePosition()
{
    const int32_t position = SearchPosition(Scaled(positionCumulative[0]));
    Narrow(positionCumulative[position], positionCumulative[position + 1], positionCumulative[0]);
    NormalizeDecoder();
    return position;
}

// --- The two directions ---

int32_t LzariClass::Encode(MappedFileClass* in, MappedFileClass* out)
{
    if (!in || !out) {
        return 0;
    }
    const int32_t n = in->position;
    const uint8_t sizeBytes[4] = {static_cast<uint8_t>(n), static_cast<uint8_t>(n >> 8),
                                  static_cast<uint8_t>(n >> 16), static_cast<uint8_t>(n >> 24)};
    if (!out->Write(sizeBytes, 4)) {
        return 0;
    }
    if (n == 0) {
        return 4;
    }
    input = in;
    output = out;
    inputLimit = n;
    in->Seek(0);
    StartModel();
    InitTree();
    int32_t s = 0;
    int32_t r = N - F;
    // Decode fills its ring with the same spaces, so matches may reach back before the first byte
    // of the text.
    for (int32_t i = s; i < r; ++i) {
        ringBuffer[i] = ' ';
    }
    int32_t len = 0;
    int32_t c = 0;
    for (; len < F && ReadByte(c); ++len) {
        ringBuffer[r + len] = static_cast<uint8_t>(c);
    }
    textSize = static_cast<uint32_t>(len);
    for (int32_t i = 1; i <= F; ++i) {
        InsertNode(r - i);
    }
    InsertNode(r);
    do {
        // Near the end a match can run into old ring bytes behind the text; only len bytes are
        // real.
        if (matchLength > len) {
            matchLength = len;
        }
        if (matchLength <= kThreshold) {
            matchLength = 1;
            EncodeChar(ringBuffer[r]);
        } else {
            // Lengths 3 to 60 become characters 256 to 313, just above the literals. The distance
            // is at least 1, so it is stored less 1.
            EncodeChar(255 - kThreshold + matchLength);
            EncodePosition(matchPosition - 1);
        }
        // InsertNode overwrites matchLength in the loops below.
        const int32_t lastMatchLength = matchLength;
        int32_t i = 0;
        for (; i < lastMatchLength && ReadByte(c); ++i) {
            // The node must leave the tree before its byte changes, or the tree would no longer be
            // in order.
            DeleteNode(s);
            ringBuffer[s] = static_cast<uint8_t>(c);
            if (s < F - 1) {
                // The first F - 1 bytes are repeated behind the ring, so slot 5 also fills slot
                // 4101 and string comparisons can run past the end.
                ringBuffer[s + N] = static_cast<uint8_t>(c);
            }
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            InsertNode(r);
        }
        textSize += static_cast<uint32_t>(i);
        // Once the input is used up the window still advances over the coded bytes, but len
        // shrinks and no string is inserted after the text has run out.
        while (i++ < lastMatchLength) {
            DeleteNode(s);
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            if (--len) {
                InsertNode(r);
            }
        }
    } while (len > 0);
    EncodeEnd();
    // Taken before Reset, which clears both failed and codeSize.
    const bool ok = !failed;
    const int32_t written = 4 + static_cast<int32_t>(codeSize);
    Reset();
    return ok ? written : 0;
}

int32_t LzariClass::Decode(MappedFileClass* in, MappedFileClass* out)
{
    if (!in || !out) {
        return -1;
    }
    uint8_t sizeBytes[4];
    if (!in->Read(sizeBytes, 4)) {
        return -1;
    }
    const uint32_t n = static_cast<uint32_t>(sizeBytes[0]) | (static_cast<uint32_t>(sizeBytes[1]) << 8) |
                       (static_cast<uint32_t>(sizeBytes[2]) << 16) |
                       (static_cast<uint32_t>(sizeBytes[3]) << 24);
    if (n == 0) {
        return 0;
    }
    // A larger size could not be returned as a positive int32_t.
    if (n > 0x7FFFFFFFu) {
        return -1;
    }
    input = in;
    output = out;
    textSize = n;
    // The coder's whole range is 0x20000, so its value needs 17 bits before the first symbol can
    // be decoded.
    for (int32_t i = 0; i < 17; ++i) {
        value = 2 * value + static_cast<uint32_t>(GetBit());
    }
    StartModel();
    for (int32_t i = 0; i < N - F; ++i) {
        ringBuffer[i] = ' ';
    }
    int32_t r = N - F;
    uint32_t count = 0;
    auto emit = [&](uint8_t byte) {
        if (!out->Write(&byte, 1)) {
            failed = true;
            return;
        }
        ringBuffer[r] = byte;
        r = (r + 1) & (N - 1);
        ++count;
    };
    while (count < n && !failed) {
        const int32_t c = DecodeChar();
        if (c < 256) {
            emit(static_cast<uint8_t>(c));
            continue;
        }
        // Position 0 means the byte just written, so 1 more is subtracted.
        const int32_t from = (r - DecodePosition() - 1) & (N - 1);
        const int32_t length = c - 255 + kThreshold;
        // A whole stream's last match ends exactly at n.
        if (static_cast<uint32_t>(length) > n - count) {
            failed = true;
            break;
        }
        // Copied byte by byte because a match may overlap its own output: position 0 with length 5
        // repeats the last byte five times.
        for (int32_t k = 0; k < length && !failed; ++k) {
            emit(ringBuffer[(from + k) & (N - 1)]);
        }
    }
    const bool ok = !failed && count == n;
    Reset();
    return ok ? static_cast<int32_t>(n) : -1;
}
