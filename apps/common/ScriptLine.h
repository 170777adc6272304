#pragma once

#include <string>
#include <vector>

namespace tavrel::apps {

// One line of a script split into words at blanks (space, tab, vertical tab, form feed, carriage
// return): the first word names the command, the others are its arguments. A command that takes
// free text reads it as written, blanks inside included.
class ScriptLine {
public:
    // The characters that separate words.
    static constexpr const char* kBlanks = " \t\v\f\r";

    explicit ScriptLine(std::string text);

    const std::vector<std::string>& Words() const { return words_; }
    const std::string& Command() const { return words_.front(); }
    // How many words follow the command's name.
    size_t Arguments() const { return words_.size() - 1; }
    // What follows the first `n` words, as written.
    std::string Rest(size_t n) const;
    bool Empty() const { return words_.empty(); }

private:
    std::string text_;
    std::vector<std::string> words_;
};

}  // namespace tavrel::apps
