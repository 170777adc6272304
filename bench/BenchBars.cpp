/*
 * Builds the windows the benchmarks measure and the inputs they feed them. IconImage draws a
 * grained gradient with a disc, and IconPicture repacks it as ARGB words for the control. FullBar
 * fills a TavrelWidget through its properties (FillBar), shows it with ShowAt and settles pending
 * events. OnScreen reads back what the platform holds, and ShowsWhatWasDrawn compares that with
 * the control's surface. Click and SwitchThereAndBack drive the bar with synthetic mouse events;
 * BareRepaint and ToolBoxPeer are the baselines it is compared against.
 */
#include "BenchBars.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <cmath>
#include <vector>

#include "control/Automation.h"
#include "control/Tavrel.h"
#include "platform/drawing/Surface.h"
#include "platform/qt/OffscreenGui.h"
#include "platform/qt/QtCanvas.h"

namespace tavrel::bench {

QImage IconImage(int side, int seed) {
    QImage image(side, side, QImage::Format_ARGB32);
    // The disc's radius is 0.3 of the side, and its centre moves in x by seed % 5 - 2 pixels: seed
    // 12 puts it at the middle, seed 14 puts it 2 pixels right.
    const double r = side * 0.3, cx = side * 0.5 + (seed % 5) - 2.0, cy = side * 0.45;
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const bool bDisc = std::hypot(x - cx, y - cy) < r;
            // A little grain, as a photograph or a rendered icon has: files of large icons
            // then weigh what such pictures weigh, not what flat colours compress to.
            const int grain = static_cast<int>((static_cast<unsigned>(x) * 73856093u ^
                                                static_cast<unsigned>(y) * 19349663u ^
                                                static_cast<unsigned>(seed) * 83492791u) >>
                                               13) &
                              7;
            // Red rises from left to right and green from top to bottom. Blue depends only on the
            // seed plus the grain: seed 11 gives 407 % 240 = 167, plus 0 to 7.
            const int red = 255 * x / side, green = 255 * y / side,
                      blue = (seed * 37) % 240 + grain;
            // Inside the disc the channels are rearranged, so the disc stands out from the
            // gradient around it.
            row[x] = bDisc ? qRgb(255 - blue, 200, red) : qRgb(red, green, blue);
        }
    }
    return image;
}

Picture IconPicture(int side, int seed) {
    const QImage image = IconImage(side, seed);
    // Rows are copied one by one from the scanlines into a tightly packed side * side vector. Each
    // ARGB32 pixel is one 32-bit word.
    std::vector<uint32_t> argb(static_cast<size_t>(side) * side);
    for (int y = 0; y < side; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(image.constScanLine(y)), side,
                    argb.data() + static_cast<size_t>(y) * side);
    return Picture(PixelImage{side, side, std::move(argb)});
}

void ShowAt(QWidget& window, QPoint at) {
    window.move(at);
    window.show();
    // Returns once the native window exists and is exposed, or when the 5000 limit passes,
    // whichever comes first.
    qt::ProcessEventsUntil(
        [&] { return window.windowHandle() != nullptr && window.windowHandle()->isExposed(); },
        5000);
}

// Both sides are converted to RGB32 so that ShowsWhatWasDrawn compares colours without the alpha
// format getting in the way.
QImage OnScreen(const QWidget& widget) {
    return widget.screen()
        ->grabWindow(widget.winId(), 0, 0, widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// QImage equality also needs equal sizes, so a window whose size differs from the surface never
// matches.
bool ShowsWhatWasDrawn(qt::TavrelWidget& bar) {
    return OnScreen(bar) ==
           qt::CanvasImage(bar.VisibleSurface().Pixels()).convertToFormat(QImage::Format_RGB32);
}

// Properties work through a cursor: MenuCur chooses the menu for MenuItemsMax, and MenuItemCur
// chooses the item for MenuItemIcon. The order of the puts therefore matters. Seeds are m * 10 +
// i, so menu 2 item 3 gets 23. Errors from PutProperty are ignored.
void FillBar(qt::TavrelWidget& widget, int menus, int items, int iconSide) {
    Tavrel& control = widget.Control();
    (void)PutProperty(control, "MenusMax", int32_t{menus});
    for (int32_t m = 1; m <= menus; ++m) {
        (void)PutProperty(control, "MenuCur", m);
        (void)PutProperty(control, "MenuItemsMax", int32_t{items});
        for (int32_t i = 1; i <= items; ++i) {
            (void)PutProperty(control, "MenuItemCur", i);
            (void)PutProperty(control, "MenuItemIcon", IconPicture(iconSide, m * 10 + i));
        }
    }
    (void)PutProperty(control, "MenuCur", int32_t{1});
}

std::unique_ptr<qt::TavrelWidget> FullBar(QSize size, int menus, int items, int iconSide,
                                          QPoint at) {
    auto widget = std::make_unique<qt::TavrelWidget>();
    // With modal messages off, a message from the control cannot block the benchmark.
    widget->SetModalMessages(false);
    widget->resize(size);
    FillBar(*widget, menus, items, iconSide);
    ShowAt(*widget, at);
    // One more pass of the event loop after exposure lets paints still pending reach the window
    // before timing starts.
    QApplication::processEvents();
    return widget;
}

void Click(QWidget& widget, QPointF at) {
    // The press carries LeftButton in its button state and the release carries none, matching the
    // state Qt reports after a real release.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&widget, &event);
    }
}

void SwitchThereAndBack(qt::TavrelWidget& bar, int menus, const std::function<void()>& between) {
    // The caption of menu 3 sits (menus - 2) * kBH above the bottom. With 4 menus and a height of
    // 300, the click lands at y = 300 - 36 + 5 = 269. The second click, at y 5, hits the caption
    // of menu 1 at the top.
    Click(bar, QPointF(bar.width() / 2.0, bar.height() - (menus - 2) * kBH + 5));
    if (between) between();
    Click(bar, QPointF(bar.width() / 2.0, 5));
    if (between) between();
}

// With WA_OpaquePaintEvent, Qt does not clear the background before paintEvent, so a frame costs
// only the single drawImage.
BareRepaint::BareRepaint(QSize size) : image_(size, QImage::Format_RGB32) {
    image_.fill(QColor(212, 208, 200));
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(size);
}

void BareRepaint::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}

// Ownership passes down the tree: addWidget reparents each button into content, and addItem gives
// content to the box. Only the box is returned. Icon seeds are page * 10 + i, as in FillBar.
std::unique_ptr<QToolBox> ToolBoxPeer(QSize size, int pages, int items) {
    auto box = std::make_unique<QToolBox>();
    box->resize(size);
    for (int page = 0; page < pages; ++page) {
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        for (int i = 0; i < items; ++i) {
            auto* button = new QToolButton;
            button->setIcon(QIcon(QPixmap::fromImage(IconImage(32, page * 10 + i))));
            button->setIconSize(QSize(32, 32));
            button->setText(QStringLiteral("Item %1").arg(i + 1));
            button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            layout->addWidget(button);
        }
        box->addItem(content, QStringLiteral("Menu%1").arg(page + 1));
    }
    return box;
}

}  // namespace tavrel::bench
