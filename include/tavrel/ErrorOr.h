#pragma once

#include <string>
#include <utility>
#include <variant>

namespace tavrel {

// What a reporting operation hands back when one of its steps failed.
struct Failure {
    std::string sReason;
};

// The result of an operation that stops at its first failing step and reports it.
template <class T>
class [[nodiscard]] ErrorOr {
public:
    ErrorOr(T value) : state_(std::move(value)) {}
    ErrorOr(Failure failure) : state_(std::move(failure)) {}

    bool IsError() const { return std::holds_alternative<Failure>(state_); }
    explicit operator bool() const { return !IsError(); }
    const T& Value() const& { return std::get<T>(state_); }
    T& Value() & { return std::get<T>(state_); }
    T&& Value() && { return std::get<T>(std::move(state_)); }
    T ValueOr(T fallback) const { return IsError() ? std::move(fallback) : Value(); }
    const Failure& Error() const { return std::get<Failure>(state_); }

private:
    std::variant<T, Failure> state_;
};

template <>
class [[nodiscard]] ErrorOr<void> {
public:
    ErrorOr() = default;
    ErrorOr(Failure failure) : failure_(std::move(failure)), bFailed_(true) {}

    bool IsError() const { return bFailed_; }
    explicit operator bool() const { return !bFailed_; }
    const Failure& Error() const { return failure_; }

private:
    Failure failure_;
    bool bFailed_ = false;
};

}  // namespace tavrel
