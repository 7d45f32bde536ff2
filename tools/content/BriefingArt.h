// The briefing pages' unit pictures in the default content: one sprite set per picture name
// ("br-tank.spt" ...), each a single sequence of frames in which the kind's model turns once
// round on the display of a briefing console. The briefing page draws them opaque, so each
// frame carries its own screen.
#pragma once

#include "tools/content/SpriteWriter.h"

#include <string>
#include <vector>

constexpr int32_t kBriefingPictureWidth = 150;
constexpr int32_t kBriefingPictureHeight = 132;
constexpr int32_t kBriefingPictureFrames = 24;

// The names of every briefing picture set, in pack order.
const std::vector<std::string>& BriefingPictureSetNames();
// The set of the name; empty for a name not in the list.
SpriteSetSource BriefingPictureSet(const std::string& name);

struct ContentBuild;
void BuildBriefingPictures(ContentBuild& build);
