// The ground factories' draws: the door frames and the product leaving, the building, the
// second layer; and the alien helper generator's second layer.
#include "kinds/buildings/BuildingKinds.h"

#include "data/SpriteSet.h"
#include "kinds/buildings/BuildingDraw.h"
#include "objects/GameObject.h"
#include "objects/rules/GameRule.h"

using buildings::DrawExtraFrame;
using buildings::DrawMainFrame;
using buildings::DrawProduct;
using buildings::DrawSecondLayer;
using buildings::IsSecondLayerDrawn;

namespace {

// Draws the ground factories from back to front: what is drawn later covers what came before, so
// the order of the calls is the picture. Where a product leaves through a door, the door frame and
// the product usually come before the building; the training centres, the caterpillar factory and
// the walker factory draw it after. The factory's action decides which door, product and work
// frames appear. The war factories also change the second layer's column while drawing and set it
// back to 0 at the end.
constexpr int16_t kProducing = 18;
constexpr int16_t kDoorOpening = 19;
constexpr int16_t kDoorOpen = 21;
constexpr int16_t kDoorClosing = 141;
constexpr int16_t kHoldingProduct = 157;
constexpr int32_t kHelperLayerRaise = -8;

// In action 21 the open door's frame (sequence, 1, 0) and the product over it (the
// product's draw does not depend on the factory's draw position).
void DrawOpenDoor(GameObjectClass* factory, const MapWindowView& window)
{
    // Has to run before the main frame, so that the building covers the part of the product still
    // inside.
    if (factory->action == kDoorOpen) {
        DrawExtraFrame(factory, factory->sequence, 1, 0, window);
        DrawProduct(factory, window);
    }
}

// The war factories' draw.
void DrawWarFactory(GameObjectClass* factory, const MapWindowView& window)
{
    DrawOpenDoor(factory, window);
    DrawMainFrame(factory, window);
    if (IsSecondLayerDrawn(factory)) {
        DrawSecondLayer(factory, window);
        // The column is changed before the layer is placed, since the position belongs to the
        // column's frame. The first draw uses the column as it stands, normally the 0 left by the
        // draw before.
        factory->layer2Column = 1;
        GameRuleClass::PlaceSecondLayer(factory);
        DrawSecondLayer(factory, window);
        // Back to 0, so the next draw starts with the first column again instead of drawing column
        // 1 twice.
        factory->layer2Column = 0;
    }
}

} // namespace

void EarthWarFactoryKindClass::Draw(GameObjectClass* factory, const MapWindowView& window)
{
    if (factory) {
        DrawWarFactory(factory, window);
    }
}

void AlienWarFactoryKindClass::Draw(GameObjectClass* factory, const MapWindowView& window)
{
    if (factory) {
        DrawWarFactory(factory, window);
    }
}

void EarthHelperGeneratorKindClass::Draw(GameObjectClass* factory, const MapWindowView& window)
{
    if (!factory) {
        return;
    }
    DrawOpenDoor(factory, window);
    DrawMainFrame(factory, window);
    if (IsSecondLayerDrawn(factory)) {
        DrawSecondLayer(factory, window);
    }
}

void AlienHelperGeneratorKindClass::Draw(GameObjectClass* factory, const MapWindowView& window)
{
    if (!factory) {
        return;
    }
    // Only columns 1 and 2 get the frame of column 0 beneath them; in column 0 the main frame
    // stands alone.
    if (factory->lifeState == LifeState::Arriving && (factory->column == 1 || factory->column == 2)) {
        DrawExtraFrame(factory, factory->sequence, 0, 0, window);
    }
    // The product is also shown in action 157, while it is held back behind the open door.
    if (factory->action == kDoorOpen || factory->action == kHoldingProduct) {
        DrawExtraFrame(factory, factory->sequence, 1, 0, window);
        DrawProduct(factory, window);
    }
    DrawMainFrame(factory, window);
    // Tests the sequence, not the action as above, so the layer follows the frames actually shown.
    // The raise is negative because y grows downward.
    if (GameRuleClass::HasSequence(factory, kSecondLayerAction) &&
        (factory->sequence == kDoorOpen || factory->sequence == kDoorOpening)) {
        DrawSecondLayer(factory, window, kHelperLayerRaise);
    }
}

void AlienHelperGeneratorKindClass::CombatStep(GameObjectClass* factory)
{
    if (!factory) {
        return;
    }
    if (factory->action == kDoorOpening || factory->action == kDoorOpen || factory->action == kDoorClosing) {
        // Set back on every call, not just once, so the second animation cannot move on while the
        // door is in motion.
        factory->anim2.SetFrame(0);
    }
    if (!GameRuleClass::HasFiredAhead(factory)) {
        GameRuleClass::PlaceSecondLayerFor(factory, factory->layer2Sequence);
    }
}

void AlienTrainingCenterKindClass::Draw(GameObjectClass* factory, const MapWindowView& window)
{
    if (factory) {
        DrawMainFrame(factory, window);
        // Drawn after the building, so the soldier stands in front of it.
        DrawProduct(factory, window);
    }
}

void EarthTrainingCenterKindClass::Draw(GameObjectClass* factory, const MapWindowView& window)
{
    if (!factory) {
        return;
    }
    DrawMainFrame(factory, window);
    if (IsSecondLayerDrawn(factory)) {
        DrawSecondLayer(factory, window);
    }
    // Last of the three, so neither the building nor its second layer covers the soldier.
    DrawProduct(factory, window);
}

void CaterpillarFactoryKindClass::Draw(GameObjectClass* factory, const MapWindowView& window)
{
    if (!factory) {
        return;
    }
    DrawMainFrame(factory, window);
    // Between the building and the second layer, so the part moving along the roof passes over the
    // growing product.
    DrawProduct(factory, window);
    if (IsSecondLayerDrawn(factory)) {
        DrawSecondLayer(factory, window);
    }
}

void WalkerMamiKindClass::Draw(GameObjectClass* factory, const MapWindowView& window)
{
    constexpr int16_t kWorkSequence = 18;
    constexpr int16_t kDoorSequence = 19;
    constexpr int16_t kOpenSequence = 21;
    if (!factory) {
        return;
    }
    // Opening, standing open and closing share the same two frames, drawn before the building so
    // that it covers them where they overlap.
    if (factory->action == kDoorOpening || factory->action == kDoorClosing || factory->action == kDoorOpen) {
        DrawExtraFrame(factory, kDoorSequence, 1, 0, window);
        DrawExtraFrame(factory, kDoorSequence, 2, 0, window);
    }
    DrawMainFrame(factory, window);
    if (factory->action == kProducing) {
        DrawExtraFrame(factory, kWorkSequence, 1, 0, window);
    }
    // The walker lies between the building and the frame (21, 1), which hides part of it as it
    // steps out. The action is 18 or 21 but not both, so the work frame and the walker do not
    // appear together.
    if (factory->action == kDoorOpen) {
        DrawProduct(factory, window);
        DrawExtraFrame(factory, kOpenSequence, 1, 0, window);
    }
}
