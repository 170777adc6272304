/*
 * Implements one menu of the bar. Control and ButtonHeight pass on to both arrows as they are set,
 * while an item takes the surface, the icon cache and the button height current when it is added,
 * so set those first. ButtonTop reads ButtonHeight_, so it must come after ButtonHeight.
 * PaintItems paints the items before it decides which arrows to show, and MouseProcessForArrows
 * feeds each arrow's stored press state through ArrowTransition.
 */
#include "menus/VMenu.h"

#include "items/BarCodes.h"
#include "platform/basics/Checked.h"
#include "platform/basics/Rounding.h"
#include "platform/drawing/Gdi.h"

namespace tavrel {

VMenu::VMenu() {
    oUpArrow_.ArrowType(ArrowUp);
    oDownArrow_.ArrowType(ArrowDown);
}

void VMenu::Control(std::shared_ptr<Surface> pic) {
    Control_ = std::move(pic);
    oUpArrow_.Parent(Control_);
    oDownArrow_.Parent(Control_);
}

void VMenu::ButtonHeight(int32_t lNewValue) {
    ButtonHeight_ = lNewValue;
    oUpArrow_.ButtonHeight(lNewValue);
    oDownArrow_.ButtonHeight(lNewValue);
}

void VMenu::AddMenuItem(std::string sCaption, int32_t lMenuItemlIndex, Picture picIcon) {
    MenuItems_.Add(std::move(sCaption), lMenuItemlIndex, ButtonHeight_, std::move(picIcon));
    // The item is looked up again by its index after adding; when none is found, no parent or
    // cache is set.
    if (MenuItem* item = MenuItems_.Item(lMenuItemlIndex)) {
        item->Parent(Control_);
        item->Cache(ImageCache_);
    }
}

ErrorOr<void> VMenu::ButtonTop(int32_t lNewValue) {
    return Attempt([&] {
        Surface& control = Require(Control_, "menu surface");
        // Pixels are set first so that the width read next, and so the rectangle's right edge, is
        // in pixels; a width of 200.5 rounds half to even to 200.
        control.ScaleMode(ScaleUnit::Pixels);
        const int32_t right = RoundHalfEven(control.ScaleWidth());
        // With checked arithmetic an overflowing top plus height fails before rcButton_ is
        // assigned; top 30 and height 20 give a bottom of 50.
        const Checked32 top = lNewValue, BH = ButtonHeight_;
        rcButton_ = Rect{0, lNewValue, right, (top + BH).Value()};
    });
}

bool VMenu::IsMenuSelected(int32_t ptX, int32_t ptY) const {
    return PtInRect(rcButton_, ptX, ptY);
}

int32_t VMenu::TopMenuItem() {
    if (TopMenuItem_ == 0) TopMenuItem_ = 1;
    return TopMenuItem_;
}

void VMenu::TopMenuItem(int32_t lNewValue) {
    if (lNewValue != 0) TopMenuItem_ = lNewValue;
}

void VMenu::PaintItems(int32_t lIconStart, int32_t lMenuCur, int32_t lClipY, int32_t lMax) {
    // Paint reports whether every item from the top one on fit above lClipY.
    const bool bAllFit = MenuItems_.Paint(TopMenuItem(), lIconStart, lMenuCur, lClipY);
    if (!bAllFit) {
        Step([&] {
            const Checked32 N = lMax, C = lMenuCur;
            // For example, lMax 10 and lMenuCur 4 give 7. The sum is checked, so an overflow fails
            // inside Step before Show is called.
            oDownArrow_.Show(1, 0, (N - C + 1).Value(), lMax);
        });
    } else {
        oDownArrow_.Hide();
    }
    // Above 1 the menu is scrolled, so there are items above the top one.
    if (TopMenuItem() > 1)
        oUpArrow_.Show(1, lMenuCur, std::nullopt, lMax);
    else
        oUpArrow_.Hide();
}

void VMenu::HideButton(int16_t iThisButton, int32_t /*lOffset*/) {
    if (iThisButton == 1)
        oUpArrow_.Hide();
    else
        oDownArrow_.Hide();
}

int32_t VMenu::MouseProcessForArrows(int16_t iMousePosition, int32_t X, int32_t Y) {
    int32_t lResult = 0;
    const struct {
        Arrow& arrow;
        int state;
        int32_t click;
    } arrows[] = {{oDownArrow_, kDownArrowState, ArrowClickDown},
                  {oUpArrow_, kUpArrowState, ArrowClickUp}};
    // Both arrows see every event, so each press state stays current. The down arrow comes first,
    // so if both report a click, the up arrow's 100 wins.
    for (const auto& [arrow, state, click] : arrows) {
        // The arrow draws its own press feedback; the menu only follows the press.
        const bool bOn = arrow.HitTest(iMousePosition, X, Y);
        const ArrowPress press = ArrowTransition(lArrowState_[state], iMousePosition, bOn);
        lArrowState_[state] = press.State;
        if (press.bClicked) lResult = click;
    }
    return lResult;
}

VMenu::ArrowPress VMenu::ArrowTransition(int32_t lState, int16_t iMousePosition, bool bOn) {
    // Any event other than the three below leaves the state as it was and reports no click.
    ArrowPress press{lState, false};
    switch (iMousePosition) {
        case MousePosDown:
            if (bOn) press.State = -1;
            break;
        case MousePosMove:
            // Once pressed, moving over the arrow keeps -1, so a release there still clicks.
            if (bOn && lState != -1) press.State = 0;
            break;
        case MousePosUp:
            press.bClicked = bOn && lState == -1;
            // Every release ends the press, wherever the pointer is.
            press.State = 1;
            break;
        default:
            break;
    }
    return press;
}

}  // namespace tavrel
