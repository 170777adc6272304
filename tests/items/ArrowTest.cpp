/*
 * Tests for the scroll arrow drawn on a bar surface: where Show places its 13-pixel rect, when it
 * draws nothing, how Hide restores the background, and how HitTest moves it between raised and
 * pushed while tracking a press. The fixture builds arrows parented to a fresh 120x300 surface and
 * reads the rect's top-left pixel to tell which border was drawn last. The state-table tests first
 * reach each start state through real events, then mark the corner so that "no redraw" can be
 * seen. A separate test checks the static Arrow::Transition table without any surface.
 */
#include <gtest/gtest.h>

#include "items/Arrow.h"
#include "items/BarCodes.h"
#include "support/PressTable.h"
#include "support/SurfaceTesting.h"

namespace tavrel {
namespace {

using testing::AllAre;
using testing::At;
using testing::NewSurface;
using testing::Snapshot;

// Expected pixel colours: the bar background, and the top-left corner colour of a raised and of a
// pushed border.
const Color kBg = ResolveColor(kBarBackground);
const Color kRaisedCorner = ResolveColor(SystemColor(SystemColorIndex::Light3D));
const Color kPushedCorner = ResolveColor(SystemColor(SystemColorIndex::ButtonShadow));
// A colour none of the drawing uses, so a corner still holding it proves the glyph was not redrawn
// after Mark.
constexpr Color kMarker = 0x00FF00FF;

class ArrowTest : public ::testing::Test {
protected:
    // Every arrow gets button height 18 and the fixture's surface as parent; the type decides
    // whether Show anchors it to the top or to the bottom stack.
    Arrow Make(int16_t type) {
        Arrow arrow;
        arrow.ArrowType(type);
        arrow.ButtonHeight(18);
        arrow.Parent(bar);
        return arrow;
    }
    // How the glyph was last drawn, judged by its top-left pixel.
    std::string Drawn(const Arrow& arrow) const {
        const Color c = At(*bar, arrow.ArrowRect().left, arrow.ArrowRect().top);
        return c == kMarker         ? "nothing"
               : c == kRaisedCorner ? "raised"
               : c == kPushedCorner ? "pushed"
                                    : "other";
    }
    // Paints only the single corner pixel that Drawn reads, so the next border draw overwrites it.
    void Mark(const Arrow& arrow) {
        bar->Box(arrow.ArrowRect().left, arrow.ArrowRect().top, arrow.ArrowRect().left,
                 arrow.ArrowRect().top, kMarker, BoxFill::Filled);
    }

    // Each test gets its own surface, so pixels drawn in one test cannot leak into the next.
    std::shared_ptr<Surface> bar = NewSurface(120, 300);
};

TEST_F(ArrowTest, PlacesTheUpArrowBelowTheTopStackAndTheDownArrowAboveTheBottomStack) {
    Arrow up = Make(ArrowUp);
    up.Show(1, 2, std::nullopt, 3);
    EXPECT_EQ(up.ArrowRect(), (Rect{101, 40, 114, 53}));
    EXPECT_TRUE(up.IsDisplayed());
    EXPECT_EQ(up.ArrowState(), ArrowRaised);
    EXPECT_EQ(At(*bar, 101, 40), kRaisedCorner);
    // The apex sits at left + 6, top + 6 of the 101..114 by 40..53 rect.
    EXPECT_EQ(At(*bar, 107, 46), 0u) << "the glyph's apex at the centre";

    Arrow down = Make(ArrowDown);
    down.Show(1, 0, 3, 3);
    EXPECT_EQ(down.ArrowRect(), (Rect{101, 245, 114, 258}));
    EXPECT_EQ(At(*bar, 101, 245), kRaisedCorner);
    // Columns 114 to 119 stay background, so the rect's right edge is drawn 6 pixels inside the
    // 120-pixel width.
    EXPECT_TRUE(AllAre(*bar, {114, 0, 120, 300}, kBg)) << "6 pixels inside the right edge";

    down.Show(1, 0, std::nullopt, 3);
    EXPECT_EQ(down.ArrowRect().top, 245) << "without MenusAtBottom the top stays";
}

// Each case that cannot show must leave the rect's left at 0 and not be displayed; the snapshot
// comparison at the end proves none of them touched a pixel.
TEST_F(ArrowTest, NothingIsDrawnWhereTheArrowCannotShow) {
    const auto before = Snapshot(*bar);
    Arrow up = Make(ArrowUp);
    up.Show(1, 0, std::nullopt, 3);
    EXPECT_FALSE(up.IsDisplayed()) << "no buttons at the top";
    EXPECT_EQ(up.ArrowRect().left, 0);

    bar->Visible(false);
    Arrow down = Make(ArrowDown);
    down.Show(1, 0, 3, 3);
    EXPECT_FALSE(down.IsDisplayed()) << "an invisible surface";
    bar->Visible(true);

    // Narrowing to 19 pixels is enough to refuse the arrow; the width is restored before the final
    // comparison so the snapshot sizes match.
    bar->Move(0, 0, 19, 300);
    Arrow narrow = Make(ArrowDown);
    narrow.Show(1, 0, 3, 3);
    EXPECT_EQ(narrow.ArrowRect().left, 0);
    EXPECT_FALSE(narrow.IsDisplayed()) << "a surface 19 pixels wide";
    Arrow unparented;
    unparented.Show(1, 2, 3, 3);
    EXPECT_FALSE(unparented.IsDisplayed());
    bar->Move(0, 0, 120, 300);
    EXPECT_EQ(testing::Difference(*bar, before), Rect{});
}

TEST_F(ArrowTest, HideRestoresTheBackground) {
    Arrow down = Make(ArrowDown);
    // Before Show, HitTest reports no hit even at a point inside where the rect would be.
    EXPECT_FALSE(down.HitTest(MousePosDown, 105, 250)) << "not shown";
    down.Hide();  // not shown: nothing
    down.Show(1, 0, 3, 3);
    down.HitTest(MousePosDown, 105, 250);
    down.Hide();
    EXPECT_FALSE(down.IsDisplayed());
    // Hide repaints the whole arrow area with background, leaving the surface as if nothing had
    // been drawn.
    EXPECT_TRUE(AllAre(*bar, {0, 0, 120, 300}, kBg));
    EXPECT_EQ(down.ArrowState(), ArrowPushed) << "hiding keeps the state";
    EXPECT_TRUE(down.Pressed());
    down.Reset();
    EXPECT_FALSE(down.Pressed());
}

TEST_F(ArrowTest, HitTestFollowsTheStateTable) {
    const struct Row {
        int32_t state;
        int16_t event;
        bool bInside, bPressed;
        const char* drawn;
        int32_t stateAfter;
        bool bPressedAfter;
    } rows[] = {
        {ArrowRaised, MousePosDown, true, false, "pushed", ArrowPushed, true},
        {ArrowPushed, MousePosDown, true, true, "nothing", ArrowPushed, true},
        {ArrowRaised, MousePosMove, true, true, "pushed", ArrowPushed, true},
        {ArrowRaised, MousePosMove, true, false, "nothing", ArrowRaised, false},
        {ArrowPushed, MousePosMove, true, true, "nothing", ArrowPushed, true},
        {ArrowPushed, MousePosUp, true, true, "raised", ArrowRaised, false},
        {ArrowRaised, MousePosUp, true, true, "nothing", ArrowRaised, false},
        {ArrowPushed, MousePosDown, false, true, "raised", ArrowRaised, false},
        {ArrowRaised, MousePosDown, false, true, "nothing", ArrowRaised, false},
        {ArrowPushed, MousePosMove, false, true, "raised", ArrowRaised, true},
        {ArrowRaised, MousePosMove, false, true, "nothing", ArrowRaised, true},
        {ArrowPushed, MousePosUp, false, true, "nothing", ArrowPushed, false},
    };
    // Each row uses a fresh down arrow at rect 101..114 by 245..258, so 105,250 is inside and 5,5
    // is outside.
    for (const Row& row : rows) {
        Arrow arrow = Make(ArrowDown);
        arrow.Show(1, 0, 3, 3);
        // Reach the state through real events: a press pushes, a move off raises again.
        if (row.bPressed) arrow.HitTest(MousePosDown, 105, 250);
        // A move off the arrow raises it but keeps Pressed, which gives the raised-while-pressed
        // rows.
        if (row.state == ArrowRaised) arrow.HitTest(MousePosMove, 5, 5);
        // Pushed without a press cannot be reached by events, so the border is drawn pushed
        // directly.
        if (row.state == ArrowPushed && !row.bPressed) arrow.DrawBorder(ArrowPushed);
        ASSERT_EQ(arrow.ArrowState(), row.state);
        ASSERT_EQ(arrow.Pressed(), row.bPressed);
        Mark(arrow);
        const std::string where = std::to_string(row.state) + " / " + std::to_string(row.event) +
                                  (row.bInside ? " inside" : " outside");
        // HitTest returns true exactly when the point is inside, whatever the event or state.
        EXPECT_EQ(arrow.HitTest(row.event, row.bInside ? 105 : 5, row.bInside ? 250 : 5),
                  row.bInside)
            << where;
        EXPECT_EQ(Drawn(arrow), row.drawn) << where;
        EXPECT_EQ(arrow.ArrowState(), row.stateAfter) << where;
        EXPECT_EQ(arrow.Pressed(), row.bPressedAfter) << where;
    }
}

TEST(ArrowTransitionTest, WalksTheGlyphTableOfTheHeader) {
    // A shown arrow has been drawn, so its state is 1 or -1; "not -1" and "any" also take 0.
    const std::vector<bool> either{false, true};
    // Both names are nullopt; they only label the columns: no glyph drawn, and Pressed left as it
    // was.
    const std::nullopt_t nothing = std::nullopt, unchanged = std::nullopt;
    // A row lists the start states it covers, the event, inside or not, the Pressed values it
    // covers, the glyph drawn, the state after and the Pressed after; 0 is added where the row
    // also holds for an arrow never drawn.
    const std::vector<testing::PressRow> rows = {
        {{0, ArrowRaised}, MousePosDown, true, either, ArrowPushed, ArrowPushed, true},
        {{ArrowPushed}, MousePosDown, true, either, nothing, ArrowPushed, true},
        {{ArrowRaised}, MousePosMove, true, {true}, ArrowPushed, ArrowPushed, true},
        {{ArrowRaised}, MousePosMove, true, {false}, nothing, ArrowRaised, unchanged},
        {{ArrowPushed}, MousePosMove, true, either, nothing, ArrowPushed, unchanged},
        {{ArrowPushed}, MousePosUp, true, either, ArrowRaised, ArrowRaised, false},
        {{ArrowRaised}, MousePosUp, true, either, nothing, ArrowRaised, false},
        {{ArrowPushed}, MousePosDown, false, either, ArrowRaised, ArrowRaised, false},
        {{ArrowRaised}, MousePosDown, false, either, nothing, ArrowRaised, false},
        {{ArrowPushed}, MousePosMove, false, either, ArrowRaised, ArrowRaised, unchanged},
        {{ArrowRaised}, MousePosMove, false, either, nothing, ArrowRaised, unchanged},
        {{0, ArrowRaised, ArrowPushed}, MousePosUp, false, either, nothing, unchanged, false},
    };
    testing::WalkPressTable(rows, Arrow::Transition, {ArrowRaised, ArrowPushed},
                            {MousePosDown, MousePosMove, MousePosUp});
}

TEST_F(ArrowTest, PressDragOffDragBackRelease) {
    Arrow up = Make(ArrowUp);
    up.Show(1, 2, std::nullopt, 3);
    const struct {
        int16_t event;
        bool bInside;
        const char* look;
    } steps[] = {{MousePosDown, true, "pushed"},
                 {MousePosMove, false, "raised"},
                 {MousePosMove, true, "pushed"},
                 {MousePosUp, true, "raised"}};
    for (const auto& step : steps) {
        // 60,100 lies outside the up arrow's rect 101..114 by 40..53, while 105,45 is inside it.
        EXPECT_EQ(up.HitTest(step.event, step.bInside ? 105 : 60, step.bInside ? 45 : 100),
                  step.bInside);
        EXPECT_EQ(Drawn(up), step.look);
    }
    const auto before = Snapshot(*bar);
    // Redrawing with 0 on an already raised arrow leaves it raised and changes no pixel.
    up.DrawBorder(0);
    EXPECT_EQ(up.ArrowState(), ArrowRaised);
    EXPECT_EQ(testing::Difference(*bar, before), Rect{});
}

}  // namespace
}  // namespace tavrel
