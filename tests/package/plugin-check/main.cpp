// tavrel-plugin-check FORM PREFIX: loads FORM (a .ui file with the bar) with QUiLoader and says
// what it found: the bar made by the plugin below PREFIX, with the library below PREFIX, its
// settings from the form, reached through its Qt properties. Exits 0 when all holds.
#include <QApplication>
#include <QFile>
#include <QUiLoader>
#include <QWidget>
#include <cstdio>
#include <memory>

namespace {

int failures = 0;

void Expect(bool bHolds, const char* what) {
    std::printf("%s: %s\n", bHolds ? "ok" : "FAILED", what);
    if (!bHolds) ++failures;
}

// Whether a file whose path starts with `folder` and whose name holds `name` is mapped into
// this process.
bool Mapped(const QString& folder, const QString& name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QString path = QString::fromLocal8Bit(line.mid(line.indexOf('/')));
        if (line.contains('/') && path.startsWith(folder) && path.contains(name)) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: tavrel-plugin-check FORM PREFIX\n");
        return 2;
    }
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    QUiLoader loader;
    Expect(loader.availableWidgets().contains(QStringLiteral("tavrel::qt::TavrelWidget")),
           "QUiLoader knows the bar");
    QFile form(QString::fromLocal8Bit(argv[1]));
    if (!form.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    std::unique_ptr<QWidget> widget(loader.load(&form));
    QWidget* bar = widget ? widget->findChild<QWidget*>(QStringLiteral("navigation")) : nullptr;
    Expect(
        bar != nullptr && QByteArray(bar->metaObject()->className()) == "tavrel::qt::TavrelWidget",
        "the form's bar is a tavrel::qt::TavrelWidget");
    Expect(bar != nullptr && bar->property("MenusMax").toInt() == 4,
           "its Settings came from the form: four menus, read as a Qt property");
    Expect(Mapped(prefix, QStringLiteral("/designer/libtavrelplugin.so")),
           "the plugin was loaded from below the prefix");
    Expect(Mapped(prefix, QStringLiteral("libtavrel.so")),
           "the plugin's library was loaded from below the prefix");
    return failures == 0 ? 0 : 1;
}
