// The default game's map-object kinds as the content draws and places them: category, kind
// id, side, a short name, the footprint in cells and how many rows the picture rises above
// it. The sprite-id files and the kinds' sprite sets are both made from this one table, so
// a picture always fits its footprint.
#pragma once

#include <cstdint>

struct KindArtClass {
    int16_t category;
    int16_t id;
    int16_t side;      // 400 Earth, 380 Vizidu, 0 neither
    const char* label; // a short name for the reader of the table
    int16_t columns;   // footprint in cells
    int16_t rows;
    int16_t roof;   // picture rows above the footprint (cells that hold no structure)
    int16_t turret; // 1: the set has a turret layer (action 4)
};

// Every kind that the default sprite-id file lists, in file order.
extern const KindArtClass kKindArt[];
extern const int32_t kKindArtCount;

// The entry of (category, kind id), or null.
const KindArtClass* FindKindArt(int16_t category, int16_t id);
