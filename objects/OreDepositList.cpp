// The ore deposits.
#include "objects/OreDepositList.h"

#include "map/MapGrid.h"
#include "objects/Effect.h"

OreDepositListClass* theOreDepositList = nullptr;

int OreDepositListClass::IsDepositAt(int32_t x, int32_t y) const
{
    return GetDepositAt(x, y) ? 1 : 0;
}

EffectClass* OreDepositListClass::GetDepositAt(int32_t x, int32_t y) const
{
    int32_t cx = 0;
    int32_t cy = 0;
    if (!MapGridClass::CellOfPixel(x, y, cx, cy)) {
        return nullptr;
    }
    for (ObjectBaseClass* item : *this) {
        EffectClass* deposit = static_cast<EffectClass*>(item);
        int32_t dx = 0;
        int32_t dy = 0;
        if (deposit && MapGridClass::CellOfPixel(deposit->centreX, deposit->centreY, dx, dy) && dx == cx &&
            dy == cy) {
            return deposit;
        }
    }
    return nullptr;
}
