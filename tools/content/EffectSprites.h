// The sprite sets of weapons and effects: projectiles (shells, rockets, plasma, beams) and
// the effects they leave (muzzle flashes, explosions, smoke, fire, shock rings, debris,
// burnt marks, the ore on the ground). Each frame is a handful of particles whose places,
// sizes and colours follow from the frame's share of the effect's life, hashed per
// particle, and drawn with the model renderer or the canvas; no random source is drawn.
#pragma once

#include "tools/content/SpriteWriter.h"

#include <cstdint>
#include <string>

// The set of a weapon's file (WeaponSpriteFile, map/MissionSprites.h).
SpriteSetSource WeaponSpriteSet(const std::string& file);
// The set of an effect kind (kEffectSpriteFiles), the soldiers' deaths excepted.
SpriteSetSource EffectSpriteSet(int32_t kind);
// The comets' fog ("CometFog.spt" over the glowing comet 1166, "Comet1Fog.spt" over 1167):
// one looping sequence the size of the comet's picture.
SpriteSetSource CometFogSpriteSet(bool glowing);
