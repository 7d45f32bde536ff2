// Writes ".spt" sprite set entries in the layout that SpriteSetClass reads (data/SpriteSet.h).
#pragma once

#include "data/SpriteSet.h"

#include <cstdint>
#include <string>
#include <vector>

// One frame: its record and, for kinds 0 and 1, width x height raw pixels (0 transparent).
struct SpriteFrameSource {
    SpriteFrameRecord record;
    std::vector<uint8_t> pixels;
};

// One action: its kind name (kSpriteActionKinds) and its directions' frame sequences.
struct SpriteActionSource {
    std::string kindName;
    std::vector<std::vector<SpriteFrameSource>> directions;
};

struct SpriteSetSource {
    int32_t compressionKind = kSpriteNoCompression;
    int32_t skipDraw = 0;
    std::vector<SpriteActionSource> actions;
};

// The entry's bytes. Kind 2 writes no pixels; kinds 0 and 1 write each frame's pixels,
// padded with 0 or cut to width x height.
std::vector<uint8_t> WriteSpriteSet(const SpriteSetSource& set);

// A frame record of the given size with every other field 0.
SpriteFrameRecord FrameRecord(int32_t width, int32_t height);

class CanvasClass;
// A frame of the canvas's picture whose hot spot, anchor and fire points lie at (hotX, hotY).
SpriteFrameSource CanvasFrame(const CanvasClass& canvas, int32_t hotX, int32_t hotY, int32_t rate);
