// The sprite sets of the mission's objects: every file that the mission sprite loading asks
// for (the kinds, weapons, bridges, scenery, effects, bibs and shadows), rendered from the
// kinds' models (KindModels.h) and the effects' particles (EffectSprites.h). Units and
// buildings carry the owner's colour in the player-colour range, so the owner's colour row
// gives each side its colour.
#pragma once

#include "tools/content/SpriteWriter.h"

#include <string>
#include <vector>

struct ContentBuild;

// The names of every set the mission sprite loading may read, each once (names that the
// pack's lookup would take for one another count once), in the order they are written.
std::vector<std::string> MissionSpriteFileNames();

// The set written under that name (compared without regard to case); no actions for a
// name that is not among them.
SpriteSetSource MissionSpriteSet(const std::string& file);

// Build step: every one of those sets into "Data4.rsc".
void BuildKindSprites(ContentBuild& build);
