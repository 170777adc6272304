// tavrel-consumer SETTINGS: the bar from a settings file, docked beside the pages it selects.
#include <QApplication>
#include <QMessageBox>

#include "ConsumerWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ConsumerWindow window;
    if (argc > 1) {
        if (auto loaded = window.Bar().LoadInstance(argv[1]); loaded.IsError())
            QMessageBox::warning(&window, QStringLiteral("Tavrel"),
                                 QString::fromStdString(loaded.Error().sReason));
    }
    window.resize(480, 360);
    window.show();
    return app.exec();
}
