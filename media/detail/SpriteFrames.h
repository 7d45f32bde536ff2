// What the drawing helpers share about sprite frames: finding a frame of an object's set and
// the pixels a renderer may be given, so that no renderer reads past a frame's buffer.
#pragma once

#include "data/SpriteObject.h"
#include "data/SpriteSet.h"

#include <cstdint>

namespace media::detail {

// Frame (action, direction, frame) of the object's set; null when the object, its set or
// the frame is missing.
inline const SpriteFrameClass* FrameOf(const SpriteObjectClass* object, int32_t action, int32_t direction,
                                       int32_t frame)
{
    return object && object->spriteSet ? object->spriteSet->GetFrame(action, direction, frame) : nullptr;
}

inline int32_t WidthOf(const SpriteFrameClass* frame)
{
    return frame ? frame->width : 0;
}

inline int32_t HeightOf(const SpriteFrameClass* frame)
{
    return frame ? frame->height : 0;
}

// The frame's pixels as a width x height bitmap: only a "NoCompressed" set holds one, and
// only when the buffer holds them all; null otherwise.
inline const uint8_t* BitmapOf(const SpriteSetClass* set, const SpriteFrameClass* frame)
{
    if (!set || set->compressionKind != kSpriteNoCompression || !frame || !frame->pixelImage ||
        !frame->pixelImage->pixels || frame->width <= 0 || frame->height <= 0) {
        return nullptr;
    }
    const int64_t need = int64_t{frame->width} * frame->height;
    return frame->pixelImage->pixelBytes >= need ? frame->pixelImage->pixels : nullptr;
}

// The frame's run-length image: only a "ZeroCompressed" set holds one (its reader made it,
// so its runs stay inside the buffer); null otherwise.
inline const uint8_t* RunLengthOf(const SpriteSetClass* set, const SpriteFrameClass* frame)
{
    if (!set || set->compressionKind != kSpriteZeroCompression || !frame || !frame->pixelImage ||
        frame->pixelImage->pixelBytes < 2) {
        return nullptr;
    }
    return frame->pixelImage->pixels;
}

// The drawing rows of the frame's run-length image, when its reader made them; null otherwise.
inline const RunLengthRowsClass* RunLengthRowsOf(const SpriteSetClass* set, const SpriteFrameClass* frame)
{
    return RunLengthOf(set, frame) ? frame->pixelImage->runLengthRows.get() : nullptr;
}

} // namespace media::detail
