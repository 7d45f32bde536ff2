// Every kind of the mission sprite catalogue against the sequences its kind draws: each set,
// read back by the game's own reader, holds every sequence the kind's drawing and steps ask
// for, with the directions and frames they index, and pictures in them (no empty keeper of
// the numbering where the kind draws).
#include "core/Vocabulary.h"
#include "data/SpriteSet.h"
#include "map/MissionSprites.h"
#include "tools/content/KindSprites.h"
#include "tools/content/SpriteWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A sequence a kind uses: at least `directions` directions and `frames` frames in each;
// `layer` when it must be the second layer (kind "SubTree").
struct Needed {
    int32_t sequence;
    uint32_t directions = 1;
    uint32_t frames = 1;
    bool layer = false;
};

constexpr bool IsUnit(int16_t category)
{
    return category == Category::Infantry || category == Category::AirCraft ||
           category == Category::Vehicle || category == Category::Ship;
}

bool IsOneOf(int16_t kind, std::initializer_list<int16_t> kinds)
{
    for (int16_t k : kinds) {
        if (k == kind) {
            return true;
        }
    }
    return false;
}

// What the kind of (category, kind) draws and steps through.
std::vector<Needed> NeededBy(int16_t category, int16_t kind)
{
    std::vector<Needed> needed;
    if (IsUnit(category)) {
        // Standing, moving (turned and stepped by eighths) and arriving.
        needed.push_back({0});
        needed.push_back({1, 8});
        needed.push_back({2});
    }
    if (category == Category::Vehicle) {
        // The kinds whose combat step turns, places or shows a second layer.
        if (IsOneOf(kind, {560, 570, 575, 585, 600, 620, 630, 660, 670, 675, 685, 690, 700, 720, 724})) {
            needed.push_back({4, 1, 1, true});
        }
        switch (kind) {
        case 540:
        case 550:
        case 640:
        case 730:
            // The repair or heal tool coming out (played back when it goes in), then at work.
            needed.push_back({5, 8});
            needed.push_back({6, 8});
            break;
        case 530:
        case 620:
        case 630:
            needed.push_back({9}); // building
            break;
        case 610:
            needed.push_back({4, 2, 1, true}); // the small and the full heap
            // The load check and hatch (played back to open it at the plant), mining and
            // unloading, the hatch opening from frame 2.
            needed.push_back({10, 8, 3});
            needed.push_back({11, 8});
            break;
        case 710:
            // The check before folding, mining and unloading, deploying, and undeploying
            // (played back to fold).
            for (int32_t s : {10, 11, 12, 13}) {
                needed.push_back({s, 8});
            }
            break;
        case 670:
            needed.push_back({5}); // the orbiting layer
            break;
        case 720:
            needed.push_back({9});
            needed.push_back({14, 1, 2}); // the crane raised, and folded backwards
            break;
        case 590:
            needed.push_back({3, 2}); // a death column each way
            break;
        case 690:
            // Four death columns; the death holds at frame 7 for a while, then plays on.
            needed.push_back({3, 4, 9});
            break;
        case 722:
            needed.push_back({5});  // the hatch
            needed.push_back({35}); // digging in
            needed.push_back({36}); // coming up
            break;
        case 725:
            needed.push_back({5});
            break;
        default:
            break;
        }
    }
    if (category == Category::Ship && IsOneOf(kind, {970, 975, 980, 985})) {
        needed.push_back({4, 8, 1, true}); // the turret the root's combat step turns
    }
    if (category == Category::AirCraft) {
        switch (kind) {
        case 20:
            // The rotor over the body, the attack stance, the rotor turning and aimed.
            needed.push_back({4, 1, 1, true});
            needed.push_back({8, 8});
            needed.push_back({16});
            needed.push_back({17, 8});
            break;
        case 50:
            needed.push_back({8, 8});
            break;
        case 35:
        case 65:
            needed.push_back({4, 8, 1, true}); // the spy aircraft draw two layers
            break;
        default:
            break;
        }
    }
    if (category == Category::Infantry) {
        // Firing (25, 30) and throwing, which hits on frame 2 (37, 38); the fidgets (23, 27,
        // 29, 40), the movement modes' walks (24, 26) with their change-over (28) and posture
        // (31), kneeling and getting up (35, 36), and the parachute landing (39), every one
        // facing the eight directions the soldiers turn in.
        for (int32_t s : {23, 24, 26, 27, 28, 29, 31, 35, 36, 39, 40}) {
            needed.push_back({s, 8, s == 24 || s == 26 || s == 28 || s == 39 ? 2u : 1u});
        }
        needed.push_back({25, 8, 2});
        needed.push_back({30, 8, 2});
        needed.push_back({37, 8, 3});
        needed.push_back({38, 8, 3});
        // Dying: a fall column from 8 for Earth's soldiers, from 2 for Vizidu's.
        needed.push_back({3, IsOneOf(kind, {430, 440}) ? 8u : 2u});
    }
    if (category == Category::Building || category == Category::SeaBuilding) {
        // Standing, damaged, the build stages, the ruin.
        needed.push_back({0});
        needed.push_back({1});
        needed.push_back({2, 5});
        needed.push_back({3});
        // Every producer of units plays sequence 18 while it works; the Earth generator
        // blinks column 1 in it, the walker factory draws (18, 1) over it, the aircraft
        // factory its three sparks.
        if (IsOneOf(kind, {90, 140, 180, 200, 210, 230, 240, 250, 270, 280, 290, 300, 310, 930, 940})) {
            const uint32_t columns = kind == 300 ? 4u : kind == 270 || kind == 200 ? 2u : 1u;
            needed.push_back({18, columns});
        }
        // The factory doors: opening a step a column, then held open.
        if (IsOneOf(kind, {90, 140, 180, 200, 210, 270, 280, 290, 300, 930, 940})) {
            needed.push_back({19, 2});
            needed.push_back({21});
        }
        // What the open door shows behind the product leaving: (21, 1), and for the aircraft
        // factory the lift's shaft and platform (21, 1) and (21, 2).
        if (IsOneOf(kind, {90, 140, 180, 200, 270, 300})) {
            needed.push_back({21, kind == 300 ? 3u : 2u});
        }
        switch (kind) {
        case 140:
        case 180:
            needed.push_back({4, 2, 1, true}); // the war factories draw both columns
            break;
        case 90:
        case 270:
        case 280:
        case 290:
            needed.push_back({4, 1, 1, true});
            break;
        case 200:
            // The walker factory's door: column 0 opening, 1 and 2 drawn with it, 3 closing.
            needed.push_back({19, 4});
            break;
        case 150:
            needed.push_back({4, 1, 1, true}); // the intake
            needed.push_back({22});            // resting after a delivery
            break;
        case 220:
            needed.push_back({4, 1, 1, true}); // the intake, opening a column at a time
            needed.push_back({32, 5});         // the intake rising with the build stages
            needed.push_back({3, 2});          // dying, drawn again in column 1
            break;
        case 240:
            needed.push_back({4, 2, 1, true}); // the dish sweeping
            break;
        case 260:
            // The barrel aims with sequence 1 at the ground and 4 at aircraft.
            needed.push_back({1, 8});
            needed.push_back({4, 8, 1, true});
            break;
        case 312:
            needed.push_back({4, 8, 1, true});
            break;
        case 120:
            // The turret aims with its body: sequence 0 at the ground, 1 at aircraft.
            needed.push_back({0, 8});
            needed.push_back({1, 8});
            break;
        case 230:
            // Each bay's launch, the beacon, each bay closed and its cradle for either product.
            needed.push_back({4, 4, 1, true});
            needed.push_back({19});
            needed.push_back({33, 4});
            needed.push_back({34, 4, 2});
            break;
        default:
            break;
        }
    }
    return needed;
}

int32_t OpaquePixels(const SpriteSetSource& set, int32_t sequence, size_t direction, size_t frame)
{
    const SpriteFrameSource& f = set.actions[static_cast<size_t>(sequence)].directions[direction][frame];
    int32_t n = 0;
    for (uint8_t p : f.pixels) {
        n += p != 0 ? 1 : 0;
    }
    return n;
}

} // namespace

TEST(KindSequences, EveryKindOfTheCatalogueHoldsEverySequenceItDraws)
{
    for (int32_t i = 0; i < kKindSpriteFileCount; ++i) {
        const KindSpriteFileClass& k = kKindSpriteFiles[i];
        const SpriteSetSource source = MissionSpriteSet(k.file);
        const std::vector<uint8_t> bytes = WriteSpriteSet(source);
        SpriteSetClass set;
        std::string error;
        ASSERT_EQ(set.Parse(bytes.data(), bytes.size(), &error), 1) << k.file << ": " << error;
        const std::string who =
            std::string(k.file) + " (" + std::to_string(k.category) + ", " + std::to_string(k.kind) + ")";
        for (const Needed& n : NeededBy(k.category, k.kind)) {
            const std::string what = who + " sequence " + std::to_string(n.sequence);
            if (set.actionCount <= static_cast<uint32_t>(n.sequence)) {
                ADD_FAILURE() << what << " is missing";
                continue;
            }
            if (n.layer) {
                EXPECT_EQ(set.HasAction(n.sequence), 1) << what << " is not a second layer";
            }
            const uint32_t directions = set.directionCounts[static_cast<size_t>(n.sequence)];
            EXPECT_GE(directions, n.directions) << what;
            for (uint32_t d = 0; d < directions; ++d) {
                EXPECT_GE(set.GetFrameCount(n.sequence, static_cast<int32_t>(d)), n.frames)
                    << what << " direction " << d;
                // A picture in each frame: the kind draws it.
                for (uint32_t f = 0; f < set.GetFrameCount(n.sequence, static_cast<int32_t>(d)); ++f) {
                    EXPECT_GT(OpaquePixels(source, n.sequence, d, f), 0)
                        << what << " direction " << d << " frame " << f << " is empty";
                }
            }
        }
        if (k.category == Category::Building && k.kind == 120) {
            // A turret layer would leave the aiming to a combat step this kind does not have.
            EXPECT_EQ(set.HasAction(4), 0) << who << " has a second layer";
        }
        EXPECT_EQ(MissionSpritesClass::DirectionFault(k.category, k.kind, set), "") << who;
        EXPECT_EQ(MissionSpritesClass::CompressionFault(k.category, k.kind, set), "") << who;
    }
}
