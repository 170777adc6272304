#pragma once

#include "control/Tavrel.h"
#include "menus/Menus.h"

namespace tavrel::testing {

// The tests' way into the control's menu tree, which no host sees: what the control did to its
// menus and items is checked there.
class ControlAccess {
public:
    static Menus* MenusOf(Tavrel& control) { return control.oMenus_.get(); }
};

inline Menus* MenusOf(Tavrel& control) {
    return ControlAccess::MenusOf(control);
}

}  // namespace tavrel::testing
