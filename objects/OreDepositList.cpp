// The ore deposits.
#include "objects/OreDepositList.h"

#include "core/Globals.h"
#include "map/MapGrid.h"
#include "media/SpriteFrameDraw.h"
#include "objects/Effect.h"
#include "objects/rules/GameRule.h"

// Finds ore by map cell, wears it down and draws it. Lookup turns both the asked pixel and a
// deposit's centre into cells and walks the list until they agree. Deplete may delete the deposit
// it is given, so a caller has to look it up again before the next step instead of keeping the
// pointer.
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

void OreDepositListClass::Deplete(EffectClass* deposit)
{
    constexpr int16_t kStepsPerStage = 50;
    if (!deposit) {
        return;
    }
    // The first 50 calls only count; the 51st resets the counter and lowers the column. A deposit
    // at column 2 with counter 0 shows column 1 after 51 calls, column 0 after 102, and is gone
    // after 153.
    if (++deposit->effectCounter <= kStepsPerStage) {
        return;
    }
    deposit->effectCounter = 0;
    --deposit->column;
    if (deposit->column < 0) {
        // Taken out first, so the list does not keep a pointer to a deleted deposit.
        Remove(deposit);
        delete deposit;
        return;
    }
    GameRuleClass::SetAnimation(deposit, deposit->sequence, deposit->column);
}

void OreDepositListClass::Draw(const MapWindowView& window)
{
    for (ObjectBaseClass* item : *this) {
        auto* deposit = static_cast<EffectClass*>(item);
        const MapCellClass* cell = nullptr;
        int32_t x = 0;
        int32_t y = 0;
        if (theMapGrid && MapGridClass::CellOfPixel(deposit->centreX, deposit->centreY, x, y)) {
            cell = theMapGrid->GetCell(x, y);
        }
        if (!cell || cell->visibilityByte != 0) {
            DrawDeposit(deposit, window);
        } else {
            DrawObjectSpriteDarkenedInView(deposit, window);
        }
    }
}

void OreDepositListClass::DrawDeposit(EffectClass* deposit, const MapWindowView& window)
{
    DrawObjectFrameInView(deposit, window);
}
