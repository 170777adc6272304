#include "platform/basics/Failure.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tavrel {

namespace {

std::atomic<bool>& TraceOn() {
    static std::atomic<bool> bOn = [] {
        const char* value = std::getenv(kTraceStepsVariable);
        return value != nullptr && std::string_view(value) == "1";
    }();
    return bOn;
}

// The path from the source tree's src/ on, as a reader of the tree finds it.
std::string_view InTree(std::string_view sFile) {
    const size_t at = sFile.rfind("/src/");
    return at == std::string_view::npos ? sFile : sFile.substr(at + 1);
}

// A reason may carry a file's or a user's bytes: on a terminal they must not act.
std::string Printable(std::string_view sText) {
    std::string shown;
    for (const char c : sText) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7f) {
            shown += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            shown += escaped;
        }
    }
    return shown;
}

}  // namespace

void Fail(const std::string& sReason) {
    throw StepFailure(sReason);
}

void TraceSkippedSteps(bool bOn) {
    TraceOn() = bOn;
}

bool TracingSkippedSteps() {
    return TraceOn();
}

void SkippedStep(const char* sFunction, const char* sFile, int line, const char* sReason) {
    if (!TracingSkippedSteps()) return;
    // A step written inside a lambda knows only "operator()"; its file and line still name it.
    const std::string_view function(sFunction);
    const std::string of = function == "operator()" ? "" : " of " + std::string(function);
    const std::string text = "tavrel: skipped a step" + of + " at " + std::string(InTree(sFile)) +
                             ":" + std::to_string(line) + ": " + Printable(sReason) + "\n";
    std::fputs(text.c_str(), stderr);
}

}  // namespace tavrel
