/*
 * Formats command help: the message for a wrong number of arguments, and the aligned listing of
 * commands.
 */
#include "apps/common/ScriptCommand.h"

#include <algorithm>

namespace tavrel::apps {

namespace {

// Where the help column starts, and the least space before it.
constexpr size_t kHelpColumn = 26;
constexpr size_t kLeastGap = 2;

}  // namespace

std::string CommandHelp::ArgumentsError(size_t count) const {
    // With kRestOfLine as `most` the message shows the arguments as the help writes them, "'set'
    // takes NAME VALUE"; otherwise "'size' takes 2 arguments" or "'down' takes 2 to 3 arguments".
    if (count >= least && count <= most) return "";
    const std::string name = "'" + std::string(sName) + "' takes ";
    if (most == kRestOfLine) return name + sArguments;
    return name +
           (least == most ? std::to_string(least)
                          : std::to_string(least) + " to " + std::to_string(most)) +
           " arguments";
}

void PrintCommands(std::ostream& out, std::span<const CommandHelp> commands) {
    for (const CommandHelp& command : commands) {
        std::string usage = "  " + std::string(command.sName);
        if (*command.sArguments) usage += " " + std::string(command.sArguments);
        // "  size W H" is 10 characters, so 16 spaces follow and the help starts at column 26; a
        // usage of 25 or more characters gets 2.
        const size_t gap = std::max(kLeastGap, kHelpColumn - std::min(kHelpColumn, usage.size()));
        out << usage << std::string(gap, ' ') << command.sHelp << '\n';
    }
}

}  // namespace tavrel::apps
