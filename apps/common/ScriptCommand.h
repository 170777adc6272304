#pragma once

#include <cstddef>
#include <limits>
#include <ostream>
#include <span>
#include <string>

#include "apps/common/ScriptLine.h"

namespace tavrel::apps {

// What a script command is to its reader: its name, its arguments as --help shows them, how many
// words may follow the name, and one line of help.
struct CommandHelp {
    // For `most`: the command takes the rest of the line as written.
    static constexpr size_t kRestOfLine = std::numeric_limits<size_t>::max();
    enum class Reach { Inside, Files };

    const char* sName;
    const char* sArguments;  // empty for none
    size_t least;
    size_t most;
    const char* sHelp;
    // A command that reads or writes files is refused where scripts come from nobody in
    // particular.
    Reach reach = Reach::Inside;

    // The error for a line whose number of arguments the command does not take, or empty.
    std::string ArgumentsError(size_t count) const;
};

// One entry of a program's table of commands: its help and the member of `Context` that runs it.
template <class Context>
struct ScriptCommand {
    CommandHelp help;
    void (Context::*run)(const ScriptLine& line);
};

// Writes one line a command, "  NAME ARGUMENTS" and then its help in a column.
void PrintCommands(std::ostream& out, std::span<const CommandHelp> commands);

}  // namespace tavrel::apps
