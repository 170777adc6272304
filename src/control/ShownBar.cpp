#include "control/ShownBar.h"

#include "menus/Menus.h"
#include "platform/basics/Rounding.h"
#include "platform/drawing/Surface.h"

namespace tavrel {

namespace {

int32_t Rounded(double value) {
    int32_t whole = 0;
    Step([&] { whole = RoundHalfEven(value); });
    return whole;
}

}  // namespace

ShownBar ShownBar::Read(Menus& menus, const Surface& picMenu) {
    ShownBar shown;
    for (int32_t i = 1; i <= menus.Count(); ++i) {
        const VMenu& menu = *menus.Item(i);
        shown.menus.push_back({menu.Index(), menu.Caption(), menu.ButtonRect()});
    }
    VMenu* open = menus.Item(menus.MenuCur());
    if (open == nullptr) return shown;
    shown.lMenuOpen = menus.MenuCur();
    shown.lTopMenuItem = open->TopMenuItem();

    // The item area as the last paint laid it out: below the open menu's caption button, down
    // to the next menu's, or to the bottom of the surface when the open menu is the last.
    const VMenu* next = menus.Item(shown.lMenuOpen + 1);
    const int32_t clipY = next ? next->ButtonRect().top : Rounded(picMenu.ScaleHeight());
    shown.rcItemArea = Rect{0, open->ButtonRect().bottom, Rounded(picMenu.ScaleWidth()), clipY};

    for (int32_t k = 1; k <= open->MenuItemCount(); ++k) {
        const MenuItem& item = *open->MenuItemItem(k);
        Item seen{item.Index(), item.Caption(), item.HitRect(), {}, item.Displayed(), false};
        const double textHeight = picMenu.TextHeight(item.Caption());
        seen.rcCaption =
            ClampedRect(item.CaptionX(), item.CaptionY(),
                        int64_t{item.CaptionX()} + Rounded(picMenu.TextWidth(item.Caption())),
                        int64_t{item.CaptionY()} + Rounded(textHeight));
        // As the item's paint decides it: the icon above the clip line and the caption too.
        seen.bWhole =
            item.Displayed() && item.Bottom() <= clipY && item.CaptionY() + textHeight < clipY;
        shown.items.push_back(std::move(seen));
    }
    if (open->UpArrow().IsDisplayed()) shown.rcUpArrow = open->UpArrow().ArrowRect();
    if (open->DownArrow().IsDisplayed()) shown.rcDownArrow = open->DownArrow().ArrowRect();
    return shown;
}

const ShownBar::Menu* ShownBar::MenuAt(int32_t lIndex) const {
    if (lIndex < 1 || lIndex > static_cast<int32_t>(menus.size())) return nullptr;
    return &menus[static_cast<size_t>(lIndex - 1)];
}

const ShownBar::Item* ShownBar::ItemAt(int32_t lIndex) const {
    if (lIndex < 1 || lIndex > ItemCount()) return nullptr;
    return &items[static_cast<size_t>(lIndex - 1)];
}

int32_t ShownBar::MenuButtonUnder(int32_t x, int32_t y) const {
    for (const Menu& menu : menus) {
        const Rect& r = menu.rcButton;
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return menu.lIndex;
    }
    return 0;
}

}  // namespace tavrel
