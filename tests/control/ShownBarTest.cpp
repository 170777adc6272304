/*
 * Checks what the control reports as shown: the menu buttons, the open menu's items with their hit
 * rectangles and wholeness, and the scroll arrows. Each test sets properties on the fixture's
 * control, paints or sends pointer input, and then reads control.Shown().
 */
#include <gtest/gtest.h>

#include "control/ShownBar.h"
#include "support/ControlAccess.h"
#include "support/ControlFixture.h"

namespace tavrel {
namespace {

using ShownBarTest = testing::ControlFixture;

// The menu shows its down arrow exactly when its last item is not drawn whole, which is what
// "whole" must agree with at every height, down to the pixel where a caption meets the stack.
TEST_F(ShownBarTest, AnItemIsWholeExactlyWhenItsMenuWouldShowNoDownArrowBelowIt) {
    control.MenusMax(3);
    control.MenuItemsMax(3);
    int32_t lWholeChanges = 0;
    bool bWholeBefore = false;
    // Every height from 60 to 320 is tried one pixel at a time. OnResize and then OnPaint come
    // before each reading, so Shown reports the layout for that height.
    for (int32_t height = 60; height <= 320; ++height) {
        host.lClientHeight = height;
        control.OnResize();
        control.OnPaint();
        const ShownBar shown = control.Shown();
        ASSERT_EQ(shown.ItemCount(), 3);
        const ShownBar::Item& last = shown.items.back();
        ASSERT_EQ(last.bWhole, !shown.rcDownArrow.has_value()) << "height " << height;
        // The item area lies below one 18-pixel button and above two, across the full width from 0
        // to 120. At height 300 it runs from 18 to 264.
        ASSERT_EQ(shown.rcItemArea, (Rect{0, 18, 120, height - 2 * 18})) << height;
        // bWholeBefore starts false, so a last item that is already whole at height 60 also counts
        // as the single change.
        if (last.bWhole != bWholeBefore) ++lWholeChanges;
        bWholeBefore = last.bWhole;
    }
    EXPECT_EQ(lWholeChanges, 1) << "the last item becomes whole at one height and stays so";
}

TEST_F(ShownBarTest, ReadsTheButtonsItemsAndArrowsAsTheLastPaintLeftThem) {
    control.MenusMax(2);
    control.MenuCur(2);
    control.MenuItemsMax(5);
    control.OnPaint();
    ShownBar shown = control.Shown();
    ASSERT_EQ(shown.menus.size(), 2u);
    EXPECT_EQ(shown.menus[0].sCaption, "Menu1");
    EXPECT_EQ(shown.menus[1].rcButton, (Rect{0, 18, 120, 36}));
    EXPECT_EQ(shown.lMenuOpen, 2);
    // y 20 falls inside the second button, which runs from 18 to 36. y 40 is below both buttons,
    // where no button lies, so 0 comes back.
    EXPECT_EQ(shown.MenuButtonUnder(60, 20), 2);
    EXPECT_EQ(shown.MenuButtonUnder(60, 40), 0);
    EXPECT_EQ(shown.ItemAt(1)->rcHit, (Rect{38, 44, 82, shown.ItemAt(1)->rcHit.bottom}));
    EXPECT_FALSE(shown.rcUpArrow.has_value());
    ASSERT_TRUE(shown.rcDownArrow.has_value());
    EXPECT_EQ(*shown.rcDownArrow, (Rect{101, 281, 114, 294}));

    int32_t lHitType = 0;
    // Both calls land at (107, 287), inside the down arrow's rectangle. Afterwards item 2 is the
    // top item and item 1 is no longer displayed.
    testing::MenusOf(control)->MouseProcess(-1, 107, 287, lHitType).Value();
    testing::MenusOf(control)->MouseProcess(1, 107, 287, lHitType).Value();
    shown = control.Shown();
    EXPECT_EQ(shown.lTopMenuItem, 2);
    EXPECT_FALSE(shown.ItemAt(1)->bDisplayed);
    EXPECT_TRUE(shown.ItemAt(2)->bWhole);
    EXPECT_TRUE(shown.rcUpArrow.has_value());
    EXPECT_EQ(control.Shown(), shown) << "reading changes nothing";

    control.MenuCur(7);  // no such menu: nothing open, the buttons still there
    shown = control.Shown();
    EXPECT_EQ(shown.lMenuOpen, 0);
    EXPECT_TRUE(shown.items.empty());
    EXPECT_EQ(shown.menus.size(), 2u);
    control.MenusMax(0);
    EXPECT_TRUE(control.Shown().menus.empty());
}

}  // namespace
}  // namespace tavrel
