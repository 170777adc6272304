#pragma once

#include <cstdint>
#include <string>

#include "platform/basics/Failure.h"

namespace tavrel::qt {

// Starts a program from a command line without a shell; the line ends at its first NUL, as a
// command line handed over as text does. "Start.exe TARGET" opens TARGET, as one argument, with
// the desktop's default handler (xdg-open). Anything else is the path of the program, taken
// whole (spaces and all, never split into words; Windows separators read as the platform's); a
// name without a folder is looked for in the absolute folders of $PATH (FindProgram). A Failure
// when it cannot be started.
ErrorOr<void> StartDetached(const std::string& sCommandLine, int16_t iWindowStyle);

}  // namespace tavrel::qt
