// The bar from the keyboard: real key events through QApplication to the focus widget, on the
// offscreen platform. What the keys do is measured the way the control measures itself: its
// events, its frames (counted, never timed) and the pixels of its surface.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <tavrel/TavrelWidget.h>
#include "apps/common/DemoBar.h"
#include "control/Tavrel.h"
#include "items/BarCodes.h"
#include "menus/Menus.h"
#include "platform/drawing/Surface.h"
#include "platform/qt/OffscreenGui.h"
#include "platform/qt/QtCanvas.h"
#include "support/ControlAccess.h"
#include "support/DemoBarWindow.h"
#include "support/MouseEvents.h"
#include "widget/BarKeyboard.h"

namespace tavrel {
namespace {

using Clicks = std::vector<std::pair<int, int>>;

// Where a person points on the demo bar, 120 x 300 with its four menus.
const QPoint kCalendarWhileMailIsOpen(60, 255);
const QPoint kContactsWhileCalendarIsOpen(60, 273);
const QPoint kToolsAtTheBottom(60, 291);
const QPoint kDownArrowOfTools(107, 287);
const QPoint kInbox(60, 45);
constexpr int kSlideFramesUp = 300 - 4 * 18 - 1;  // one menu further, in the demo's item area
constexpr int kSlideFramesDown = 300 - 4 * 18;
constexpr int kScrollFrames = 32;

QImage SurfaceOf(qt::TavrelWidget& bar) {
    return qt::CanvasImage(bar.VisibleSurface().Pixels()).convertToFormat(QImage::Format_RGB32);
}

// What the bar's events and frames were, for one bar.
struct Recorder {
    explicit Recorder(qt::TavrelWidget& bar) {
        QObject::connect(&bar, &qt::TavrelWidget::MenuItemClick, &bar,
                         [this](int menu, int item) { clicks.emplace_back(menu, item); });
        QObject::connect(&bar, &qt::TavrelWidget::FramePresented, &bar, [this] { ++frames; });
    }
    Clicks clicks;
    int frames = 0;
};

using testing::SendMouse;

void MouseClick(QWidget& widget, QPoint at) {
    SendMouse(widget, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// A key as the keyboard gives it: to whichever widget has the focus.
void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), static_cast<Qt::Key>(key), modifiers);
}

class BarKeyboardTest : public ::testing::Test, protected testing::DemoBarWindow {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ShowDemoBarWindow());
        recorder = std::make_unique<Recorder>(*bar);
    }

    void TabIntoTheBar() {
        ASSERT_TRUE(before->hasFocus());
        Key(Qt::Key_Tab);
        ASSERT_TRUE(bar->hasFocus());
    }
    VMenu& Menu(int32_t lMenu) { return *testing::MenusOf(bar->Control())->Item(lMenu); }
    int32_t Focused() const { return bar->Keyboard().FocusedItem(); }

    std::unique_ptr<Recorder> recorder;
};

TEST_F(BarKeyboardTest, TabReachesTheBarBetweenTheWidgetsBeforeAndAfterIt) {
    Key(Qt::Key_Tab);
    EXPECT_TRUE(bar->hasFocus());
    Key(Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(bar->hasFocus());
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(before->hasFocus());

    // Like a tab bar, a click on the bar leaves the focus where the user was typing.
    MouseClick(*bar, kInbox);
    EXPECT_TRUE(before->hasFocus());
    EXPECT_EQ(recorder->clicks, (Clicks{{1, 1}}));
}

TEST_F(BarKeyboardTest, UpDownHomeAndEndMoveTheFocusScrollingWithTheArrowsWhenNeeded) {
    TabIntoTheBar();
    bar->Control().MenuCur(4);  // Tools: three items fit, four more below
    QApplication::processEvents();
    ASSERT_EQ(Focused(), 1);
    recorder->frames = 0;
    const struct {
        int key;
        int32_t lFocus;
        int32_t lTopMenuItem;
        int frames;
    } steps[] = {
        {Qt::Key_Down, 2, 1, 0},
        {Qt::Key_Down, 3, 1, 0},
        {Qt::Key_Down, 4, 2, kScrollFrames},  // Reports was cut off at the bottom
        {Qt::Key_End, 7, 5, 3 * kScrollFrames},
        {Qt::Key_Down, 7, 5, 0},  // the last item
        {Qt::Key_Up, 6, 5, 0},
        {Qt::Key_Up, 5, 5, 0},
        {Qt::Key_Up, 4, 4, kScrollFrames},  // above the first one shown
        {Qt::Key_Home, 1, 1, 3 * kScrollFrames},
        {Qt::Key_Up, 1, 1, 0},
    };
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE("step " + std::to_string(++step));
        const int framesBefore = recorder->frames;
        Key(s.key);
        EXPECT_EQ(Focused(), s.lFocus);
        EXPECT_EQ(Menu(4).TopMenuItem(), s.lTopMenuItem);
        EXPECT_EQ(recorder->frames - framesBefore, s.frames);
        const ShownBar::Item* focused = bar->Keyboard().Shown().ItemAt(s.lFocus);
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(focused->bWhole) << "the focused item is in view";
    }
    EXPECT_TRUE(recorder->clicks.empty()) << "moving the focus clicks nothing";
}

TEST_F(BarKeyboardTest, EnterReturnAndSpaceClickTheFocusedItemOnce) {
    TabIntoTheBar();
    Key(Qt::Key_Down);
    for (const int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        recorder->clicks.clear();
        Key(key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_EQ(recorder->clicks, (Clicks{{1, 2}})) << "key " << key;
        // As after a click of the mouse, the control's move to (0, 0) leaves no border.
        EXPECT_EQ(Menu(1).MenuItemItem(2)->State(), Flat);
    }
    // An item partly cut off is brought into view before it is clicked.
    bar->Control().MenuCur(4);
    QApplication::processEvents();
    recorder->clicks.clear();
    recorder->frames = 0;
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Space);
    EXPECT_EQ(recorder->clicks, (Clicks{{4, 4}}));
    EXPECT_EQ(recorder->frames, kScrollFrames);
}

TEST_F(BarKeyboardTest, PageKeysAndCtrlArrowsOpenTheNeighbouringMenusWithTheControlsSlide) {
    TabIntoTheBar();
    int menuChanges = 0;
    QObject::connect(bar, &qt::TavrelWidget::PropertyChanged, bar, [&](const QString& name) {
        if (name == QLatin1String("MenuCur")) ++menuChanges;
    });
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int32_t lMenuCur;
        int frames;
    } steps[] = {
        {Qt::Key_PageDown, Qt::NoModifier, 2, kSlideFramesUp},
        {Qt::Key_Down, Qt::ControlModifier, 3, kSlideFramesUp},
        {Qt::Key_PageDown, Qt::NoModifier, 4, kSlideFramesUp},
        {Qt::Key_PageDown, Qt::NoModifier, 4, 0},  // the last menu: nothing to open
        {Qt::Key_Down, Qt::ControlModifier, 4, 0},
        {Qt::Key_PageUp, Qt::NoModifier, 3, kSlideFramesDown},
        {Qt::Key_Up, Qt::ControlModifier, 2, kSlideFramesDown},
        {Qt::Key_PageUp, Qt::NoModifier, 1, kSlideFramesDown},
        {Qt::Key_Up, Qt::ControlModifier, 1, 0},
    };
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE("step " + std::to_string(++step));
        const int framesBefore = recorder->frames;
        const int changesBefore = menuChanges;
        Key(s.key, s.modifiers);
        EXPECT_EQ(bar->Control().MenuCur(), s.lMenuCur);
        EXPECT_EQ(recorder->frames - framesBefore, s.frames);
        EXPECT_EQ(menuChanges - changesBefore, s.frames > 0 ? 1 : 0);
        EXPECT_EQ(Focused(), 1) << "the new menu's first item has the focus";
    }
    EXPECT_TRUE(recorder->clicks.empty());
}

// The keys press where a person would click: the same pictures, events and frames result.
TEST_F(BarKeyboardTest, KeysGiveWhatTheMouseGivesAtTheSamePlaces) {
    qt::TavrelWidget twin;
    twin.SetModalMessages(false);
    apps::ApplyDemo(twin.Control());
    twin.setAttribute(Qt::WA_ShowWithoutActivating);
    twin.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    Recorder mouse(twin);

    TabIntoTheBar();
    const struct {
        std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
        std::vector<QPoint> clicks;
    } steps[] = {
        {{{Qt::Key_PageDown, Qt::NoModifier}}, {kCalendarWhileMailIsOpen}},
        {{{Qt::Key_Down, Qt::ControlModifier}}, {kContactsWhileCalendarIsOpen}},
        {{{Qt::Key_PageDown, Qt::NoModifier}}, {kToolsAtTheBottom}},
        {{{Qt::Key_End, Qt::NoModifier}},
         {kDownArrowOfTools, kDownArrowOfTools, kDownArrowOfTools, kDownArrowOfTools}},
        {{{Qt::Key_Return, Qt::NoModifier}}, {QPoint(60, 230)}},  // Export, the last item
        {{{Qt::Key_Up, Qt::NoModifier},
          {Qt::Key_Up, Qt::NoModifier},
          {Qt::Key_Up, Qt::NoModifier},
          {Qt::Key_Space, Qt::NoModifier}},
         {QPoint(107, 82), QPoint(60, 110)}},  // the up arrow, then Reports at the top
    };
    int step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE("step " + std::to_string(++step));
        for (const auto& [key, modifiers] : s.keys) Key(key, modifiers);
        // A person who then moves the pointer away, to where the keys leave it.
        for (const QPoint at : s.clicks) MouseClick(twin, at);
        SendMouse(twin, QEvent::MouseMove, QPoint(0, 0), Qt::NoButton, Qt::NoButton);
        EXPECT_EQ(recorder->clicks, mouse.clicks);
        EXPECT_EQ(recorder->frames, mouse.frames);
        EXPECT_TRUE(SurfaceOf(*bar) == SurfaceOf(twin)) << "the two bars' pictures differ";
    }
    EXPECT_EQ(recorder->clicks, (Clicks{{4, 7}, {4, 4}}));
}

// The keys press and release through the control like a mouse, so a border the pointer had
// drawn goes with the key's press, and the next move of the pointer brings it back.
TEST_F(BarKeyboardTest, APointersHoverBorderGivesWayToAKeysClickAndReturnsWithTheNextMove) {
    SendMouse(*bar, QEvent::MouseMove, kInbox, Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(Menu(1).MenuItemItem(1)->State(), Raised);
    TabIntoTheBar();
    Key(Qt::Key_Down);
    EXPECT_EQ(Menu(1).MenuItemItem(1)->State(), Raised) << "moving the focus touches nothing";
    Key(Qt::Key_Return);
    EXPECT_EQ(recorder->clicks, (Clicks{{1, 2}}));
    for (int32_t k = 1; k <= 3; ++k) EXPECT_EQ(Menu(1).MenuItemItem(k)->State(), Flat) << k;
    SendMouse(*bar, QEvent::MouseMove, kInbox + QPoint(0, 1), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(Menu(1).MenuItemItem(1)->State(), Raised);
}

TEST_F(BarKeyboardTest, KeysWaitWhileAMouseButtonIsHeldOnTheBar) {
    TabIntoTheBar();
    Key(Qt::Key_Down);
    SendMouse(*bar, QEvent::MouseButtonPress, kInbox, Qt::LeftButton, Qt::LeftButton);
    Key(Qt::Key_Return);
    Key(Qt::Key_PageDown);
    EXPECT_TRUE(recorder->clicks.empty());
    EXPECT_EQ(bar->Control().MenuCur(), 1);
    EXPECT_EQ(Menu(1).MenuItemItem(1)->State(), Sunken) << "the pointer's press stands";
    SendMouse(*bar, QEvent::MouseButtonRelease, kInbox, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(recorder->clicks, (Clicks{{1, 1}}));
    Key(Qt::Key_Return);
    EXPECT_EQ(recorder->clicks, (Clicks{{1, 1}, {1, 2}}));
}

TEST_F(BarKeyboardTest, TheFocusFollowsWhatThePointerAndTheApplicationChange) {
    TabIntoTheBar();
    Key(Qt::Key_End);
    ASSERT_EQ(Focused(), 3);
    bar->Control().MenuItemsMax(2);  // the application removes the focused item
    QApplication::processEvents();
    EXPECT_EQ(Focused(), 2);

    MouseClick(*bar, kToolsAtTheBottom);
    QApplication::processEvents();
    EXPECT_EQ(Focused(), 1) << "another menu opened";
    MouseClick(*bar, kDownArrowOfTools);
    MouseClick(*bar, kDownArrowOfTools);
    QApplication::processEvents();
    ASSERT_EQ(Menu(4).TopMenuItem(), 3);
    EXPECT_EQ(Focused(), 3) << "the focused item was scrolled away: the nearest one in view";

    bar->NewInstance();
    QApplication::processEvents();
    EXPECT_EQ(Focused(), 1);
    Key(Qt::Key_Return);
    EXPECT_EQ(recorder->clicks, (Clicks{{1, 1}}));
}

TEST_F(BarKeyboardTest, AHandlerMayReplaceTheControlDuringAKey) {
    bool bReplaceOnMenuChange = false;
    QObject::connect(bar, &qt::TavrelWidget::MenuItemClick, bar, [&] { bar->NewInstance(); });
    QObject::connect(bar, &qt::TavrelWidget::PropertyChanged, bar, [&](const QString& name) {
        if (name != QLatin1String("MenuCur") || !bReplaceOnMenuChange) return;
        bReplaceOnMenuChange = false;
        bar->NewInstance();
    });
    TabIntoTheBar();
    Key(Qt::Key_Return);
    EXPECT_EQ(bar->Control().MenusMax(), 1) << "the handler's new control";
    apps::ApplyDemo(bar->Control());
    bReplaceOnMenuChange = true;
    Key(Qt::Key_PageDown);  // the handler replaces the control as the slide begins
    EXPECT_EQ(bar->Control().MenusMax(), 1);
    Key(Qt::Key_Return);
    Key(Qt::Key_End);
    EXPECT_EQ(recorder->clicks, (Clicks{{1, 1}, {1, 1}}));
    EXPECT_EQ(Focused(), 1);
}

TEST_F(BarKeyboardTest, TheIndicatorIsPaintedOverThePictureOnlyWhileTheKeyboardIsInUse) {
    const QImage drawn = SurfaceOf(*bar);
    const auto shown = [&] { return bar->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    bar->setFocus();  // focus without the keyboard: no indicator yet
    EXPECT_EQ(shown(), drawn);

    Key(Qt::Key_Down);
    const QRect r = bar->Keyboard().FocusRect();
    ASSERT_FALSE(r.isEmpty());
    EXPECT_TRUE(r.contains(QRect(44, 96, 32, 32))) << "around the icon of Sent";
    const QImage focused = shown();
    EXPECT_EQ(SurfaceOf(*bar), drawn) << "nothing is drawn into the control's surface";
    for (int x = r.left(); x <= r.right(); ++x)
        for (const int y : {r.top(), r.bottom()})
            ASSERT_EQ(focused.pixel(x, y), (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u)
                << x << "," << y;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (const int x : {r.left(), r.right()})
            ASSERT_EQ(focused.pixel(x, y), (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u)
                << x << "," << y;
    EXPECT_EQ(focused.copy(r.adjusted(1, 1, -1, -1)), drawn.copy(r.adjusted(1, 1, -1, -1)));

    Key(Qt::Key_Tab);
    ASSERT_TRUE(after->hasFocus());
    EXPECT_EQ(shown(), drawn);
}

// Frames repaint only what changed; the indicator must still go with the first frame of a slide
// and come back once it is over, as the window's backing store shows it (read as a screen reads
// it: QWidget::grab would paint afresh).
TEST_F(BarKeyboardTest, TheIndicatorLeavesWithTheFirstFrameAndComesBackAfterTheSlide) {
    const auto onScreen = [&] {
        const QPoint at = bar->mapTo(&window, QPoint(0, 0));
        return window.screen()
            ->grabWindow(window.winId(), at.x(), at.y(), bar->width(), bar->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    };
    // Whether the window shows the surface, read in place (a picture of it would put its rows in
    // order and change what the next frame draws from).
    const auto showsTheSurface = [&] {
        const QImage shown = onScreen();
        const Canvas& drawn = bar->VisibleSurface().Pixels();
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if ((reinterpret_cast<const uint32_t*>(shown.constScanLine(y))[x] ^
                     drawn.ScanLine(y)[x]) &
                    0xFFFFFF)
                    return false;
        return true;
    };
    TabIntoTheBar();
    Key(Qt::Key_Down);
    QApplication::processEvents();
    ASSERT_FALSE(bar->Keyboard().FocusRect().isEmpty());
    ASSERT_FALSE(showsTheSurface()) << "the indicator is on the screen";

    int frames = 0, framesWithMore = 0;
    QObject::connect(bar, &qt::TavrelWidget::FramePresented, bar, [&] {
        ++frames;
        framesWithMore += showsTheSurface() ? 0 : 1;
    });
    MouseClick(*bar, kCalendarWhileMailIsOpen);
    EXPECT_EQ(frames, kSlideFramesUp);
    EXPECT_EQ(framesWithMore, 0) << "frames show the surface alone";

    QApplication::processEvents();
    const QRect r = bar->Keyboard().FocusRect();
    ASSERT_FALSE(r.isEmpty());
    const QImage shown = onScreen();
    const QImage drawn = SurfaceOf(*bar);
    EXPECT_NE(shown.copy(r), drawn.copy(r)) << "the indicator is back";
    EXPECT_EQ(shown.copy(0, r.bottom() + 1, shown.width(), shown.height() - r.bottom() - 1),
              drawn.copy(0, r.bottom() + 1, shown.width(), shown.height() - r.bottom() - 1))
        << "and nothing else differs below it";
}

}  // namespace
}  // namespace tavrel
