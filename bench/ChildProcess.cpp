/*
 * Starts this same program again through /proc/self/exe, with its standard output on a pipe, and
 * collects what it writes until it ends. Series and Field parse that output as
 * whitespace-separated KEY NUMBER pairs. The memory functions each read one line of
 * /proc/self/status, and ResetPeak rewinds the high-water mark through /proc/self/clear_refs.
 * These files are specific to Linux.
 */
#include "ChildProcess.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tavrel::bench {

namespace {
// A field of /proc/self/status, in KiB.
int64_t StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field, 0) == 0) return std::stoll(line.substr(std::strlen(field)));
    return 0;
}
}  // namespace

ChildRun RunSelf(const std::vector<std::string>& arguments) {
    ChildRun run;
    int pipeFds[2];
    // If the pipe cannot be made, the run keeps exitCode -1 and empty output.
    if (::pipe(pipeFds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    // The child closes both pipe ends after the dup2, so its stdout is its only write end.
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::string self = "/proc/self/exe";
    std::vector<char*> argv{self.data()};
    // posix_spawn needs char* rather than const strings, so the arguments are copied to obtain
    // writable buffers that live past the call.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned == 0) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            run.output.append(buffer, static_cast<size_t>(n));
        int status = 0;
        // A child ended by a signal leaves exitCode at -1.
        if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            run.exitCode = WEXITSTATUS(status);
    }
    ::close(pipeFds[0]);
    return run;
}

std::map<std::string, std::vector<double>> ChildRun::Series() const {
    std::map<std::string, std::vector<double>> series;
    std::istringstream lines(output);
    // "peak 512\nrss 300 rss 310" gives {peak: [512], rss: [300, 310]}. Parsing stops at the first
    // key not followed by a number, and everything after it is lost.
    for (std::string name; lines >> name;) {
        double value = 0;
        if (!(lines >> value)) break;
        series[name].push_back(value);
    }
    return series;
}

std::optional<double> ChildRun::Field(const std::string& key) const {
    const auto series = Series();
    const auto it = series.find(key);
    if (it == series.end() || it->second.empty()) return std::nullopt;
    return it->second.front();
}

void ResetPeak() {
    // Writing 5 to clear_refs resets VmHWM to the current resident size.
    std::ofstream("/proc/self/clear_refs") << "5";
}

int64_t PeakKiB() {
    return StatusKiB("VmHWM:");
}

int64_t ResidentKiB() {
    return StatusKiB("VmRSS:");
}

int64_t AnonymousKiB() {
    return StatusKiB("RssAnon:");
}

int64_t FileBackedKiB() {
    return StatusKiB("RssFile:");
}

}  // namespace tavrel::bench
