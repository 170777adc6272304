/*
 * Gives screen readers an accessible tree for the bar. A factory, installed once, makes a
 * TavrelAccessible root for each TavrelWidget. The root gives each tab, item and arrow a
 * PartAccessible, made on first request, registered with QAccessible and cached in parts_ under a
 * key built from part, menu and item; the destructor unregisters them. Every answer reads the
 * control's ShownBar afresh. Actions run through TavrelWidget::KeyboardAction, as keys do.
 */
#include "widget/TavrelAccessible.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <mutex>

#include <tavrel/TavrelWidget.h>

#include "control/ShownBar.h"
#include "control/Tavrel.h"
#include "items/BarCodes.h"
#include "widget/BarKeyboard.h"

namespace tavrel::qt {

namespace {

using Part = TavrelAccessible::Part;

// An empty rectangle becomes a null QRect, which callers test with isEmpty.
QRect ToQRect(const Rect& r) {
    return r.IsEmpty()
               ? QRect()
               : QRect(r.left, r.top, static_cast<int>(r.Width()), static_cast<int>(r.Height()));
}

// One tab, item or arrow of the bar. It holds only its menu and item numbers and looks them up
// afresh at every question, since anything may have changed the bar since the last one.
class PartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    PartAccessible(TavrelWidget* bar, Part part, int32_t lMenu, int32_t lItem)
        : widget_(bar), part_(part), lMenu_(lMenu), lItem_(lItem) {}

    Part Kind() const { return part_; }
    int32_t Menu() const { return lMenu_; }
    int32_t ItemNumber() const { return lItem_; }

    // A tab stays valid while its menu is shown. An item or arrow is valid only while its menu is
    // open and it is shown, so opening another menu invalidates them without deleting them.
    bool isValid() const override {
        if (Bar() == nullptr) return false;
        const ShownBar shown = Shown();
        switch (part_) {
            case Part::Tab:
                return shown.MenuAt(lMenu_) != nullptr;
            case Part::Item:
                return shown.lMenuOpen == lMenu_ && shown.ItemAt(lItem_) != nullptr;
            case Part::UpArrow:
                return shown.lMenuOpen == lMenu_ && shown.rcUpArrow.has_value();
            case Part::DownArrow:
                return shown.lMenuOpen == lMenu_ && shown.rcDownArrow.has_value();
        }
        return false;
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        // This reads widget_ directly rather than through Bar(), so it still answers while the
        // QPointer has not yet been cleared.
        return widget_ ? widget_->window()->windowHandle() : nullptr;
    }

    QAccessibleInterface* parent() const override {
        TavrelAccessible* root = Root();
        if (root == nullptr) return nullptr;
        // Items and arrows return the cached tab of their menu, so a child's parent is the same
        // object that lists it.
        return part_ == Part::Tab ? root : root->PartOf(Part::Tab, lMenu_);
    }
    // Under the open menu's tab: its items, then the arrows that are shown.
    int childCount() const override { return static_cast<int>(Children().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<QAccessibleInterface*> children = Children();
        return index >= 0 && index < static_cast<int>(children.size()) ? children[index] : nullptr;
    }
    // A pointer comparison is enough, because PartOf hands out one instance per part.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<QAccessibleInterface*> children = Children();
        for (size_t i = 0; i < children.size(); ++i)
            if (children[i] == child) return static_cast<int>(i);
        return -1;
    }
    // Rectangles are compared in screen coordinates, which Qt uses for childAt. Items are checked
    // before arrows.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (QAccessibleInterface* child : Children())
            if (child->rect().contains(x, y)) return child;
        return nullptr;
    }
    // Only a tab answers, and only while the bar has focus, the keyboard has a focused item, and
    // this tab's menu is open.
    QAccessibleInterface* focusChild() const override {
        TavrelWidget* bar = Bar();
        if (part_ != Part::Tab || bar == nullptr || !bar->hasFocus()) return nullptr;
        TavrelAccessible* root = Root();
        const int32_t lFocus = bar->Keyboard().FocusedItem();
        return root && lFocus > 0 && Shown().lMenuOpen == lMenu_
                   ? root->PartOf(Part::Item, lMenu_, lFocus)
                   : nullptr;
    }

    QString text(QAccessible::Text t) const override {
        // Only the name is given. The arrows' names are fixed strings.
        if (t != QAccessible::Name || Bar() == nullptr) return QString();
        const ShownBar shown = Shown();
        switch (part_) {
            case Part::Tab:
                if (const ShownBar::Menu* menu = shown.MenuAt(lMenu_))
                    return QString::fromStdString(menu->sCaption);
                return QString();
            case Part::Item:
                if (const ShownBar::Item* item = shown.ItemAt(lItem_))
                    return QString::fromStdString(item->sCaption);
                return QString();
            case Part::UpArrow:
                return QStringLiteral("Scroll up");
            case Part::DownArrow:
                return QStringLiteral("Scroll down");
        }
        return QString();
    }
    // Names come from the control and are not set from here.
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}

    // On the screen: a tab's caption button, an item's icon and caption, an arrow's square.
    QRect rect() const override {
        // isValid has already checked that the menu exists and the arrow is present, which makes
        // the dereferences below sound.
        if (!isValid()) return QRect();
        const ShownBar shown = Shown();
        QRect local;
        switch (part_) {
            case Part::Tab:
                local = ToQRect(shown.MenuAt(lMenu_)->rcButton);
                break;
            case Part::Item:
                local = BarKeyboard::ItemRect(shown, lItem_);
                break;
            case Part::UpArrow:
                local = ToQRect(*shown.rcUpArrow);
                break;
            case Part::DownArrow:
                local = ToQRect(*shown.rcDownArrow);
                break;
        }
        // Bar pixels are made global by moving the top-left corner; the size is kept.
        return local.isEmpty() ? QRect() : QRect(Bar()->mapToGlobal(local.topLeft()), local.size());
    }
    QAccessible::Role role() const override {
        return part_ == Part::Tab ? QAccessible::PageTab : QAccessible::Button;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        // An invalid part reports nothing but invalid.
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const ShownBar shown = Shown();
        const TavrelWidget& bar = *Bar();
        if (!bar.isEnabled()) state.disabled = true;
        if (!bar.isVisible()) state.invisible = true;
        switch (part_) {
            case Part::Tab:
                state.selectable = true;
                state.selected = shown.lMenuOpen == lMenu_;
                break;
            case Part::Item: {
                state.focusable = true;
                // The keyboard's focused number belongs to the menu it last followed, so that menu
                // must also be this part's menu.
                state.focused = bar.hasFocus() && bar.Keyboard().FocusedItem() == lItem_ &&
                                bar.Keyboard().Shown().lMenuOpen == lMenu_;
                // Items scrolled out of the band are reported as off screen instead of being
                // removed.
                if (!shown.ItemAt(lItem_)->bDisplayed) state.offscreen = true;
                break;
            }
            case Part::UpArrow:
            case Part::DownArrow:
                break;
        }
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override {
        // A stale part or a disabled bar does nothing.
        if (actionName != pressAction() || !isValid() || !Bar()->isEnabled()) return;
        TavrelWidget& bar = *Bar();
        // The numbers are copied, so the actions capture values and not this object.
        const int32_t lMenu = lMenu_, lItem = lItem_;
        switch (part_) {
            case Part::Tab:
                TavrelAccessible::Act(bar, [lMenu](BarKeyboard& k) { k.OpenMenu(lMenu); });
                break;
            case Part::Item:
                TavrelAccessible::Act(bar, [lItem](BarKeyboard& k) { k.ClickItem(lItem); });
                break;
            case Part::UpArrow:
                TavrelAccessible::Act(bar, [](BarKeyboard& k) { k.PressArrow(ArrowUp); });
                break;
            case Part::DownArrow:
                TavrelAccessible::Act(bar, [](BarKeyboard& k) { k.PressArrow(ArrowDown); });
                break;
        }
    }
    QStringList keyBindingsForAction(const QString& /*actionName*/) const override { return {}; }

private:
    // The bar while it is one: from the start of a TavrelWidget's destruction on, Qt may still
    // ask, and then there is no bar to read.
    TavrelWidget* Bar() const { return qobject_cast<TavrelWidget*>(widget_.data()); }
    // Without a bar, an empty ShownBar makes every part look absent.
    ShownBar Shown() const {
        TavrelWidget* bar = Bar();
        return bar ? bar->Control().Shown() : ShownBar{};
    }
    TavrelAccessible* Root() const {
        TavrelWidget* bar = Bar();
        // The factory made the bar's interface a TavrelAccessible, which the cast relies on.
        return bar ? static_cast<TavrelAccessible*>(QAccessible::queryAccessibleInterface(bar))
                   : nullptr;
    }
    // Only the open menu's tab has children. They are its items in shown order, then the up arrow,
    // then the down arrow. A menu of 4 items with both arrows shown has 6 children: indices 0–3
    // are items, 4 is up, 5 is down.
    std::vector<QAccessibleInterface*> Children() const {
        std::vector<QAccessibleInterface*> children;
        TavrelAccessible* root = Root();
        const ShownBar shown = Shown();
        if (part_ != Part::Tab || root == nullptr || shown.lMenuOpen != lMenu_) return children;
        for (const ShownBar::Item& item : shown.items)
            children.push_back(root->PartOf(Part::Item, lMenu_, item.lIndex));
        if (shown.rcUpArrow) children.push_back(root->PartOf(Part::UpArrow, lMenu_));
        if (shown.rcDownArrow) children.push_back(root->PartOf(Part::DownArrow, lMenu_));
        return children;
    }

    QPointer<QWidget> widget_;
    Part part_;
    int32_t lMenu_;
    int32_t lItem_;
};

QAccessibleInterface* MakeForBar(const QString& /*className*/, QObject* object) {
    // Objects of other classes get nullptr, so Qt falls back to other factories.
    if (auto* bar = qobject_cast<TavrelWidget*>(object)) return new TavrelAccessible(bar);
    return nullptr;
}

}  // namespace

TavrelAccessible::TavrelAccessible(TavrelWidget* bar)
    : QAccessibleWidget(bar, QAccessible::PageTabList) {}

TavrelAccessible::~TavrelAccessible() {
    // Each part was registered with QAccessible, which frees it when its id is deleted.
    for (const QAccessible::Id id : std::as_const(parts_))
        QAccessible::deleteAccessibleInterface(id);
}

void TavrelAccessible::Install() {
    static std::once_flag installed;
    // call_once lets every widget's constructor call this; only the first call installs the
    // factory.
    std::call_once(installed, [] { QAccessible::installFactory(MakeForBar); });
}

TavrelWidget* TavrelAccessible::Bar() const {
    return qobject_cast<TavrelWidget*>(widget());
}

ShownBar TavrelAccessible::Shown() const {
    TavrelWidget* bar = Bar();
    return bar ? bar->Control().Shown() : ShownBar{};
}

void TavrelAccessible::Act(TavrelWidget& bar, const std::function<void(BarKeyboard&)>& action) {
    // KeyboardAction does nothing while a mouse button is held or a call from the control is
    // running. Otherwise it acts and then makes the keyboard follow the bar.
    bar.KeyboardAction(action);
}

int TavrelAccessible::childCount() const {
    // There is one tab per shown menu, and child index 0 is menu 1.
    return static_cast<int>(Shown().menus.size());
}

QAccessibleInterface* TavrelAccessible::child(int index) const {
    return index >= 0 && index < childCount() ? PartOf(Part::Tab, index + 1) : nullptr;
}

int TavrelAccessible::indexOfChild(const QAccessibleInterface* iface) const {
    const auto* part = dynamic_cast<const PartAccessible*>(iface);
    // Anything other than the cached tab of a shown menu gets -1, including a tab whose menu has
    // gone.
    if (part == nullptr || part->Kind() != Part::Tab || iface != child(part->Menu() - 1)) return -1;
    return part->Menu() - 1;
}

// A point on the open menu's items or arrows belongs to its tab, which holds them.
QAccessibleInterface* TavrelAccessible::childAt(int x, int y) const {
    if (Bar() == nullptr) return nullptr;
    // Qt passes screen coordinates; the control works in the bar's pixels.
    const QPoint at = Bar()->mapFromGlobal(QPoint(x, y));
    const ShownBar shown = Shown();
    // MenuButtonUnder returns 0 when no caption button is under the point, and then the item band
    // is tried.
    if (const int32_t lMenu = shown.MenuButtonUnder(at.x(), at.y()))
        return PartOf(Part::Tab, lMenu);
    if (ToQRect(shown.rcItemArea).contains(at) && shown.lMenuOpen > 0)
        return PartOf(Part::Tab, shown.lMenuOpen);
    return nullptr;
}

QAccessibleInterface* TavrelAccessible::focusChild() const {
    if (Bar() == nullptr || !Bar()->hasFocus()) return nullptr;
    const int32_t lMenu = Shown().lMenuOpen;
    // The answer comes from the tab's focusChild, so the focused item is worked out in one place.
    return lMenu > 0 ? PartOf(Part::Tab, lMenu)->focusChild() : nullptr;
}

QAccessibleInterface* TavrelAccessible::PartOf(Part part, int32_t lMenu, int32_t lItem) const {
    // The part goes in bits 48 and up, the menu in bits 16 to 47 and the item in the low 16 bits.
    // Item 5 of menu 2 has the key (1 << 48) | (2 << 16) | 5.
    const quint64 key = (quint64{static_cast<quint32>(part)} << 48) |
                        (quint64{static_cast<quint32>(lMenu)} << 16) | static_cast<quint16>(lItem);
    if (const auto found = parts_.constFind(key); found != parts_.constEnd())
        return QAccessible::accessibleInterface(found.value());
    // Once the bar is gone, no new part is made; parts already cached are still returned.
    if (Bar() == nullptr) return nullptr;
    auto* made = new PartAccessible(Bar(), part, lMenu, lItem);
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(made);
    parts_.insert(key, id);
    return made;
}

}  // namespace tavrel::qt
