// The art of the mission's sprite sets: contact sheets of every set for a person to look at
// (in contact-sheets/ under the test output folder), and the properties that make the
// pictures work in the game: owner colours in the remapped ranges, pictures that turn with
// their facing, ground shadows, buildings that rise stage by stage.
#include "core/Vocabulary.h"
#include "data/DataTable.h"
#include "data/GameData.h"
#include "data/SpriteCatalog.h"
#include "data/SpriteSet.h"
#include "data/WeaponTable.h"
#include "map/MissionSprites.h"
#include "platform/Files.h"
#include "support/WorldFixtures.h"
#include "tools/content/ContactSheet.h"
#include "tools/content/Content.h"
#include "tools/content/CursorSprites.h"
#include "tools/content/DefaultMaps.h"
#include "tools/content/InterfaceSprites.h"
#include "tools/content/KindArt.h"
#include "tools/content/KindSprites.h"
#include "tools/content/Model.h"
#include "tools/content/Palettes.h"
#include "tools/content/SpriteIdWriter.h"
#include "tools/content/SpriteWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <strings.h>

namespace {

const SpriteSetSource& SetOf(const std::string& file)
{
    static std::map<std::string, SpriteSetSource> cache;
    auto it = cache.find(file);
    if (it == cache.end()) {
        it = cache.emplace(file, MissionSpriteSet(file)).first;
    }
    return it->second;
}

const char* FileOfKind(int16_t category, int16_t kind)
{
    for (int32_t i = 0; i < kKindSpriteFileCount; ++i) {
        if (kKindSpriteFiles[i].category == category && kKindSpriteFiles[i].kind == kind) {
            return kKindSpriteFiles[i].file;
        }
    }
    return nullptr;
}

int32_t CountPixels(const SpriteFrameSource& f, int32_t first, int32_t last)
{
    int32_t n = 0;
    for (uint8_t p : f.pixels) {
        n += p >= first && p <= last ? 1 : 0;
    }
    return n;
}

int32_t Opaque(const SpriteFrameSource& f)
{
    int32_t n = 0;
    for (uint8_t p : f.pixels) {
        n += p != 0 && p != kShadowPixel ? 1 : 0;
    }
    return n;
}

// The pixels of the model (not of its shadow) that two pictures have in common.
int32_t Shared(const SpriteFrameSource& a, const SpriteFrameSource& b)
{
    int32_t n = 0;
    for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
        n += a.pixels[i] != 0 && a.pixels[i] != kShadowPixel && a.pixels[i] == b.pixels[i] ? 1 : 0;
    }
    return n;
}

std::string SheetFolder()
{
    const char* tmp = std::getenv("TARNVALE_TEST_TMP");
    const std::string dir = std::string(tmp && tmp[0] ? tmp : ".") + "/contact-sheets/";
    std::filesystem::create_directories(dir);
    return dir;
}

bool IsUnitOrBuilding(const KindArtClass& art)
{
    return art.category == 2 || art.category == 3 || art.category == 4 || art.category == 5 ||
           art.category == 7 || art.category == 8;
}

} // namespace

TEST(KindArtSheets, EverySetIsWrittenAsAContactSheet)
{
    const std::vector<uint8_t> palette = MissionPaletteRgb();
    const std::string dir = SheetFolder();
    for (const std::string& name : MissionSpriteFileNames()) {
        const SpriteSetSource& set = SetOf(name);
        ASSERT_FALSE(set.actions.empty()) << name;
        const std::vector<uint8_t> bmp = ContactSheetBmp(set, palette);
        std::string base = name.substr(0, name.size() - 4);
        EXPECT_TRUE(platform::ReplaceFile(dir + base + ".bmp", bmp.data(), bmp.size())) << name;
    }
    // The comets' fog, drawn over their comets (its own sets live with the interface's).
    for (const char* fog : {kCometFogSprites, kComet1FogSprites}) {
        const std::vector<uint8_t> bmp = ContactSheetBmp(InterfaceSpriteSet(fog), palette);
        const std::string name = fog;
        EXPECT_TRUE(
            platform::ReplaceFile(dir + name.substr(0, name.size() - 4) + ".bmp", bmp.data(), bmp.size()));
    }
    // The mouse cursor's thirty images in a row, in the colours every palette shares.
    const std::vector<uint8_t> cursors = ContactSheetBmp(MouseSet(), palette);
    EXPECT_TRUE(platform::ReplaceFile(dir + "Mouse.bmp", cursors.data(), cursors.size()));
    // Overviews: every kind of each group in one picture, units facing south-east.
    struct Group {
        const char* file;
        bool (*member)(const KindArtClass&);
        int32_t action;
        int32_t direction;
    };
    const Group groups[] = {
        {"overview-earth-units",
         [](const KindArtClass& a) { return a.side == 400 && a.category != 4 && a.category != 7; }, 1, 21},
        {"overview-vizidu-units",
         [](const KindArtClass& a) { return a.side == 380 && a.category != 4 && a.category != 7; }, 1, 21},
        {"overview-buildings", [](const KindArtClass& a) { return a.category == 4 || a.category == 7; }, 0,
         0},
        {"overview-scenery", [](const KindArtClass& a) { return a.category == 9 || a.category == 24; }, 0, 0},
    };
    for (const Group& g : groups) {
        std::vector<SheetPick> picks;
        for (int32_t i = 0; i < kKindArtCount; ++i) {
            const KindArtClass& art = kKindArt[i];
            const std::string file = art.category == 9    ? SceneryFilesOf(art.id).file
                                     : art.category == 24 ? std::string(BridgeSpriteFile(art.id))
                                     : FileOfKind(art.category, art.id) ? FileOfKind(art.category, art.id)
                                                                        : "";
            if (!file.empty() && g.member(art)) {
                const int32_t direction = art.category == 2 ? 7 : g.direction;
                picks.push_back({&SetOf(file), g.action, direction});
            }
        }
        ASSERT_FALSE(picks.empty()) << g.file;
        const std::vector<uint8_t> bmp = OverviewSheetBmp(picks, 8, palette, {3, 183, 179});
        EXPECT_TRUE(platform::ReplaceFile(dir + g.file + ".bmp", bmp.data(), bmp.size()));
    }
    // The effects and projectiles halfway through their frames.
    std::vector<SheetPick> effects;
    for (int32_t i = 0; i < kEffectSpriteFileCount; ++i) {
        const SpriteSetSource& set = SetOf(kEffectSpriteFiles[i].file);
        const int32_t frames = static_cast<int32_t>(set.actions[0].directions[0].size());
        effects.push_back({&set, 0, 0, frames / 2});
    }
    for (int32_t kind = 700; kind <= 1100; kind += 5) {
        const char* file = WeaponSpriteFile(kind);
        if (strcasecmp(file, kFallbackSpriteFile) != 0) {
            effects.push_back({&SetOf(file), 0, 3});
        }
    }
    const std::vector<uint8_t> bmp = OverviewSheetBmp(effects, 12, palette, {3, 183, 179});
    EXPECT_TRUE(platform::ReplaceFile(dir + "overview-effects.bmp", bmp.data(), bmp.size()));
}

// What makes a kind's pictures work in the game: the owner's colour where the owner's row
// remaps it, a picture for each facing, a shadow and a step length for units, build stages
// that rise and a damaged look that differs from the sound one, factory doors that open.
TEST(KindArtSheets, UnitsAndBuildingsDrawAsTheGameNeedsThem)
{
    for (int32_t i = 0; i < kKindArtCount; ++i) {
        const KindArtClass& art = kKindArt[i];
        const char* file = FileOfKind(art.category, art.id);
        if (!file || !IsUnitOrBuilding(art)) {
            continue;
        }
        const SpriteSetSource& set = SetOf(file);
        ASSERT_GE(set.actions.size(), 4u) << file;
        // Earth's rows remap 112 to 126, Vizidu's 160 to 175; a turret layer counts with the body.
        std::vector<const SpriteFrameSource*> layers = {&set.actions[0].directions[0][0]};
        if (art.turret) {
            ASSERT_EQ(set.actions.size() > 4 ? set.actions[4].kindName : "", "SubTree") << file;
            layers.push_back(&set.actions[4].directions[0][0]);
        }
        int32_t owner = 0;
        int32_t foreign = 0;
        int32_t opaque = 0;
        for (const SpriteFrameSource* f : layers) {
            owner += art.side == 400 ? CountPixels(*f, 112, 126) : CountPixels(*f, 160, 175);
            foreign += art.side == 400 ? CountPixels(*f, 160, 175) : CountPixels(*f, 112, 126);
            opaque += Opaque(*f);
        }
        EXPECT_GE(owner * 10, opaque) << file << ": too little of the owner's colour";
        EXPECT_EQ(foreign, 0) << file << " shows the other side's owner range";

        const bool building = art.category == 4 || art.category == 7;
        if (!building) {
            const auto& directions = set.actions[0].directions;
            for (size_t d = 1; d < directions.size(); ++d) {
                EXPECT_TRUE(directions[d][0].pixels != directions[d - 1][0].pixels)
                    << file << " direction " << d;
            }
            if (art.category == 3) {
                // The game draws an aircraft's shadow from its frame's shape, scaled by the
                // reference frame's percentages, away from the body by its altitude.
                EXPECT_EQ(CountPixels(directions[3][0], kShadowPixel, kShadowPixel), 0) << file;
                EXPECT_GT(directions[0][0].record.shadowWidthPercent, 0) << file;
                EXPECT_GT(directions[0][0].record.shadowHeightPercent, 0) << file;
                EXPECT_EQ(set.compressionKind, kSpriteNoCompression) << file << ": drawn as bitmaps";
            } else if (set.compressionKind == kSpriteNoCompression) {
                // A bitmap set (the underground porter) casts the shadow its kind draws from
                // the first frame's figures, none of its own.
                const SpriteFrameRecord& first = directions[0][0].record;
                EXPECT_GT(first.shadowWidthPercent, 0) << file;
                EXPECT_GT(first.shadowHeightPercent, 0) << file;
                EXPECT_EQ(CountPixels(directions[3][0], kShadowPixel, kShadowPixel), 0) << file;
            } else {
                EXPECT_GT(CountPixels(directions[3][0], kShadowPixel, kShadowPixel), 3)
                    << file << ": no shadow";
            }
            // The first frame of each sequence says how far a movement step goes: a whole
            // fraction of the 24-pixel cell, so that every step ends on a cell centre.
            for (const SpriteActionSource& action : set.actions) {
                const int16_t step = action.directions[0][0].record.stepLength;
                EXPECT_TRUE(step > 0 && 24 % step == 0) << file << ": step length " << step;
            }
            continue;
        }
        const auto& stages = set.actions[2].directions;
        ASSERT_EQ(stages.size(), 5u) << file;
        // Each stage is nearer the finished building than the one before (give or take the
        // few pixels a new storey's shadow takes from the one under it).
        const SpriteFrameSource& finished = set.actions[0].directions[0][0];
        for (size_t s = 1; s < stages.size(); ++s) {
            const int32_t before = Shared(stages[s - 1][0], finished);
            EXPECT_GE(Shared(stages[s][0], finished), before - before / 20) << file << " stage " << s;
        }
        EXPECT_GT(Shared(stages[4][0], finished), Shared(stages[0][0], finished) * 3 / 2) << file;
        EXPECT_TRUE(set.actions[1].directions[0][0].pixels != set.actions[0].directions[0][0].pixels)
            << file << ": the damaged look is the sound one";
        // A set with a moving part in sequence 4 (a plant's intake, a radar's dish) numbers
        // its later sequences for that part, not for a door.
        if (set.actions.size() > 19 && set.actions[4].kindName != "SubTree") {
            const auto& door = set.actions[19].directions;
            ASSERT_GE(door.size(), 2u) << file;
            EXPECT_TRUE(door.front()[0].pixels != door.back()[0].pixels)
                << file << ": the door does not open";
        }
    }
}

namespace {

// The pictures of each record of the map, by the kind its sprite-id entry names.
std::vector<PreviewObject> ObjectsOf(const MapSource& map)
{
    std::vector<PreviewObject> objects;
    for (const MapFileRecord& r : map.ownedRecords) {
        for (int32_t i = 0; i < kKindArtCount; ++i) {
            const KindArtClass& art = kKindArt[i];
            int32_t group = 0;
            int32_t index = 0;
            if (!FindDefaultSpriteId(art.category, art.id, &group, &index) || group != r.spriteIdRow ||
                index != r.spriteIdColumn) {
                continue;
            }
            PreviewObject o{&r, {}, nullptr, (art.roof + art.rows) * 24};
            if (art.category == 9) {
                const ScenerySpriteFiles files = SceneryFilesOf(art.id);
                o.set = &SetOf(files.file);
                if (!files.shadow.empty()) {
                    o.under.push_back(&SetOf(files.shadow));
                }
            } else if (art.category == 24) {
                o.set = &SetOf(BridgeSpriteFile(art.id));
                if (const char* shadow = BridgeShadowFile(art.id)) {
                    o.under.push_back(&SetOf(shadow));
                }
            } else if (const char* file = FileOfKind(art.category, art.id)) {
                o.set = &SetOf(file);
                o.centred = art.category != 4 && art.category != 7;
                for (int32_t k = 0; k < kBuildingOverlayFileCount; ++k) {
                    if (art.category == 4 && kBuildingOverlayFiles[k].kind == art.id) {
                        o.under.push_back(&SetOf(kBuildingOverlayFiles[k].bib));
                        if (strcasecmp(kBuildingOverlayFiles[k].bib, kBuildingOverlayFiles[k].shadow) != 0) {
                            o.under.push_back(&SetOf(kBuildingOverlayFiles[k].shadow));
                        }
                    }
                }
            }
            if (o.set) {
                objects.push_back(o);
            }
            break;
        }
    }
    return objects;
}

} // namespace

TEST(KindArtSheets, MapsAreWrittenAsPreviews)
{
    const std::vector<uint8_t> palette = MissionPaletteRgb();
    const std::string dir = SheetFolder();
    struct Preview {
        std::string file;
        MapSource map;
        TileSetSource tiles;
    };
    std::vector<Preview> previews;
    for (int n = 1; n <= kSkirmishMapCount; ++n) {
        const TileTheme themes[kSkirmishMapCount] = {TileTheme::Grass, TileTheme::Grass, TileTheme::Desert,
                                                     TileTheme::Winter};
        previews.push_back(
            {"map-skirmish" + std::to_string(n), DefaultSkirmishMap(n), DefaultTileSet(themes[n - 1], 24)});
    }
    for (int mission : {1, 103, 8, 12}) {
        previews.push_back({"map-mission" + std::to_string(mission), DefaultMissionMap(mission),
                            DefaultTileSet(DefaultTheme(mission), DefaultTileSize(mission))});
    }
    for (const Preview& p : previews) {
        const std::vector<PreviewObject> objects = ObjectsOf(p.map);
        EXPECT_FALSE(objects.empty()) << p.file;
        const std::vector<uint8_t> bmp = MapPreviewBmp(p.map, p.tiles, objects, &SetOf("ore.spt"), palette);
        EXPECT_TRUE(platform::ReplaceFile(dir + p.file + ".bmp", bmp.data(), bmp.size())) << p.file;
    }
}

// ---- What the world's rules address in the default sets ------------------------------------

namespace {

const SpriteSetSource& EffectSetOf(int16_t group, int16_t kind)
{
    for (int32_t i = 0; i < kEffectSpriteFileCount; ++i) {
        if (kEffectSpriteFiles[i].group == group && kEffectSpriteFiles[i].kind == kind) {
            return SetOf(kEffectSpriteFiles[i].file);
        }
    }
    static const SpriteSetSource none;
    return none;
}

size_t FramesOf(const SpriteSetSource& set, size_t sequence, size_t column)
{
    return sequence < set.actions.size() && column < set.actions[sequence].directions.size()
               ? set.actions[sequence].directions[column].size()
               : 0;
}

} // namespace

// Every effect, mark and ore set has a picture; the big explosions are long enough for
// their chains (frames 5, 8 and 10) with two fire points inside the frame; the firing tail
// has the sequence it loops; the burnt marks have the variants their sources draw.
TEST(WorldArt, EffectSetsHoldWhatTheirRulesAddress)
{
    for (int32_t i = 0; i < kEffectSpriteFileCount; ++i) {
        const SpriteSetSource& set = SetOf(kEffectSpriteFiles[i].file);
        ASSERT_GE(FramesOf(set, 0, 0), 1u) << kEffectSpriteFiles[i].file;
        EXPECT_GT(Opaque(set.actions[0].directions[0][0]), 0) << kEffectSpriteFiles[i].file;
    }
    for (const int16_t kind : {int16_t{5004}, int16_t{5007}}) {
        const SpriteSetSource& set = EffectSetOf(10, kind);
        ASSERT_GE(FramesOf(set, 0, 0), 11u) << kind;
        for (size_t f : {size_t{5}, size_t{8}}) {
            const SpriteFrameRecord& r = set.actions[0].directions[0][f].record;
            EXPECT_TRUE(r.muzzle1X != r.muzzle2X || r.muzzle1Y != r.muzzle2Y) << kind << " frame " << f;
            for (const int32_t v : {int32_t{r.muzzle1X}, int32_t{r.muzzle2X}}) {
                EXPECT_TRUE(v >= 0 && v < r.width) << kind;
            }
            for (const int32_t v : {int32_t{r.muzzle1Y}, int32_t{r.muzzle2Y}}) {
                EXPECT_TRUE(v >= 0 && v < r.height) << kind;
            }
        }
    }
    EXPECT_GE(FramesOf(EffectSetOf(10, 5305), 1, 0), 2u) << "the tail's looping sequence";
    EXPECT_EQ(EffectSetOf(11, 5102).actions.size(), 4u);
    EXPECT_EQ(EffectSetOf(11, 5103).actions.size(), 7u);
    // The ore: every stage that a default map gives a deposit has its picture.
    const SpriteSetSource& ore = EffectSetOf(17, 5500);
    std::vector<MapSource> maps;
    for (int mission : DefaultMissionNumbers()) {
        maps.push_back(DefaultMissionMap(mission));
    }
    for (int n = 1; n <= kSkirmishMapCount; ++n) {
        maps.push_back(DefaultSkirmishMap(n));
    }
    for (const MapSource& map : maps) {
        for (const MapCellRecord& cell : map.cells) {
            if (cell.oreRow != kNoOre) {
                ASSERT_GE(FramesOf(ore, cell.oreRow, static_cast<size_t>(cell.oreFrame) - 1), 1u)
                    << "ore row " << int(cell.oreRow) << " frame " << int(cell.oreFrame);
            }
        }
    }
}

// A soldier falls in one of its side's directions (8 for Earth, 2 for Vizidu) and leaves a
// corpse lying that way, one sequence per direction and one for being run over (8 and 2),
// each fading through columns of the soldier's frame size.
TEST(WorldArt, SoldiersFallAndLeaveCorpsesThatFade)
{
    struct Case {
        int16_t kind;
        int16_t corpse;
        size_t falls;
    };
    for (const Case& c : {Case{430, 5100, 8}, Case{450, 5101, 2}}) {
        const SpriteSetSource& soldier = SetOf(FileOfKind(2, c.kind));
        ASSERT_GT(soldier.actions.size(), 3u);
        EXPECT_EQ(soldier.actions[3].directions.size(), c.falls) << c.kind;
        const SpriteSetSource& corpse = EffectSetOf(11, c.corpse);
        ASSERT_EQ(corpse.actions.size(), c.falls + 1) << c.corpse;
        const SpriteFrameRecord& fallen = soldier.actions[3].directions[0].back().record;
        for (const SpriteActionSource& a : corpse.actions) {
            ASSERT_GE(a.directions.size(), 2u);
            EXPECT_EQ(a.directions.size(), corpse.actions[0].directions.size())
                << "the same fading everywhere";
            const SpriteFrameSource& first = a.directions.front()[0];
            EXPECT_EQ(first.record.width, fallen.width);
            EXPECT_EQ(first.record.height, fallen.height);
            EXPECT_GT(Opaque(first), Opaque(a.directions.back()[0])) << "the last column shows less";
        }
    }
}

// Bridges fall in sequence 3; the bibs have their two frames; the comets' fog has a frame
// for every frame of its comet, of the comet's size.
TEST(WorldArt, BridgesBibsAndCometFog)
{
    for (int16_t id : {1200, 1210, 1220, 1230}) {
        const SpriteSetSource& bridge = SetOf(BridgeSpriteFile(id));
        ASSERT_GE(FramesOf(bridge, 3, 0), 1u) << id;
        EXPECT_EQ(bridge.actions[3].directions[0][0].record.width,
                  bridge.actions[0].directions[0][0].record.width);
        EXPECT_TRUE(bridge.actions[3].directions[0][0].pixels != bridge.actions[0].directions[0][0].pixels);
    }
    for (int32_t i = 0; i < kBuildingOverlayFileCount; ++i) {
        const OverlaySpriteFileClass& o = kBuildingOverlayFiles[i];
        if (strcasecmp(o.bib, o.shadow) == 0) {
            continue; // the turrets' own sets
        }
        const SpriteSetSource& bib = SetOf(o.bib);
        ASSERT_EQ(FramesOf(bib, 0, 0), 2u) << o.bib;
        EXPECT_TRUE(bib.actions[0].directions[0][0].pixels != bib.actions[0].directions[0][1].pixels)
            << o.bib;
    }
    for (const auto& [comet, fog] :
         {std::pair{int16_t{1166}, kCometFogSprites}, std::pair{int16_t{1167}, kComet1FogSprites}}) {
        const SpriteSetSource& stone = SetOf(SceneryFilesOf(comet).file);
        const SpriteSetSource cloud = InterfaceSpriteSet(fog);
        ASSERT_GE(FramesOf(cloud, 0, 0), FramesOf(stone, 0, 0)) << fog;
        EXPECT_EQ(cloud.actions[0].directions[0][0].record.width,
                  stone.actions[0].directions[0][0].record.width);
        EXPECT_EQ(cloud.actions[0].directions[0][0].record.height,
                  stone.actions[0].directions[0][0].record.height);
        EXPECT_GT(Opaque(cloud.actions[0].directions[0][0]), 0);
    }
}

// Every kind's set serves the turning and stepping rules and is of the compression its kind
// draws (the mission load refuses one that is not), and every unit moves by a step length.
TEST(WorldArt, UnitSetsServeTheTurningRules)
{
    for (int32_t i = 0; i < kKindSpriteFileCount; ++i) {
        const KindSpriteFileClass& k = kKindSpriteFiles[i];
        const std::vector<uint8_t> bytes = WriteSpriteSet(SetOf(k.file));
        SpriteSetClass set;
        ASSERT_EQ(set.Parse(bytes.data(), bytes.size(), nullptr), 1) << k.file;
        EXPECT_EQ(MissionSpritesClass::DirectionFault(k.category, k.kind, set), "")
            << k.file << " " << k.kind;
        EXPECT_EQ(MissionSpritesClass::CompressionFault(k.category, k.kind, set), "")
            << k.file << " " << k.kind;
        if (k.category == 2 || k.category == 3 || k.category == 5 || k.category == 8) {
            EXPECT_GT(SetOf(k.file).actions[1].directions[0][0].record.stepLength, 0) << k.file;
        }
    }
}

// Every weapon kind of the default rows has a set with the sequences its kind draws: the
// first, and the flight sequence (1) of guided and curving shots with the same frames; the
// turned kinds a head and a tail of light; the beams as long as their reach; the laser's
// glow a frame for each of its frames; the tails their sequences. Every armed kind's weapon
// has a row, a set of its own and reaches as far as the kind attacks on its own.
TEST(WorldArt, WeaponSetsHoldEverySequenceTheirKindsDraw)
{
    test::DefaultGameData data;
    DataTableClass* weapons = theGameData->GetTable(Category::Weapon);
    ASSERT_NE(weapons, nullptr);
    auto isShade = [](uint8_t p) { return p >= 96 && p <= 110; };
    int32_t rows = 0;
    ObjectListClass::Position pos = weapons->GetHeadPosition();
    while (pos) {
        const auto* row = dynamic_cast<const WeaponRowClass*>(weapons->GetNext(pos));
        ASSERT_NE(row, nullptr);
        ++rows;
        const std::string file = WeaponSpriteFile(row->Id);
        SCOPED_TRACE(std::to_string(row->Id) + " " + file);
        if (file == kFallbackSpriteFile) {
            continue; // no set of its own; no default kind fires it (below)
        }
        const SpriteSetSource& set = SetOf(file);
        ASSERT_GE(set.actions.size(), 2u);
        const SpriteActionSource& first = set.actions[0];
        ASSERT_GE(FramesOf(set, 0, 0), 1u);
        for (const std::vector<SpriteFrameSource>& direction : first.directions) {
            for (const SpriteFrameSource& f : direction) {
                EXPECT_GT(Opaque(f), 0);
                EXPECT_TRUE(f.record.muzzle1X >= 0 && f.record.muzzle1X <= f.record.width) << "tail point";
                EXPECT_TRUE(f.record.muzzle1Y >= 0 && f.record.muzzle1Y <= f.record.height) << "tail point";
            }
        }
        if (row->Projectile == 480 || row->Projectile == 485) {
            const SpriteActionSource& flight = set.actions[1];
            EXPECT_EQ(flight.kindName, "GeneralMove");
            ASSERT_EQ(flight.directions.size(), first.directions.size());
            for (size_t d = 0; d < first.directions.size(); ++d) {
                EXPECT_EQ(flight.directions[d].size(), first.directions[d].size());
            }
        }
        const int16_t id = row->Id;
        if (id == 770 || id == 790 || id == 850 || id == 900 || id == 1020) {
            for (const SpriteFrameSource& f : first.directions[0]) {
                int32_t shade = 0;
                int32_t headColumn = f.record.width;
                for (int32_t y = 0; y < f.record.height; ++y) {
                    for (int32_t x = 0; x < f.record.width; ++x) {
                        const uint8_t p = f.pixels[static_cast<size_t>(y * f.record.width + x)];
                        shade += isShade(p) ? 1 : 0;
                        if (p != 0 && !isShade(p)) {
                            headColumn = std::min(headColumn, x);
                        }
                    }
                }
                EXPECT_GT(shade, 0) << "a tail of light";
                EXPECT_LT(headColumn, f.record.width / 3) << "the head at the left edge";
            }
        }
        if (id == 890 || id == 1030) {
            EXPECT_GE(first.directions[0][0].record.width, row->ShotRange) << "a beam as long as its reach";
            EXPECT_GE(first.directions[0].size(), 2u) << "a beam flickers before it ends";
        }
        if (id == 780) {
            const SpriteSetSource& glow = EffectSetOf(10, 5023);
            ASSERT_GE(FramesOf(glow, 0, 0), FramesOf(set, 0, 0));
            for (const SpriteFrameSource& f : glow.actions[0].directions[0]) {
                for (uint8_t p : f.pixels) {
                    EXPECT_TRUE(p == 0 || isShade(p)) << int(p);
                }
            }
        }
        if (row->FiringTailId == 5300 || row->FiringTailId == 5305) {
            const SpriteSetSource& tail = EffectSetOf(10, row->FiringTailId);
            ASSERT_GE(FramesOf(tail, 0, 0), 1u);
            if (row->FiringTailId == 5305) {
                // The missile's draw shows frame (0, 0, f) of the tail looping sequence 1.
                EXPECT_GE(FramesOf(tail, 0, 0), FramesOf(tail, 1, 0));
            }
        }
    }
    EXPECT_EQ(rows, 26);

    for (const int table : {Category::Infantry, Category::AirCraft, Category::Building, Category::Vehicle,
                            Category::SeaBuilding, Category::Ship}) {
        DataTableClass* kinds = theGameData->GetTable(table);
        ASSERT_NE(kinds, nullptr);
        ObjectListClass::Position k = kinds->GetHeadPosition();
        while (k) {
            const auto* unit = static_cast<const DataRowClass*>(kinds->GetNext(k));
            for (const int16_t weapon : {unit->Weapon1, unit->Weapon2}) {
                if (weapon == 0) {
                    continue;
                }
                SCOPED_TRACE(std::to_string(unit->Id) + " fires " + std::to_string(weapon));
                const auto* w =
                    dynamic_cast<const WeaponRowClass*>(theGameData->GetRow(Category::Weapon, weapon));
                ASSERT_NE(w, nullptr);
                EXPECT_NE(std::string(WeaponSpriteFile(weapon)), kFallbackSpriteFile);
                if (weapon == unit->Weapon1) {
                    EXPECT_GE(w->ShotRange, unit->Autoattackrange) << "its weapon reaches what it attacks";
                }
            }
        }
    }
}

// A power plant's harvester comes out at, and comes back to, the plant's first fire point:
// measured from the plant's position (the picture's top left), it lies under the footprint's
// middle, outside every cell the plant is listed in (every cell its first picture touches,
// its right and bottom edges included), since a unit cannot step out of a building's cells
// nor into them.
TEST(WorldArt, APowerPlantsHarvesterPointLiesOutsideThePlantsCells)
{
    for (int16_t plant : {150, 220}) {
        SCOPED_TRACE(plant);
        const char* file = FileOfKind(4, plant);
        const KindArtClass* art = FindKindArt(4, plant);
        ASSERT_NE(file, nullptr);
        ASSERT_NE(art, nullptr);
        const SpriteFrameRecord& r = SetOf(file).actions[0].directions[0][0].record;
        const int32_t cellX = r.muzzle1X / 24;
        const int32_t cellY = r.muzzle1Y / 24;
        EXPECT_GT(cellY, r.height / 24) << "below the last listed row";
        EXPECT_LE(cellY, r.height / 24 + 1) << "at the plant";
        EXPECT_GE(cellX, 0);
        EXPECT_LT(cellX, art->columns);
    }
}
