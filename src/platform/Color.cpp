/*
 * Resolves a color through the classic system-color table.
 */
#include "platform/Color.h"

#include "platform/SystemColors.h"

namespace tavrel {

Color ResolveColor(Color color) {
    return SystemColors::Classic().Resolve(color);
}

}  // namespace tavrel
