/*
 * Sets up a Qt application on the offscreen platform. ChooseOffscreen runs inside Impl's member
 * initializer, so the environment is set before QApplication is constructed. ProcessEventsUntil
 * polls its condition from a 2 ms timer inside a local event loop.
 */
#include "platform/qt/OffscreenGui.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtGlobal>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavrel::qt {

namespace {
// The platform has to be chosen before the application object exists.
int& ChooseOffscreen(int& argc) {
    // This overrides any platform the caller set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareRuntimeDir();
    return argc;
}

}  // namespace

std::optional<std::string> PrivateFolder(const std::string& path) {
    // An existing entry is accepted here only so that the checks on the opened descriptor below
    // can judge it.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    // O_NOFOLLOW refuses a symbolic link at this name. The checks after it run on this descriptor,
    // so they apply to the object that was opened.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct stat info {};
    // fchmod tightens a folder that is already ours to 0700.
    const bool bOurs = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) &&
                       info.st_uid == ::getuid() && ::fchmod(fd, 0700) == 0;
    ::close(fd);
    if (!bOurs) return std::nullopt;
    return path;
}

void PrepareRuntimeDir() {
    // A non-empty XDG_RUNTIME_DIR that is already set is kept as it is.
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
    // Qt wants a private runtime folder and complains on every start without one.
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    const std::string base = ((error ? std::filesystem::path("/tmp") : temp) /
                              ("tavrel-runtime-" + std::to_string(::getuid())))
                                 .string();
    std::optional<std::string> folder = PrivateFolder(base);
    if (!folder) {
        // Someone else holds the name (the temporary folder is everybody's): a fresh folder of
        // our own instead.
        std::string fresh = base + "-XXXXXX";
        // mkdtemp makes a mode-0700 folder with a random suffix. If it fails, XDG_RUNTIME_DIR
        // stays unset.
        if (::mkdtemp(fresh.data()) != nullptr) folder = fresh;
    }
    if (folder) qputenv("XDG_RUNTIME_DIR", folder->c_str());
}

struct OffscreenGui::Impl {
    Impl(int& argc, char** argv) : app(ChooseOffscreen(argc), argv) {}
    QApplication app;
};

OffscreenGui::OffscreenGui(int& argc, char** argv) : impl_(std::make_unique<Impl>(argc, argv)) {}

OffscreenGui::~OffscreenGui() = default;

// A condition that is already true returns at once, without entering a loop.
bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs) {
    if (done()) return true;
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer check;
    check.setInterval(2);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done() || elapsed.elapsed() >= timeoutMs) loop.quit();
    });
    check.start();
    loop.exec();
    // done() is asked once more, so a timeout gives true only if the condition was met meanwhile.
    return done();
}

void ProcessEventsFor(int ms) {
    // A condition that is never true makes the loop run until the timeout.
    ProcessEventsUntil([] { return false; }, ms);
}

}  // namespace tavrel::qt
