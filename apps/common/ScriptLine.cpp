/*
 * Splits a script line into words at blanks, and returns what follows a number of words exactly as
 * written.
 */
#include "apps/common/ScriptLine.h"

namespace tavrel::apps {

ScriptLine::ScriptLine(std::string text) : text_(std::move(text)) {
    // A last word with no blank after it ends at npos, so substr takes the rest and the next
    // search ends the loop.
    for (size_t at = text_.find_first_not_of(kBlanks); at != std::string::npos;) {
        const size_t end = text_.find_first_of(kBlanks, at);
        words_.push_back(text_.substr(at, end - at));
        at = text_.find_first_not_of(kBlanks, end);
    }
}

// With n = 2, "set  Caption  Hi there" gives "Hi there"; a line of fewer than n words gives "".
std::string ScriptLine::Rest(size_t n) const {
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        at = text_.find_first_not_of(kBlanks, at);
        at = text_.find_first_of(kBlanks, at);
        if (at == std::string::npos) return "";
    }
    const size_t start = text_.find_first_not_of(kBlanks, at);
    return start == std::string::npos ? "" : text_.substr(start);
}

}  // namespace tavrel::apps
