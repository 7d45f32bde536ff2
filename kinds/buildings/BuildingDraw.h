// The layers that the building kinds' own draws put together: the main frame, the second
// layer, an extra frame of the set at the draw position computed for it, and the product
// standing in the factory. Each frame is drawn as the root draws a layer (through the
// owner's colour row, tinted while the target blink is odd); a frame the set lacks draws
// nothing.
#pragma once

#include <cstdint>

class GameObjectClass;
struct MapWindowView;

namespace buildings {

// (sequence, column, frame of anim) at (drawX, drawY).
void DrawMainFrame(GameObjectClass* object, const MapWindowView& window);
// (layer2Sequence, layer2Column, frame of anim2) at (layer2X, layer2Y + dy).
void DrawSecondLayer(GameObjectClass* object, const MapWindowView& window, int32_t dy = 0);
// The set has sequence 4 and the second layer is shown for the object.
bool IsSecondLayerDrawn(const GameObjectClass* object);
// Frame (s, c, f) at the draw position computed for it; the draw position is then put
// back to the current frame.
void DrawExtraFrame(GameObjectClass* object, int32_t s, int32_t c, int32_t f, const MapWindowView& window);
// The object of the first link, when it still exists, drawn by its own kind.
void DrawProduct(const GameObjectClass* factory, const MapWindowView& window);

} // namespace buildings
