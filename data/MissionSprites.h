// Which sprite set file each kind, weapon, bridge, scenery kind, effect, bib and shadow of a
// mission is read from. The mission sprite loading of the game data registry walks these
// tables; the content tool draws every file they name.
#pragma once

#include <cstdint>
#include <string>

// A unit, building, ship or sea-building kind whose set is loaded when its availability
// flag is set in any availability row of the mission.
struct KindSpriteFileClass {
    int32_t flag; // position in UnitArchitectureRowClass::Flags; kAlwaysLoaded for none
    int16_t category;
    int16_t kind;
    const char* file;
};
constexpr int32_t kAlwaysLoaded = -1;
// In loading order.
extern const KindSpriteFileClass kKindSpriteFiles[];
extern const int32_t kKindSpriteFileCount;

// The set of every kind id that the file tables do not list.
constexpr const char* kFallbackSpriteFile = "e-tank.spt";

// The set of a weapon kind (catalogue row 6); the fallback for an unlisted kind.
const char* WeaponSpriteFile(int32_t kind);
// The set of a bridge kind (row 24); the fallback for an unlisted kind.
const char* BridgeSpriteFile(int32_t kind);
// The set and the shadow set of a scenery kind (rows 9 and 25); the fallback and no shadow
// (empty) for an unlisted kind.
struct ScenerySpriteFiles {
    std::string file;
    std::string shadow;
};
ScenerySpriteFiles SceneryFilesOf(int32_t kind);

// The effect sets, by group (the catalogue row), in loading order.
struct EffectSpriteFileClass {
    int16_t group;
    int16_t kind;
    const char* file;
};
extern const EffectSpriteFileClass kEffectSpriteFiles[];
extern const int32_t kEffectSpriteFileCount;

// The bib (row 26) and shadow (row 25) of each building kind that has them.
struct OverlaySpriteFileClass {
    int16_t kind;
    const char* bib;
    const char* shadow;
};
extern const OverlaySpriteFileClass kBuildingOverlayFiles[];
extern const int32_t kBuildingOverlayFileCount;
// The shadow of a bridge kind, or null.
const char* BridgeShadowFile(int32_t kind);
