// tavrel-consumer-check SETTINGS [SCREENSHOT]: shows the consumer's window with the bar loaded
// from SETTINGS (the demo, examples/demo.json), reads the window back from the screen, clicks the
// open menu's first item with mouse events sent to the window, and says what it found. Exits 0
// when the bar reached the screen and the click reached the application.
#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>
#include <cstdio>

#include "ConsumerWindow.h"

namespace {

int failures = 0;

void Expect(bool bHolds, const char* what) {
    std::printf("%s: %s\n", bHolds ? "ok" : "FAILED", what);
    if (!bHolds) ++failures;
}

void ProcessEventsFor(int ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool SameColor(QRgb pixel, QRgb expected) {
    return (pixel & 0xFFFFFFu) == (expected & 0xFFFFFFu);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: tavrel-consumer-check SETTINGS [SCREENSHOT]\n");
        return 2;
    }
    ConsumerWindow window;
    if (auto loaded = window.Bar().LoadInstance(argv[1]); loaded.IsError()) {
        std::fprintf(stderr, "%s\n", loaded.Error().sReason.c_str());
        return 1;
    }
    int clicks = 0, clickedMenu = 0, clickedItem = 0;
    QObject::connect(&window.Bar(), &tavrel::qt::TavrelWidget::MenuItemClick, &window,
                     [&](int menu, int item) {
                         ++clicks;
                         clickedMenu = menu;
                         clickedItem = item;
                     });
    window.resize(480, 360);
    window.show();
    QElapsedTimer timer;
    timer.start();
    while (!window.windowHandle()->isExposed() && timer.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    ProcessEventsFor(200);

    // What the screen shows, not a fresh paint: the window as the platform holds it.
    const QImage screen = window.screen()->grabWindow(window.winId()).toImage();
    if (argc > 2) screen.save(QString::fromLocal8Bit(argv[2]));
    const QRect bar(window.Bar().mapTo(&window, QPoint(0, 0)), window.Bar().size());
    const QImage shown = screen.copy(bar).convertToFormat(QImage::Format_RGB32);
    const QImage painted = window.Bar().grab().toImage().convertToFormat(QImage::Format_RGB32);
    Expect(bar.width() >= 88 && bar.height() > 100, "the bar has its room in the dock");
    Expect(shown == painted, "the screen shows everything the bar paints");
    // The demo: the "Mail" caption button (button face) on top, its items on the grey band below,
    // the first of them a yellow envelope.
    Expect(SameColor(shown.pixel(3, 9), qRgb(0xD4, 0xD0, 0xC8)), "a caption button at the top");
    Expect(SameColor(shown.pixel(3, 30), qRgb(0x80, 0x80, 0x80)), "the band below it");
    int yellow = 0;
    for (int y = 18; y < 18 + 64 && y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c = shown.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 160 && c.blue() < 100) ++yellow;
        }
    Expect(yellow > 100, "the first item's icon from the settings file");

    // A click on the first item, as the platform delivers one: to the window, which hands it to
    // the widget under the pointer.
    QWindow* handle = window.windowHandle();
    const QPointF at = QPointF(bar.topLeft()) + QPointF(bar.width() / 2.0, 18 + 28);
    const auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, at, handle->mapToGlobal(at), button, held, Qt::NoModifier);
        QGuiApplication::sendEvent(handle, &event);
    };
    send(QEvent::MouseMove, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton);
    ProcessEventsFor(100);
    Expect(clicks == 1 && clickedMenu == 1 && clickedItem == 1, "MenuItemClick(1, 1), once");
    Expect(window.ShownPage() == QStringLiteral("Menu 1, item 1"), "the page follows the click");
    return failures == 0 ? 0 : 1;
}
