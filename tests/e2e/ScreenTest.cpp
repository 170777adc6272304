// What a person sees: the bar and the About box on a real X server, with pointer input sent
// through the server (xdotool) and the windows read back from the server, never from the widgets.
// QWidget::grab() would paint afresh and hide a missing repaint. Runs under xvfb-run.sh.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QWindow>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include <tavrel/TavrelWidget.h>
#include "about/AboutTavrel.h"
#include "apps/common/DemoBar.h"
#include "control/DesignIcon.h"
#include "control/Tavrel.h"
#include "menus/VMenu.h"
#include "platform/drawing/Surface.h"
#include "platform/qt/OffscreenGui.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtFormDialog.h"
#include "platform/qt/QtPictureCodec.h"
#include "support/ControlAccess.h"
#include "support/HttpTestServer.h"
#include "support/RecordingHost.h"
#include "widget/BarKeyboard.h"

namespace tavrel {
namespace {

namespace fs = std::filesystem;
using ::testing::AssertionFailure;
using ::testing::AssertionResult;
using ::testing::AssertionSuccess;

// How long the screen may take to agree; the waits end as soon as it does.
constexpr int kSettleMs = 5000;
// A point of the screen away from every window.
const QPoint kAway(1010, 750);

// The part of the screen that `widget` covers, as the X server shows it.
QImage OnScreen(const QWidget& widget) {
    const QWidget* window = widget.window();
    const QPoint at = widget.mapTo(window, QPoint(0, 0));
    return window->screen()
        ->grabWindow(window->winId(), at.x(), at.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// What the control drew, copied so that later drawing leaves it alone.
QImage Drawn(qt::TavrelWidget& bar) {
    return qt::CanvasImage(bar.VisibleSurface().Pixels())
        .convertToFormat(QImage::Format_RGB32)
        .copy();
}

// The rectangle around every pixel whose colour differs; null when none does.
QRect Differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return QRect(QPoint(0, 0), a.size().expandedTo(b.size()));
    QRect differing;
    for (int y = 0; y < a.height(); ++y) {
        const auto* rowA = reinterpret_cast<const uint32_t*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const uint32_t*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            if ((rowA[x] ^ rowB[x]) & 0xFFFFFF) differing |= QRect(x, y, 1, 1);
    }
    return differing;
}

bool WindowExposed(const QWidget& window) {
    return window.windowHandle() != nullptr && window.windowHandle()->isExposed();
}

// Pointer input through the X server, as a person's mouse gives it.
void Xdotool(const QStringList& arguments) {
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    ASSERT_TRUE(xdotool.waitForFinished(10000)) << "xdotool " << arguments.join(' ').toStdString();
    ASSERT_EQ(xdotool.exitCode(), 0) << xdotool.readAllStandardError().toStdString();
}

// Moves the pointer and waits until the server has moved it (xdotool would wait for ever for a
// move to where the pointer already is). The server counts device pixels: under a scale factor
// (QT_SCALE_FACTOR) Qt's positions are that many times smaller.
void MovePointer(QPoint global) {
    if (QCursor::pos() == global) return;
    const QPoint device = global * qApp->devicePixelRatio();
    Xdotool({"mousemove", "--sync", QString::number(device.x()), QString::number(device.y())});
}
void PointAt(const QWidget& widget, QPoint at) {
    MovePointer(widget.mapToGlobal(at));
}
void Press() {
    Xdotool({"mousedown", "1"});
}
void Release() {
    Xdotool({"mouseup", "1"});
}

// Writes what the screen shows and what was drawn, so that a failure names pictures to look at.
std::string SavePair(const QImage& screen, const QImage& drawn, const std::string& what) {
    std::string name = "tavrel-screen-" + what;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') c = '-';
    const std::string base = (fs::temp_directory_path() / name).string();
    screen.save(QString::fromStdString(base + "-screen.png"));
    drawn.save(QString::fromStdString(base + "-drawn.png"));
    return base + "-screen.png and " + base + "-drawn.png";
}

// The bar of the viewer's demo in a window of an application: a child widget, away from the
// window's corner.
class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        MovePointer(kAway);
        window.setWindowTitle(QStringLiteral("Tavrel on a real window"));
        window.resize(360, 600);
        window.move(40, 30);
        bar = new qt::TavrelWidget(&window);
        bar->move(12, 8);
        bar->SetModalMessages(false);
        apps::ApplyDemo(bar->Control());
        bar->Control().OnPaint();
        window.show();
        ASSERT_TRUE(qt::ProcessEventsUntil([&] { return WindowExposed(window); }, kSettleMs));
        // Qt drops a move to where it last saw the pointer, even after the pointer left its
        // windows and came back; a rest on the window beside the bar keeps every test's first
        // move a move.
        PointAt(window, QPoint(300, 550));
        ASSERT_TRUE(ShowsWhatWasDrawn("the first show"));
    }

    // Runs the event loop until the X server shows, where the bar is, what the control drew,
    // with the keyboard's focus indicator over it when asked for.
    enum class Indicator { None, Focus };
    AssertionResult ShowsWhatWasDrawn(const std::string& what,
                                      Indicator indicator = Indicator::None) {
        QImage screen, drawn;
        const bool bSame = qt::ProcessEventsUntil(
            [&] {
                screen = OnScreen(*bar);
                drawn = Drawn(*bar);
                if (indicator == Indicator::Focus) {
                    QPainter painter(&drawn);
                    bar->Keyboard().PaintIndicator(painter);
                }
                return Differing(screen, drawn).isNull();
            },
            kSettleMs);
        if (bSame) {
            // For looking at what the test saw: TAVREL_SCREEN_PICTURES=FOLDER keeps every reading.
            if (const QString folder = qEnvironmentVariable("TAVREL_SCREEN_PICTURES");
                !folder.isEmpty())
                screen.save(folder + "/" + QString::fromStdString(what) + ".png");
            return AssertionSuccess();
        }
        const QRect r = Differing(screen, drawn);
        return AssertionFailure() << what << ": the screen differs from what the control drew in "
                                  << r.width() << " x " << r.height() << " pixels at (" << r.x()
                                  << ", " << r.y() << "); see " << SavePair(screen, drawn, what);
    }

    // Does `act` and runs the event loop until the control has drawn something because of it.
    AssertionResult Draws(const std::function<void()>& act, const std::string& what) {
        const QImage before = Drawn(*bar);
        act();
        if (::testing::Test::HasFatalFailure()) return AssertionFailure() << what;
        if (qt::ProcessEventsUntil([&] { return Drawn(*bar) != before; }, kSettleMs))
            return AssertionSuccess();
        return AssertionFailure() << what << ": the control drew nothing";
    }

    // What a bar of the same settings shows when it is made at `size` and painted once.
    QImage FreshlyPainted(QSize size) {
        const fs::path file =
            fs::temp_directory_path() /
            ("tavrel-screen-" + std::to_string(QCoreApplication::applicationPid()) + ".json");
        const std::string path = file.string();
        EXPECT_FALSE(bar->SaveInstance(path).IsError());
        qt::TavrelWidget fresh;
        fresh.SetModalMessages(false);
        fresh.resize(size);
        EXPECT_FALSE(fresh.LoadInstance(path).IsError());
        fs::remove(file);
        return Drawn(fresh);
    }

    QWidget window;
    qt::TavrelWidget* bar = nullptr;  // owned by the window
};

TEST_F(ScreenTest, PointingPressingAndReleasingShowEachBorderOfTheItem) {
    std::vector<std::pair<int, int>> clicks;
    QObject::connect(bar, &qt::TavrelWidget::MenuItemClick, bar,
                     [&](int menu, int item) { clicks.emplace_back(menu, item); });
    ASSERT_TRUE(Draws([&] { PointAt(*bar, QPoint(60, 110)); }, "pointing at Sent"));
    EXPECT_TRUE(ShowsWhatWasDrawn("pointing at Sent"));
    ASSERT_TRUE(Draws(Press, "pressing Sent"));
    EXPECT_TRUE(ShowsWhatWasDrawn("pressing Sent"));
    ASSERT_TRUE(Draws(Release, "releasing Sent"));
    EXPECT_TRUE(ShowsWhatWasDrawn("releasing Sent"));
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{1, 2}}));
}

// Under QT_SCALE_FACTOR=2 (the test command runs this program so too) the server shows the
// control's device pixels, one for one.
TEST_F(ScreenTest, TheScreenShowsTheBarInTheDevicePixelsOfItsRatio) {
    const double ratio = bar->devicePixelRatioF();
    EXPECT_EQ(bar->VisibleSurface().DeviceScale(), static_cast<int32_t>(std::ceil(ratio)));
    EXPECT_EQ(OnScreen(*bar).size(), bar->size() * ratio);
    EXPECT_TRUE(ShowsWhatWasDrawn("at the screen's ratio"));
}

TEST_F(ScreenTest, AMenuSwitchEndsWithTheNewMenusItemsOnTheScreen) {
    int frames = 0;
    QObject::connect(bar, &qt::TavrelWidget::FramePresented, bar, [&] { ++frames; });
    PointAt(*bar, QPoint(60, 255));  // the caption button of Calendar, at the bottom
    ASSERT_TRUE(Draws(Press, "pressing Calendar"));
    EXPECT_EQ(bar->Control().MenuCur(), 2);
    EXPECT_GT(frames, 100) << "the slide shows frame by frame";
    EXPECT_TRUE(ShowsWhatWasDrawn("after the slide to Calendar"));
    Release();
    ASSERT_TRUE(Draws([&] { PointAt(*bar, QPoint(60, 60)); }, "pointing at Today"));
    EXPECT_TRUE(ShowsWhatWasDrawn("pointing at Today"));
}

// A frame repaints only the rows that changed since the last one, straight from the surface's
// row table: every frame the X server shows must still be, row for row, what the control drew.
TEST_F(ScreenTest, EveryFrameOfASlideAndAScrollReachesTheScreenAsDrawn) {
    // The rows where the screen differs from the control's surface, read in place (putting its
    // rows in order for a picture would change what the next frame draws from).
    const auto differingRows = [&] {
        const QImage screen = OnScreen(*bar);
        const Canvas& drawn = bar->VisibleSurface().Pixels();
        std::vector<int> rows;
        for (int y = 0; y < screen.height() && y < drawn.PixelHeight(); ++y) {
            const auto* shown = reinterpret_cast<const uint32_t*>(screen.constScanLine(y));
            for (int x = 0; x < screen.width(); ++x)
                if ((shown[x] ^ drawn.ScanLine(y)[x]) & 0xFFFFFF) {
                    rows.push_back(y);
                    break;
                }
        }
        return rows;
    };
    int frames = 0, wrongFrames = 0;
    std::vector<int> firstWrong;
    QObject::connect(bar, &qt::TavrelWidget::FramePresented, bar, [&] {
        ++frames;
        const std::vector<int> rows = differingRows();
        if (!rows.empty() && wrongFrames++ == 0) firstWrong = rows;
    });
    // A caption button slides when pressed, an arrow scrolls when released.
    const struct {
        const char* what;
        QPoint at;
        bool bOnRelease;
    } moves[] = {
        {"a slide to Tools", QPoint(60, 291), false},
        {"a scroll down", QPoint(107, 287), true},
        {"a scroll up", QPoint(107, 82), true},
        {"a slide back to Mail", QPoint(60, 5), false},
    };
    for (const auto& move : moves) {
        PointAt(*bar, move.at);
        if (move.bOnRelease) {
            ASSERT_TRUE(Draws(Press, move.what));
        }
        frames = wrongFrames = 0;
        ASSERT_TRUE(Draws(move.bOnRelease ? Release : Press, move.what));
        if (!move.bOnRelease) Release();
        EXPECT_GT(frames, 10) << move.what;
        EXPECT_EQ(wrongFrames, 0) << move.what << ": " << wrongFrames << " of " << frames
                                  << " frames differ on the screen, the first in "
                                  << firstWrong.size() << " rows from row "
                                  << (firstWrong.empty() ? -1 : firstWrong.front());
        EXPECT_TRUE(ShowsWhatWasDrawn(std::string("after ") + move.what));
    }
}

// The screen once showed the arrows missing after a scroll, while the control had drawn them:
// a click where the screen showed nothing then scrolled. The control itself takes no click on
// an arrow it has hidden.
TEST_F(ScreenTest, ScrollingDownAndUpShowsTheItemsAndArrowsTheControlDrew) {
    PointAt(*bar, QPoint(60, 291));  // Tools, the last menu, with more items than fit
    ASSERT_TRUE(Draws([] { Press(); }, "pressing Tools"));
    Release();
    ASSERT_EQ(bar->Control().MenuCur(), 4);
    EXPECT_TRUE(ShowsWhatWasDrawn("Tools opened"));
    VMenu& tools = *testing::MenusOf(bar->Control())->Item(4);
    const QPoint down(107, 287), up(107, 82);  // the arrows' centres, below all four buttons

    PointAt(*bar, down);
    ASSERT_TRUE(Draws(Press, "pressing the down arrow"));
    EXPECT_TRUE(ShowsWhatWasDrawn("the down arrow pushed"));
    ASSERT_TRUE(Draws(Release, "scrolling down"));
    EXPECT_EQ(tools.TopMenuItem(), 2);
    EXPECT_TRUE(ShowsWhatWasDrawn("scrolled down"));

    PointAt(*bar, up);
    ASSERT_TRUE(Draws(Press, "pressing the up arrow"));
    ASSERT_TRUE(Draws(Release, "scrolling up"));
    EXPECT_EQ(tools.TopMenuItem(), 1);
    EXPECT_TRUE(ShowsWhatWasDrawn("scrolled up"));

    // A click where the up arrow stood, now hidden; pointing at an item afterwards proves that
    // the click has been handled.
    Press();
    Release();
    ASSERT_TRUE(Draws([&] { PointAt(*bar, QPoint(60, 110)); }, "pointing at Settings"));
    EXPECT_EQ(tools.TopMenuItem(), 1) << "a hidden arrow takes no click";
    EXPECT_TRUE(ShowsWhatWasDrawn("after a click on the hidden arrow"));
}

TEST_F(ScreenTest, PropertyChangesFromTheApplicationReachTheScreen) {
    Tavrel& control = bar->Control();
    const Picture red(PixelImage{32, 32, std::vector<uint32_t>(32 * 32, 0xFFE02020)});
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a caption", [&] { control.MenuCaption("Post"); }},
        {"MenusMax", [&] { control.MenusMax(5); }},
        {"MenuItemIcon",
         [&] {
             control.MenuItemCur(1);
             control.MenuItemIcon(red);
         }},
        {"an item caption", [&] { control.MenuItemCaption("Letters"); }},
    };
    ASSERT_EQ(control.MenuCur(), 1);
    for (const auto& c : cases) {
        ASSERT_TRUE(Draws(c.change, c.what));
        EXPECT_TRUE(ShowsWhatWasDrawn(c.what));
    }
}

TEST_F(ScreenTest, ADownloadedIconReachesTheScreenWhenItArrives) {
    testing::HttpTestServer server;
    const Picture green(PixelImage{32, 32, std::vector<uint32_t>(32 * 32, 0xFF20C020)});
    const auto png = qt::QtPictureCodec().ToPng(green).Value();
    server.Serve("/icon.png", {200, std::string(png.begin(), png.end()), 100});
    Tavrel& control = bar->Control();
    control.MenuItemCur(2);
    control.MenuItemPictureURL(server.Url("/icon.png"));
    ASSERT_EQ(bar->OutstandingDownloads(), 1);
    const QImage before = Drawn(*bar);
    ASSERT_TRUE(qt::ProcessEventsUntil([&] { return bar->OutstandingDownloads() == 0; }, 20000));
    EXPECT_NE(Drawn(*bar), before) << "the icon arrived";
    EXPECT_TRUE(ShowsWhatWasDrawn("a downloaded icon"));
}

TEST_F(ScreenTest, AResizedBarShowsWhatABarMadeAtThatSizeShows) {
    const struct {
        const char* what;
        QSize size;
    } cases[] = {
        {"taller", {120, 520}},
        {"wider", {200, 520}},
        {"narrower", {100, 520}},
        {"shorter", {100, 300}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Draws([&] { bar->resize(c.size); }, c.what));
        EXPECT_TRUE(ShowsWhatWasDrawn(c.what));
        const QImage fresh = FreshlyPainted(c.size);
        const QImage drawn = Drawn(*bar);
        EXPECT_TRUE(Differing(drawn, fresh).isNull())
            << c.what << ": ghosts of the old size; see " << SavePair(drawn, fresh, c.what);
    }
}

TEST_F(ScreenTest, InALayoutTheBarKeepsItsMinimumWidthAndShowsWhatItDrew) {
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(bar);
    layout->addWidget(new QWidget(&window), 1);
    ASSERT_TRUE(Draws([&] { window.resize(60, 400); }, "squeezed in a layout"));
    EXPECT_GE(bar->width(), 88);
    EXPECT_EQ(bar->VisibleSurface().Width(), bar->width());
    EXPECT_TRUE(ShowsWhatWasDrawn("in a layout"));
}

TEST_F(ScreenTest, HidingAndShowingTenTimesKeepsTheWidthAndShowsTheBar) {
    for (int cycle = 1; cycle <= 10; ++cycle) {
        window.hide();
        ASSERT_TRUE(qt::ProcessEventsUntil([&] { return !WindowExposed(window); }, kSettleMs));
        window.show();
        ASSERT_TRUE(qt::ProcessEventsUntil([&] { return WindowExposed(window); }, kSettleMs));
        ASSERT_EQ(bar->width(), 120) << "after " << cycle << " cycles";
    }
    EXPECT_EQ(bar->VisibleSurface().Width(), 120);
    EXPECT_TRUE(ShowsWhatWasDrawn("after ten hide and show cycles"));
}

TEST_F(ScreenTest, ANewAndALoadedInstanceReachTheScreenAndTakeThePointer) {
    bar->Control().Enabled(false);
    ASSERT_TRUE(Draws([&] { bar->NewInstance(); }, "a new instance"));
    EXPECT_TRUE(ShowsWhatWasDrawn("a new instance"));
    bar->Control().Enabled(false);
    ASSERT_TRUE(Draws([&] { ASSERT_FALSE(bar->LoadInstance(TAVREL_DEMO_SETTINGS).IsError()); },
                      "loading the demo"));
    EXPECT_EQ(bar->width(), 120);
    EXPECT_TRUE(ShowsWhatWasDrawn("the loaded demo"));
    EXPECT_TRUE(bar->isEnabled()) << "a loaded instance takes the pointer";
    ASSERT_TRUE(Draws([&] { PointAt(*bar, QPoint(60, 110)); }, "pointing after the load"));
    EXPECT_TRUE(ShowsWhatWasDrawn("pointing after the load"));
}

// The keyboard through the X server: Tab gives the bar the focus, and the screen shows the
// indicator over what the control drew, around the focused item; the keys move it and act.
TEST_F(ScreenTest, TheKeyboardsFocusIndicatorReachesTheScreenAndFollowsTheKeys) {
    std::vector<std::pair<int, int>> clicks;
    QObject::connect(bar, &qt::TavrelWidget::MenuItemClick, bar,
                     [&](int menu, int item) { clicks.emplace_back(menu, item); });
    window.activateWindow();
    ASSERT_TRUE(qt::ProcessEventsUntil([&] { return window.isActiveWindow(); }, kSettleMs));
    Xdotool({"key", "Tab"});
    ASSERT_TRUE(qt::ProcessEventsUntil([&] { return bar->hasFocus(); }, kSettleMs));
    const QRect inbox = bar->Keyboard().FocusRect();
    EXPECT_TRUE(inbox.contains(QRect(44, 32, 32, 32))) << "around Inbox";
    EXPECT_TRUE(ShowsWhatWasDrawn("the focus on Inbox", Indicator::Focus));
    EXPECT_FALSE(OnScreen(*bar).copy(inbox) == Drawn(*bar).copy(inbox)) << "an indicator shows";

    Xdotool({"key", "Down"});
    ASSERT_TRUE(
        qt::ProcessEventsUntil([&] { return bar->Keyboard().FocusedItem() == 2; }, kSettleMs));
    EXPECT_TRUE(ShowsWhatWasDrawn("the focus on Sent", Indicator::Focus));
    Xdotool({"key", "Return"});
    ASSERT_TRUE(qt::ProcessEventsUntil([&] { return !clicks.empty(); }, kSettleMs));
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{1, 2}}));
    EXPECT_TRUE(ShowsWhatWasDrawn("after Return on Sent", Indicator::Focus));

    Xdotool({"key", "End", "Page_Down", "Page_Down", "Page_Down", "Down", "Down", "Down"});
    ASSERT_TRUE(
        qt::ProcessEventsUntil([&] { return bar->Keyboard().FocusedItem() == 4; }, kSettleMs));
    EXPECT_EQ(bar->Control().MenuCur(), 4);
    EXPECT_EQ(testing::MenusOf(bar->Control())->Item(4)->TopMenuItem(), 2);
    EXPECT_TRUE(ShowsWhatWasDrawn("Tools scrolled to Reports by keys", Indicator::Focus));

    bar->clearFocus();
    ASSERT_TRUE(qt::ProcessEventsUntil([&] { return !bar->hasFocus(); }, kSettleMs));
    EXPECT_TRUE(ShowsWhatWasDrawn("the focus gone"));
}

// --- the forms --------------------------------------------------------------------------------

// How many pixels of an image are of a colour.
enum class Ink { Red, Blue, Dark };
int CountInk(const QImage& image, Ink ink, int row = -1) {
    int count = 0;
    for (int y = row < 0 ? 0 : row; y < (row < 0 ? image.height() : row + 1); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const bool bMatch =
                ink == Ink::Red    ? c.red() >= 200 && c.green() <= 70 && c.blue() <= 70
                : ink == Ink::Blue ? c.blue() >= 200 && c.red() <= 70 && c.green() <= 70
                                   : std::max({c.red(), c.green(), c.blue()}) <= 70;
            count += bMatch ? 1 : 0;
        }
    return count;
}

// The text of a link label on the screen: of one colour, red or blue, or black.
struct LinkLook {
    bool bRed = false;
    bool bBlue = false;
    bool bBlack = false;
    bool bUnderlined = false;
};
LinkLook LookOf(const QWidget& label) {
    const QImage image = OnScreen(label);
    const int red = CountInk(image, Ink::Red), blue = CountInk(image, Ink::Blue);
    LinkLook look;
    look.bRed = red > 20 && blue == 0;
    look.bBlue = blue > 20 && red == 0;
    look.bBlack = red == 0 && blue == 0 && CountInk(image, Ink::Dark) > 20;
    // An underline is a row of ink almost as wide as all the text's ink.
    int left = image.width(), right = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (image.pixelColor(x, y).blue() >= 200 && image.pixelColor(x, y).red() <= 70) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    for (int y = 0; y < image.height() && right > left; ++y)
        look.bUnderlined |= CountInk(image, Ink::Blue, y) >= (right - left) * 9 / 10;
    return look;
}

class FormScreenTest : public ::testing::Test {
protected:
    void Show(qt::QtFormDialog& dialog) {
        MovePointer(kAway);
        dialog.show();
        ASSERT_TRUE(qt::ProcessEventsUntil([&] { return WindowExposed(dialog); }, kSettleMs));
    }
    static QWidget& Control(QWidget& dialog, const char* name) {
        auto* widget = dialog.findChild<QWidget*>(name);
        EXPECT_NE(widget, nullptr) << name;
        return *widget;
    }
    static void PointAtControl(QWidget& dialog, const char* name) {
        QWidget& control = Control(dialog, name);
        PointAt(control, QPoint(std::min(8, control.width() / 2), control.height() / 2));
    }
    static void PointAtBackground(QWidget& dialog) {
        for (int y = 4; y < dialog.height(); y += 4)
            for (int x = 4; x < dialog.width(); x += 4)
                if (dialog.childAt(x, y) == nullptr) return PointAt(dialog, QPoint(x, y));
        FAIL() << "no background on the form";
    }
    // Runs the event loop until every named link looks as asked.
    static AssertionResult Shows(QWidget& dialog,
                                 const std::vector<std::pair<const char*, LinkLook>>& looks,
                                 const std::string& what) {
        const auto same = [&] {
            for (const auto& [name, want] : looks) {
                const LinkLook look = LookOf(Control(dialog, name));
                if (look.bRed != want.bRed || look.bBlue != want.bBlue ||
                    look.bBlack != want.bBlack || look.bUnderlined != want.bUnderlined)
                    return false;
            }
            return true;
        };
        if (qt::ProcessEventsUntil(same, kSettleMs)) return AssertionSuccess();
        AssertionResult failure = AssertionFailure();
        failure << what << ":";
        for (const auto& [name, want] : looks) {
            const LinkLook look = LookOf(Control(dialog, name));
            failure << " " << name << (look.bRed ? " red" : "") << (look.bBlue ? " blue" : "")
                    << (look.bBlack ? " black" : "") << (look.bUnderlined ? " underlined" : "");
        }
        return failure;
    }

    testing::RecordingHost host;
};

const LinkLook kRed{true, false, false, false};
const LinkLook kBlueUnderlined{false, true, false, true};
const LinkLook kBlack{false, false, true, false};

TEST_F(FormScreenTest, TheAboutBoxColoursItsLinksUnderThePointer) {
    AboutTavrel about(host, DesignIcon());
    qt::QtFormDialog dialog(about);
    Show(dialog);
    EXPECT_TRUE(Shows(dialog, {{"Label13", kBlack}, {"Label6", kBlack}}, "at first"));
    PointAtControl(dialog, "Label13");
    EXPECT_TRUE(Shows(dialog, {{"Label13", kRed}, {"Label6", kBlack}}, "over Label13"));
    PointAtControl(dialog, "Label6");
    EXPECT_TRUE(Shows(dialog, {{"Label13", kRed}, {"Label6", kBlueUnderlined}}, "over Label6"));
    PointAtControl(dialog, "Command2");
    EXPECT_TRUE(Shows(dialog, {{"Label13", kRed}, {"Label6", kBlueUnderlined}}, "over a button"));
    PointAtBackground(dialog);
    EXPECT_TRUE(Shows(dialog, {{"Label13", kBlack}, {"Label6", kBlack}}, "over the background"));
    PointAtControl(dialog, "Label13");
    Press();
    Release();
    EXPECT_TRUE(qt::ProcessEventsUntil([&] { return !host.started.empty(); }, kSettleMs))
        << "a click on the link opens it";
}

TEST_F(FormScreenTest, TheSupportWindowColoursOneLinkAtATime) {
    FrmSupport support(host);
    qt::QtFormDialog dialog(support);
    Show(dialog);
    const char* links[] = {"Label3", "Label24", "Label25"};
    for (const char* link : links) {
        PointAtControl(dialog, link);
        std::vector<std::pair<const char*, LinkLook>> looks;
        for (const char* other : links) looks.emplace_back(other, other == link ? kRed : kBlack);
        EXPECT_TRUE(Shows(dialog, looks, std::string("over ") + link));
    }
    PointAtBackground(dialog);
    EXPECT_TRUE(Shows(dialog, {{"Label3", kBlack}, {"Label24", kBlack}, {"Label25", kBlack}},
                      "over the background"));
}

}  // namespace
}  // namespace tavrel

// The test needs an X server (xvfb-run.sh gives it one) and shows its windows there.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "screen_tests: no X server; run it through tests/e2e/xvfb-run.sh\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    tavrel::qt::PrepareRuntimeDir();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
