#include "widget/BarKeyboard.h"

#include <QPainter>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "control/Tavrel.h"
#include "items/BarCodes.h"

namespace tavrel::qt {

namespace {

constexpr int16_t kLeftButton = 1;
// The indicator stands this far outside an item's caption and this far inside a caption button.
constexpr int kCaptionMargin = 3;
constexpr int kButtonInset = 2;

QRect ToQRect(const Rect& r) {
    return r.IsEmpty()
               ? QRect()
               : QRect(r.left, r.top, static_cast<int>(r.Width()), static_cast<int>(r.Height()));
}

// The pixel a mouse would press to hit the whole rectangle: its centre, inside it.
QPoint Centre(const QRect& r) {
    return QPoint(r.left() + r.width() / 2, r.top() + r.height() / 2);
}

}  // namespace

BarKeyboard::BarKeyboard(std::function<Tavrel*()> control) : control_(std::move(control)) {}

bool BarKeyboard::Handles(int key) {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            return true;
        default:
            return false;
    }
}

void BarKeyboard::KeyPress(int key, Qt::KeyboardModifiers modifiers) {
    Follow();
    const bool bControl = modifiers.testFlag(Qt::ControlModifier);
    switch (key) {
        case Qt::Key_Up:
            if (bControl)
                OpenMenu(shown_.lMenuOpen - 1);
            else if (lFocusItem_ > 1)
                FocusItem(lFocusItem_ - 1);
            break;
        case Qt::Key_Down:
            if (bControl)
                OpenMenu(shown_.lMenuOpen + 1);
            else if (lFocusItem_ < shown_.ItemCount())
                FocusItem(lFocusItem_ + 1);
            break;
        case Qt::Key_PageUp:
            OpenMenu(shown_.lMenuOpen - 1);
            break;
        case Qt::Key_PageDown:
            OpenMenu(shown_.lMenuOpen + 1);
            break;
        case Qt::Key_Home:
            FocusItem(1);
            break;
        case Qt::Key_End:
            FocusItem(shown_.ItemCount());
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            ClickItem(lFocusItem_);
            break;
        default:
            break;
    }
}

void BarKeyboard::FocusItem(int32_t lItem) {
    Follow();
    if (shown_.ItemAt(lItem) == nullptr) return;
    BringIntoView(lItem);
    Follow();
    if (shown_.ItemAt(lItem) != nullptr) lFocusItem_ = lItem;
}

void BarKeyboard::ClickItem(int32_t lItem) {
    FocusItem(lItem);
    const ShownBar::Item* item = shown_.ItemAt(lItem);
    if (item == nullptr || lFocusItem_ != lItem || !item->bDisplayed) return;
    const QRect target = ToQRect(Intersect(item->rcHit, shown_.rcItemArea));
    if (target.isEmpty()) return;
    Click(Centre(target));
}

void BarKeyboard::PressArrow(int16_t iArrowType) {
    Follow();
    const auto& arrow = iArrowType == ArrowUp ? shown_.rcUpArrow : shown_.rcDownArrow;
    if (!arrow) return;
    const QPoint at = Centre(ToQRect(*arrow));
    // An arrow squeezed over a caption button would open that menu instead.
    if (shown_.MenuButtonUnder(at.x(), at.y()) != 0) return;
    Click(at);
}

void BarKeyboard::OpenMenu(int32_t lMenu) {
    Follow();
    const ShownBar::Menu* menu = shown_.MenuAt(lMenu);
    if (menu == nullptr || menu->rcButton.IsEmpty()) return;
    const QPoint at = Centre(ToQRect(menu->rcButton));
    if (shown_.MenuButtonUnder(at.x(), at.y()) != lMenu) return;  // covered by another button
    Click(at);
}

// Scrolls one item at a time, as clicks on the arrows do, until the item is in view; it stops
// where a scroll changes nothing, so that a bar too low for any whole item cannot loop.
void BarKeyboard::BringIntoView(int32_t lItem) {
    const int32_t lMenu = shown_.lMenuOpen;
    for (;;) {
        const ShownBar::Item* item = shown_.ItemAt(lItem);
        if (item == nullptr) return;
        const int32_t lTopBefore = shown_.lTopMenuItem;
        if (lItem < lTopBefore)
            PressArrow(ArrowUp);
        else if (!item->bWhole && lItem > lTopBefore)
            PressArrow(ArrowDown);
        else
            return;
        if (shown_.lMenuOpen != lMenu || shown_.lTopMenuItem == lTopBefore) return;
    }
}

void BarKeyboard::Click(QPoint at) {
    Tavrel* control = control_();
    if (control == nullptr) return;
    const auto x = static_cast<float>(at.x());
    const auto y = static_cast<float>(at.y());
    // One control takes all of it even when a handler replaces it in between: the widget keeps
    // a replaced control until its own call returns.
    control->OnSurfaceMouseDown(kLeftButton, 0, x, y);
    control->OnSurfaceMouseUp(kLeftButton, 0, x, y);
    // No pointer stands where the key pressed: as the control does after a click, a move to the
    // top-left corner takes the hover border off whatever the release left under that point
    // (after a slide, an item where the caption button was). The pointer's own hover comes back
    // with its next move.
    control->OnSurfaceMouseMove(0, 0, 0, 0);
    Follow();
}

void BarKeyboard::Follow() {
    const int32_t lMenuBefore = shown_.lMenuOpen;
    Tavrel* control = control_();
    shown_ = control ? control->Shown() : ShownBar{};
    const bool bAfresh = bReplaced_ || shown_.lMenuOpen != lMenuBefore || lFocusItem_ == 0;
    bReplaced_ = false;
    lFocusItem_ =
        bAfresh ? FirstInView() : NearestInView(std::min(lFocusItem_, shown_.ItemCount()));
}

int32_t BarKeyboard::FirstInView() const {
    for (const ShownBar::Item& item : shown_.items)
        if (item.bWhole) return item.lIndex;
    if (shown_.items.empty()) return 0;
    return std::clamp(shown_.lTopMenuItem, 1, shown_.ItemCount());
}

// The item itself when it is in view or when none is; else the closest item that is.
int32_t BarKeyboard::NearestInView(int32_t lItem) const {
    const ShownBar::Item* item = shown_.ItemAt(lItem);
    if (item == nullptr || item->bWhole) return lItem;
    int32_t lNearest = lItem;
    int32_t lDistance = INT32_MAX;
    for (const ShownBar::Item& other : shown_.items) {
        const int32_t d = std::abs(other.lIndex - lItem);
        if (other.bWhole && d < lDistance) {
            lNearest = other.lIndex;
            lDistance = d;
        }
    }
    return lNearest;
}

QRect BarKeyboard::ItemRect(const ShownBar& shown, int32_t lItem) {
    const ShownBar::Item* item = shown.ItemAt(lItem);
    if (item == nullptr || !item->bDisplayed) return QRect();
    const QRect caption =
        ToQRect(item->rcCaption)
            .adjusted(-kCaptionMargin, -kCaptionMargin, kCaptionMargin, kCaptionMargin);
    return (ToQRect(item->rcHit) | caption) & ToQRect(shown.rcItemArea);
}

QRect BarKeyboard::FocusRect() const {
    if (const QRect item = ItemRect(shown_, lFocusItem_); !item.isEmpty()) return item;
    if (const ShownBar::Menu* menu = shown_.MenuAt(shown_.lMenuOpen))
        return ToQRect(menu->rcButton)
            .adjusted(kButtonInset, kButtonInset, -kButtonInset, -kButtonInset);
    return QRect();
}

void BarKeyboard::PaintIndicator(QPainter& painter) const {
    const QRect r = FocusRect();
    if (r.isEmpty()) return;
    std::vector<QRect> dots[2];
    const auto dot = [&](int x, int y) { dots[(x + y) & 1].emplace_back(x, y, 1, 1); };
    for (int x = r.left(); x <= r.right(); ++x) {
        dot(x, r.top());
        dot(x, r.bottom());
    }
    for (int y = r.top() + 1; y < r.bottom(); ++y) {
        dot(r.left(), y);
        dot(r.right(), y);
    }
    painter.save();
    painter.setPen(Qt::NoPen);
    for (int colour = 0; colour < 2; ++colour) {
        painter.setBrush(colour == 0 ? Qt::black : Qt::white);
        painter.drawRects(dots[colour].data(), static_cast<int>(dots[colour].size()));
    }
    painter.restore();
}

}  // namespace tavrel::qt
