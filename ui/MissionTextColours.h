// The colour rule of a mission's text (briefing, objectives, main units): the headings in
// their own colour and the lines after the objectives heading in another. The briefing's
// text panel and the objectives list apply it line by line, from the first line drawn.
#pragma once

#include <cstdint>
#include <string>

class MissionTextColoursClass {
public:
    MissionTextColoursClass(int32_t headingColour, int32_t normalColour, int32_t afterColour)
        : heading(headingColour), normal(normalColour), after(afterColour)
    {
    }

    // The colour of the next line (KS C 5601): the heading colour for "미션 시나리오",
    // "미션 목표" and "주요 유니트 및 건물"; else the after colour once an earlier line was
    // "미션 목표"; else the normal colour.
    int32_t Next(const std::string& line);

    int32_t heading;
    int32_t normal;
    int32_t after;
    // 1 once "미션 목표" has been passed.
    int32_t afterObjectives = 0;
};
