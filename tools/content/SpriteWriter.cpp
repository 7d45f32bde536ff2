// The sprite set writer.
#include "tools/content/SpriteWriter.h"

#include "tools/content/ByteWriter.h"
#include "tools/content/Canvas.h"

namespace {

// Field by field in file order, as the reader takes them.
void PutRecord(std::vector<uint8_t>& out, const SpriteFrameRecord& r)
{
    PutI16(out, r.anchorX);
    PutI16(out, r.anchorY);
    PutI16(out, r.animationRate);
    out.push_back(r.shadowWidthPercent);
    out.push_back(r.shadowHeightPercent);
    PutI16(out, r.stepLength);
    // The cast keeps the bit pattern, so a negative offset such as -3 is stored as 0xFD.
    out.push_back(static_cast<uint8_t>(r.shadowOffsetX));
    out.push_back(static_cast<uint8_t>(r.shadowOffsetY));
    PutU32(out, static_cast<uint32_t>(r.width));
    PutU32(out, static_cast<uint32_t>(r.height));
    PutU32(out, static_cast<uint32_t>(r.drawOffsetX));
    PutU32(out, static_cast<uint32_t>(r.drawOffsetY));
    // Both X values come before both Y values, not as point pairs. Swapping them would still give
    // a record of the right length, but with the coordinates mixed up.
    PutI16(out, r.muzzle1X);
    PutI16(out, r.muzzle2X);
    PutI16(out, r.muzzle1Y);
    PutI16(out, r.muzzle2Y);
    PutU32(out, static_cast<uint32_t>(r.hotSpotX));
    PutU32(out, static_cast<uint32_t>(r.hotSpotY));
    for (int32_t w : r.reservedWords) {
        PutU32(out, static_cast<uint32_t>(w));
    }
}

} // namespace

SpriteFrameRecord FrameRecord(int32_t width, int32_t height)
{
    SpriteFrameRecord r;
    r.width = width;
    r.height = height;
    return r;
}

SpriteFrameSource CanvasFrame(const CanvasClass& canvas, int32_t hotX, int32_t hotY, int32_t rate)
{
    SpriteFrameSource f;
    f.record = FrameRecord(canvas.width, canvas.height);
    f.record.hotSpotX = hotX;
    f.record.hotSpotY = hotY;
    // Anchor and muzzle points are narrowed to 16 bits, so hot spot coordinates must stay within
    // -32768 to 32767 for them to agree.
    f.record.anchorX = static_cast<int16_t>(hotX);
    f.record.anchorY = static_cast<int16_t>(hotY);
    f.record.animationRate = static_cast<int16_t>(rate);
    f.record.muzzle1X = static_cast<int16_t>(hotX);
    f.record.muzzle2X = static_cast<int16_t>(hotX);
    f.record.muzzle1Y = static_cast<int16_t>(hotY);
    f.record.muzzle2Y = static_cast<int16_t>(hotY);
    f.pixels = canvas.pixels;
    return f;
}

std::vector<uint8_t> WriteSpriteSet(const SpriteSetSource& set)
{
    std::vector<uint8_t> out;
    // A kind outside 0 to 2 falls back to 0, which also keeps the name lookup below inside its
    // table.
    const int32_t kind = set.compressionKind >= 0 && set.compressionKind <= 2 ? set.compressionKind : 0;
    PutText(out, kSpriteCompressionNames[kind]);
    PutU32(out, static_cast<uint32_t>(set.actions.size()));
    for (const SpriteActionSource& a : set.actions) {
        PutText(out, a.kindName);
    }
    PutU32(out, static_cast<uint32_t>(set.skipDraw));
    // A second pass over the same actions: all kind names come first, then the skip value, and
    // only then the frames, so the two loops cannot be merged.
    for (const SpriteActionSource& a : set.actions) {
        PutU32(out, static_cast<uint32_t>(a.directions.size()));
        for (const std::vector<SpriteFrameSource>& sequence : a.directions) {
            PutU32(out, static_cast<uint32_t>(sequence.size()));
            for (const SpriteFrameSource& f : sequence) {
                PutRecord(out, f.record);
                // Such a frame consists of its record alone. The size test also keeps a negative
                // width or height from turning into a huge size_t in the resize.
                if (kind == kSpriteCompiledCompression || f.record.width <= 0 || f.record.height <= 0) {
                    continue;
                }
                // The source is const, so a copy is fitted to the record's size: a 4 x 3 frame
                // with 10 pixels gets two zeros, one with 15 loses three.
                std::vector<uint8_t> pixels = f.pixels;
                pixels.resize(static_cast<size_t>(f.record.width) * static_cast<size_t>(f.record.height), 0);
                out.insert(out.end(), pixels.begin(), pixels.end());
            }
        }
    }
    return out;
}
