/*
 * Holds the colour values behind the system colour indices. Classic builds the default table once,
 * on first use. Resolve passes direct colours through with their top byte cleared and looks
 * flagged colours up by index, failing on an index it does not know.
 */
#include "platform/drawing/SystemColors.h"

#include <string>

#include "platform/basics/Failure.h"

namespace tavrel {

const SystemColors& SystemColors::Classic() {
    static const SystemColors classic = [] {
        SystemColors c;
        c.Value(SystemColorIndex::ButtonFace, 0x00C8D0D4);
        c.Value(SystemColorIndex::ButtonShadow, 0x00808080);
        c.Value(SystemColorIndex::ButtonText, 0x00000000);
        c.Value(SystemColorIndex::ButtonHighlight, 0x00FFFFFF);
        c.Value(SystemColorIndex::DarkShadow3D, 0x00404040);
        c.Value(SystemColorIndex::Light3D, 0x00C8D0D4);
        return c;
    }();
    return classic;
}

// Any index that is not one of the six listed cases is unknown, which keeps Resolve within
// values_.
bool SystemColors::IsKnown(uint32_t index) {
    switch (static_cast<SystemColorIndex>(index)) {
        case SystemColorIndex::ButtonFace:
        case SystemColorIndex::ButtonShadow:
        case SystemColorIndex::ButtonText:
        case SystemColorIndex::ButtonHighlight:
        case SystemColorIndex::DarkShadow3D:
        case SystemColorIndex::Light3D:
            return true;
    }
    return false;
}

Color SystemColors::Resolve(Color color) const {
    // A direct colour keeps only its low 24 bits.
    if ((color & kSystemColorFlag) == 0) return color & 0x00FFFFFFu;
    const uint32_t index = color & ~kSystemColorFlag;
    if (!IsKnown(index)) Fail("unknown system colour " + std::to_string(index));
    return values_[index];
}

}  // namespace tavrel
