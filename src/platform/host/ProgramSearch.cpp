/*
 * Looks for a program named without a slash in each absolute folder of $PATH, in order, and
 * returns the first regular, executable match.
 */
#include "platform/host/ProgramSearch.h"

#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace tavrel {

namespace {
constexpr const char* kDefaultPath = "/usr/bin:/bin";
}  // namespace

std::optional<std::string> FindProgram(const std::string& sName) {
    if (sName.empty() || sName.find('/') != std::string::npos) return std::nullopt;
    const char* path = std::getenv("PATH");
    const std::string folders = path ? path : kDefaultPath;
    size_t start = 0;
    for (;;) {
        const size_t colon = folders.find(':', start);
        // If no colon is found, the length is huge and substr takes the rest. An empty entry, as
        // in "/usr/bin::bin", fails the absolute test below, so only /usr/bin is searched.
        const std::string folder = folders.substr(start, colon - start);
        if (folder.starts_with('/')) {
            // A slash is added only when missing: "/opt/" and "tool" give "/opt/tool".
            const std::string candidate = folder + (folder.ends_with('/') ? "" : "/") + sName;
            struct stat info {};
            // stat follows links, so a link to an executable regular file counts.
            if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                ::access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        if (colon == std::string::npos) return std::nullopt;
        start = colon + 1;
    }
}

}  // namespace tavrel
