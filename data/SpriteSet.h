// Sprite sets: every picture that moves or animates, read from a ".spt" entry of the open
// resource pack. A set holds actions, each with directions, each with a sequence of frames.
//
// The ".spt" entry, little-endian. A text is a uint32 byte count and that many bytes, no
// terminator (a zero byte inside ends it early).
//   text     compression kind name: kSpriteCompressionNames
//   uint32   action count A
//   A texts  action kind names, in action order: kSpriteActionKinds
//   uint32   skip-draw flag
//   per action:     uint32 direction count D
//     per direction:  uint32 frame count F
//       per frame:      SpriteFrameRecord (60 bytes), then the pixels:
//                       kinds 0 and 1: width x height bytes, rows top to bottom (kind 1
//                       stores raw pixels too; the reader turns them into run-length form);
//                       kind 2: none.
#pragma once

#include "core/ObjectBase.h"
#include "data/SurfaceImage.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Compression kinds: the name's index in kSpriteCompressionNames.
constexpr int32_t kSpriteNoCompression = 0;
constexpr int32_t kSpriteZeroCompression = 1;
constexpr int32_t kSpriteCompiledCompression = 2;
constexpr const char* kSpriteCompressionNames[] = {"NoCompressed", "ZeroCompressed", "CompiledCompressed"};

// Action kind names and numbers, in the order they are tested (first match wins; any
// other text is 0).
struct SpriteActionKindName {
    const char* name;
    int32_t kind;
};
constexpr SpriteActionKindName kSpriteActionKinds[] = {
    {"Build", 2},           {"Stand", 0},           {"GeneralMove", 1}, {"SpecialMove", 133},
    {"GeneralAttack", 110}, {"SpecialAttack", 111}, {"SubTree", 4},
};
// The action that holds a sprite's second layer (a turret or an upper part).
constexpr int32_t kSecondLayerAction = 4;

// The largest width and height of a "ZeroCompressed" frame: run-length images count in
// 16 bits.
constexpr int32_t kRunLengthMaxSize = 32767;

// One frame record as the file holds it (60 bytes).
struct SpriteFrameRecord {
    int16_t anchorX = 0;             // 0x00  where the second layer is attached
    int16_t anchorY = 0;             // 0x02
    int16_t animationRate = 0;       // 0x04  taken from the first frame of a direction
    uint8_t shadowWidthPercent = 0;  // 0x06  first frame of action 0, direction 0
    uint8_t shadowHeightPercent = 0; // 0x07
    int16_t stepLength = 0;          // 0x08  pixels per movement step, first frame of an action
    int8_t shadowOffsetX = 0;        // 0x0A
    int8_t shadowOffsetY = 0;        // 0x0B
    int32_t width = 0;               // 0x0C
    int32_t height = 0;              // 0x10
    int32_t drawOffsetX = 0;         // 0x14  the offsets of a draw point add up (each 16-bit)
    int32_t drawOffsetY = 0;         // 0x18
    int16_t muzzle1X = 0;            // 0x1C  weapon points, stored x1, x2, y1, y2
    int16_t muzzle2X = 0;            // 0x1E
    int16_t muzzle1Y = 0;            // 0x20
    int16_t muzzle2Y = 0;            // 0x22
    int32_t hotSpotX = 0;            // 0x24  position to centre (16-bit)
    int32_t hotSpotY = 0;            // 0x28
    int32_t reservedWords[4] = {};   // 0x2C
};
static_assert(sizeof(SpriteFrameRecord) == 60, "a sprite frame record is 60 bytes");
constexpr int32_t kSpriteFrameRecordSize = 60;

// One frame: the record's fields and the frame's pixels (kind 0 raw, kind 1 run-length with
// its drawing rows, kind 2 none).
class SpriteFrameClass : public SpriteFrameRecord {
public:
    // An empty pixel image.
    SpriteFrameClass() : pixelImage(std::make_unique<SurfaceImageClass>()) {}
    SpriteFrameClass(int32_t frameWidth, int32_t frameHeight) : SpriteFrameClass()
    {
        width = frameWidth;
        height = frameHeight;
    }

    std::unique_ptr<SurfaceImageClass> pixelImage;
};

class SpriteSetClass : public ObjectBaseClass {
public:
    // Reads the named entry of theResourcePack; an entry that is absent gives an empty set,
    // a damaged one an empty set and a message.
    explicit SpriteSetClass(const char* fileName);
    // An empty set, for sets that are read from bytes.
    SpriteSetClass() = default;
    ~SpriteSetClass() override = default;

    void Load(const char* fileName);
    // Reads an entry's bytes into the set (replacing what it held) and sets the second-layer
    // offset. Every count and size is checked against the bytes; a damaged entry leaves the
    // set empty, returns 0 and says why in `error`.
    int Parse(const uint8_t* bytes, size_t size, std::string* error);

    static int32_t ParseCompression(const std::string& text);
    static int32_t ParseActionKind(const std::string& text);

    // 1 when the set has action n: more than n actions and the kind at n is n.
    int HasAction(int32_t n) const;
    // 0 for an absent action or direction.
    uint32_t GetFrameCount(int32_t action, int32_t direction) const;
    // Null for an absent action, direction or frame.
    const SpriteFrameClass* GetFrame(int32_t action, int32_t direction, int32_t frame) const;

    int32_t skipDraw = 0;
    // Set when the set has action 4: the first frame of (4, 0) less the anchor of (0, 0).
    int16_t secondLayerOffsetX = 0;
    int16_t secondLayerOffsetY = 0;
    uint32_t actionCount = 0;
    std::vector<uint32_t> directionCounts;
    std::vector<std::vector<uint32_t>> frameCounts;
    std::vector<int32_t> actionKinds;
    int32_t compressionKind = kSpriteNoCompression;
    // frames[action][direction] is the direction's sequence.
    std::vector<std::vector<std::vector<SpriteFrameClass>>> frames;

    // Forgets every action: the set is empty.
    void Clear();

private:
    void ComputeSecondLayerOffset();
};

// Writes the run-length form of a width x height image of raw pixels (0 transparent) into
// destination: int16 rows, then per row int16 pairs and per pair int16 zero count, int16
// non-zero count and the non-zero bytes. Stores the bytes written in outLength and returns
// destination, which must hold ZeroRunsBound(width, height) bytes.
uint8_t* EncodeZeroRuns(int32_t width, int32_t height, const uint8_t* source, uint8_t* destination,
                        int32_t* outLength);
// The most bytes EncodeZeroRuns writes for that size (width and height up to 32767).
size_t ZeroRunsBound(int32_t width, int32_t height);

// The palette index of pixel (x, y) of a frame of the set, its runs decoded for a run-length
// set; 0 for a point outside the frame (x from 0 to width - 1, y from 0 to height - 1), for
// a frame without pixels and for the gaps between runs.
uint8_t FramePixelAt(const SpriteSetClass& set, const SpriteFrameClass& frame, int32_t x, int32_t y);
// The frame as width x height bytes, rows top to bottom, 0 where nothing is drawn; empty
// for a frame without pixels.
void DecodeFramePixels(const SpriteSetClass& set, const SpriteFrameClass& frame, std::vector<uint8_t>& out);
