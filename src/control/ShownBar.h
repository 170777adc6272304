#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/drawing/Rect.h"

namespace tavrel {

class Menus;
class Surface;

// What the bar shows, as its last paint and scroll left it, in pixels of the visible surface: a
// host that offers the bar to a keyboard or to a screen reader reads here where each caption
// button, item and arrow stands, and then presses there through the pointer handlers like a
// mouse. Reading it changes nothing in the bar.
struct ShownBar {
    struct Menu {
        int32_t lIndex = 0;
        std::string sCaption;
        Rect rcButton;  // empty until the first paint
        bool operator==(const Menu&) const = default;
    };
    struct Item {
        int32_t lIndex = 0;
        std::string sCaption;
        Rect rcHit;               // where the pointer counts as on the item
        Rect rcCaption;           // where its caption is printed
        bool bDisplayed = false;  // some of it is on the surface
        bool bWhole = false;      // its icon and its caption are on the surface, none cut off
        bool operator==(const Item&) const = default;
    };

    // Reads the menus as they are now; `picMenu` measures the captions.
    static ShownBar Read(Menus& menus, const Surface& picMenu);

    const Menu* MenuAt(int32_t lIndex) const;
    const Item* ItemAt(int32_t lIndex) const;
    // The menu whose caption button holds the point, as the pointer would find it; 0 for none.
    int32_t MenuButtonUnder(int32_t x, int32_t y) const;
    int32_t ItemCount() const { return static_cast<int32_t>(items.size()); }

    int32_t lMenuOpen = 0;            // the open menu; 0 when it is not one of the menus
    int32_t lTopMenuItem = 0;         // the open menu's first displayed item
    Rect rcItemArea;                  // the band between the two stacks of caption buttons
    std::vector<Menu> menus;          // in their order
    std::vector<Item> items;          // the open menu's, in their order
    std::optional<Rect> rcUpArrow;    // while the up arrow is shown
    std::optional<Rect> rcDownArrow;  // while the down arrow is shown

    bool operator==(const ShownBar&) const = default;
};

}  // namespace tavrel
