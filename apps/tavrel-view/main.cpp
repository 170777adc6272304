// tavrel-view [SETTINGS] [--script FILE|-] [--notify] [--pacing MICROSECONDS] [--colors palette]
// tavrel-view --help
//
// Shows the navigation bar in a window with a status line, and prints every event on stdout.
// Without SETTINGS it shows a built-in demo. With a script, or without a display, it runs on
// Qt's offscreen platform, so the same commands work on a headless machine.
#include <QApplication>
#include <QLabel>
#include <QResizeEvent>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include <tavrel/TavrelWidget.h>
#include "apps/common/DemoBar.h"
#include "apps/common/ScriptRunner.h"
#include "apps/common/TerminalText.h"
#include "control/Tavrel.h"
#include "platform/qt/OffscreenGui.h"

namespace {

struct Options {
    std::string sSettings;
    std::string sScript;
    bool bNotify = false;
    long pacingMicroseconds = 1000;
    bool bPaletteColors = false;
};

constexpr const char* kUsage =
    "usage: tavrel-view [SETTINGS] [--script FILE|-] [--notify] [--pacing US] "
    "[--colors classic|palette]\n";

int Usage(const char* why) {
    std::fprintf(stderr, "tavrel-view: %s\n%s", why, kUsage);
    return 2;
}

int Help() {
    std::cout << kUsage << "\nCommands of a script (--script), one a line:\n";
    tavrel::apps::PrintCommands(std::cout, tavrel::apps::ScriptRunner::Commands());
    return 0;
}

// The window: the bar at the top left, a status line under it, sized to the bar.
class ViewerWindow : public QWidget {
public:
    ViewerWindow() : bar(this), status(this) {
        setWindowTitle(QStringLiteral("Tavrel"));
        status.setText(QStringLiteral("No item clicked yet"));
        bar.installEventFilter(this);
        Relayout();
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &bar && event->type() == QEvent::Resize) Relayout();
        return QWidget::eventFilter(watched, event);
    }
    void Relayout() {
        const int statusHeight = status.sizeHint().height() + 4;
        status.setGeometry(2, bar.height(), std::max(bar.width(), status.sizeHint().width()) - 2,
                           statusHeight);
        resize(std::max(bar.width(), status.sizeHint().width()), bar.height() + statusHeight);
    }

    tavrel::qt::TavrelWidget bar;
    QLabel status;
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") return Help();
        if (arg == "--script") {
            if (++i == argc) return Usage("--script needs a file, or - for standard input");
            options.sScript = argv[i];
        } else if (arg == "--notify") {
            options.bNotify = true;
        } else if (arg == "--pacing") {
            if (++i == argc) return Usage("--pacing needs a number of microseconds");
            options.pacingMicroseconds = std::atol(argv[i]);
        } else if (arg == "--colors") {
            if (++i == argc || (std::strcmp(argv[i], "classic") && std::strcmp(argv[i], "palette")))
                return Usage("--colors takes classic or palette");
            options.bPaletteColors = std::strcmp(argv[i], "palette") == 0;
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage(("unknown option " + arg).c_str());
        } else if (options.sSettings.empty()) {
            options.sSettings = arg;
        } else {
            return Usage("only one settings file");
        }
    }
    const bool bScript = !options.sScript.empty();
    const bool bDisplay = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (bScript || !bDisplay) qputenv("QT_QPA_PLATFORM", "offscreen");
    tavrel::qt::PrepareRuntimeDir();
    QApplication app(argc, argv);

    ViewerWindow window;
    tavrel::qt::TavrelWidget& bar = window.bar;
    bar.SetModalMessages(!bScript);
    if (options.bPaletteColors) bar.SetColorTable(tavrel::qt::TavrelWidget::ColorTable::Palette);
    bar.SetFramePacing(std::chrono::microseconds(bScript ? 0 : options.pacingMicroseconds));
    if (options.sSettings.empty()) {
        tavrel::apps::ApplyDemo(bar.Control());
        bar.Control().OnPaint();
    } else if (const auto loaded = bar.LoadInstance(options.sSettings); loaded.IsError()) {
        std::cerr << "tavrel-view: " << tavrel::apps::TerminalText(loaded.Error().sReason)
                  << std::endl;
        return 2;
    } else {
        for (const std::string& unread : bar.UnreadValues())
            std::cerr << "tavrel-view: " << tavrel::apps::TerminalText(options.sSettings)
                      << ": could not read " << tavrel::apps::TerminalText(unread) << std::endl;
    }
    QObject::connect(&bar, &tavrel::qt::TavrelWidget::MenuItemClick, &window,
                     [&](int menu, int item) {
                         window.status.setText(
                             QStringLiteral("MenuItemClick: menu %1, item %2").arg(menu).arg(item));
                         window.Relayout();
                     });
    window.show();

    if (bScript) {
        tavrel::apps::ScriptRunner runner(bar, std::cout, std::cerr);
        runner.ShowNotifications(options.bNotify);
        return runner.RunFile(options.sScript);
    }
    QObject::connect(
        &bar, &tavrel::qt::TavrelWidget::MenuItemClick, &window, [](int menu, int item) {
            std::cout << "MenuItemClick MenuNumber=" << menu << " MenuItem=" << item << std::endl;
        });
    if (options.bNotify)
        QObject::connect(&bar, &tavrel::qt::TavrelWidget::PropertyChanged, &window,
                         [](const QString& name) {
                             std::cout << "PropertyChanged " << name.toStdString() << std::endl;
                         });
    QObject::connect(&bar, &tavrel::qt::TavrelWidget::Beeped, &window,
                     [] { std::cout << "Beep" << std::endl; });
    QObject::connect(&bar, &tavrel::qt::TavrelWidget::MessageShown, &window,
                     [](const QString& text) {
                         std::cout << "MessageBox \"" << text.toStdString() << "\"" << std::endl;
                     });
    return app.exec();
}
