#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

#include "platform/basics/Checked.h"

namespace tavrel {

// A rectangle in pixels; it includes its left and top edges and excludes its right and bottom.
struct Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    int64_t Width() const { return int64_t{right} - left; }
    int64_t Height() const { return int64_t{bottom} - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const Rect&) const = default;
};

// A rectangle from 64-bit edges, each held to what 32 bits can say.
inline Rect ClampedRect(int64_t left, int64_t top, int64_t right, int64_t bottom) {
    const auto clamp = [](int64_t v) {
        return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    return Rect{clamp(left), clamp(top), clamp(right), clamp(bottom)};
}

// A rectangle whose edges checked formulas gave.
inline Rect CheckedRect(Checked32 left, Checked32 top, Checked32 right, Checked32 bottom) {
    return Rect{left.Value(), top.Value(), right.Value(), bottom.Value()};
}

inline Rect Intersect(const Rect& a, const Rect& b) {
    return Rect{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

}  // namespace tavrel
