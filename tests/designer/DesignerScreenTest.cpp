// Qt Designer itself, as a person starts it, with the plugin: on a real X server (xvfb-run.sh),
// read back from the server. The widget box lists the bar with its toolbox bitmap and a form
// shows the bar of its Settings, pixel for pixel as the control draws it.
//
// designer_screen_tests [--picture FILE]: with --picture, the bar is then selected with the
// pointer and Designer's window is written to FILE (the README's picture).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>

#include <tavrel/TavrelWidget.h>
#include "control/DesignIcon.h"
#include "platform/drawing/Surface.h"
#include "platform/qt/OffscreenGui.h"
#include "platform/qt/QtCanvas.h"
#include "platform/qt/QtIcons.h"

namespace tavrel {
namespace {

QString picture;  // --picture FILE

QImage Screen() {
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// Where `part` lies within `whole`, pixel for pixel, from the top left; nothing when nowhere.
std::vector<QPoint> FindAll(const QImage& whole, const QImage& part) {
    std::vector<QPoint> found;
    const int w = part.width(), h = part.height();
    for (int y = 0; y + h <= whole.height(); ++y) {
        for (int x = 0; x + w <= whole.width(); ++x) {
            bool bSame = true;
            for (int dy = 0; dy < h && bSame; ++dy)
                bSame = std::equal(reinterpret_cast<const QRgb*>(part.constScanLine(dy)),
                                   reinterpret_cast<const QRgb*>(part.constScanLine(dy)) + w,
                                   reinterpret_cast<const QRgb*>(whole.constScanLine(y + dy)) + x);
            if (bSame) found.emplace_back(x, y);
        }
    }
    return found;
}

// Reads the screen until two readings agree.
QImage SettledScreen() {
    QImage last = Screen();
    for (int i = 0; i < 50; ++i) {
        qt::ProcessEventsFor(100);
        QImage now = Screen();
        if (now == last) return now;
        last = std::move(now);
    }
    return last;
}

void Xdotool(const QStringList& arguments) {
    QProcess::execute(QStringLiteral("xdotool"), arguments);
}

TEST(DesignerScreenTest, DesignerShowsTheBarInItsWidgetBoxAndOnAForm) {
    // The bar as the control draws the demo at the size the form gives it, and the bitmap.
    qt::TavrelWidget reference;
    reference.resize(120, 300);
    ASSERT_FALSE(reference.LoadInstance(TAVREL_DEMO_SETTINGS).IsError());
    const QImage bar = qt::CanvasImage(reference.VisibleSurface().Pixels())
                           .convertToFormat(QImage::Format_RGB32)
                           .copy();
    const QImage bitmap = qt::ImageOf(ToolboxBitmap()).convertToFormat(QImage::Format_RGB32);

    // A fresh Designer of its own, whose widget box has Qt's categories closed, so that the
    // bar's is in sight without scrolling.
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString config = home.filePath(QStringLiteral(".config"));
    QSettings settings(config + QStringLiteral("/QtProject/Designer.conf"), QSettings::IniFormat);
    settings.setValue(
        QStringLiteral("WidgetBox/Closed categories"),
        QStringList{"Layouts", "Spacers", "Buttons", "Item Views (Model-Based)",
                    "Item Widgets (Item-Based)", "Containers", "Input Widgets", "Display Widgets"});
    settings.sync();
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(TAVREL_PLUGIN_PATH));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess designer;
    designer.setProcessEnvironment(environment);
    designer.setProcessChannelMode(QProcess::ForwardedChannels);
    designer.start(QLibraryInfo::path(QLibraryInfo::BinariesPath) + QStringLiteral("/designer"),
                   {QStringLiteral(TAVREL_DEMO_FORM)});
    ASSERT_TRUE(designer.waitForStarted(10000));

    // Room for the form: Designer's window as large as the screen.
    QElapsedTimer timer;
    timer.start();
    QString window;
    while (window.isEmpty() && timer.elapsed() < 30000) {
        QProcess search;
        search.start(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--name"), QStringLiteral("^Qt Designer$")});
        search.waitForFinished();
        window = QString::fromLatin1(search.readAllStandardOutput()).split('\n').value(0);
        if (window.isEmpty()) qt::ProcessEventsFor(100);
    }
    ASSERT_FALSE(window.isEmpty()) << "no Designer window";
    const QSize size = QGuiApplication::primaryScreen()->size();
    Xdotool({QStringLiteral("windowsize"), window, QString::number(size.width()),
             QString::number(size.height())});

    std::vector<QPoint> bars, bitmaps;
    QImage screen;
    while (timer.elapsed() < 60000) {
        screen = SettledScreen();
        bars = FindAll(screen, bar);
        bitmaps = FindAll(screen, bitmap);
        if (bars.size() == 1 && bitmaps.size() >= 2) break;
    }
    const QString shot = QDir::temp().filePath(QStringLiteral("designer-screen-test.png"));
    screen.save(shot);
    EXPECT_EQ(bars.size(), 1u) << "the form's bar, as the control draws it; see "
                               << shot.toStdString();
    // In the widget box beside "Tavrel" and in the object inspector beside the bar's class.
    EXPECT_GE(bitmaps.size(), 2u) << "the toolbox bitmap; see " << shot.toStdString();

    if (!picture.isEmpty() && bars.size() == 1) {
        const QPoint centre = bars.front() + QPoint(bar.width() / 2, bar.height() / 2);
        Xdotool({QStringLiteral("mousemove"), QString::number(centre.x()),
                 QString::number(centre.y()), QStringLiteral("click"), QStringLiteral("1")});
        // The property editor at its end, where the bar's own properties are: its first row
        // taken, as Designer lays itself out on this screen, and End pressed.
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("576"), QStringLiteral("399"),
                 QStringLiteral("click"), QStringLiteral("1")});
        Xdotool({QStringLiteral("key"), QStringLiteral("End")});
        Xdotool(
            {QStringLiteral("mousemove"), QStringLiteral("0"), QString::number(size.height() - 1)});
        qt::ProcessEventsFor(500);
        EXPECT_TRUE(SettledScreen().save(picture));
    }
    designer.terminate();
    if (!designer.waitForFinished(10000)) designer.kill();
}

}  // namespace
}  // namespace tavrel

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--picture")
            tavrel::picture = QString::fromLocal8Bit(argv[i + 1]);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr,
                     "designer_screen_tests: no X server; run it through tests/e2e/xvfb-run.sh\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    tavrel::qt::PrepareRuntimeDir();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
