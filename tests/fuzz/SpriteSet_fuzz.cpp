// Sprite sets: the reader, then the draw position and the second layer of every frame of the
// set at the extremes of a 16-bit position.
#include "data/SpriteObject.h"
#include "data/SpriteRule.h"
#include "data/SpriteSet.h"
#include "fuzz/FuzzDriver.h"
#include "fuzz/FuzzFiles.h"
#include "tools/content/SpriteWriter.h"

#include <string>
#include <vector>

// A set that parses is walked action by action, direction by direction and frame by frame, and one
// sprite object is pointed at each frame in turn. The three rule calls then work on that object,
// so its fields must be set before them. The object refers to the set, which outlives it here.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SpriteSetClass set;
    std::string error;
    if (!set.Parse(data, size, &error)) {
        return 0;
    }
    for (int32_t corner = 0; corner < 2; ++corner) {
        // Corner 0 starts at (-32768, 32767) and corner 1 at (32767, -32768), so each axis meets
        // both ends of its range with the other axis at the opposite end.
        SpriteObjectClass object(&set, corner ? 32767 : -32768, corner ? -32768 : 32767);
        for (uint32_t a = 0; a < set.actionCount; ++a) {
            // The counts are looked up per action and per direction, because they may differ
            // within a set; this keeps every index inside the set.
            for (uint32_t d = 0; d < set.directionCounts[a]; ++d) {
                for (uint32_t f = 0; f < set.frameCounts[a][d]; ++f) {
                    object.sequence = static_cast<int16_t>(a);
                    object.column = static_cast<int16_t>(d);
                    object.anim.SetFrame(static_cast<int32_t>(f));
                    // The second layer gets the same direction and frame as the first.
                    object.layer2Column = static_cast<int16_t>(d);
                    object.anim2.SetFrame(static_cast<int32_t>(f));
                    SpriteRuleClass::UpdateDrawPosition(&object);
                    SpriteRuleClass::PlaceSecondLayer(&object);
                    SpriteRuleClass::SetPositionFromCentre(&object);
                }
            }
        }
    }
    return 0;
}

std::vector<std::vector<uint8_t>> SeedInputs()
{
    std::vector<std::vector<uint8_t>> seeds;
    // One seed for each compression kind, with the same actions and pixels in all three.
    for (int32_t kind : {kSpriteNoCompression, kSpriteZeroCompression, kSpriteCompiledCompression}) {
        SpriteSetSource set;
        set.compressionKind = kind;
        for (const char* name : {"Stand", "GeneralMove", "Build", "GeneralAttack", "SubTree"}) {
            SpriteFrameSource frame;
            frame.record = FrameRecord(3, 2);
            frame.record.drawOffsetX = -5;
            frame.record.hotSpotY = 7;
            // Six pixels for a frame of 3 by 2, with zeros both at the start and inside.
            frame.pixels = {0, 1, 2, 0, 0, 3};
            // Lists of uneven length, two frames and then one, so a reader that assumed equal
            // counts would go astray.
            set.actions.push_back({name, {{frame, frame}, {frame}}});
        }
        seeds.push_back(WriteSpriteSet(set));
    }
    fuzz::AddPackSeeds(seeds, ".spt");
    return seeds;
}
