#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tavrel::qt {

// The Qt application object that fonts, pictures and widgets need, on the offscreen platform, so
// that tests and tools render real pixels without a display. One per process.
class OffscreenGui {
public:
    OffscreenGui(int& argc, char** argv);
    ~OffscreenGui();
    OffscreenGui(const OffscreenGui&) = delete;
    OffscreenGui& operator=(const OffscreenGui&) = delete;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Gives Qt the private runtime folder it wants, when the environment names none: the folder
// tavrel-runtime-UID in the temporary folder, or a fresh one beside it when that name is not a
// folder of ours alone (PrivateFolder).
void PrepareRuntimeDir();
// `path` as a folder that is ours alone: made if missing, never through a symbolic link that
// someone put in its place, owned by us and closed to everybody else. Nothing when it is not.
std::optional<std::string> PrivateFolder(const std::string& path);

// Runs the event loop until `done` answers true or `timeoutMs` have passed; true when done.
bool ProcessEventsUntil(const std::function<bool()>& done, int timeoutMs);
// Runs the event loop for about `ms` milliseconds.
void ProcessEventsFor(int ms);

}  // namespace tavrel::qt
