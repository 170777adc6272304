/*
 * Implements the checked 32-bit operations. Each one computes its result and fails the step rather
 * than returning a wrapped or undefined value.
 */
#include "platform/basics/Checked.h"

#include <limits>

#include "platform/basics/Failure.h"

namespace tavrel::checked {

namespace {
[[noreturn]] void Overflow() {
    Fail("32-bit arithmetic overflow");
}
}  // namespace

int32_t Add(int32_t a, int32_t b) {
    int32_t r = 0;
    // The builtin returns true when the exact sum does not fit, and the wrapped value left in r is
    // discarded.
    if (__builtin_add_overflow(a, b, &r)) Overflow();
    return r;
}

int32_t Sub(int32_t a, int32_t b) {
    int32_t r = 0;
    if (__builtin_sub_overflow(a, b, &r)) Overflow();
    return r;
}

int32_t Mul(int32_t a, int32_t b) {
    int32_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) Overflow();
    return r;
}

int32_t Div(int32_t a, int32_t b) {
    if (b == 0) Fail("division by zero");
    // INT32_MIN / -1 would be 2147483648, one past int32_t's maximum, so it fails as an overflow.
    if (a == std::numeric_limits<int32_t>::min() && b == -1) Overflow();
    return a / b;
}

int32_t Narrow(int64_t value) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        Overflow();
    return static_cast<int32_t>(value);
}

}  // namespace tavrel::checked
