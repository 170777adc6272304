#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include <tavrel/ErrorOr.h>

namespace tavrel {

// One step of an operation could not be carried out: a menu or item that does not exist, a
// surface or host call that refused, a 32-bit overflow. Most operations skip such a step and go
// on (Step); the few that stop and report it turn it into a Failure for their caller (Attempt).
//
// No entry point lets a StepFailure escape into the host's event loop: every operation a host,
// a page or a test may call runs what can fail inside a Step, or inside an Attempt whose Failure
// it returns. The control's entry points are checked so in every state that makes their steps
// fail (tests/control/EntryPointsTest.cpp), and the fuzz targets, which drive them with
// arbitrary input, end with a crash on any exception that gets out.
class StepFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void Fail(const std::string& sReason);

// The trace of skipped steps, for a developer whose call "did nothing": each step skipped is
// written to stderr as one line that names it (its function, file and line) and the failure
// that skipped it. Off unless the environment holds TAVREL_TRACE_STEPS=1 when the first step
// is skipped, or a host turns it on here.
inline constexpr const char* kTraceStepsVariable = "TAVREL_TRACE_STEPS";
void TraceSkippedSteps(bool bOn);
bool TracingSkippedSteps();
void SkippedStep(const char* sFunction, const char* sFile, int line, const char* sReason);

// Runs one step of a suppressing operation: when the step fails it is skipped. Returns whether
// the step completed, for the rare caller whose next step depends on it. The defaults name the
// step by where it is written, for the trace.
template <class F>
bool Step(F&& step, const char* sFunction = __builtin_FUNCTION(),
          const char* sFile = __builtin_FILE(), int line = __builtin_LINE()) {
    try {
        std::forward<F>(step)();
        return true;
    } catch (const StepFailure& failure) {
        SkippedStep(sFunction, sFile, line, failure.what());
        return false;
    }
}

// Runs a reporting operation: its first failing step ends it and becomes the result.
template <class F>
auto Attempt(F&& body) -> ErrorOr<std::invoke_result_t<F>> {
    using R = std::invoke_result_t<F>;
    try {
        if constexpr (std::is_void_v<R>) {
            std::forward<F>(body)();
            return {};
        } else {
            return std::forward<F>(body)();
        }
    } catch (const StepFailure& failure) {
        return Failure{failure.what()};
    }
}

// Turns a reported failure back into a failing step of the caller.
template <class T>
T Unwrap(ErrorOr<T> result) {
    if (result.IsError()) Fail(result.Error().sReason);
    if constexpr (!std::is_void_v<T>) return std::move(result).Value();
}
inline void Unwrap(ErrorOr<void> result) {
    if (result.IsError()) Fail(result.Error().sReason);
}

// A lookup that may find nothing: a missing object is a failing step, never a crash.
template <class T>
T& Require(T* object, const char* sWhat) {
    if (object == nullptr) Fail(std::string(sWhat) + " does not exist");
    return *object;
}
template <class T>
T& Require(const std::shared_ptr<T>& object, const char* sWhat) {
    return Require(object.get(), sWhat);
}
template <class T>
T& Require(const std::unique_ptr<T>& object, const char* sWhat) {
    return Require(object.get(), sWhat);
}

}  // namespace tavrel
