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

class DataTableClass;
class SpriteSetClass;

// The mission sprite loading: the sets a mission needs, from the tables of the game data
// registry (theGameData) and the map's object records (theMapGrid), into the sprite
// catalogue. It reads the map, so it lives beside it rather than in the registry.
class MissionSpritesClass {
public:
    // The mission's sprite sets into the sprite catalogue, for the mission of
    // theMissionNumber, from theResourcePack ("Data4.rsc", opened by the caller): the kinds
    // that any availability row of the mission allows, every weapon and bridge, the scenery
    // that the map places, the effects, the bibs and the shadows.
    static void LoadMissionSprites();
    // One set for every row of the table, under (category, row id).
    static void LoadTableSprites(int category, const DataTableClass* table);
    // The scenery kinds that the map's owned object records place.
    static void LoadMapObjectSprites();
    // One scenery kind's set and, where it has one and its row asks for it, its shadow;
    // nothing when the catalogue holds the kind already.
    static void LoadMapObjectSprite(int16_t kind);
    // One effect group (10, 11, 16 or 17; any other loads nothing).
    static void LoadEffectSprites(int group);
    // Row 26: the bib of every building whose row asks for one.
    static void LoadBibSprites();
    // Row 25: the shadow of every building and bridge whose row asks for one.
    static void LoadShadowSprites();
    // The kind sets of the catalogue that the turning and stepping rules could not divide
    // by (DirectionFault), or that are not of the compression their kind's drawing takes
    // (CompressionFault), are emptied, each with a message naming its file and kind.
    static void RefuseUnusableSets();
    // Why the set of (category, kind) cannot serve the rules: ground units (categories 2, 5
    // and 8) turn and step by eighths of sequence 1's directions, so it needs 8 or more;
    // the repair and heal vehicles (540, 550, 640, 730) turn in steps of D(1) / D(5) and
    // the construction vehicles (530, 620, 630, 720) in steps of D(1) / D(9), so those
    // sequences need 1 to D(1) directions. Empty when the set serves.
    static std::string DirectionFault(int16_t category, int16_t kind, const SpriteSetClass& set);
    // Why the set of (category, kind) cannot be drawn by its kind: the Tomahawk truck (600)
    // and the alien construction robot (630) draw both layers with the run-length routines,
    // so their sets must be "ZeroCompressed"; the underground porter (722) draws plain
    // bitmaps, so its set must be "NoCompressed". Empty when the set serves.
    static std::string CompressionFault(int16_t category, int16_t kind, const SpriteSetClass& set);
};
