// The colour rule of a mission's text.
#include "ui/MissionTextColours.h"

#include "platform/Text.h"

namespace {

// The headings in the game's own encoding.
struct Headings {
    std::string scenario = platform::Utf8ToKsc("미션 시나리오");
    std::string objectives = platform::Utf8ToKsc("미션 목표");
    std::string mainUnits = platform::Utf8ToKsc("주요 유니트 및 건물");
};

const Headings& TheHeadings()
{
    static const Headings headings;
    return headings;
}

} // namespace

int32_t MissionTextColoursClass::Next(const std::string& line)
{
    const Headings& h = TheHeadings();
    int32_t colour = afterObjectives ? after : normal;
    if (line == h.scenario || line == h.objectives || line == h.mainUnits) {
        colour = heading;
    }
    if (line == h.objectives) {
        afterObjectives = 1;
    }
    return colour;
}
