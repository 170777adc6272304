/*
 * Exercises MenuItem on a 120-pixel-wide test surface with an icon cache: the fixture builds each
 * item with a caption, index, button height and both surfaces, PaintButton lays it out and draws
 * it, and the tests read pixels back to check geometry, icon copies, captions, clipping and the
 * three border looks. Pointer handling is checked through HitTest against a table of state, event,
 * inside or outside and the Pressed flag, and the static Transition function is walked on its own.
 * An item that was never painted ignores HitTest and DrawBorder, so each pointer test paints
 * first.
 */
#include <gtest/gtest.h>

#include <climits>

#include "items/BarCodes.h"
#include "items/MenuItem.h"
#include "support/PressTable.h"
#include "support/SurfaceTesting.h"

namespace tavrel {
namespace {

using testing::AllAre;
using testing::At;
using testing::Count;
using testing::IconColor;
using testing::NewIconCache;
using testing::NewSurface;
using testing::Snapshot;

// Button height handed to every item; with the open menu's number m, the expected icon tops below
// work out as 64 * slot - 32 + 18 * (m - 1).
constexpr int32_t kBH = 18;
const Color kBg = ResolveColor(kBarBackground);
// Sunken uses the same two system colours as raised but swapped, so the sunken top-left equals the
// raised bottom-right and DrawnBorder can still tell them apart by the top-left pixel alone.
const Color kRaisedTopLeft = ResolveColor(SystemColor(SystemColorIndex::Light3D));
const Color kRaisedBottomRight = ResolveColor(SystemColor(SystemColorIndex::DarkShadow3D));
const Color kSunkenTopLeft = ResolveColor(SystemColor(SystemColorIndex::DarkShadow3D));
const Color kSunkenBottomRight = ResolveColor(SystemColor(SystemColorIndex::Light3D));
// Colour that MarkBorder paints so that DrawnBorder can report "nothing" when an event leaves the
// border untouched; it has to differ from the background and from both edge colours.
constexpr Color kMarker = 0x00FF00FF;

class MenuItemTest : public ::testing::Test {
protected:
    void SetUp() override { item = MakeItem(2); }

    // The item keeps the surfaces it is given here, so a test that replaces `bar` must call
    // MakeItem again afterwards, or the item would still draw on the old surface.
    MenuItem MakeItem(int32_t index, const std::string& caption = "Item") {
        MenuItem made;
        made.Caption(caption);
        made.Index(index);
        made.ButtonHeight(kBH);
        made.Parent(bar);
        made.Cache(cache);
        return made;
    }

    // What a press, move or release drew on the border: judged by its top-left pixel.
    std::string DrawnBorder() const {
        // Only the top-left pixel is read: it is background when flat, Light3D when raised and
        // DarkShadow3D when sunken, and the marker when nothing was drawn.
        const Color c = At(*bar, item.BorderRect().left, item.BorderRect().top);
        if (c == kMarker) return "nothing";
        if (c == kRaisedTopLeft) return "raised";
        if (c == kSunkenTopLeft) return "sunken";
        if (c == kBg) return "flat";
        return "other";
    }
    void MarkBorder() {
        const Rect& r = item.BorderRect();
        // Box takes inclusive corners, so right - 1 and bottom - 1 outline exactly the pixels of
        // BorderRect, whose right and bottom are exclusive.
        bar->Box(r.left, r.top, r.right - 1, r.bottom - 1, kMarker, BoxFill::Outline);
    }
    // Five pixels in from the icon's top-left corner, which is well inside HitRect, since HitRect
    // reaches 6 pixels beyond the icon's left and top.
    int32_t InsideX() const { return item.Left() + 5; }
    int32_t InsideY() const { return item.Top() + 5; }

    // 120 pixels wide, so the centre is x = 60 and a 32-pixel icon spans 44 to 76.
    std::shared_ptr<Surface> bar = NewSurface(120, 300);
    std::shared_ptr<Surface> cache = NewIconCache(120, 12);
    MenuItem item;
};

TEST_F(MenuItemTest, CentresTheIconAndPlacesItsSlotBelowTheOpenMenusButton) {
    // Item 2 of the second menu, not scrolled: slot 2, 32 pixels below menu 2's button + 64.
    EXPECT_FALSE(item.Displayed());
    // Slot = Index - lTop + 1 = 2 - 1 + 1 = 2, so Top = 64 * 2 - 32 + 18 = 114, for menu 2.
    EXPECT_TRUE(item.PaintButton(1, 0, 2, 300));
    EXPECT_EQ(item.Left(), 44);
    EXPECT_EQ(item.Right(), 76);
    EXPECT_EQ(item.Top(), 64 * 2 - 32 + 18);
    EXPECT_EQ(item.Bottom(), item.Top() + 32);
    // The caption starts 4 rows below the icon's bottom, Top + 32 + 4.
    EXPECT_EQ(item.CaptionY(), item.Top() + 36);
    EXPECT_EQ(item.CaptionX(), 60 - static_cast<int32_t>(bar->TextWidth("Item")) / 2);
    // HitRect reaches 6 pixels beyond the icon's left, right and top, and down past the 13-row
    // caption by 5 more rows.
    EXPECT_EQ(item.HitRect(), (Rect{38, item.Top() - 6, 82, item.Bottom() + 13 + 5}));
    // The border lies 2 pixels outside the icon on every side.
    EXPECT_EQ(item.BorderRect(), (Rect{42, item.Top() - 2, 78, item.Bottom() + 2}));

    // An odd width checks that the centre is taken with integer division.
    bar->Move(0, 0, 121, 300);
    item.PaintButton(1, 0, 2, 300);
    EXPECT_EQ(item.Left(), 44) << "121 / 2 truncates to 60";
}

TEST_F(MenuItemTest, CopiesItsIconFromTheCacheSlotAndPrintsAWhiteCentredCaption) {
    // Scrolled to item 2 with three icons of earlier menus: the icon is number 3 + 1 = 4.
    MenuItem second = MakeItem(2, "Settings");
    // Icon number = icon start + (Index - lTop) + 1 = 3 + 0 + 1 = 4; the slot is 1, so the top is
    // 64 - 32 = 32.
    EXPECT_TRUE(second.PaintButton(2, 3, 1, 300));
    const Rect icon{second.Left(), second.Top(), second.Right(), second.Bottom()};
    EXPECT_EQ(icon, (Rect{44, 32, 76, 64}));
    EXPECT_TRUE(AllAre(*bar, icon, IconColor(4))) << testing::SaveForInspection(*bar, "item-icon");
    // Counting over the whole surface shows that the icon is copied exactly once and that no other
    // pixel has its colour.
    EXPECT_EQ(Count(*bar, {0, 0, 120, 300}, IconColor(4)), 32 * 32);

    const int32_t width = static_cast<int32_t>(bar->TextWidth("Settings"));
    const Rect caption{second.CaptionX(), second.CaptionY(), second.CaptionX() + width,
                       second.CaptionY() + 13};
    const int64_t white = Count(*bar, caption, kWhite);
    // More than 20 white pixels shows that text was really printed, and not just an empty box.
    EXPECT_GT(white, 20);
    EXPECT_EQ(Count(*bar, {0, 0, 120, 300}, kWhite), white) << "white only in the caption's box";
    // Centred: as much white left of the surface's centre as right of it, within a glyph.
    const int64_t left = Count(*bar, {0, caption.top, 60, caption.bottom}, kWhite);
    // Tolerance of 0.15 allows for a glyph falling to one side of x = 60.
    EXPECT_NEAR(static_cast<double>(left) / white, 0.5, 0.15);
}

TEST_F(MenuItemTest, ClipLineCases) {
    // Item 1 of menu 1: icon rows 32 to 63, caption from row 68, 13 rows high.
    const struct Case {
        const char* name;
        int32_t lTop, lClipY;
        bool bResult, bDisplayed;
        int32_t iconRows;   // rows of icon drawn
        bool bCaption;      // white pixels above the clip line
        int32_t hitBottom;  // 0: not checked
    } cases[] = {
        {"scrolled off above", 2, 300, true, false, 0, false, 0},
        {"wholly below", 1, 31, false, false, 0, false, 0},
        {"top exactly on the clip line", 1, 32, false, true, 0, false, 32},
        {"icon cut", 1, 42, false, true, 10, false, 42},
        {"caption reaches the clip line", 1, 68 + 13, false, true, 32, true, 64 + 13 + 5},
        {"caption ends above the clip line", 1, 68 + 14, true, true, 32, true, 64 + 13 + 5},
    };
    for (const Case& c : cases) {
        bar = NewSurface(120, 300);
        item = MakeItem(1);
        const auto before = Snapshot(*bar);
        EXPECT_EQ(item.PaintButton(c.lTop, 0, 1, c.lClipY), c.bResult) << c.name;
        EXPECT_EQ(item.Displayed(), c.bDisplayed) << c.name;
        EXPECT_EQ(Count(*bar, {0, 0, 120, 300}, IconColor(1)), 32 * c.iconRows) << c.name;
        // White above the clip line means the caption was printed.
        EXPECT_EQ(Count(*bar, {0, 0, 120, c.lClipY}, kWhite) > 0, c.bCaption) << c.name;
        // Difference gives the bounding rectangle of the changed pixels, so its bottom must not
        // pass the clip line.
        EXPECT_EQ(testing::Difference(*bar, before).bottom <= c.lClipY, true)
            << c.name << ": nothing drawn at or below the clip line";
        if (c.hitBottom != 0) {
            EXPECT_EQ(item.HitRect().bottom, c.hitBottom) << c.name;
        }
        if (c.iconRows < 32 && c.bDisplayed) {
            // When the icon is cut, the border ends at the clip line and not 2 rows below the
            // icon.
            EXPECT_EQ(item.BorderRect().bottom, c.lClipY) << c.name;
        }
    }
}

TEST_F(MenuItemTest, BorderPixelsRaisedSunkenAndFlat) {
    item.PaintButton(1, 0, 1, 300);
    const Rect r = item.BorderRect();
    const auto inside = Snapshot(*bar);
    // Raised draws Light3D on the top and left and DarkShadow3D on the bottom and right, and the
    // top-right corner pixel belongs to the dark edge.
    item.DrawBorder(Raised);
    EXPECT_EQ(At(*bar, r.left, r.top), kRaisedTopLeft);
    EXPECT_EQ(At(*bar, r.right - 1, r.bottom - 1), kRaisedBottomRight);
    EXPECT_EQ(At(*bar, r.right - 1, r.top), kRaisedBottomRight);
    EXPECT_EQ(item.State(), Raised);
    item.DrawBorder(Sunken);
    EXPECT_EQ(At(*bar, r.left, r.top), kSunkenTopLeft);
    EXPECT_EQ(At(*bar, r.left + 5, r.bottom - 1), kSunkenBottomRight);
    item.DrawBorder(Flat);
    // Flat paints background over both edges, so the picture returns to the snapshot taken before
    // any border was drawn.
    EXPECT_EQ(testing::Difference(*bar, inside), Rect{}) << "flat covers every pixel an edge drew";
    // A state outside Flat, Raised and Sunken.
    item.DrawBorder(7);
    EXPECT_EQ(item.State(), 7) << "an unknown state is stored";
    EXPECT_EQ(testing::Difference(*bar, inside), Rect{}) << "and draws nothing";
}

TEST_F(MenuItemTest, AClippedBorderHasNoBottomEdgeAndFlatRestoresIt) {
    item = MakeItem(1);
    // A clip line at row 50 cuts item 1's icon, whose rows run from 32 to 63, so its border ends
    // at row 50.
    item.PaintButton(1, 0, 1, 50);
    // Filled box from row 50 down; the checks below show that no border colour lands in it.
    bar->Box(0, 50, 119, 299, kMarker, BoxFill::Filled);  // stands for the bottom stack
    const auto before = Snapshot(*bar);
    for (const int16_t state : {Raised, Sunken}) {
        item.DrawBorder(state);
        EXPECT_TRUE(AllAre(*bar, {0, 50, 120, 300}, kMarker))
            << "nothing drawn on the bottom stack";
        // Row 49 is the last row above the clip; with no bottom edge drawn, the left edge there
        // keeps the top-left colour.
        EXPECT_EQ(At(*bar, item.BorderRect().left, 49),
                  state == Raised ? kRaisedTopLeft : kSunkenTopLeft);
        item.DrawBorder(Flat);
        EXPECT_EQ(testing::Difference(*bar, before), Rect{});
    }
}

TEST_F(MenuItemTest, HitTestFollowsTheBorderStateTable) {
    const struct Row {
        int16_t state;
        int16_t event;
        bool bInside;
        bool bPressed;
        const char* drawn;
        int16_t stateAfter;
        bool bPressedAfter;
    } rows[] = {
        {Flat, MousePosDown, true, false, "sunken", Sunken, true},
        {Raised, MousePosDown, true, false, "sunken", Sunken, true},
        {Sunken, MousePosDown, true, false, "nothing", Sunken, false},
        {Flat, MousePosMove, true, true, "sunken", Sunken, true},
        {Flat, MousePosMove, true, false, "raised", Raised, false},
        {Raised, MousePosMove, true, true, "nothing", Raised, true},
        {Sunken, MousePosMove, true, false, "nothing", Sunken, false},
        {Flat, MousePosUp, true, true, "raised", Raised, false},
        {Sunken, MousePosUp, true, true, "raised", Raised, false},
        {Raised, MousePosUp, true, true, "nothing", Raised, false},
        {Raised, 5, true, true, "nothing", Raised, true},
        {Raised, MousePosMove, false, true, "flat", Flat, true},
        {Flat, MousePosMove, false, true, "nothing", Flat, true},
        {Sunken, MousePosDown, false, true, "flat", Flat, false},
        {Raised, MousePosUp, false, true, "flat", Flat, false},
        {Flat, MousePosUp, false, true, "nothing", Flat, false},
    };
    for (const Row& row : rows) {
        bar = NewSurface(120, 300);
        item = MakeItem(1);
        item.PaintButton(1, 0, 1, 300);
        // Reach the Pressed flag through real events, then set the state without drawing.
        item.HitTest(row.bPressed ? MousePosDown : MousePosUp, InsideX(), InsideY());
        // The state setter stores the value without drawing.
        item.State(row.state);
        MarkBorder();
        // (110, 5) lies outside item 1's HitRect, which runs from x 38 to 82.
        const int32_t x = row.bInside ? InsideX() : 110, y = row.bInside ? InsideY() : 5;
        const std::string where = std::to_string(row.state) + " / " + std::to_string(row.event) +
                                  (row.bInside ? " inside" : " outside") +
                                  (row.bPressed ? " pressed" : "");
        // HitTest answers only whether the point is inside, whatever the event; event 5 is not a
        // known event and still returns true inside.
        EXPECT_EQ(item.HitTest(row.event, x, y), row.bInside) << where;
        EXPECT_EQ(DrawnBorder(), row.drawn) << where;
        EXPECT_EQ(item.State(), row.stateAfter) << where;
        EXPECT_EQ(item.Pressed(), row.bPressedAfter) << where;
    }
}

TEST(MenuItemTransitionTest, WalksTheBorderStateTableOfTheHeader) {
    const std::vector<bool> either{false, true};
    const std::vector<int32_t> notFlat{Raised, Sunken};
    // Fields: the starting states, the event, inside or not, the Pressed values, the look drawn,
    // the state after and Pressed after; std::nullopt marks no drawing or no change.
    const std::vector<testing::PressRow> rows = {
        {{Flat, Raised}, MousePosDown, true, either, Sunken, Sunken, true},
        {{Sunken}, MousePosDown, true, either, std::nullopt, Sunken, std::nullopt},
        {{Flat}, MousePosMove, true, {true}, Sunken, Sunken, std::nullopt},
        {{Flat}, MousePosMove, true, {false}, Raised, Raised, std::nullopt},
        {{Raised, Sunken}, MousePosMove, true, either, std::nullopt, std::nullopt, std::nullopt},
        {{Flat, Sunken}, MousePosUp, true, either, Raised, Raised, false},
        {{Raised}, MousePosUp, true, either, std::nullopt, Raised, false},
        // "flat if not Flat", one row for each side of the condition.
        {notFlat, MousePosMove, false, either, Flat, Flat, std::nullopt},
        {{Flat}, MousePosMove, false, either, std::nullopt, Flat, std::nullopt},
        {notFlat, MousePosDown, false, either, Flat, Flat, false},
        {{Flat}, MousePosDown, false, either, std::nullopt, Flat, false},
        {notFlat, MousePosUp, false, either, Flat, Flat, false},
        {{Flat}, MousePosUp, false, either, std::nullopt, Flat, false},
    };
    // Transition is a static function, so the table is checked without any surface or painted
    // item.
    testing::WalkPressTable(rows, MenuItem::Transition, {Flat, Raised, Sunken},
                            {MousePosDown, MousePosMove, MousePosUp});
}

TEST_F(MenuItemTest, PressLeaveComeBackRelease) {
    item.PaintButton(1, 0, 1, 300);
    const std::pair<int16_t, bool> steps[] = {
        {MousePosDown, true}, {MousePosMove, false}, {MousePosMove, true}, {MousePosUp, true}};
    const char* looks[] = {"sunken", "flat", "sunken", "raised"};
    for (int i = 0; i < 4; ++i) {
        // The border is marked again before each step, so each look comes from that step alone.
        MarkBorder();
        item.HitTest(steps[i].first, steps[i].second ? InsideX() : 110,
                     steps[i].second ? InsideY() : 5);
        EXPECT_EQ(DrawnBorder(), looks[i]) << "step " << i;
    }
    EXPECT_FALSE(item.Pressed());

    // A press outside leaves Pressed clear, yet the release inside still raises a flat border, as
    // the table's Flat and Up row gives.
    item.HitTest(MousePosDown, 110, 5);
    item.HitTest(MousePosUp, InsideX(), InsideY());
    EXPECT_EQ(item.State(), Raised) << "down outside, up inside";
    EXPECT_FALSE(item.Pressed());
}

TEST_F(MenuItemTest, AnItemNeverPaintedIgnoresThePointerAndBorders) {
    const auto before = Snapshot(*bar);
    // Not yet painted: even (0, 0) is not a hit, and the state stays Flat.
    EXPECT_FALSE(item.HitTest(MousePosDown, 0, 0));
    item.DrawBorder(Raised);
    EXPECT_EQ(item.State(), Flat);
    EXPECT_EQ(testing::Difference(*bar, before), Rect{});
}

TEST_F(MenuItemTest, PropertiesStoreTheirValues) {
    item.Left(10);
    item.Top(100);
    // The item is 32 pixels square: 10 + 32 and 100 + 32.
    EXPECT_EQ(item.Right(), 42);
    EXPECT_EQ(item.Bottom(), 132);
    // INT32_MAX + 32 would overflow, so the setter keeps the old Left.
    item.Left(INT32_MAX);
    EXPECT_EQ(item.Left(), 10) << "a far edge past the 32-bit range is refused";
    item.PictureURL("http://127.0.0.1/icon.ico");
    EXPECT_EQ(item.PictureURL(), "http://127.0.0.1/icon.ico");
    // Null is ignored, so the item still paints on the fixture's surface.
    item.Parent(nullptr);
    EXPECT_TRUE(item.PaintButton(1, 0, 1, 300)) << "a null surface leaves the parent as it was";
}

TEST_F(MenuItemTest, WithoutSurfacesOrWithAbsurdNumbersNothingBreaks) {
    MenuItem bare;
    bare.Index(1);
    // Without surfaces PaintButton returns false, yet the item counts as displayed.
    EXPECT_FALSE(bare.PaintButton(1, 0, 1, 300));
    EXPECT_TRUE(bare.Displayed());
    bare.DrawBorder(Raised);
    EXPECT_FALSE(bare.HitTest(MousePosDown, 0, 0));

    item.Index(INT32_MAX);
    // Only checks that nothing crashes; the item is rebuilt afterwards for the next check.
    item.PaintButton(INT32_MIN, INT32_MAX, INT32_MAX, INT32_MAX);  // every sum overflows
    bar = NewSurface(120, 300);
    item = MakeItem(1);
    // With an icon start of INT32_MAX no icon number can be formed, so the icon area stays
    // background even though PaintButton returns true.
    EXPECT_TRUE(item.PaintButton(1, INT32_MAX, 1, 300));
    EXPECT_TRUE(AllAre(*bar, {44, 32, 76, 64}, kBg)) << "no icon row past the 32-bit range is read";
}

}  // namespace
}  // namespace tavrel
