/*
 * Turns a Windows-style command line into a detached process without a shell. The line is cut at
 * its first NUL, a "Start.exe " prefix is mapped to xdg-open, and backslashes become slashes. A
 * bare name is resolved through FindProgram before it is started. The window style is ignored.
 */
#include "platform/qt/ProgramStarter.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <algorithm>
#include <string_view>

#include "platform/host/ProgramSearch.h"

namespace tavrel::qt {

namespace {
constexpr std::string_view kStartPrefix = "Start.exe ";
}  // namespace

ErrorOr<void> StartDetached(const std::string& sCommandLine, int16_t /*iWindowStyle*/) {
    // Without a NUL, find gives npos and the whole line is kept.
    const std::string line = sCommandLine.substr(0, sCommandLine.find('\0'));
    std::string program;
    QStringList arguments;
    if (line.starts_with(kStartPrefix)) {
        program = "xdg-open";
        arguments << QString::fromStdString(line.substr(kStartPrefix.size()));
    } else {
        program = line;
        // For example, "C:\\apps\\x" becomes "C:/apps/x". This contains a slash, so it is not
        // searched for in $PATH.
        std::replace(program.begin(), program.end(), '\\', '/');
    }
    if (program.empty()) return Failure{"nothing to start"};
    if (program.find('/') == std::string::npos) {
        const auto found = FindProgram(program);
        if (!found) return Failure{"cannot start " + program + ": no such program in $PATH"};
        program = *found;
    }
    // decodeName converts the path from the local 8-bit file name encoding.
    if (!QProcess::startDetached(QFile::decodeName(program.c_str()), arguments))
        return Failure{"cannot start " + program};
    return {};
}

}  // namespace tavrel::qt
