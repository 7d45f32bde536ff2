// The power plants (ore to money and their intake animations), the alien radar's sweep and
// the bases' home cell.
#include "kinds/buildings/BuildingKinds.h"

#include "core/Globals.h"
#include "core/Vocabulary.h"
#include "data/SpriteSet.h"
#include "kinds/buildings/BuildingDraw.h"
#include "map/MapGrid.h"
#include "media/SoundManager.h"
#include "objects/GameObject.h"
#include "objects/orders/OrderProcessor.h"
#include "objects/rules/GameRule.h"
#include "players/Money.h"
#include "players/Player.h"

namespace {

// Steps the power plants through a delivery, sweeps the alien radar's dish and sets a player's
// home cell from the base. Both plants pay out first, then move their intake by the action: 149
// opens it and turns into 150 once it is open, 150 holds it, and 151 closes it and ends the
// delivery. Movement happens on the step starts of the second animation, while the layer is
// usually placed on every call. The Earth plant keeps its position in bestDistance; the alien
// plant and the radar keep theirs in layer2Column, with stepCounter for timing or phase.
constexpr int16_t kPayment = 10;
constexpr int16_t kDeliveryBegins = 149;
constexpr int16_t kUnloading = 150;
constexpr int16_t kDeliveryEnds = 151;
constexpr int16_t kWaiting = 22;
constexpr int16_t kPlantWorking = 1;
constexpr int16_t kPlantReady = 110;
constexpr int16_t kWaitSequence = 22;
constexpr int16_t kRest = 5;
constexpr int16_t kUnderConstructionSequence = 32;
constexpr int16_t kDyingColumn = 1;
constexpr int32_t kStepsPerColumn = 2;

// Ore to money: 10 at every step start of the second animation while a load is left.
void PayOut(GameObjectClass* plant)
{
    // Without an owner or a money account nothing is paid and the load stays in the counter.
    if (!plant->anim2.IsStepStart() || plant->counter <= 0 || !plant->owner || !plant->owner->money) {
        return;
    }
    plant->owner->money->amount += kPayment;
    plant->owner->oreObtained += kPayment;
    plant->counter = static_cast<int16_t>(plant->counter - kPayment);
    // A remainder below 10 still pays a full 10, and the load then stops at 0: 25 goes to 15, 5
    // and -5, which becomes 0, after three payments.
    if (plant->counter < 0) {
        plant->counter = 0;
    }
}

// "Ore.wav" when the plant is on the focus map window and its cell is not dark.
void PlayOreSound(const GameObjectClass* plant)
{
    // Without a map grid no cell counts as dark, so only the window test decides.
    if (theSoundManager && GameRuleClass::IsOnScreen(plant, theFocusMapView) &&
        !(theMapGrid && theMapGrid->IsCellDark(plant))) {
        theSoundManager->Play("Ore.wav", 1);
    }
}

// The Earth plant's second layer: 2d pixels left and d down from where it is placed.
void ShiftLayer(GameObjectClass* plant, int16_t d)
{
    // Works on the position as it stands, so the layer must be placed anew before each call or the
    // shifts add up. At rest, d = 5 moves it 10 pixels left and 5 down.
    plant->layer2X = static_cast<int16_t>(plant->layer2X - 2 * d);
    plant->layer2Y = static_cast<int16_t>(plant->layer2Y + d);
}

int32_t LayerColumns(const GameObjectClass* object)
{
    return static_cast<int32_t>(GameRuleClass::DirectionCount(object, kSecondLayerAction));
}

} // namespace

// ---- Power plants ---------------------------------------------------------------------------

void EarthPowerPlantKindClass::CombatStep(GameObjectClass* plant)
{
    if (!plant) {
        return;
    }
    PayOut(plant);
    const bool stepStart = plant->anim2.IsStepStart() != 0;
    // A reference, so each change to d below is stored in the plant and carries over to the next
    // call.
    int16_t& d = plant->bestDistance;
    auto place = [plant] { GameRuleClass::PlaceSecondLayerFor(plant, plant->layer2Sequence); };
    switch (plant->action) {
    // In these actions the layer is not placed at all and stays where the last call put it.
    case kPlantWorking:
    case kPlantReady:
    case kUnloading:
        return;
    case kWaiting:
        d = kRest;
        place();
        ShiftLayer(plant, d);
        return;
    case kDeliveryBegins:
        if (stepStart) {
            --d;
        }
        place();
        // From rest the fifth step start brings d from 1 to 0. The layer then stays exactly where
        // it was placed, and the unloading begins.
        if (d < 1) {
            plant->action = kUnloading;
            d = 0;
        } else {
            ShiftLayer(plant, d);
        }
        return;
    case kDeliveryEnds:
        if (stepStart) {
            ++d;
        }
        place();
        // From 0, five step starts bring d to 5 and the sixth, reaching 6, ends the delivery. The
        // sound plays only on that step, because the action changes with it.
        if (d >= kRest + 1) {
            PlayOreSound(plant);
            d = kRest;
            plant->action = kWaiting;
            // The column is converted from the old sequence to the waiting one, so this has to
            // happen before the sequence is overwritten.
            plant->column =
                GameRuleClass::ScaleDirection(plant, plant->sequence, plant->column, kWaitSequence);
            plant->sequence = kWaitSequence;
            GameRuleClass::SetAnimation(plant, kWaitSequence, plant->column);
            plant->stepCounter = 0;
        }
        // Also runs on the step that ends the delivery, with d already back at 5, so the layer
        // does not jump.
        ShiftLayer(plant, d);
        return;
    default:
        // In the remaining actions a living plant's layer slides out to its rest position; one
        // that is not alive keeps its d.
        if (stepStart && plant->lifeState == LifeState::Alive) {
            ++d;
        }
        place();
        if (d > kRest) {
            d = kRest;
        }
        ShiftLayer(plant, d);
        return;
    }
}

void AlienPowerPlantKindClass::CombatStep(GameObjectClass* plant)
{
    if (!plant) {
        return;
    }
    PayOut(plant);
    if (plant->anim2.IsStepStart()) {
        const int32_t n = LayerColumns(plant);
        switch (plant->action) {
        case kDeliveryBegins:
            // The counter goes 1, 2, 3, and only 3 exceeds 2, so the column changes on every third
            // step start.
            if (++plant->stepCounter > kStepsPerColumn) {
                plant->stepCounter = 0;
                ++plant->layer2Column;
            }
            // The intake stays on its last column for three more step starts. With 4 columns,
            // column 3 is reached on the ninth and the unloading begins on the twelfth.
            if (plant->layer2Column >= n) {
                plant->layer2Column = static_cast<int16_t>(n - 1);
                plant->action = kUnloading;
            }
            OrderProcessorClass::ChangeSecondAnimation(plant, plant->layer2Sequence, plant->layer2Column);
            break;
        case kUnloading:
            // Set outright rather than counted, so the intake is fully open however action 150 was
            // reached.
            plant->layer2Column = static_cast<int16_t>(n - 1);
            OrderProcessorClass::ChangeSecondAnimation(plant, plant->layer2Sequence, plant->layer2Column);
            break;
        case kDeliveryEnds:
            if (++plant->stepCounter > kStepsPerColumn) {
                plant->stepCounter = 0;
                --plant->layer2Column;
            }
            // The closed column 0 is also held for three step starts; the count to -1 marks the
            // end of the delivery and is put back to 0 before the column is used again.
            if (plant->layer2Column < 0) {
                PlayOreSound(plant);
                plant->layer2Column = 0;
                plant->step = 0;
                if (theOrderProcessor) {
                    theOrderProcessor->GoIdle(plant);
                }
            }
            // Comes after the clamp and GoIdle, so the second animation gets a valid column.
            OrderProcessorClass::ChangeSecondAnimation(plant, plant->layer2Sequence, plant->layer2Column);
            break;
        default:
            break;
        }
    }
    // Outside the step test, so the layer follows the plant on calls between step starts too.
    if (!GameRuleClass::HasFiredAhead(plant)) {
        GameRuleClass::PlaceSecondLayerFor(plant, plant->layer2Sequence);
    }
}

void AlienPowerPlantKindClass::Draw(GameObjectClass* plant, const MapWindowView& window)
{
    buildings::DrawMainFrame(plant, window);
}

void AlienPowerPlantKindClass::DrawMarkedPass(const MapWindowView& window)
{
    for (GameObjectClass* plant : objects) {
        // Only plants marked for this frame are drawn, so the pass must run after the marks have
        // been set.
        if (plant->inDrawList == 1) {
            DrawMarked(plant, window);
        }
    }
}

void AlienPowerPlantKindClass::DrawMarked(GameObjectClass* plant, const MapWindowView& window)
{
    if (!plant) {
        return;
    }
    if (plant->lifeState == LifeState::Arriving) {
        buildings::DrawExtraFrame(plant, kUnderConstructionSequence, plant->column, plant->anim.GetFrame(),
                                  window);
        return;
    }
    if (plant->lifeState == LifeState::Dying) {
        buildings::DrawExtraFrame(plant, plant->sequence, kDyingColumn, plant->anim.GetFrame(), window);
        return;
    }
    // The closed frame is drawn beneath the open one. Column and position are borrowed for that
    // and both put back, so drawing leaves the intake animation where it was. At column 0 the
    // single draw below is enough.
    if (plant->layer2Column != 0) {
        const int16_t open = plant->layer2Column;
        plant->layer2Column = 0;
        GameRuleClass::PlaceSecondLayer(plant);
        buildings::DrawSecondLayer(plant, window);
        plant->layer2Column = open;
        GameRuleClass::PlaceSecondLayer(plant);
    }
    buildings::DrawSecondLayer(plant, window);
}

// ---- The alien radar ------------------------------------------------------------------------

void AlienRadarKindClass::CombatStep(GameObjectClass* radar)
{
    if (!radar) {
        return;
    }
    if (radar->anim2.IsStepStart() && radar->action == Action::Idle) {
        const int32_t n = LayerColumns(radar);
        // With 4 columns, phase 0 takes 4 step starts: three to reach column 3 and one to change
        // phase. The rest takes 9, as the counter must exceed 8, and the way back takes 4, so the
        // whole cycle lasts 17.
        switch (radar->stepCounter % 3) {
        case 0:
            if (radar->layer2Column + 1 >= n) {
                ++radar->stepCounter;
            } else {
                ++radar->layer2Column;
            }
            break;
        case 1:
            if (++radar->counter > 2 * n) {
                radar->counter = 0;
                ++radar->stepCounter;
            }
            break;
        default:
            if (radar->layer2Column - 1 < 0) {
                // Set to 0 rather than raised to 3, so the counter stays between 0 and 2 and
                // cannot grow without limit.
                radar->stepCounter = 0;
            } else {
                --radar->layer2Column;
            }
            break;
        }
    }
    if (!GameRuleClass::HasFiredAhead(radar)) {
        GameRuleClass::PlaceSecondLayerFor(radar, radar->layer2Sequence);
    }
}

// ---- Bases ----------------------------------------------------------------------------------

namespace {

void SetHomeCell(const GameObjectClass* base)
{
    // Without a base or an owner the home cell keeps its last value. The size test guards the
    // divisions.
    if (base && base->owner && theCellSize.x > 0 && theCellSize.y > 0) {
        base->owner->homeCellOverride = {base->centreX / theCellSize.x, base->centreY / theCellSize.y};
    }
}

} // namespace

void EarthBaseKindClass::UpdateAll()
{
    BuildingKindClass::UpdateAll();
    // Read after the first pass, so the cell comes from the base that is first in the list by
    // then; the second pass runs with the home cell already set.
    SetHomeCell(GetFirstObject());
    BuildingKindClass::UpdateAll();
}

void AlienBaseKindClass::UpdateAll()
{
    BuildingKindClass::UpdateAll();
    SetHomeCell(GetFirstObject());
    BuildingKindClass::UpdateAll();
}

void EarthBaseKindClass::Draw(GameObjectClass* object, const MapWindowView& window)
{
    BuildingKindClass::Draw(object, window);
}
