#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "apps/common/ScriptCommand.h"

namespace tavrel::qt {
class TavrelWidget;
}

namespace tavrel::apps {

// Runs the tour language on a widget, one command per line (ScriptLine); '#' starts a comment line
// and lines without words are ignored. Its commands are one table, which --help lists; another
// program adds its own. Pointer commands go through real Qt mouse events on the widget.
//
// On `out`: MenuItemClick lines, get results, Beep, MessageBox lines, echo lines and, when
// notifications are shown, PropertyChanged lines. A script error (unknown command, bad number,
// missing file) is reported on `err` as "FILE:LINE: what is wrong" and ends the run with
// status 2; a refused property invocation, and each value a loaded file held that could not be
// read, is reported there too and the script goes on. What `err` shows is TerminalText.
class ScriptRunner {
public:
    // What a command throws for a bad line.
    struct ScriptError {
        std::string sWhat;
    };

    ScriptRunner(qt::TavrelWidget& widget, std::ostream& out, std::ostream& err);
    ~ScriptRunner();

    void ShowNotifications(bool bShow);
    // For running scripts from nobody in particular (the fuzzer): no command reads or writes a
    // file, waits are short and sizes small.
    void Sandbox(bool bSandbox);
    // Another program's commands, run on `context`. One named as a command of the language takes
    // its place, so that a program may give it a meaning of its own.
    template <class Context>
    void AddCommands(std::span<const ScriptCommand<Context>> commands, Context& context) {
        for (const ScriptCommand<Context>& command : commands)
            Add(command.help,
                [&context, run = command.run](const ScriptLine& line) { (context.*run)(line); });
    }
    // The language's own commands, in their order.
    static std::vector<CommandHelp> Commands();
    // How long `wait` without a number waits for the downloads to end before it gives up, which
    // is a script error; 60 seconds unless set.
    void SetDownloadWaitMs(int ms);

    // 0 when the script ran to its end, 2 after a script error.
    int Run(std::istream& script, const std::string& sName);
    // The script in a file, or on standard input for "-"; a file that cannot be read is said on
    // `err` and gives 2.
    int RunFile(const std::string& sPath);

    // Helpers for extensions.
    static double Number(const std::string& sWord);
    static int Integer(const std::string& sWord);

private:
    void Add(const CommandHelp& help, std::function<void(const ScriptLine&)> run);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tavrel::apps
