/*
 * Drives a qt::TavrelWidget with real Qt mouse events on the offscreen platform and checks the
 * signals it emits, what its window shows, its size limits, and when replaced controls are freed.
 * The fixture shows one widget and sets its control's menu and item counts through PutProperty.
 * Send builds a QMouseEvent with local and global positions and delivers it synchronously, and
 * Click pairs a press with a release. Tests count signals with lambdas connected to the widget,
 * compare the platform's backing store with the control's surface, and hold weak_ptrs to a
 * control's surface to see when that control is gone. Temporary files and directories are named by
 * process id and removed when the test ends.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include <tavrel/TavrelWidget.h>
#include "control/Automation.h"
#include "control/Tavrel.h"
#include "platform/drawing/Surface.h"
#include "platform/qt/OffscreenGui.h"
#include "platform/qt/QtFormDialog.h"
#include "support/HttpTestServer.h"

namespace tavrel {
namespace {

// Real Qt mouse events, sent to a shown widget on the offscreen platform.
class TavrelWidgetTest : public ::testing::Test {
protected:
    // Runs before each test and again from the replacement test, so the three menus of four items
    // are set on whatever control the widget holds at that moment; the click positions below rely
    // on that layout.
    void SetUp() override {
        // The messages test leaves this at its default and sees messages as modal windows; every
        // fixture test turns it off.
        widget.SetModalMessages(false);
        widget.show();
        ASSERT_FALSE(PutProperty(widget.Control(), "MenusMax", int32_t{3}).IsError());
        ASSERT_FALSE(PutProperty(widget.Control(), "MenuItemsMax", int32_t{4}).IsError());
    }
    void Send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        // `button` is the button that changed and `held` is the state after the event, so a
        // release passes NoButton; the global position comes from the shown widget's own mapping.
        QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
    void Click(QPointF at) {
        // Press and release at one point with no move between, as a plain click.
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }

    // Built before SetUp and destroyed after each test, so no state carries over between tests.
    qt::TavrelWidget widget;
};

TEST_F(TavrelWidgetTest, AClickOnAnItemEmitsTheSignalOnceWithItsNumbers) {
    int clicks = 0, menu = 0, item = 0;
    QObject::connect(&widget, &qt::TavrelWidget::MenuItemClick, &widget, [&](int m, int i) {
        ++clicks;
        menu = m;
        item = i;
    });
    // The hover comes first; the click then lands half a pixel off, and the fractional position
    // must still map to menu 1, item 2.
    Send(QEvent::MouseMove, QPointF(60, 110), Qt::NoButton, Qt::NoButton);
    Click(QPointF(60.4, 110.5));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(menu, 1);
    EXPECT_EQ(item, 2);
    Click(QPointF(60, 10));  // a caption button: no click
    EXPECT_EQ(clicks, 1);
}

TEST_F(TavrelWidgetTest, APressOnACaptionButtonSlidesFrameByFrame) {
    int frames = 0;
    QObject::connect(&widget, &qt::TavrelWidget::FramePresented, &widget, [&] { ++frames; });
    // The press alone runs the whole slide inside sendEvent: MenuCur is already 3, and all frames
    // have been counted, before the release is sent.
    Send(QEvent::MouseButtonPress, QPointF(60, 290), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(widget.Control().MenuCur(), 3);
    // One frame per pixel the band moves: the default height of 300 less three 18-pixel captions
    // is 246, and 245 frames are presented.
    EXPECT_EQ(frames, 300 - 3 * 18 - 1);
    // Leaves no button held for the fixture's teardown.
    Send(QEvent::MouseButtonRelease, QPointF(60, 290), Qt::LeftButton, Qt::NoButton);
}

// What the window shows (the platform's backing store, read as a screen reads it: QWidget::grab
// would paint afresh) against the control's surface; the rows where they differ, or none.
std::vector<int> RowsShownOtherwise(qt::TavrelWidget& widget) {
    // Reads the presented pixels; the result is converted to RGB32 so each pixel is one 32-bit
    // word, like a row of the canvas.
    const QImage shown = widget.screen()
                             ->grabWindow(widget.winId(), 0, 0, widget.width(), widget.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    const Canvas& drawn = widget.VisibleSurface().Pixels();
    std::vector<int> rows;
    // A size mismatch gives the single row -1, so the caller still sees a non-empty result.
    if (shown.size() != QSize(drawn.PixelWidth(), drawn.PixelHeight())) return {-1};
    for (int y = 0; y < shown.height(); ++y) {
        const auto* screenRow = reinterpret_cast<const uint32_t*>(shown.constScanLine(y));
        const uint32_t* drawnRow = drawn.ScanLine(y);
        for (int x = 0; x < shown.width(); ++x)
            if ((screenRow[x] ^ drawnRow[x]) & 0xFFFFFF) {
                rows.push_back(y);
                // Each row is listed once, at its first differing pixel.
                break;
            }
    }
    return rows;
}

// A frame repaints only what changed since the last paint; the window must still show, at every
// frame, all that the control has drawn: the stacks it left alone, a pressed button drawn just
// before the slide, the band in whatever order its rows are kept.
TEST_F(TavrelWidgetTest, EveryPresentedFrameShowsWhatTheControlDrew) {
    // Ten items instead of four give the scroll moves below something to scroll; processEvents
    // lets the change be painted before any frame is counted.
    ASSERT_FALSE(PutProperty(widget.Control(), "MenuItemsMax", int32_t{10}).IsError());
    QApplication::processEvents();
    int frames = 0, wrongFrames = 0;
    std::vector<int> firstWrong;
    QImage firstFrame, lastFrame;
    // Runs at each presented frame; only the first wrong frame's rows are kept, because the
    // post-increment is zero just once.
    QObject::connect(&widget, &qt::TavrelWidget::FramePresented, &widget, [&] {
        ++frames;
        const std::vector<int> rows = RowsShownOtherwise(widget);
        if (!rows.empty() && wrongFrames++ == 0) firstWrong = rows;
        lastFrame = widget.screen()->grabWindow(widget.winId()).toImage();
        if (firstFrame.isNull()) firstFrame = lastFrame;
    });
    const struct {
        const char* what;
        QPointF at;
    } moves[] = {
        {"a slide down to menu 3", QPointF(60, 290)},
        {"a slide up to menu 1", QPointF(60, 5)},
        {"a scroll down", QPointF(105, 285)},
        {"a scroll up", QPointF(105, 27)},
    };
    // The moves depend on one another in order: menu 3 must be current before the slide back to
    // menu 1, and the scrolls then act on menu 1.
    for (const auto& move : moves) {
        // Counters and the first frame are reset for each move, so each EXPECT reports on that
        // move alone.
        frames = wrongFrames = 0;
        firstFrame = QImage();
        Send(QEvent::MouseMove, move.at, Qt::NoButton, Qt::NoButton);
        Click(move.at);
        EXPECT_GT(frames, 10) << move.what;
        EXPECT_NE(firstFrame, lastFrame) << move.what << ": the window changed";
        EXPECT_EQ(wrongFrames, 0) << move.what << ": the first wrong frame differs in "
                                  << firstWrong.size() << " rows from row "
                                  << (firstWrong.empty() ? 0 : firstWrong.front());
        // Once any pending paint has run, the resting window must match the surface too.
        QApplication::processEvents();
        EXPECT_TRUE(RowsShownOtherwise(widget).empty()) << move.what << ", at its end";
    }
}

TEST_F(TavrelWidgetTest, TheControlIsNeverNarrowerThan1320Twips) {
    widget.resize(40, 200);
    // 1320 / 15 is 88: both the widget and its surface are clamped to this width, while the height
    // of 200 is kept.
    EXPECT_EQ(widget.width(), 1320 / 15);
    EXPECT_EQ(widget.height(), 200);
    EXPECT_EQ(widget.VisibleSurface().Width(), 88);
    widget.resize(200, 500);
    EXPECT_EQ(widget.VisibleSurface().Width(), 200);
    EXPECT_EQ(widget.VisibleSurface().Height(), 500);
}

TEST_F(TavrelWidgetTest, ShowingTheBarLeavesItsWidthAsItWas) {
    // Widths at, around and above the 88-pixel minimum and the 120-pixel size hint; each must come
    // through ten hide and show cycles unchanged.
    for (const int width : {88, 89, 100, 119, 120, 121, 133, 200}) {
        widget.resize(width, 300);
        for (int cycle = 0; cycle < 10; ++cycle) {
            widget.hide();
            widget.show();
            ASSERT_EQ(widget.width(), width) << "after " << cycle + 1 << " hide and show cycles";
        }
        // Calling the control's own show handler directly must not change the width either.
        ASSERT_FALSE(widget.Control().OnShow().IsError());
        EXPECT_EQ(widget.width(), width);
        EXPECT_EQ(widget.VisibleSurface().Width(), width);
    }
    // 200 is the last width set in the loop, which a new instance must keep.
    widget.NewInstance();
    EXPECT_EQ(widget.width(), 200) << "a new instance on a shown widget";
}

TEST_F(TavrelWidgetTest, ALayoutNeverSqueezesTheBarBelowItsMinimumWidth) {
    EXPECT_EQ(widget.minimumSizeHint().width(), 1320 / 15);
    // Height is 18 per caption plus 64: 118 with three menus, 172 with six.
    EXPECT_EQ(widget.minimumSizeHint().height(), 3 * 18 + 64) << "every caption and an item";
    EXPECT_EQ(widget.sizeHint(), QSize(120, 300));
    widget.hide();
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* bar = new qt::TavrelWidget;
    bar->SetModalMessages(false);
    layout->addWidget(bar);
    layout->addWidget(new QWidget, 1);
    // A 60-pixel window is narrower than the bar's minimum; the layout must still give the bar at
    // least 88 pixels, with its surface at the same width.
    window.resize(60, 400);
    window.show();
    QApplication::processEvents();
    EXPECT_GE(bar->width(), 88);
    EXPECT_EQ(bar->VisibleSurface().Width(), bar->width());
    // The hint follows MenusMax at once, without a relayout.
    ASSERT_FALSE(PutProperty(bar->Control(), "MenusMax", int32_t{6}).IsError());
    EXPECT_EQ(bar->minimumSizeHint().height(), 6 * 18 + 64);

    QSplitter splitter;
    auto* split = new qt::TavrelWidget;
    split->SetModalMessages(false);
    splitter.addWidget(split);
    splitter.addWidget(new QWidget);
    splitter.resize(400, 300);
    splitter.show();
    // Asking the splitter for 30 pixels must still leave the bar at least 88.
    splitter.setSizes({30, 370});
    QApplication::processEvents();
    EXPECT_GE(split->width(), 88);
}

TEST_F(TavrelWidgetTest, ANewOrLoadedInstanceRespondsToThePointerAfterEnabledFalse) {
    namespace fs = std::filesystem;
    const fs::path file =
        fs::temp_directory_path() /
        ("tavrel-widget-" + std::to_string(QCoreApplication::applicationPid()) + ".json");
    // The saved file gives the load below something to read.
    ASSERT_FALSE(widget.SaveInstance(file.string()).IsError());
    int clicks = 0;
    QObject::connect(&widget, &qt::TavrelWidget::MenuItemClick, &widget,
                     [&](int, int) { ++clicks; });
    const std::function<void()> replacements[] = {
        [&] { widget.NewInstance(); },
        [&] { ASSERT_FALSE(widget.LoadInstance(file.string()).IsError()); },
    };
    for (const auto& replace : replacements) {
        // Each replacement starts from a disabled widget.
        ASSERT_FALSE(PutProperty(widget.Control(), "Enabled", false).IsError());
        ASSERT_FALSE(widget.isEnabled());
        replace();
        QApplication::processEvents();
        EXPECT_TRUE(widget.isEnabled());
        // The replaced widget takes input even though the control's Enabled property reads False.
        EXPECT_FALSE(widget.Control().Enabled()) << "the property still reads False";
        const int before = clicks;
        Click(QPointF(60, 45));
        EXPECT_EQ(clicks, before + 1);
    }
    fs::remove(file);
}

TEST_F(TavrelWidgetTest, ADoubleClickCountsAsTwoClicks) {
    int clicks = 0;
    QObject::connect(&widget, &qt::TavrelWidget::MenuItemClick, &widget,
                     [&](int, int) { ++clicks; });
    const QPointF at(60, 45);
    Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    // Qt reports a double click as press, release, double-click, release; the double-click event
    // must act as a second press, giving two item clicks.
    Send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicks, 2);
}

TEST_F(TavrelWidgetTest, EnabledFalseStopsInputOnTheWidget) {
    int clicks = 0;
    QObject::connect(&widget, &qt::TavrelWidget::MenuItemClick, &widget,
                     [&](int, int) { ++clicks; });
    // The Enabled property also disables the QWidget, and a click on it emits nothing until the
    // property is set back.
    ASSERT_FALSE(PutProperty(widget.Control(), "Enabled", false).IsError());
    EXPECT_FALSE(widget.isEnabled());
    Click(QPointF(60, 45));
    EXPECT_EQ(clicks, 0);
    ASSERT_FALSE(PutProperty(widget.Control(), "Enabled", true).IsError());
    Click(QPointF(60, 45));
    EXPECT_EQ(clicks, 1);
}

TEST_F(TavrelWidgetTest, AHandlerMayReplaceOrDeleteTheWidgetsControl) {
    QObject::connect(&widget, &qt::TavrelWidget::MenuItemClick, &widget,
                     [&](int, int) { widget.NewInstance(); });
    Click(QPointF(60, 45));
    QApplication::processEvents();
    // A fresh instance has one menu, not the fixture's three.
    EXPECT_EQ(widget.Control().MenusMax(), 1) << "a new instance";
    auto* doomed = new qt::TavrelWidget;
    doomed->show();
    QObject::connect(doomed, &qt::TavrelWidget::MenuItemClick, doomed,
                     [doomed](int, int) { doomed->deleteLater(); });
    // The global position equals the local one here; the widget is never mapped.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(60, 45), QPointF(60, 45), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(60, 45), QPointF(60, 45),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(doomed, &press);
    QApplication::sendEvent(doomed, &release);
    // Deletes the widget now, after both events have returned; the test fails only if that path
    // misbehaves.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What a modal window showed: its title and the window that owns it.
struct SeenModal {
    // Window title, for matching each modal against its expected title.
    QString sTitle;
    // The modal's parent widget, which the test expects to be the form that raised it.
    QWidget* owner = nullptr;
    // The modal itself, so later entries can name it as their owner.
    QWidget* window = nullptr;
};

// Once the next modal window is up: notes it, runs `then` on it, and closes it if still open.
void WhenModalOpens(std::vector<SeenModal>& seen, std::function<void(QWidget&)> then = {}) {
    // A zero-delay timer fires when an event loop next runs, which is the modal's own loop once it
    // is open. `seen` is captured by reference, so it must outlive the modal.
    QTimer::singleShot(0, [&seen, then] {
        QWidget* modal = QApplication::activeModalWidget();
        // A failing ASSERT here returns only from the lambda.
        ASSERT_NE(modal, nullptr);
        seen.push_back({modal->windowTitle(), modal->parentWidget(), modal});
        if (then) then(*modal);
        // Closing ends the modal's loop, so the call that opened it can return; a `then` that
        // already closed it is left alone.
        if (modal->isVisible()) modal->close();
    });
}

// A link that cannot be followed (no program opens it here) raises its message over the form
// whose link it is: the About box, or the support window opened from it. The support window
// belongs to the About box too.
TEST(TavrelWidgetMessagesTest, AMessageBelongsToTheFormThatRaisedIt) {
    const QByteArray path = qgetenv("PATH");
    const std::filesystem::path empty =
        std::filesystem::temp_directory_path() / ("tavrel-nopath-" + std::to_string(::getpid()));
    std::filesystem::create_directories(empty);
    // PATH points at an empty directory so no program is found to open a link, and each link
    // raises its failure message.
    qputenv("PATH", QByteArray::fromStdString(empty.string()));
    qt::TavrelWidget bar;
    bar.show();

    std::vector<SeenModal> seen;
    // The first handler runs inside the About box. Each nested WhenModalOpens is queued before the
    // Deliver that opens the next modal, so its timer fires inside that modal.
    WhenModalOpens(seen, [&](QWidget& about) {
        auto& form = static_cast<qt::QtFormDialog&>(about);
        WhenModalOpens(seen);
        form.Deliver("Label13", true);  // the e-mail link
        WhenModalOpens(seen, [&](QWidget& support) {
            WhenModalOpens(seen);
            static_cast<qt::QtFormDialog&>(support).Deliver("Label24", true);  // a web link
        });
        form.Deliver("Command2", true);  // "&Technical Support"
    });
    // Returns only after every modal has closed; PATH is then restored and the directory removed.
    EXPECT_FALSE(bar.Control().ShowAboutBox().IsError());
    qputenv("PATH", path);
    std::filesystem::remove_all(empty);

    // Expected order: About box, e-mail failure, support window, web-link failure.
    ASSERT_EQ(seen.size(), 4u);
    const QWidget* about = seen[0].window;
    EXPECT_EQ(seen[0].sTitle, "About Norvane Tavrel ActiveX Control 1.2");
    EXPECT_EQ(seen[1].sTitle, "Norvane Tavrel ActiveX Control 1.0");
    EXPECT_EQ(seen[1].owner, about) << "the e-mail failure over the About box";
    EXPECT_EQ(seen[2].sTitle, "Technical Support");
    EXPECT_EQ(seen[2].owner, about);
    EXPECT_EQ(seen[3].sTitle, "Norvane Tavrel ActiveX Control 1.0");
    EXPECT_EQ(seen[3].owner, seen[2].window) << "the browser failure over the support window";
}

// A handler of the control's own calls may replace the control that is making the call. The old
// one stays until that call has returned (the sanitizer build would catch a use after free) and
// not longer: its surface is gone once the widget's call into it, or the event loop, has run.
TEST_F(TavrelWidgetTest, AControlReplacedFromItsOwnCallsGoesOnceThoseReturn) {
    namespace fs = std::filesystem;
    const fs::path settings =
        fs::temp_directory_path() / ("tavrel-replace-" + std::to_string(::getpid()) + ".json");
    ASSERT_FALSE(widget.SaveInstance(settings.string()).IsError());
    const std::string file = settings.string();
    const auto replace = [&] { widget.NewInstance(); };
    const auto load = [&] { ASSERT_FALSE(widget.LoadInstance(file).IsError()); };
    const struct Case {
        const char* path;
        std::function<QMetaObject::Connection(std::function<void()>)> hook;
        std::function<void()> trigger;
    } cases[] = {
        {"MenuItemClick",
         [&](auto act) {
             return QObject::connect(&widget, &qt::TavrelWidget::MenuItemClick, &widget,
                                     [act](int, int) { act(); });
         },
         [&] { Click(QPointF(60, 45)); }},
        {"a frame in the middle of a slide",
         [&](auto act) {
             return QObject::connect(&widget, &qt::TavrelWidget::FramePresented, &widget, act);
         },
         [&] { Send(QEvent::MouseButtonPress, QPointF(60, 290), Qt::LeftButton, Qt::LeftButton); }},
        {"a refusal's message box",
         [&](auto act) {
             return QObject::connect(&widget, &qt::TavrelWidget::MessageShown, &widget,
                                     [act](const QString&) { act(); });
         },
         [&] { (void)PutProperty(widget.Control(), "MenusMax", int32_t{9}); }},
        {"a property change while the control is being loaded",
         [&](auto act) {
             return QObject::connect(&widget, &qt::TavrelWidget::PropertyChanged, &widget,
                                     [act](const QString&) { act(); });
         },
         [&] { ASSERT_FALSE(widget.LoadInstance(file).IsError()); }},
        {"a property change",
         [&](auto act) {
             return QObject::connect(&widget, &qt::TavrelWidget::PropertyChanged, &widget,
                                     [act](const QString&) { act(); });
         },
         [&] { (void)PutProperty(widget.Control(), "MenuCur", int32_t{2}); }},
    };
    // Two actions across five cases give ten runs, each starting again from SetUp.
    for (const auto& action : {std::function<void()>(replace), std::function<void()>(load)}) {
        for (const Case& c : cases) {
            SetUp();  // each case starts from the fixture's bar
            // Updated in the hook to the control that is current when the call arrives; the
            // initial value only matters if the hook never runs, which the ASSERT below catches.
            std::weak_ptr<Surface> old = widget.Control().picMenu();
            bool bDone = false;
            const QMetaObject::Connection hooked = c.hook([&] {
                // Hooks such as FramePresented or a load's property changes fire repeatedly; the
                // action runs just once per case.
                if (bDone) return;
                bDone = true;
                old = widget.Control().picMenu();
                action();
            });
            c.trigger();
            // Disconnected before the release, so ending the slide's press cannot run the action
            // again.
            QObject::disconnect(hooked);
            Send(QEvent::MouseButtonRelease, QPointF(60, 290), Qt::LeftButton, Qt::NoButton);
            ASSERT_TRUE(bDone) << c.path;
            QApplication::processEvents();
            // After the event loop has run, the control that made the call must be freed.
            EXPECT_TRUE(old.expired()) << c.path;
            int clicks = 0;
            const auto counted = QObject::connect(&widget, &qt::TavrelWidget::MenuItemClick,
                                                  &widget, [&](int, int) { ++clicks; });
            // One click on the new control must count once.
            Click(QPointF(60, 45));
            QObject::disconnect(counted);
            EXPECT_EQ(clicks, 1) << c.path << ": the new control takes clicks";
        }
    }
    fs::remove(settings);
}

TEST_F(TavrelWidgetTest, ReplacingFromAnEventFreesTheOldControlBeforeTheEventReturns) {
    std::weak_ptr<Surface> old;
    QObject::connect(&widget, &qt::TavrelWidget::MenuItemClick, &widget, [&](int, int) {
        old = widget.Control().picMenu();
        widget.NewInstance();
        // Still inside the old control's call, its surface must remain alive.
        EXPECT_FALSE(old.expired()) << "the control that raised the event is still running";
    });
    Click(QPointF(60, 45));
    // No processEvents is run: the old surface must already be freed when Click returns.
    EXPECT_TRUE(old.expired()) << "gone without waiting for the event loop";
}

TEST_F(TavrelWidgetTest, ThousandLoadsWithoutAnEventLoopKeepOneControl) {
    namespace fs = std::filesystem;
    const fs::path settings =
        fs::temp_directory_path() / ("tavrel-loads-" + std::to_string(::getpid()) + ".json");
    const std::string file = settings.string();
    ASSERT_FALSE(widget.SaveInstance(file).IsError());
    int alive = 0;
    std::vector<std::weak_ptr<Surface>> surfaces;
    for (int i = 0; i < 1000; ++i) {
        // The surface of each control is recorded before the load replaces that control.
        surfaces.push_back(widget.Control().picMenu());
        ASSERT_FALSE(widget.LoadInstance(file).IsError());
    }
    for (const auto& surface : surfaces) alive += surface.expired() ? 0 : 1;
    // None of the thousand replaced controls may survive, even without an event loop between
    // loads.
    EXPECT_EQ(alive, 0);
    // Three comes from the saved file, written with the fixture's menu count.
    EXPECT_EQ(widget.Control().MenusMax(), 3);
    fs::remove(settings);
}

TEST_F(TavrelWidgetTest, ReplacingOrDestroyingTheControlCancelsItsDownloads) {
    testing::HttpTestServer server;
    // Requests to this path are served with the Silent response; the counts below follow each
    // request until the client closes it.
    server.Serve("/silent", testing::HttpTestServer::Response::Silent());
    const auto requestThree = [&](qt::TavrelWidget& bar) {
        for (int32_t item = 1; item <= 3; ++item) {
            // Each of items 1 to 3 is made current and given a picture URL, starting one download
            // per item.
            ASSERT_FALSE(PutProperty(bar.Control(), "MenuItemCur", item).IsError());
            ASSERT_FALSE(
                PutProperty(bar.Control(), "MenuItemPictureURL", server.Url("/silent")).IsError());
        }
    };
    requestThree(widget);
    EXPECT_EQ(widget.OutstandingDownloads(), 3);
    ASSERT_TRUE(qt::ProcessEventsUntil([&] { return server.Requests() == 3; }, 5000));
    // Replacing the control must drop its outstanding downloads at once, and the server must then
    // see all three connections closed by the client.
    widget.NewInstance();
    EXPECT_EQ(widget.OutstandingDownloads(), 0);
    EXPECT_TRUE(qt::ProcessEventsUntil([&] { return server.ClosedByClient() == 3; }, 5000));

    auto bar = std::make_unique<qt::TavrelWidget>();
    // Four items so items 1 to 3 exist; this bar is never shown.
    ASSERT_FALSE(PutProperty(bar->Control(), "MenuItemsMax", int32_t{4}).IsError());
    requestThree(*bar);
    // The server's counts are cumulative, so this bar's three requests bring the totals to six.
    ASSERT_TRUE(qt::ProcessEventsUntil([&] { return server.Requests() == 6; }, 5000));
    // Destroying the widget must close its three downloads as well.
    bar.reset();
    EXPECT_TRUE(qt::ProcessEventsUntil([&] { return server.ClosedByClient() == 6; }, 5000));
}

}  // namespace
}  // namespace tavrel
