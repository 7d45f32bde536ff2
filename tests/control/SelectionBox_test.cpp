// The selection box: its outline from the drag start to the cursor in colour 115, clipped to
// the drag window's view, drawn only while a box is dragged and the cursor is in the view.
#include "media/DrawPrimitives.h"
#include "play/control/PlayerControl.h"
#include "support/TestDisplay.h"

#include <gtest/gtest.h>

namespace {

// A view at (0, 19) of 200 x 150 pixels showing the map from (100, 100).
MapWindowView View()
{
    MapWindowView view;
    view.view = {0, 19, 200, 150};
    view.origin = {100, 100};
    return view;
}

TEST(SelectionBox, OutlinesTheDraggedBoxInsideTheView)
{
    test::BackBuffer buffer(12);
    PlayerControlClass controller(nullptr);
    controller.cursorId = 6;
    controller.dragStart = {150, 180};
    controller.cursorMapPoint = {120, 130}; // dragged up and to the left
    controller.DrawSelectionBox(View());
    // Screen = map - origin + view corner: the box runs from (20, 49) to (50, 99).
    EXPECT_EQ(buffer.At(20, 49), 115);
    EXPECT_EQ(buffer.At(50, 99), 115);
    EXPECT_EQ(buffer.At(35, 49), 115);
    EXPECT_EQ(buffer.At(20, 70), 115);
    EXPECT_EQ(buffer.At(35, 70), 12); // hollow
    EXPECT_EQ(buffer.At(19, 48), 12);
    EXPECT_TRUE(buffer.GuardsIntact());

    // A start outside the view is cut at its edge.
    buffer.Fill(12);
    controller.dragStart = {0, 0};
    controller.DrawSelectionBox(View());
    EXPECT_EQ(buffer.At(0, 19), 12);
    EXPECT_EQ(buffer.At(20, 49), 115);
    EXPECT_EQ(buffer.At(20, 19), 115);
    EXPECT_EQ(buffer.CountNot(12) > 0, true);
    for (int32_t y = 0; y < 19; ++y) {
        EXPECT_EQ(buffer.At(20, y), 12) << y;
    }
}

TEST(SelectionBox, NothingWithoutADragOrWithTheCursorOutside)
{
    test::BackBuffer buffer(12);
    PlayerControlClass controller(nullptr);
    controller.dragStart = {150, 180};
    controller.cursorMapPoint = {120, 130};
    controller.cursorId = 1;
    controller.DrawSelectionBox(View());
    EXPECT_EQ(buffer.CountNot(12), 0);
    controller.cursorId = 6;
    controller.cursorMapPoint = {400, 130}; // right of the view
    controller.DrawSelectionBox(View());
    EXPECT_EQ(buffer.CountNot(12), 0);
}

} // namespace
