#pragma once

#include <cstdint>
#include <optional>

namespace tavrel {

// What one pointer event does to the press feedback of an item or an arrow, worked out over
// plain state before anything is drawn: the look to draw, if any, and the state and press the
// event leaves. The button then draws `Draw`, which records it as its state.
struct PressStep {
    int32_t State = 0;
    bool Pressed = false;
    std::optional<int16_t> Draw;

    void DrawAs(int16_t look) {
        Draw = look;
        State = look;
    }
    bool operator==(const PressStep&) const = default;
};

}  // namespace tavrel
