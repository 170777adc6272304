#include "pages/ShownCursor.h"

#include "platform/host/Variant.h"

namespace tavrel::pages {

namespace {

std::optional<int32_t> ReadNumber(AutomationObject& control, const char* sProperty) {
    const ErrorOr<Variant> value = control.Get(sProperty);
    if (value.IsError()) return std::nullopt;
    const ErrorOr<int32_t> number = conversion::ToInt32(value.Value());
    if (number.IsError()) return std::nullopt;
    return number.Value();
}

bool Between(const std::optional<int32_t>& value, int32_t lLow, int32_t lHigh) {
    return value && *value >= lLow && *value <= lHigh;
}

}  // namespace

std::optional<ShownCursor::Place> ShownCursor::Read(AutomationObject& control) {
    const std::optional<int32_t> lMenu = ReadNumber(control, "MenuCur");
    const std::optional<int32_t> lItem = ReadNumber(control, "MenuItemCur");
    if (!lMenu || !lItem) return std::nullopt;
    return Place{*lMenu, *lItem};
}

void ShownCursor::Remember(AutomationObject* control) {
    shown_ = control ? Read(*control) : std::nullopt;
}

// The control's own setters move the cursor: the current menu's setter also makes item 1
// current, and the current item's setter refuses, with a beep and a message, an item the menu
// does not have; so the menu and the item are checked against the counts before they are set.
bool ShownCursor::MoveTo(AutomationObject& control, const Place& from, const Place& to) const {
    const std::optional<int32_t> lMenus = ReadNumber(control, "MenusMax");
    if (!Between(to.lMenu, 1, lMenus.value_or(0))) return false;
    if (to.lMenu != from.lMenu && control.Put("MenuCur", to.lMenu).IsError()) return false;
    if (depth_ == Depth::Menu) return true;
    const std::optional<int32_t> lItems = ReadNumber(control, "MenuItemsMax");
    if (!Between(to.lItem, 1, lItems.value_or(0))) return false;
    return !control.Put("MenuItemCur", to.lItem).IsError();
}

void ShownCursor::WriteThere(AutomationObject* control, bool bEdited,
                             const std::function<void()>& writes) const {
    const std::optional<Place> found = control ? Read(*control) : std::nullopt;
    if (!shown_ || !found) return writes();
    const bool bOtherMenu = found->lMenu != shown_->lMenu;
    const bool bOtherItem = depth_ == Depth::MenuAndItem && found->lItem != shown_->lItem;
    if (!bOtherMenu && !bOtherItem) return writes();
    if (!bEdited) return;

    if (MoveTo(*control, *found, *shown_)) writes();
    // Back where the cursor was found, item and all.
    if (ReadNumber(*control, "MenuCur") != found->lMenu)
        (void)control->Put("MenuCur", found->lMenu);
    const std::optional<int32_t> lItems = ReadNumber(*control, "MenuItemsMax");
    const std::optional<int32_t> lItemNow = ReadNumber(*control, "MenuItemCur");
    if (lItemNow != found->lItem && Between(found->lItem, 0, lItems.value_or(-1)))
        (void)control->Put("MenuItemCur", found->lItem);
}

}  // namespace tavrel::pages
