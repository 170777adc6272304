#pragma once

#include <QRect>
#include <Qt>
#include <cstdint>
#include <functional>

#include "control/ShownBar.h"

class QPainter;

namespace tavrel {
class Tavrel;
}

namespace tavrel::qt {

// The bar for a keyboard: which item of the open menu has the focus, the keys that move it and
// act on it, and the focus indicator. Whatever a key does to the bar, it does as a press and a
// release of the left button through the control's pointer handlers, at the centre of the item,
// arrow or caption button that a mouse would press, so that events, slides and scrolls are the
// control's own, followed by the move to the top-left corner that the control itself makes after
// a click, so that no hover border stays where no pointer is. Moving the focus alone touches
// nothing in the control.
//
//   Up, Down                   the previous or next item, scrolling with the arrows to show it
//   Home, End                  the first or last item, the same way
//   Enter, Return, Space       a click on the focused item
//   Page Up, Ctrl+Up           opens the previous menu
//   Page Down, Ctrl+Down       opens the next menu
class BarKeyboard {
public:
    // `control` answers the control in charge at the moment, which an event handler may replace.
    explicit BarKeyboard(std::function<Tavrel*()> control);

    // Whether the key is one of the bar's.
    static bool Handles(int key);
    // Acts on one key of the bar's.
    void KeyPress(int key, Qt::KeyboardModifiers modifiers);

    // What the keys do, for a screen reader too. Each brings what it acts on into view first.
    void FocusItem(int32_t lItem);
    void ClickItem(int32_t lItem);
    // ArrowUp or ArrowDown; nothing while that arrow is hidden.
    void PressArrow(int16_t iArrowType);
    void OpenMenu(int32_t lMenu);

    // Takes in what the bar shows now, after any change from any side, and keeps the focus on an
    // item that is there: the first one in view when another menu opened or the control was
    // replaced, the nearest one in view when the focused item was scrolled away or removed.
    void Follow();
    // The widget made a new control: the next Follow starts afresh on it.
    void ControlReplaced() { bReplaced_ = true; }

    // The focused item of the open menu; 0 when it has none.
    int32_t FocusedItem() const { return lFocusItem_; }
    const ShownBar& Shown() const { return shown_; }
    // Where the indicator goes, in the bar's pixels: around the focused item's icon and caption,
    // or inside the open menu's caption button when it has no items. Empty for none.
    QRect FocusRect() const;
    // An item's icon and caption as the bar shows them, cut to the band between the stacks.
    static QRect ItemRect(const ShownBar& shown, int32_t lItem);
    // Outlines FocusRect with alternate black and white pixels, which read on any background.
    void PaintIndicator(QPainter& painter) const;

private:
    void BringIntoView(int32_t lItem);
    // A press and a release of the left button at `at`, on one control.
    void Click(QPoint at);
    int32_t FirstInView() const;
    int32_t NearestInView(int32_t lItem) const;

    std::function<Tavrel*()> control_;
    bool bReplaced_ = true;
    ShownBar shown_;
    int32_t lFocusItem_ = 0;
};

}  // namespace tavrel::qt
