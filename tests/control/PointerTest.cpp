/*
 * Drives the control's mouse handlers on a bar with three menus of four items. It checks that a
 * press opens a menu, that a press and release on the same item raise one click event, and how
 * hover, other buttons, half-pixel rounding, a disabled control and handlers that change the
 * control during the event behave. The fixture's Press, Release, Move and Click wrap the surface
 * handlers, with the left button by default. ItemY gives a row inside item k's icon.
 */
#include "control/TavrelConstants.h"
#include "items/BarCodes.h"
#include "support/ControlAccess.h"
#include "support/ControlFixture.h"

namespace tavrel {
namespace {

using testing::AllAre;
using testing::ControlFixture;

// Menu 1 of 3 open with four items on a 120 x 300 bar: item k's icon at rows 64k - 32 on, the
// buttons of menus 2 and 3 at rows 264 and 282, the down arrow at (101, 245).
class PointerTest : public ControlFixture {
protected:
    // The bar is painted once and the host log cleared, so each test sees only what its own input
    // causes.
    void SetUp() override {
        ControlFixture::SetUp();
        control.MenusMax(3);
        control.MenuItemsMax(4);
        control.OnPaint();
        host.Clear();
    }
    void Press(float x, float y, int16_t button = 1) {
        control.OnSurfaceMouseDown(button, 0, x, y);
    }
    void Release(float x, float y, int16_t button = 1) {
        control.OnSurfaceMouseUp(button, 0, x, y);
    }
    void Move(float x, float y, int16_t buttons = 0) {
        control.OnSurfaceMouseMove(buttons, 0, x, y);
    }
    void Click(float x, float y) {
        Press(x, y);
        Release(x, y);
    }
    // 64k - 32 is the top of item k's icon and +10 goes 10 rows inside it; k = 2 gives 106.
    static float ItemY(int32_t k) { return static_cast<float>(64 * k - 32 + 10); }
    MenuItem& Item(int32_t menu, int32_t k) {
        return *testing::MenusOf(control)->Item(menu)->MenuItemItem(k);
    }
    // The count of presented frames tells a sliding animation from a single repaint.
    int64_t Frames() const { return picMenu->FramesPresented(); }
};

TEST_F(PointerTest, APressOnACaptionButtonOpensItsMenuBeforeTheRelease) {
    const int64_t before = Frames();
    // y = 290 lies on menu 3's button at row 282. The menu opens on the press, and its slide
    // presents 245 frames.
    Press(60, 290);
    EXPECT_EQ(control.MenuCur(), 3);
    EXPECT_EQ(Frames() - before, 245) << "the buttons slid";
    EXPECT_EQ(host.Notifications().back(), "MenuCur");
    host.Clear();
    Press(60, 40);  // menu 3's own button, now at the top
    EXPECT_EQ(host.Notifications().back(), "MenuCur") << "the same menu is set again";
    EXPECT_EQ(Frames() - before, 245) << "and repainted without a slide";
    Release(60, 40);
    EXPECT_TRUE(events.clicks.empty());
}

TEST_F(PointerTest, OnlyTheLeftButtonPressesAndReleasesButMovesAlwaysHover) {
    // Buttons 2 and 4 neither open menus nor raise clicks, while a move with button 2 held still
    // sets the hover state.
    for (const int16_t button : {2, 4}) {
        Press(60, 290, button);
        Release(60, 290, button);
        Press(60, ItemY(2), button);
        Release(60, ItemY(2), button);
    }
    EXPECT_EQ(control.MenuCur(), 1);
    EXPECT_TRUE(events.clicks.empty());
    Move(60, ItemY(2), 2);
    EXPECT_EQ(Item(1, 2).State(), Raised) << "hover with the right button held";
}

// A press sinks the item, and a release on the same item raises the event with (menu, item) and
// leaves it flat. A press and release on different items raise nothing. A click on the down arrow
// scrolls the top item to 2 without an event.
TEST_F(PointerTest, TheRoadOfAClick) {
    Press(60, ItemY(2));
    EXPECT_EQ(Item(1, 2).State(), Sunken);
    Release(60, ItemY(2));
    ASSERT_EQ(events.clicks.size(), 1u);
    EXPECT_EQ(events.clicks[0], (std::pair<int32_t, int32_t>{1, 2}));
    EXPECT_EQ(Item(1, 2).State(), Flat) << "no hover border after the event";

    Press(60, ItemY(2));
    Release(60, ItemY(3));
    EXPECT_EQ(events.clicks.size(), 1u) << "press and release on different items";
    Click(105, 250);  // the down arrow
    EXPECT_EQ(events.clicks.size(), 1u) << "arrows raise nothing";
    EXPECT_EQ(testing::MenusOf(control)->Item(1)->TopMenuItem(), 2);
}

TEST_F(PointerTest, ADoubleClickOnAnItemRaisesTheEventTwice) {
    // The host cursor is placed, in screen coordinates, over item 3 where the double click
    // happens.
    host.cursor = {host.clientOrigin.x + 60, host.clientOrigin.y + static_cast<int32_t>(ItemY(3))};
    Press(60, ItemY(3));
    Release(60, ItemY(3));
    control.OnSurfaceDblClick();
    // The first release raises one event, and the double click followed by the second release
    // raises another, both for (1, 3).
    Release(60, ItemY(3));
    EXPECT_EQ(events.clicks, (std::vector<std::pair<int32_t, int32_t>>{{1, 3}, {1, 3}}));
}

// Move(5, 5) clears the hover before each case. Half-to-even rounding gives 37.5 to 38 and 38.5 to
// 38, both inside, 36.5 to 36, outside, 80.5 to 80, inside, and 81.5 to 82, outside.
TEST_F(PointerTest, PositionsAreRoundedHalfToEven) {
    // Item 1's hit area spans x = 38 to 81.
    const std::pair<float, int16_t> cases[] = {
        {37.5f, Raised}, {38.5f, Raised}, {36.5f, Flat}, {80.5f, Raised}, {81.5f, Flat}};
    for (const auto& [x, state] : cases) {
        Move(5, 5);
        Move(x, ItemY(1));
        EXPECT_EQ(Item(1, 1).State(), state) << x;
    }
}

// The handler's MenuNumber is written straight into the control's cursor. MenuCur reads 2, but the
// collection's own cursor stays 1 and no notification is sent. The item number it writes is not
// taken.
TEST_F(PointerTest, AHandlerAssigningMenuNumberChangesTheCurrentMenuDirectly) {
    events.during = [](int32_t& MenuNumber, int32_t& MenuItem) {
        MenuNumber = 2;
        MenuItem = 9;  // lost
    };
    host.Clear();
    Click(60, ItemY(1));
    EXPECT_EQ(control.MenuCur(), 2);
    EXPECT_EQ(testing::MenusOf(control)->MenuCur(), 1) << "none of the setter's effects";
    EXPECT_TRUE(host.Notifications().empty());
}

// While disabled, hover, presses and clicks all leave state and events untouched; re-enabling
// restores clicks.
TEST_F(PointerTest, ADisabledControlTakesNoInput) {
    control.Enabled(false);
    Move(60, ItemY(1));
    Press(60, 290);
    Click(60, ItemY(1));
    EXPECT_EQ(Item(1, 1).State(), Flat);
    EXPECT_EQ(control.MenuCur(), 1);
    EXPECT_TRUE(events.clicks.empty());
    control.Enabled(true);
    Click(60, ItemY(1));
    EXPECT_EQ(events.clicks.size(), 1u);
}

// Each handler changes the control from inside the click event. The moves, presses and paint that
// follow must still run, and two cases also check the resulting bar.
TEST(ReentrancyTest, HandlersMayChangeAnythingWhileTheEventRuns) {
    const struct Case {
        const char* name;
        std::function<void(Tavrel&)> handler;
    } cases[] = {
        {"MenusMax = 0", [](Tavrel& c) { c.MenusMax(0); }},
        {"MenuItemsMax = 0", [](Tavrel& c) { c.MenuItemsMax(0); }},
        {"MenuCur = 2", [](Tavrel& c) { c.MenuCur(2); }},
        {"SetupCache", [](Tavrel& c) { c.SetupCache(); }},
        {"Refresh", [](Tavrel& c) { (void)c.Refresh(); }},
        {"OnDestroy", [](Tavrel& c) { c.OnDestroy(); }},
    };
    for (const Case& c : cases) {
        testing::RecordingHost host;
        testing::RecordingEvents events;
        auto picMenu = qt::MakeSurface(120, 300);
        Tavrel control(host, events, picMenu, qt::MakeSurface(120, 69));
        host.onResize = [&] { control.OnResize(); };
        control.OnCreate();
        control.InitDefaults();
        control.OnResize();
        control.MenusMax(3);
        control.MenuItemsMax(4);
        control.OnPaint();
        events.during = [&](int32_t&, int32_t&) { c.handler(control); };
        // Row 42 = 64 * 1 - 32 + 10, inside item 1's icon.
        const float y = 64 - 32 + 10;
        control.OnSurfaceMouseDown(1, 0, 60, y);
        control.OnSurfaceMouseUp(1, 0, 60, y);
        EXPECT_EQ(events.clicks.size(), 1u) << c.name;
        // Whatever the handler left, the bar goes on answering.
        control.OnSurfaceMouseMove(0, 0, 60, y);
        control.OnSurfaceMouseDown(1, 0, 60, 290);
        control.OnSurfaceMouseUp(1, 0, 60, 290);
        control.OnPaint();
        if (std::string(c.name) == "MenusMax = 0") {
            EXPECT_TRUE(AllAre(*picMenu, {0, 0, 120, 300}, ResolveColor(kBarBackground)))
                << "with no menus the bar is just cleared";
        }
        if (std::string(c.name) == "MenuCur = 2") {
            // The handler made menu 2 current, and the press at row 290 afterwards opened menu 3.
            EXPECT_EQ(control.MenuCur(), 3) << "the later press opened menu 3";
        }
        control.OnDestroy();
    }
}

}  // namespace
}  // namespace tavrel
