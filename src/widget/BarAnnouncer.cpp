/*
 * Sends Qt accessibility events for what differs between the bar state it last saw and the new
 * one. Announce compares the stored ShownBar and focus item with the new ones, then raises
 * reorder, name, selection and focus events on the bar's interface and its children, where menu n
 * is child n-1 of the bar and item n is child n-1 of that menu's tab. AnnounceFocus uses the state
 * that the last Announce stored.
 */
#include "widget/BarAnnouncer.h"

#include <QAccessible>
#include <QWidget>

namespace tavrel::qt {

namespace {

void Send(QAccessibleInterface* iface, QAccessible::Event type) {
    // A null interface, as Tab and Item give for indexes below 1, sends nothing.
    if (iface == nullptr) return;
    QAccessibleEvent event(iface, type);
    QAccessible::updateAccessibility(&event);
}

// The page tab of menu `lMenu`, and its child that stands for item `lItem`.
QAccessibleInterface* Tab(QWidget& bar, int32_t lMenu) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&bar);
    return iface && lMenu >= 1 ? iface->child(lMenu - 1) : nullptr;
}
QAccessibleInterface* Item(QWidget& bar, int32_t lMenu, int32_t lItem) {
    QAccessibleInterface* tab = Tab(bar, lMenu);
    return tab && lItem >= 1 ? tab->child(lItem - 1) : nullptr;
}

// Same number of items, the same arrows present and the same items displayed; captions are
// compared separately.
bool SameChildren(const ShownBar& a, const ShownBar& b) {
    if (a.items.size() != b.items.size() || a.rcUpArrow.has_value() != b.rcUpArrow.has_value() ||
        a.rcDownArrow.has_value() != b.rcDownArrow.has_value())
        return false;
    for (size_t k = 0; k < a.items.size(); ++k)
        if (a.items[k].bDisplayed != b.items[k].bDisplayed) return false;
    return true;
}

}  // namespace

void BarAnnouncer::Announce(QWidget& bar, const ShownBar& shown, int32_t lFocusItem) {
    // The new state is stored before the accessibility check, so the next call compares against it
    // even when no screen reader was listening.
    const ShownBar before = std::move(shown_);
    const int32_t lFocusBefore = lFocusItem_;
    shown_ = shown;
    lFocusItem_ = lFocusItem;
    // Nothing is built for a screen reader that is not listening.
    if (!QAccessible::isActive()) return;

    if (shown.menus.size() != before.menus.size()) {
        QAccessibleEvent reorder(&bar, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
    for (const ShownBar::Menu& menu : shown.menus)
        if (const ShownBar::Menu* old = before.MenuAt(menu.lIndex);
            old && old->sCaption != menu.sCaption)
            Send(Tab(bar, menu.lIndex), QAccessible::NameChanged);

    const bool bOtherMenu = shown.lMenuOpen != before.lMenuOpen;
    if (bOtherMenu) {
        // The old tab loses its selection only if that menu still exists on the new bar.
        if (shown.MenuAt(before.lMenuOpen)) {
            Send(Tab(bar, before.lMenuOpen), QAccessible::SelectionRemove);
            Send(Tab(bar, before.lMenuOpen), QAccessible::ObjectReorder);
        }
        Send(Tab(bar, shown.lMenuOpen), QAccessible::SelectionAdd);
        Send(Tab(bar, shown.lMenuOpen), QAccessible::ObjectReorder);
    } else {
        if (!SameChildren(before, shown))
            Send(Tab(bar, shown.lMenuOpen), QAccessible::ObjectReorder);
        for (const ShownBar::Item& item : shown.items)
            if (const ShownBar::Item* old = before.ItemAt(item.lIndex);
                old && old->sCaption != item.sCaption)
                Send(Item(bar, shown.lMenuOpen, item.lIndex), QAccessible::NameChanged);
    }
    if (bar.hasFocus() && (bOtherMenu || lFocusItem != lFocusBefore))
        AnnounceFocus(bar, lFocusItem);
}

void BarAnnouncer::AnnounceFocus(QWidget& bar, int32_t lFocusItem) {
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* focused = Item(bar, shown_.lMenuOpen, lFocusItem);
    // With no item interface, as with no focused item, the bar itself takes the focus event.
    Send(focused ? focused : QAccessible::queryAccessibleInterface(&bar), QAccessible::Focus);
}

}  // namespace tavrel::qt
