// Contact sheets: the frames of sprite sets laid out on one bitmap, so that a person can
// judge the art at a glance. Frames are drawn over a ground colour (the shadow colour 254
// darkens it, as the game's shadow draw does) and enlarged.
#pragma once

#include "tools/content/MapWriter.h"
#include "tools/content/SpriteWriter.h"

#include <cstdint>
#include <string>
#include <vector>

struct ContactSheetStyle {
    int32_t scale = 2;          // each pixel as scale x scale
    uint8_t ground = 183;       // the mission palette's grass
    uint8_t groundShadow = 179; // what the shadow colour turns it into
};

// One row per action: the first frame of each of its directions, then the other frames of
// its first direction; for a set with a turret layer (action 4) a last row of the body with
// the turret over it, as the game draws them. A BMP file with the palette's colours.
std::vector<uint8_t> ContactSheetBmp(const SpriteSetSource& set, const std::vector<uint8_t>& paletteRgb,
                                     const ContactSheetStyle& style = {});

// One frame of each set in a grid of `columns`: (action, direction, frame) of each set,
// the last direction or frame when the set has fewer.
// The turret layer, when the set has one, is drawn over the frame.
struct SheetPick {
    const SpriteSetSource* set;
    int32_t action;
    int32_t direction;
    int32_t frame = 0; // the last frame when the sequence is shorter
};
std::vector<uint8_t> OverviewSheetBmp(const std::vector<SheetPick>& picks, int32_t columns,
                                      const std::vector<uint8_t>& paletteRgb,
                                      const ContactSheetStyle& style = {});

// A map laid out as the game shows it: each cell's tile, the ore frame of its ore cells,
// then each placed object's pictures: under-layers first (bibs, separate shadows), then the
// objects from the top row down with their turret layers. `layers` gives the pictures of a
// record, bottom first (none to leave it out); a picture's top-left is the record's cell
// corner. The shadow colour darkens what lies under it.
struct PreviewObject {
    const MapFileRecord* record;
    std::vector<const SpriteSetSource*> under; // drawn before every object
    const SpriteSetSource* set;
    int32_t footprintBottom; // picture rows to the footprint's lower edge, for the order
    bool centred = false;    // a unit: its hot spot on the cell's middle
};
std::vector<uint8_t> MapPreviewBmp(const MapSource& map, const TileSetSource& tiles,
                                   const std::vector<PreviewObject>& objects, const SpriteSetSource* ore,
                                   const std::vector<uint8_t>& paletteRgb);
