// Sprite set reader and the zero-run encoder.
#include "data/SpriteSet.h"

#include "core/ByteReader.h"
#include "core/PackEntry.h"

#include <algorithm>
#include <cstring>

namespace {

// Stores the low 16 bits of v little-endian and moves the caller's pointer past them, so calls in
// a row lay words end to end. 300 (0x012C) becomes the bytes 0x2C, 0x01. The range is not checked
// here: 40000 would read back as a negative number.
void PutInt16(uint8_t*& out, int32_t v)
{
    out[0] = static_cast<uint8_t>(v & 0xFF);
    out[1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    out += 2;
}

// The smallest a thing of the file can be, to refuse counts that the bytes cannot hold
// before anything is allocated for them.
constexpr size_t kMinActionBytes = 4 + 4; // its kind text's count and its direction count
constexpr size_t kMinDirectionBytes = 4;  // its frame count

constexpr const char* kOutsidePositions = " is outside -32,768 to 32,767";

// Both ends count as positions: -32,768 and 32,767 pass, 32,768 does not.
bool IsPosition(int32_t v)
{
    return v >= INT16_MIN && v <= INT16_MAX;
}

// The caller must supply kSpriteFrameRecordSize readable bytes at p. Assembling each field from
// single bytes keeps the result independent of the host's byte order and of p's alignment.
void ReadRecord(const uint8_t* p, SpriteFrameRecord& r)
{
    // Field by field in file order, little-endian.
    auto i16 = [](const uint8_t* q) {
        // The trip through uint16_t and int16_t restores the sign: bytes FE FF give 0xFFFE, which
        // is -2.
        return static_cast<int16_t>(static_cast<uint16_t>(q[0] | (q[1] << 8)));
    };
    auto i32 = [](const uint8_t* q) {
        // Each byte is widened to unsigned before its shift, because a top byte of 0x80 or more
        // shifted by 24 would not fit a signed int.
        return static_cast<int32_t>(static_cast<uint32_t>(q[0]) | (static_cast<uint32_t>(q[1]) << 8) |
                                    (static_cast<uint32_t>(q[2]) << 16) |
                                    (static_cast<uint32_t>(q[3]) << 24));
    };
    r.anchorX = i16(p + 0);
    r.anchorY = i16(p + 2);
    r.animationRate = i16(p + 4);
    r.shadowWidthPercent = p[6];
    r.shadowHeightPercent = p[7];
    r.stepLength = i16(p + 8);
    r.shadowOffsetX = static_cast<int8_t>(p[10]);
    r.shadowOffsetY = static_cast<int8_t>(p[11]);
    r.width = i32(p + 12);
    r.height = i32(p + 16);
    r.drawOffsetX = i32(p + 20);
    r.drawOffsetY = i32(p + 24);
    // Both x values come before both y values here, so offset 30 is muzzle2X and not muzzle1Y.
    r.muzzle1X = i16(p + 28);
    r.muzzle2X = i16(p + 30);
    r.muzzle1Y = i16(p + 32);
    r.muzzle2Y = i16(p + 34);
    r.hotSpotX = i32(p + 36);
    r.hotSpotY = i32(p + 40);
    // The last word starts at 44 + 4 * 3 = 56 and ends the record at byte 60.
    for (int k = 0; k < 4; ++k) {
        r.reservedWords[k] = i32(p + 44 + 4 * k);
    }
}

} // namespace

// Adds up the worst case of each part: 2 bytes for the row count, then per row 2 for the pair
// count, 4 per pair and one byte per pixel. For width 4 a row is 2 + 4 * 3 + 4 = 18; the row 5 0 5
// 0 really needs three pairs, (0,1), (1,1), (1,0), and 16 bytes.
size_t ZeroRunsBound(int32_t width, int32_t height)
{
    // EncodeZeroRuns writes no rows for a negative size, just the row count, hence 2 bytes.
    if (width < 0 || height < 0) {
        return 2;
    }
    // A row has at most width / 2 + 1 pairs: every pair but the last holds a pixel.
    const size_t row = 2 + 4 * (static_cast<size_t>(width) / 2 + 1) + static_cast<size_t>(width);
    return 2 + row * static_cast<size_t>(height);
}

// A 5 x 1 image 0 0 7 8 0 becomes row count 1, pair count 2, the pair (2,2) with bytes 7 8, then
// the pair (1,0): 14 bytes in all. Neither the destination's room nor the 16-bit range is checked,
// so callers size the buffer with ZeroRunsBound and keep both sides within kRunLengthMaxSize.
uint8_t* EncodeZeroRuns(int32_t width, int32_t height, const uint8_t* source, uint8_t* destination,
                        int32_t* outLength)
{
    uint8_t* out = destination;
    PutInt16(out, height);
    for (int32_t row = 0; row < height && width >= 0; ++row) {
        const uint8_t* pixels = source + static_cast<size_t>(row) * static_cast<size_t>(width);
        // The pair count comes before the pairs but is known only after them, so its two bytes are
        // skipped now and filled in when the row ends.
        uint8_t* pairCount = out;
        out += 2;
        int32_t pairs = 0;
        int32_t column = 0;
        // Pairs of (zero run, non-zero run), either possibly empty, until the row ends.
        while (column < width) {
            // Zero when the row opens with a non-zero pixel. The two inner loops together move at
            // least one column on, so the outer loop ends.
            int32_t zeros = 0;
            while (column < width && pixels[column] == 0) {
                ++zeros;
                ++column;
            }
            const int32_t start = column;
            while (column < width && pixels[column] != 0) {
                ++column;
            }
            const int32_t length = column - start;
            PutInt16(out, zeros);
            PutInt16(out, length);
            std::memcpy(out, pixels + start, static_cast<size_t>(length));
            out += length;
            ++pairs;
        }
        PutInt16(pairCount, pairs);
    }
    if (outLength) {
        *outLength = static_cast<int32_t>(out - destination);
    }
    return destination;
}

SpriteSetClass::SpriteSetClass(const char* fileName)
{
    compressionKind = kSpriteNoCompression;
    // Reading the entry also sets the second-layer offset.
    Load(fileName);
}

// The comparison is exact, case included. Unknown text counts as uncompressed, so Parse then reads
// raw pixels after each record. The loop bound has to follow the length of
// kSpriteCompressionNames.
int32_t SpriteSetClass::ParseCompression(const std::string& text)
{
    for (int32_t k = 0; k < 3; ++k) {
        if (text == kSpriteCompressionNames[k]) {
            return k;
        }
    }
    return kSpriteNoCompression;
}

// Unknown text gives 0, the same number as "Stand", so the two cannot be told apart afterwards.
int32_t SpriteSetClass::ParseActionKind(const std::string& text)
{
    for (const SpriteActionKindName& k : kSpriteActionKinds) {
        if (text == k.name) {
            return k.kind;
        }
    }
    return 0;
}

// Puts each field back to its default value. Frame pointers obtained from GetFrame are dangling
// after this.
void SpriteSetClass::Clear()
{
    skipDraw = 0;
    secondLayerOffsetX = 0;
    secondLayerOffsetY = 0;
    actionCount = 0;
    directionCounts.clear();
    frameCounts.clear();
    actionKinds.clear();
    compressionKind = kSpriteNoCompression;
    frames.clear();
}

// Does not empty the set itself; that is the first thing Parse does once it is handed the entry's
// bytes.
void SpriteSetClass::Load(const char* fileName)
{
    ReadPackEntry(
        fileName, "sprite set", "is left empty",
        [this](const uint8_t* bytes, size_t size, std::string* error) { return Parse(bytes, size, error); });
}

// Reads the entry in file order into local containers and moves them into the members only after
// the last check has passed. The earlier contents are gone either way, since the set is cleared
// first.
int SpriteSetClass::Parse(const uint8_t* bytes, size_t size, std::string* error)
{
    // Also resets the second-layer offset, which ComputeSecondLayerOffset leaves untouched for a
    // set without that action; an old value would otherwise survive a reload.
    Clear();
    ByteReader in(bytes, size);
    auto refuse = [&](const std::string& why) { return in.Refuse(why, error, [this] { Clear(); }); };

    std::string text;
    if (!in.Text(text)) {
        return refuse("the compression kind runs past the end");
    }
    const int32_t kind = ParseCompression(text);
    uint32_t actions = 0;
    if (!in.U32(actions)) {
        return refuse("the action count runs past the end");
    }
    // Dividing what remains, instead of multiplying the count, cannot overflow. With 100 bytes
    // left at most 100 / 8 = 12 actions are accepted.
    if (actions > in.Remaining() / kMinActionBytes) {
        return refuse("action count " + std::to_string(actions) + " is more than the entry holds");
    }
    std::vector<int32_t> kinds(actions);
    for (uint32_t a = 0; a < actions; ++a) {
        if (!in.Text(text)) {
            return refuse("the kind of action " + std::to_string(a) + " runs past the end");
        }
        kinds[a] = ParseActionKind(text);
    }
    // The flag sits between the kind texts and the first direction count, so it has to be read
    // here even though it is stored at the end.
    uint32_t skip = 0;
    if (!in.U32(skip)) {
        return refuse("the skip-draw flag runs past the end");
    }

    std::vector<uint32_t> directions(actions);
    std::vector<std::vector<uint32_t>> counts(actions);
    std::vector<std::vector<std::vector<SpriteFrameClass>>> sequences(actions);
    std::vector<uint8_t> encoded;
    for (uint32_t a = 0; a < actions; ++a) {
        const std::string where = "action " + std::to_string(a);
        if (!in.U32(directions[a])) {
            return refuse("the direction count of " + where + " runs past the end");
        }
        if (directions[a] > in.Remaining() / kMinDirectionBytes) {
            return refuse("direction count " + std::to_string(directions[a]) + " of " + where +
                          " is more than the entry holds");
        }
        counts[a].resize(directions[a]);
        sequences[a].resize(directions[a]);
        for (uint32_t d = 0; d < directions[a]; ++d) {
            const std::string at = where + ", direction " + std::to_string(d);
            uint32_t frameCount = 0;
            if (!in.U32(frameCount)) {
                return refuse("the frame count of " + at + " runs past the end");
            }
            // Counts records alone, as the pixel sizes are not known yet: 130 bytes left allow 2
            // frames. The pixels are checked frame by frame below.
            if (frameCount > in.Remaining() / kSpriteFrameRecordSize) {
                return refuse("frame count " + std::to_string(frameCount) + " of " + at +
                              " is more than the entry holds");
            }
            counts[a][d] = frameCount;
            std::vector<SpriteFrameClass>& sequence = sequences[a][d];
            // Each new frame is built with its own empty pixelImage, which is why the image is
            // used below without a null check.
            sequence.resize(frameCount);
            for (uint32_t f = 0; f < frameCount; ++f) {
                const std::string frameAt = at + ", frame " + std::to_string(f);
                // Can still fail after the count check, because the pixels of earlier frames have
                // used up bytes too.
                const uint8_t* record = in.Take(kSpriteFrameRecordSize);
                if (!record) {
                    return refuse("the record of " + frameAt + " runs past the end");
                }
                SpriteFrameClass& frame = sequence[f];
                ReadRecord(record, frame);
                // Has to come before the sizes are cast to unsigned, where -1 would turn into a
                // huge number.
                if (frame.width < 0 || frame.height < 0) {
                    return refuse("the size of " + frameAt + " is negative");
                }
                // Positions are 16-bit: the draw-position rule adds these to them.
                if (!IsPosition(frame.drawOffsetX) || !IsPosition(frame.drawOffsetY)) {
                    return refuse("the draw offset (" + std::to_string(frame.drawOffsetX) + ", " +
                                  std::to_string(frame.drawOffsetY) + ") of " + frameAt + kOutsidePositions);
                }
                if (!IsPosition(frame.hotSpotX) || !IsPosition(frame.hotSpotY)) {
                    return refuse("the hot spot (" + std::to_string(frame.hotSpotX) + ", " +
                                  std::to_string(frame.hotSpotY) + ") of " + frameAt + kOutsidePositions);
                }
                // No pixel bytes follow such a record, so the next one starts at once and the
                // frame keeps its empty image.
                if (kind == kSpriteCompiledCompression) {
                    continue;
                }
                // Multiplied in 64 bits: 65,536 x 65,536 would wrap to 0 in 32 bits and pass the
                // check.
                const uint64_t pixelCount =
                    static_cast<uint64_t>(frame.width) * static_cast<uint64_t>(frame.height);
                if (pixelCount > in.Remaining()) {
                    return refuse("the pixels of " + frameAt + " run past the end");
                }
                // Runs and row counts are stored as signed 16-bit words, in which 32,768 would
                // read back as -32,768.
                if (kind == kSpriteZeroCompression &&
                    (frame.width > kRunLengthMaxSize || frame.height > kRunLengthMaxSize)) {
                    return refuse("the size of " + frameAt + " is too large for run-length pixels");
                }
                const uint8_t* pixels = in.Take(static_cast<size_t>(pixelCount));
                if (kind == kSpriteNoCompression) {
                    frame.pixelImage->SetPixels(pixels, static_cast<int32_t>(pixelCount));
                    continue;
                }
                // One scratch buffer serves all frames; SetPixels copies out of it, so the next
                // frame may overwrite it.
                encoded.resize(ZeroRunsBound(frame.width, frame.height));
                int32_t length = 0;
                EncodeZeroRuns(frame.width, frame.height, pixels, encoded.data(), &length);
                frame.pixelImage->SetPixels(encoded.data(), length);
                // Built from the raw pixels, and after SetPixels, which drops any drawing rows the
                // image has.
                frame.pixelImage->runLengthRows =
                    std::make_unique<RunLengthRowsClass>(frame.width, frame.height, pixels);
            }
        }
    }

    compressionKind = kind;
    actionCount = actions;
    actionKinds = std::move(kinds);
    skipDraw = static_cast<int32_t>(skip);
    directionCounts = std::move(directions);
    frameCounts = std::move(counts);
    frames = std::move(sequences);
    // Reads the members through GetFrame, so it must follow the moves above.
    ComputeSecondLayerOffset();
    return 1;
}

// Kinds {0, 1, 2} have action 2, whereas {0, 2} do not: position 2 is absent there, and position 1
// holds kind 2.
int SpriteSetClass::HasAction(int32_t n) const
{
    return n >= 0 && static_cast<uint32_t>(n) < actionCount && actionKinds[n] == n ? 1 : 0;
}

uint32_t SpriteSetClass::GetFrameCount(int32_t action, int32_t direction) const
{
    if (action < 0 || static_cast<uint32_t>(action) >= actionCount || direction < 0 ||
        static_cast<uint32_t>(direction) >= directionCounts[action]) {
        return 0;
    }
    return frameCounts[action][direction];
}

// GetFrameCount returns 0 for a bad action or direction, so the indexing below is reached with
// valid indices alone. The pointer belongs to the set and lasts until it is cleared, parsed again
// or destroyed.
const SpriteFrameClass* SpriteSetClass::GetFrame(int32_t action, int32_t direction, int32_t frame) const
{
    if (frame < 0 || static_cast<uint32_t>(frame) >= GetFrameCount(action, direction)) {
        return nullptr;
    }
    return &frames[action][direction][frame];
}

// With a layer draw offset of (12, -8) and a body anchor of (5, 3) the result is (7, -11).
void SpriteSetClass::ComputeSecondLayerOffset()
{
    if (actionCount < 5 || actionKinds[kSecondLayerAction] != kSecondLayerAction) {
        return;
    }
    const SpriteFrameClass* layer = GetFrame(kSecondLayerAction, 0, 0);
    const SpriteFrameClass* body = GetFrame(0, 0, 0);
    // A set whose first frames are missing has nothing to offset by.
    const int32_t layerX = layer ? layer->drawOffsetX : 0;
    const int32_t layerY = layer ? layer->drawOffsetY : 0;
    const int32_t anchorX = body ? body->anchorX : 0;
    const int32_t anchorY = body ? body->anchorY : 0;
    secondLayerOffsetX = static_cast<int16_t>(layerX - anchorX);
    secondLayerOffsetY = static_cast<int16_t>(layerY - anchorY);
}

namespace {

// Reverses PutInt16 with the sign kept; a negative row or run count makes the loops that use it
// run zero times.
int32_t ReadRunWord(const uint8_t* p)
{
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

// Calls put(x, y, pixel) for every pixel of rows first to last inside the frame's runs
// (kind 1) or rows (kind 0), never reading past the image's bytes; the walk stops at the
// first run that would.
template <class Put>
void WalkFramePixels(const SpriteSetClass& set, const SpriteFrameClass& frame, int32_t first, int32_t last,
                     Put put)
{
    const SurfaceImageClass* image = frame.pixelImage.get();
    if (!image || !image->pixels || frame.width <= 0 || frame.height <= 0) {
        return;
    }
    const uint8_t* p = image->pixels;
    const int64_t size = image->pixelBytes;
    if (set.compressionKind == kSpriteNoCompression) {
        // Whole rows held by the buffer set the limit: 25 bytes at width 10 give 2 rows. The sum
        // with last is done in 64 bits so that it cannot overflow.
        const int64_t rows =
            std::min<int64_t>({int64_t{frame.height}, size / frame.width, int64_t{last} + 1});
        for (int32_t y = std::max(first, 0); y < rows; ++y) {
            for (int32_t x = 0; x < frame.width; ++x) {
                put(x, y,
                    p[static_cast<size_t>(y) * static_cast<size_t>(frame.width) + static_cast<size_t>(x)]);
            }
        }
        return;
    }
    if (set.compressionKind != kSpriteZeroCompression || size < 2) {
        return;
    }
    int64_t at = 2;
    // Starts at row 0 whatever first is, since rows differ in length and the next one is found
    // only by stepping through the pairs of this one.
    const int32_t rows = std::min({ReadRunWord(p), frame.height, last + 1});
    for (int32_t y = 0; y < rows; ++y) {
        if (at + 2 > size) {
            return;
        }
        const int32_t runs = ReadRunWord(p + at);
        at += 2;
        int64_t x = 0;
        for (int32_t k = 0; k < runs; ++k) {
            if (at + 4 > size) {
                return;
            }
            // Zeros just move x on and are not reported, so callers must supply the 0 for gaps
            // themselves.
            x += ReadRunWord(p + at);
            const int32_t length = ReadRunWord(p + at + 2);
            at += 4;
            if (length <= 0) {
                continue;
            }
            // Tested before any pixel of the run is passed on, so a cut-off run is dropped whole.
            if (at + length > size) {
                return;
            }
            // Rows before first fail the y test at once, yet their bytes are still skipped below.
            for (int32_t i = 0; i < length && y >= first; ++i) {
                if (x + i >= 0 && x + i < frame.width) {
                    put(static_cast<int32_t>(x + i), y, p[at + i]);
                }
            }
            at += length;
            x += length;
        }
    }
}

} // namespace

// In the row 0 0 7 8 0, x = 3 falls in the pair (2,2): the run starts at column 2, and its second
// byte, 8, is returned.
uint8_t FramePixelAt(const SpriteSetClass& set, const SpriteFrameClass& frame, int32_t x, int32_t y)
{
    if (x < 0 || y < 0 || x >= frame.width || y >= frame.height) {
        return 0;
    }
    uint8_t found = 0;
    // The rows above y are only stepped over.
    WalkFramePixels(set, frame, y, y, [&](int32_t px, int32_t, uint8_t pixel) {
        if (px == x) {
            found = pixel;
        }
    });
    return found;
}

void DecodeFramePixels(const SpriteSetClass& set, const SpriteFrameClass& frame, std::vector<uint8_t>& out)
{
    out.clear();
    if (frame.width <= 0 || frame.height <= 0 || !frame.pixelImage || !frame.pixelImage->pixels) {
        return;
    }
    const size_t w = static_cast<size_t>(frame.width);
    // The zero fill supplies the gaps between runs and any rows a short image lacks. The writes
    // below stay inside because WalkFramePixels reports only columns and rows within the frame.
    out.assign(w * static_cast<size_t>(frame.height), 0);
    WalkFramePixels(set, frame, 0, frame.height - 1, [&](int32_t x, int32_t y, uint8_t pixel) {
        out[static_cast<size_t>(y) * w + static_cast<size_t>(x)] = pixel;
    });
}
