#pragma once

#include <cstdint>

#include "control/ShownBar.h"

class QWidget;

namespace tavrel::qt {

// Tells screen readers what changed on the bar since it last told them, whichever side changed
// it (a key, the pointer, a property, a new control): another open menu (the page tabs'
// selection), menus or items added, removed, renamed or scrolled, arrows shown or hidden, and
// the focus moving to another item while the bar has the focus.
class BarAnnouncer {
public:
    void Announce(QWidget& bar, const ShownBar& shown, int32_t lFocusItem);
    // The bar took the focus: the screen reader hears the focused item.
    void AnnounceFocus(QWidget& bar, int32_t lFocusItem);

private:
    ShownBar shown_;
    int32_t lFocusItem_ = 0;
};

}  // namespace tavrel::qt
