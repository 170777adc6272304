#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <cstdint>
#include <functional>

#include "control/ShownBar.h"

namespace tavrel::qt {

class BarKeyboard;
class TavrelWidget;

// What a screen reader finds of the bar: a list of page tabs, one for each menu (named by its
// caption, the open one selected); under the open menu's tab its items as buttons (named by their
// captions; those scrolled away are off screen) and, while they are shown, the scroll arrows as
// buttons. Pressing one acts through the bar's keyboard, and so through the control's pointer
// handlers: an item is brought into view and clicked, an arrow scrolls, a tab opens its menu.
class TavrelAccessible : public QAccessibleWidget {
public:
    explicit TavrelAccessible(TavrelWidget* bar);
    ~TavrelAccessible() override;

    // Makes Qt ask this class for every TavrelWidget; once per program is enough.
    static void Install();

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The interface that stands for menu `lMenu`'s tab, item `lItem` of it or one of its arrows;
    // the same one every time, made when first asked for.
    enum class Part { Tab, Item, UpArrow, DownArrow };
    QAccessibleInterface* PartOf(Part part, int32_t lMenu, int32_t lItem = 0) const;

    // The bar, or none once its destruction has begun.
    TavrelWidget* Bar() const;
    // Runs a keyboard action for a screen reader, as the bar runs one for a key.
    static void Act(TavrelWidget& bar, const std::function<void(BarKeyboard&)>& action);

private:
    ShownBar Shown() const;

    mutable QHash<quint64, QAccessible::Id> parts_;
};

}  // namespace tavrel::qt
