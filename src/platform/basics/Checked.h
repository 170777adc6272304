#pragma once

#include <compare>
#include <cstdint>

// 32-bit arithmetic in which an overflow is a failing step, as it is for every number the bar
// computes from sizes, counts and positions that come from outside.
namespace tavrel::checked {

int32_t Add(int32_t a, int32_t b);
int32_t Sub(int32_t a, int32_t b);
int32_t Mul(int32_t a, int32_t b);
// Integer division truncating towards zero; division by zero fails.
int32_t Div(int32_t a, int32_t b);
int32_t Narrow(int64_t value);

}  // namespace tavrel::checked

namespace tavrel {

// A 32-bit number whose arithmetic is the checked arithmetic above, so that a formula of the
// bar's geometry can be written as it reads, `H - (N - i + 1) * BH`, and still fail its step on
// an overflow. Plain 32-bit numbers mix in on either side of an operator, but only an operator
// with a checked side is checked: give every name of a formula this type, not just one. The value
// comes back out only through Value(). A wider or floating value does not go in silently: it is
// narrowed (checked::Narrow) or rounded first.
class Checked32 {
public:
    constexpr Checked32() = default;
    constexpr Checked32(int32_t value) : value_(value) {}  // NOLINT: plain numbers mix in
    Checked32(int64_t) = delete;
    Checked32(uint32_t) = delete;
    Checked32(uint64_t) = delete;
    Checked32(double) = delete;

    constexpr int32_t Value() const { return value_; }

    friend Checked32 operator+(Checked32 a, Checked32 b) {
        return checked::Add(a.value_, b.value_);
    }
    friend Checked32 operator-(Checked32 a, Checked32 b) {
        return checked::Sub(a.value_, b.value_);
    }
    friend Checked32 operator*(Checked32 a, Checked32 b) {
        return checked::Mul(a.value_, b.value_);
    }
    friend Checked32 operator/(Checked32 a, Checked32 b) {
        return checked::Div(a.value_, b.value_);
    }
    Checked32 operator-() const { return checked::Sub(0, value_); }

    Checked32& operator+=(Checked32 b) { return *this = *this + b; }
    Checked32& operator-=(Checked32 b) { return *this = *this - b; }
    Checked32& operator*=(Checked32 b) { return *this = *this * b; }

    friend constexpr bool operator==(const Checked32&, const Checked32&) = default;
    friend constexpr auto operator<=>(const Checked32&, const Checked32&) = default;

private:
    int32_t value_ = 0;
};

}  // namespace tavrel
