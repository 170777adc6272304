#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/drawing/Color.h"

namespace tavrel {

// The values behind the system colour indices that the bar draws with. A surface resolves its
// system colours through the table it is given: the classic scheme unless its host gives one
// taken from the desktop. Direct colours are drawn as they are, whatever the table.
class SystemColors {
public:
    // The classic scheme: grey faces, a grey shadow, black text.
    static const SystemColors& Classic();

    // The 0x00BBGGRR value of a colour; an index the table does not know is a failing step.
    Color Resolve(Color color) const;
    Color Value(SystemColorIndex index) const { return values_[Slot(index)]; }
    void Value(SystemColorIndex index, Color bgr) { values_[Slot(index)] = bgr & 0x00FFFFFFu; }

    bool operator==(const SystemColors&) const = default;

private:
    static constexpr std::size_t kSlots = static_cast<size_t>(SystemColorIndex::Light3D) + 1;
    static std::size_t Slot(SystemColorIndex index) { return static_cast<std::size_t>(index); }
    static bool IsKnown(uint32_t index);

    std::array<Color, kSlots> values_{};
};

}  // namespace tavrel
