// Sprite sets: the reader, then the draw position and the second layer of every frame of the
// set at the extremes of a 16-bit position.
#include "FuzzSupport.h"

#include "data/SpriteObject.h"
#include "data/SpriteRule.h"
#include "data/SpriteSet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SpriteSetClass set;
    std::string error;
    if (!set.Parse(data, size, &error)) {
        return 0;
    }
    for (int32_t corner = 0; corner < 2; ++corner) {
        SpriteObjectClass object(&set, corner ? 32767 : -32768, corner ? -32768 : 32767);
        for (uint32_t a = 0; a < set.actionCount; ++a) {
            for (uint32_t d = 0; d < set.directionCounts[a]; ++d) {
                for (uint32_t f = 0; f < set.frameCounts[a][d]; ++f) {
                    object.sequence = static_cast<int16_t>(a);
                    object.column = static_cast<int16_t>(d);
                    object.anim.SetFrame(static_cast<int32_t>(f));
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
