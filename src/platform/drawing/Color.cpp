/*
 * Resolves settings colours through the classic scheme, never through a device context's table.
 */
#include "platform/drawing/Color.h"

#include "platform/drawing/SystemColors.h"

namespace tavrel {

Color ResolveColor(Color color) {
    return SystemColors::Classic().Resolve(color);
}

}  // namespace tavrel
