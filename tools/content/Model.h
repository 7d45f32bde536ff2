// A small model renderer for the content's sprites: a model is a list of solid parts (boxes
// with bevels and sloped ends, cylinders and cones, spheres and domes), each painted with a
// palette ramp. The renderer casts one ray per sample through an oblique view (the ground
// keeps its cell size, height rises up the screen), lights every surface from one fixed
// direction, picks the ramp entry of the light and throws a ground shadow.
//
// Everything is plain double arithmetic in a fixed order (+, -, *, /, sqrt) with angles
// through the game's one-degree tables, on one thread, so every build draws the same bytes.
//
// Coordinates are pixels. World: x east (screen right), y north (screen up), z up. A model
// is described in its own space, x forward, y to its left, z up, with the origin on the
// ground at its centre; the renderer turns it by the facing (counter-clockwise, 0 facing
// east, as the game counts facings).
#pragma once

#include "tools/content/Canvas.h"

#include <cstdint>
#include <vector>

struct Vec3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

// The surfaces' colours. Each paint is a ramp of palette entries, darkest first; the light
// on a surface picks the entry. Owner resolves to the model's side: Earth's range 112 to
// 126 or Vizidu's 160 to 175, the colours the owner's colour row remaps.
enum class Paint : uint8_t {
    Owner,
    Steel,      // bright metal: barrels, frames, Earth walls
    Gunmetal,   // dark metal: tracks, tyres, machinery
    Olive,      // Earth's drab: canvas, plating, uniforms
    Violet,     // Vizidu's shells
    DarkViolet, // Vizidu's ground works
    Bronze,     // copper and wood
    Skin,
    Glass,   // Earth's windows and sensors
    Crystal, // Vizidu's glowing windows
    Lamp,    // the owner's signal lamps (73, 74)
    Fire,    // the cursor's cycling fire glow (6 to 10)
    Signal,  // the cycling signal lights (233 to 239)
    Red,
    Orange,
    Yellow,
    White,
    Grey, // neutral greys 13 to 63
    Concrete,
    // The mission palette's terrain colours (scenery, bridges, bibs).
    Grass,
    Sand,
    Rock,
    Foliage,
    Wood,
    Water,
    Ore,
    Count
};

enum class Shape : uint8_t {
    Box,      // half sizes a, b, c along x, y, z; bevels and sloped ends cut it
    Cylinder, // axis z, radii a and b, half length c; taper scales the top radius (0 a cone)
    Sphere,   // radii a, b, c; cut keeps only z >= cut x c (0 a dome, -1 the whole sphere)
};

struct PartClass {
    Shape shape = Shape::Box;
    Paint paint = Paint::Steel;
    Vec3 half;          // a, b, c
    double taper = 1;   // cylinder: top radius over base radius
    double bevel = 0;   // box: the four top edges and the four upright edges cut by this much
    double nose = 0;    // box: the front top edge sloped down by this much ...
    double noseRun = 0; // ... over this length (0: the whole top slopes)
    double tail = 0;    // the same at the back
    double tailRun = 0;
    double hip = 0; // the same at both sides (+-y): with nose and tail, a pyramid
    double hipRun = 0;
    double bow = 0;          // box: seen from above, the front narrows to a point over this length
    double cut = -1;         // sphere: keep z >= cut x c
    int32_t stripes = 0;     // dark bands across x, this many pixels apart (tracks, vents)
    int32_t stripePhase = 0; // pixels the bands are moved along x
    int32_t layer = 0;       // the picture the part is drawn into (0 body, 1 turret layer)
    bool lit = false;        // glows: drawn at `glow` along its ramp whatever the light
    double glow = 1;
    // Where the part lies: model space = rotation x part space + offset (set by the builder).
    double rotation[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 offset;
};

// Builds a model. Parts are placed in the current frame, which Translate, Yaw, Pitch and
// Roll move and Push and Pop save and restore, so a turret, a door or a rotor is described
// in its own frame and turned by the pose.
class ModelClass {
public:
    ModelClass();

    void Push();
    void Pop();
    void Translate(double x, double y, double z);
    void Yaw(int32_t degrees);   // about z, counter-clockwise seen from above
    void Pitch(int32_t degrees); // about y: positive raises the front (+x)
    void Roll(int32_t degrees);  // about x
    // The layer that the parts added from now on are drawn into.
    void Layer(int32_t layer) { layer_ = layer; }

    // A part centred at (x, y, z) of the current frame; the returned part may be tuned
    // further (bevels, stripes, taper) before the next part is added.
    PartClass& Box(Paint paint, double x, double y, double z, double a, double b, double c);
    PartClass& Cylinder(Paint paint, double x, double y, double z, double r, double halfLength);
    // A cylinder lying along x (barrels, wheels' axles) or y (wheels, rollers).
    PartClass& CylinderX(Paint paint, double x, double y, double z, double r, double halfLength);
    PartClass& CylinderY(Paint paint, double x, double y, double z, double r, double halfLength);
    PartClass& Cone(Paint paint, double x, double y, double z, double r, double halfLength, double taper = 0);
    PartClass& Sphere(Paint paint, double x, double y, double z, double a, double b, double c);
    PartClass& Dome(Paint paint, double x, double y, double z, double a, double b, double c);
    // A round rod of radius r from a to b (legs, booms, antennae), turned by whole degrees.
    PartClass& Strut(Paint paint, Vec3 a, Vec3 b, double r);

    std::vector<PartClass> parts;

private:
    struct Frame {
        double m[3][3];
        Vec3 t;
    };
    PartClass& Add(Shape shape, Paint paint, double x, double y, double z, double a, double b, double c);
    void Rotate(const double r[3][3]);

    std::vector<Frame> stack_;
    Frame frame_;
    int32_t layer_ = 0;
};

// How a model is drawn into a canvas.
struct ModelViewClass {
    int32_t facing = 0;  // degrees
    double originX = 12; // canvas pixel of the model's ground origin
    double originY = 12;
    double altitude = 0;     // the model hovers this high over its shadow
    int32_t layer = 0;       // the layer drawn; -1 every layer
    bool shadow = true;      // a dithered ground shadow (colour 254) where the model hides the sun
    bool shadowOnly = false; // the shadow alone (a building's shadow set)
    int32_t side = 400;      // resolves Paint::Owner: 400 Earth, 380 Vizidu
    // 0 to 100: the part of the picture that is drawn, from the ground up (build stages).
    int32_t builtPercent = 100;
    // 0 to 100: scorch and wear on the surfaces (damaged looks).
    int32_t damage = 0;
};

// Draws the model over the canvas (transparent pixels stay as they are).
void RenderModel(const ModelClass& model, const ModelViewClass& view, CanvasClass& canvas);

// The palette entry of a paint at light 0 (dark) to 1000 (bright), for flat drawing.
uint8_t PaintColour(Paint paint, int32_t side, int32_t light);

// The screen height of a point z pixels above the ground.
constexpr double kHeightScale = 0.8;
// The colour that darkens what lies under it (the bitmap renderers' shadow key).
constexpr uint8_t kShadowPixel = 254;
