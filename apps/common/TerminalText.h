#pragma once

#include <string>
#include <string_view>

namespace tavrel::apps {

// Text from outside (a file name, a script line, a value) as it may be written to a terminal:
// UTF-8 stays as it is, while control characters (which a terminal obeys) and bytes that are not
// UTF-8 become \xNN, so that an error message cannot garble or command the terminal.
std::string TerminalText(std::string_view text);

}  // namespace tavrel::apps
