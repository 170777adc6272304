#pragma once

#include <optional>
#include <string>

namespace tavrel {

// Where a program named without a folder is found: the first regular, executable file of that
// name in the folders of $PATH (or /usr/bin:/bin without one). Only absolute folders are
// searched: an empty or relative entry would mean wherever the program happens to run, and a
// program planted there must not be started.
std::optional<std::string> FindProgram(const std::string& sName);

}  // namespace tavrel
