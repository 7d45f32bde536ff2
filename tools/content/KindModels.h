// The models of the default game's kinds: one description per kind, built in the model
// renderer's parts (tools/content/Model.h) for the pose a frame asks for. The table
// kKindModels is the place to change how a kind looks or to teach it a new pose; the sprite
// layouts (tools/content/KindSprites.cpp) decide which poses each sequence shows.
//
// Conventions of the descriptions: model space in pixels, x forward, y left, z up, origin
// on the ground at the middle of the footprint. A unit fits a cell (24 x 24 pixels); a
// building fills its footprint (columns x rows cells of 24 pixels) and may rise as high as
// the picture rows above it allow. Parts of a turret go into layer 1 and turn about the
// model's upright axis, since the game draws the turret layer at one offset for every
// facing. Earth builds angular, in olive and steel; Vizidu rounded, in violet; both carry
// their owner's colour (Paint::Owner) on the larger surfaces.
#pragma once

#include "tools/content/Model.h"

#include <cstdint>

// What a frame shows.
enum class Motion : uint8_t {
    Idle, // standing
    Move, // driving, walking, flying: tracks roll, legs swing, rotors turn
    Fire, // firing: recoil, the muzzle flash on frame 1
    Die,  // infantry falling; the frame says how far
    Work, // a building's own animation: dishes turn, lamps blink, glow pulses
    Open, // a door or hatch opening; the frame says how far
};

// What a soldier does besides the motion: the movement modes' stances and the gestures of
// its idle and special sequences.
enum class Gesture : uint8_t {
    None,
    Crouch,     // bent low: the first movement mode, its posture and its shots
    Crawl,      // flat on the ground: the second movement mode
    GetDown,    // from standing to crouching; the frame says how far
    Throw,      // a grenade over the shoulder, let go on frame 2
    LowThrow,   // the same from the crouch
    LookAround, // the head and chest turn one way and the other
    Salute,     // the hand comes up to the helmet and stays
    Shift,      // the weight goes from one leg to the other
    Kneel,      // down on one knee (the frame says how far), looking at the ground
    Parachute,  // landing: the canopy sinks and collapses behind
};

struct PoseClass {
    Motion motion = Motion::Idle;
    int32_t frame = 0;               // frame of the sequence
    int32_t frames = 1;              // frames in the sequence
    bool damaged = false;            // a building's damaged look: broken parts, fires
    int32_t variant = 0;             // the kind's place in its table row (id less the row's first id)
    int32_t stage = -1;              // a building under construction: 0 foundation to 4 nearly done
    Gesture gesture = Gesture::None; // a soldier's stance or gesture
    // Which of a building's separate pictures the frame shows: the column of its second
    // layer, of a blink or of an aim.
    int32_t part = 0;

    // frame / frames as a share of a turn: 0 to 359 degrees.
    int32_t Phase() const { return frames > 0 ? frame * 360 / frames : 0; }
};

using ModelBuilder = void (*)(ModelClass& model, const PoseClass& pose);

// A place an aircraft stands on, in model space from a building's middle.
struct AirfieldPad {
    double x;
    double y;
};
// The aircraft factory's four pads round its anchor (the game's pad offsets, y pointing
// north), and the UFO factory's four bays (where its aircraft's centres stand).
extern const AirfieldPad kAirfieldPads[4];
extern const AirfieldPad kUfoBays[4];
// The aircraft factory's lift: its middle east of the anchor, in the anchor's cell row, and
// its half size.
constexpr double kLiftX = 12;
constexpr double kLiftHalf = 11;

struct KindModelClass {
    int16_t category;
    int16_t id;     // the first kind id of the row
    int16_t lastId; // the last one: a row may describe a family (trees, rocks) by variant
    ModelBuilder build;
    int16_t altitude = 0; // aircraft: height above the shadow, pixels
};

// Every kind that KindArt lists, in its order; scenery and bridges included.
extern const KindModelClass kKindModels[];
extern const int32_t kKindModelCount;

// The model of (category, kind id), or null.
const KindModelClass* FindKindModel(int16_t category, int16_t id);
// Builds the model of (category, kind id) in the pose (its variant set from the row).
// False when no row describes the kind.
bool BuildKindModel(int16_t category, int16_t id, PoseClass pose, ModelClass& model);
