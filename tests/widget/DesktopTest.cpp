// The bar on today's desktops: screens of more than one device pixel to a pixel, and the
// desktop's colours. Runs on the offscreen platform with three screens side by side, of ratios
// 1, 2 and 1.5, so that a window can be moved from one to another.
#include <gtest/gtest.h>

#include <unistd.h>

#include <tavrel/TavrelWidget.h>
#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "apps/common/DemoBar.h"
#include "control/Tavrel.h"
#include "platform/qt/OffscreenGui.h"
#include "platform/qt/QtSystemColors.h"
#include "support/SurfaceTesting.h"

namespace tavrel {
namespace {

using testing::Count;
using testing::DetailedPixels;
using testing::Snapshot;

// Where each screen is: the bar goes to the screen its window is moved onto.
const QPoint kOnRatio1(100, 100), kOnRatio2(900, 100), kOnRatio15(1700, 100);

// The viewer's demo bar, shown as a window at `at`.
std::unique_ptr<qt::TavrelWidget> DemoBar(QPoint at) {
    auto bar = std::make_unique<qt::TavrelWidget>();
    bar->SetModalMessages(false);
    apps::ApplyDemo(bar->Control());
    bar->move(at);
    bar->show();
    EXPECT_TRUE(qt::ProcessEventsUntil(
        [&] { return bar->windowHandle() && bar->windowHandle()->isExposed(); }, 5000));
    qt::ProcessEventsFor(20);
    return bar;
}

std::vector<uint32_t> Shown(qt::TavrelWidget& bar) {
    return Snapshot(bar.VisibleSurface());
}

TEST(DesktopScaleTest, ABarIsDrawnAtTheRatioOfItsScreenInItsOwnPixels) {
    const struct {
        const char* what;
        QPoint at;
        int32_t scale;
    } cases[] = {
        {"ratio 1", kOnRatio1, 1},
        {"ratio 2", kOnRatio2, 2},
        {"ratio 1.5, drawn at 2 and brought down by Qt", kOnRatio15, 2},
    };
    for (const auto& c : cases) {
        auto bar = DemoBar(c.at);
        const Surface& surface = bar->VisibleSurface();
        EXPECT_EQ(surface.DeviceScale(), c.scale) << c.what;
        EXPECT_EQ(surface.Width(), 120) << c.what;
        EXPECT_EQ(surface.Height(), 300) << c.what;
        // Mail's button caption, Inbox's icon and its caption: finer than a pixel on a denser
        // screen, never an enlarged picture of scale 1.
        for (const Rect& area : {Rect{40, 2, 80, 16}, Rect{44, 32, 76, 64}, Rect{40, 68, 80, 81}}) {
            if (c.scale == 1) {
                EXPECT_EQ(DetailedPixels(surface, area), 0) << c.what;
            } else {
                EXPECT_GT(DetailedPixels(surface, area), 20)
                    << c.what << "; see " << testing::SaveForInspection(surface, "desktop-dense");
            }
        }
    }
}

TEST(DesktopScaleTest, AWindowMovedToAScreenOfAnotherRatioIsDrawnAfreshThere) {
    auto bar = DemoBar(kOnRatio1);
    bar->Control().MenuCur(4);  // Tools, with its down arrow
    const auto atRatio1 = Shown(*bar);

    bar->move(kOnRatio2);
    ASSERT_TRUE(
        qt::ProcessEventsUntil([&] { return bar->VisibleSurface().DeviceScale() == 2; }, 5000));
    auto fresh = DemoBar(kOnRatio2);
    fresh->Control().MenuCur(4);
    EXPECT_EQ(Shown(*bar), Shown(*fresh))
        << "see " << testing::SaveForInspection(bar->VisibleSurface(), "moved-to-ratio-2");

    // The control's pixels and events are what they were: a click at an item's place.
    int menu = 0, item = 0;
    QObject::connect(bar.get(), &qt::TavrelWidget::MenuItemClick, bar.get(), [&](int m, int i) {
        menu = m;
        item = i;
    });
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // Tools's item 2: its icon at rows 150 to 181, below the four buttons.
        QMouseEvent event(
            type, QPointF(60, 160), bar->mapToGlobal(QPointF(60, 160)), Qt::LeftButton,
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar.get(), &event);
    }
    EXPECT_EQ(menu, 4);
    EXPECT_EQ(item, 2);

    bar->move(kOnRatio1);
    ASSERT_TRUE(
        qt::ProcessEventsUntil([&] { return bar->VisibleSurface().DeviceScale() == 1; }, 5000));
    bar->Control().OnSurfaceMouseMove(0, 0, 0, 0);  // the clicked item's border goes
    EXPECT_EQ(Shown(*bar), atRatio1);
}

// A dark palette of a blue tint, so that a colour's channels cannot be mixed up unseen.
QPalette DarkPalette() {
    QPalette p;
    p.setColor(QPalette::Button, QColor(0x2a, 0x34, 0x40));
    p.setColor(QPalette::Dark, QColor(0x18, 0x1c, 0x24));
    p.setColor(QPalette::ButtonText, QColor(0xf0, 0xe8, 0xd0));
    p.setColor(QPalette::Light, QColor(0x50, 0x5c, 0x6c));
    p.setColor(QPalette::Midlight, QColor(0x3c, 0x48, 0x54));
    p.setColor(QPalette::Shadow, QColor(0x08, 0x0a, 0x10));
    return p;
}

Color Bgr(const QColor& c) {
    return static_cast<Color>(c.red()) | static_cast<Color>(c.green()) << 8 |
           static_cast<Color>(c.blue()) << 16;
}

TEST(DesktopColorsTest, ADarkPaletteGivesTheBarItsColoursAndClassicGivesTodaysPixels) {
    auto bar = DemoBar(kOnRatio1);
    const auto classic = Shown(*bar);
    const QPalette dark = DarkPalette();
    bar->setPalette(dark);
    EXPECT_EQ(Shown(*bar), classic) << "the classic table does not follow the palette";

    bar->SetColorTable(qt::TavrelWidget::ColorTable::Palette);
    const Surface& s = bar->VisibleSurface();
    const auto role = [&](QPalette::ColorRole r) { return Bgr(dark.color(r)); };
    EXPECT_EQ(testing::At(s, 5, 9), role(QPalette::Button)) << "the button face";
    EXPECT_EQ(testing::At(s, 3, 100), role(QPalette::Dark)) << "the bar's background";
    EXPECT_EQ(testing::At(s, 0, 0), role(QPalette::Light)) << "the face's outer edge";
    EXPECT_EQ(testing::At(s, 1, 1), role(QPalette::Midlight));
    EXPECT_EQ(testing::At(s, 119, 17), role(QPalette::Shadow));
    EXPECT_EQ(testing::At(s, 118, 16), role(QPalette::Dark));
    EXPECT_GT(Count(s, {30, 0, 90, 18}, role(QPalette::ButtonText)), 10) << "the caption";
    EXPECT_GT(Count(s, {30, 68, 90, 81}, kWhite), 10) << "item captions stay white";
    EXPECT_EQ(bar->CurrentColorTable(), qt::TavrelWidget::ColorTable::Palette);

    // A slide copies faces and background from the cache, which was rebuilt in these colours.
    bar->Control().MenuCur(4);
    EXPECT_EQ(testing::At(s, 5, 3 * 18 + 9), role(QPalette::Button));
    EXPECT_EQ(testing::At(s, 3, 150), role(QPalette::Dark));
    bar->Control().MenuCur(1);

    bar->SetColorTable(qt::TavrelWidget::ColorTable::Classic);
    EXPECT_EQ(Shown(*bar), classic) << "see " << testing::SaveForInspection(s, "back-to-classic");
}

TEST(DesktopColorsTest, ThePaletteTableFollowsPaletteChangesAndStyleSheets) {
    auto bar = DemoBar(kOnRatio2);
    bar->SetColorTable(qt::TavrelWidget::ColorTable::Palette);
    const Surface& s = bar->VisibleSurface();
    // The application's palette, as a desktop theme changes it, reaches the widgets when the
    // event loop next runs.
    const QPalette application = QApplication::palette();
    const auto ShowsFace = [&](const QColor& face) {
        return qt::ProcessEventsUntil([&] { return testing::At(s, 5, 9) == Bgr(face); }, 5000);
    };
    QApplication::setPalette(DarkPalette());
    EXPECT_TRUE(ShowsFace(DarkPalette().color(QPalette::Button)));
    QApplication::setPalette(application);
    EXPECT_TRUE(ShowsFace(application.color(QPalette::Button)));

    bar->setPalette(DarkPalette());
    EXPECT_EQ(testing::At(s, 5, 9), Bgr(DarkPalette().color(QPalette::Button)));
    EXPECT_GT(DetailedPixels(s, {40, 2, 80, 16}), 20) << "drawn afresh at the screen's ratio";

    QPalette other = DarkPalette();
    other.setColor(QPalette::Button, QColor(0x60, 0x30, 0x30));
    bar->setPalette(other);
    EXPECT_EQ(testing::At(s, 5, 9), 0x00303060u);

    // A style sheet's colours reach the bar as the buttons' face and text.
    bar->setStyleSheet(QStringLiteral("background-color: #203040; color: #f0e0a0"));
    qt::ProcessEventsFor(10);
    EXPECT_EQ(testing::At(s, 5, 9), 0x00403020u)
        << "see " << testing::SaveForInspection(s, "style-sheet");
    EXPECT_GT(Count(s, {30, 0, 90, 18}, 0x00A0E0F0u), 10);
}

double ContrastWithWhite(Color bgr) {
    const auto linear = [](uint32_t channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double l = 0.2126 * linear(bgr & 0xFF) + 0.7152 * linear((bgr >> 8) & 0xFF) +
                     0.0722 * linear((bgr >> 16) & 0xFF);
    return 1.05 / (l + 0.05);
}

TEST(DesktopColorsTest, WhiteItemCaptionsReadOnTheBarInEveryPalette) {
    const double classic =
        ContrastWithWhite(ResolveColor(SystemColor(SystemColorIndex::ButtonShadow)));
    const struct {
        const char* what;
        QColor dark;
        bool bKept;  // the palette's own Dark is the bar's background
    } cases[] = {
        {"a dark palette", QColor(0x18, 0x1c, 0x24), true},
        {"the classic grey", QColor(0x80, 0x80, 0x80), true},
        {"Fusion's light palette", QColor(0x9f, 0x9f, 0x9f), false},
        {"a white Dark", QColor(0xff, 0xff, 0xff), false},
        {"a yellow Dark", QColor(0xf0, 0xd0, 0x40), false},
    };
    for (const auto& c : cases) {
        QPalette p = QApplication::palette();
        p.setColor(QPalette::Dark, c.dark);
        const Color background = qt::PaletteColors(p).Value(SystemColorIndex::ButtonShadow);
        EXPECT_GE(ContrastWithWhite(background), classic) << c.what;
        EXPECT_EQ(background == Bgr(c.dark), c.bKept) << c.what;
        if (!c.bKept) {
            EXPECT_LT(ContrastWithWhite(background), classic * 1.1)
                << c.what << ": no darker than needed";
        }
    }
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    const std::filesystem::path config =
        std::filesystem::temp_directory_path() /
        ("tavrel-desktop-screens-" + std::to_string(::getpid()) + ".json");
    std::ofstream(config) << R"({"screens": [
        {"name": "ratio 1", "x": 0, "y": 0, "width": 800, "height": 800, "dpr": 1},
        {"name": "ratio 2", "x": 800, "y": 0, "width": 800, "height": 800, "dpr": 2},
        {"name": "ratio 1.5", "x": 1600, "y": 0, "width": 800, "height": 800, "dpr": 1.5}]})";
    std::string platform = "offscreen:configfile=" + config.string();
    std::vector<char*> args(argv, argv + argc);
    args.push_back(const_cast<char*>("-platform"));
    args.push_back(platform.data());
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    int result = 0;
    {
        tavrel::qt::OffscreenGui gui(count, args.data());
        std::filesystem::remove(config);
        result = RUN_ALL_TESTS();
    }
    return result;
}
