#pragma once

#include <QPalette>

#include "platform/drawing/SystemColors.h"

namespace tavrel::qt {

// The system colours of a Qt palette's active group: the button face from Button, the button
// shadow (the bar's background) from Dark, the button text from ButtonText, the button highlight
// from Light, the dark shadow from Shadow and the light edge from Midlight.
//
// The bar prints its item captions in white on its background. Where white reads worse on the
// palette's Dark than on the classic grey (a contrast below 3.95:1, as in light palettes), the
// background is Dark made darker until white reads as well as it does there.
SystemColors PaletteColors(const QPalette& palette);

}  // namespace tavrel::qt
