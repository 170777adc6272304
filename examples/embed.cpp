// The example of the README: a window with the bar, a settings file loaded, MenuItemClick
// connected. It uses only the installed public headers.
#include <QApplication>
#include <QMessageBox>

#include <tavrel/TavrelWidget.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tavrel::qt::TavrelWidget bar;
    const QString settings = app.arguments().value(1, QStringLiteral("examples/demo.json"));
    if (auto loaded = bar.LoadInstance(settings); loaded.IsError())
        QMessageBox::warning(nullptr, "Tavrel", QString::fromStdString(loaded.Error().sReason));
    QObject::connect(&bar, &tavrel::qt::TavrelWidget::MenuItemClick, [&bar](int menu, int item) {
        const tavrel::qt::TavrelMenuItem clicked = bar.Menus().Menus[menu - 1].Items[item - 1];
        qInfo("%s (%s)", qPrintable(clicked.Caption), qPrintable(clicked.Key));
    });
    bar.show();
    return app.exec();
}
