// The ore on the map: one ore deposit (an EffectClass of category 17, kind 5500) per map cell
// that holds ore, in the order the map file gave them. The map loader fills it; the cell
// searches, building placement and the harvesters ask it where ore lies.
#pragma once

#include "core/PtrList.h"

#include <cstdint>

class EffectClass;
struct MapWindowView;

// The list owns its deposits and deletes them with itself.
class OreDepositListClass : public PtrListClass {
public:
    OreDepositListClass() = default;
    ~OreDepositListClass() = default;

    // 1 when a deposit's centre lies in the map cell of the map pixel (x, y); 0 for a pixel
    // left of or above the map.
    int IsDepositAt(int32_t x, int32_t y) const;
    // That deposit, the first in list order, or null.
    EffectClass* GetDepositAt(int32_t x, int32_t y) const;
    // One harvest step on a listed deposit: after every 51 steps it shows one column less;
    // below column 0 it is taken out of the list and deleted.
    void Deplete(EffectClass* deposit);
    // Every deposit, right after the terrain: as it is where its cell is seen in this frame
    // (or lies off the grid), darkened where it is not, so ore out of sight stays as last
    // seen.
    void Draw(const MapWindowView& window);
    // The deposit's current frame at its draw position, clipped to the window's view.
    void DrawDeposit(EffectClass* deposit, const MapWindowView& window);
};

// Made by the game core, made anew at every reset of the game world.
extern OreDepositListClass* theOreDepositList;
