/*
 * Checks the TextBox and Spinner dialog models through their public calls alone: how many change
 * notifications each setter and user action raises, how a maximum length cuts typed text but not
 * text the program sets, and how a Spinner keeps its position inside a Min/Max range that may be
 * given in either order.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/host/DialogModels.h"

namespace tavrel {
namespace {

TEST(TextBoxTest, EveryChangeNotifiesAndTheMaximumLengthLimitsTypingOnly) {
    TextBox box;
    int changes = 0;
    box.OnChange([&] { ++changes; });
    box.Text("3");
    box.Text("3");
    // The first Text("3") counts once; setting the same text again raises no notification.
    EXPECT_EQ(changes, 1) << "the same text again is no change";
    box.MaxLength(4);
    box.Type("Menus and more");
    EXPECT_EQ(box.Text(), "Menu");
    box.Text("Menus and more");
    EXPECT_EQ(box.Text(), "Menus and more") << "what the program sets is kept whole";
    box.MaxLength(2);
    // Type replaces the whole text, as "Menu" replaced "3" above, so here only the cut at the byte
    // limit applies.
    box.Type("Ünï");  // two bytes for Ü: the cut stays before ï's first byte
    EXPECT_EQ(box.Text(), "Ü");
    box.Type("");
    // Five changes: the first "3", the typed "Menu", the program's full text, the typed "Ü", and
    // the empty typing that replaces "Ü".
    EXPECT_EQ(changes, 5);
}

TEST(SpinnerTest, ArrowsRangeAndNotifications) {
    Spinner spin;
    int changes = 0;
    spin.OnChange([&] { ++changes; });
    spin.Min(1);
    EXPECT_EQ(spin.Value(), 1) << "the range moved the position, and that notifies";
    EXPECT_EQ(changes, 1);
    spin.Max(3);
    spin.DownArrow();
    EXPECT_EQ(spin.Value(), 2) << "the lower arrow goes towards Max";
    spin.DownArrow();
    spin.DownArrow();
    EXPECT_EQ(spin.Value(), 3);
    EXPECT_EQ(changes, 3) << "the arrow at its end changes nothing";
    spin.UpArrow();
    EXPECT_EQ(spin.Value(), 2);
    spin.Max(1);
    EXPECT_EQ(spin.Value(), 1) << "a smaller Max pulls the position down";
    // INT32_MAX is clamped to the current Max of 1, with no overflow on the way.
    spin.Value(INT32_MAX);
    EXPECT_EQ(spin.Value(), 1);

    Spinner reversed;
    reversed.Min(5);
    reversed.Max(2);
    EXPECT_EQ(reversed.Value(), 5) << "Min above Max: still inside the range";
    reversed.DownArrow();
    EXPECT_EQ(reversed.Value(), 4) << "the lower arrow still moves towards Max";
    reversed.UpArrow();
    EXPECT_EQ(reversed.Value(), 5) << "and the upper one towards Min";
    reversed.Value(-7);
    // With Min 5 above Max 2 the range is read as 2..5, so -7 is clamped to 2.
    EXPECT_EQ(reversed.Value(), 2);
    Spinner limits;
    limits.Min(INT32_MIN);
    limits.Max(INT32_MIN);
    limits.UpArrow();
    EXPECT_EQ(limits.Value(), INT32_MIN) << "no overflow at the limit";
}

}  // namespace
}  // namespace tavrel
