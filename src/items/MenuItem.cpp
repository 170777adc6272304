/*
 * Lays out, paints and hit-tests one icon button of a menu on the bar surface. PaintButton calls
 * Place, which sets the item's geometry for the scroll position and returns a Placement. It then
 * copies the icon from the cache with CopyIcon and prints the caption with PrintCaption. HitTest
 * and DrawBorder rely on the Displayed flag, HitRect_ and BorderRect_ that the last Place left. So
 * a paint must come before pointer events mean anything. Transition works out a pointer event's
 * effect as plain state, and HitTest then draws the result.
 */
#include "items/MenuItem.h"

#include "items/BarCodes.h"
#include "platform/basics/Checked.h"
#include "platform/basics/Failure.h"
#include "platform/basics/Rounding.h"
#include "platform/drawing/Gdi.h"

namespace tavrel {

// A value whose far edge would overflow is refused as a whole.
void MenuItem::Left(int32_t lNewValue) {
    // Right is computed from the checked sum before Left is written, so an overflowing sum stops
    // the step with neither edge changed.
    Step([&] {
        const Checked32 L = lNewValue;
        icon_.Right = (L + kIconSize).Value();
        icon_.Left = lNewValue;
    });
}

void MenuItem::Top(int32_t lNewValue) {
    Step([&] {
        const Checked32 T = lNewValue;
        icon_.Bottom = (T + kIconSize).Value();
        icon_.Top = lNewValue;
    });
}

void MenuItem::Parent(std::shared_ptr<Surface> oNewValue) {
    if (oNewValue) Parent_ = std::move(oNewValue);
}

void MenuItem::Cache(std::shared_ptr<Surface> oNewValue) {
    if (oNewValue) Cache_ = std::move(oNewValue);
}

bool MenuItem::PaintButton(int32_t lTopMenuItemDisplayed, int32_t lIconStart, int32_t lMenuCur,
                           int32_t lClipY) {
    const Placement placed = Place(lTopMenuItemDisplayed, lMenuCur, lClipY);
    switch (placed.where) {
        case Placement::Where::Above:
            return true;
        case Placement::Where::Below:
            return false;
        case Placement::Where::Shown:
            break;
    }
    Step([&] { CopyIcon(placed, lIconStart); });
    // A clipped icon gets no caption, because the caption would lie wholly past the clip line.
    if (placed.bClipped) return false;

    bool bWhole = false;
    Step([&] { PrintCaption(Require(Parent_, "item surface"), lClipY, bWhole); });
    return bWhole;
}

MenuItem::Placement MenuItem::Place(int32_t lTopMenuItemDisplayed, int32_t lMenuCur,
                                    int32_t lClipY) {
    Placement placed;
    // The item is marked not displayed, so HitTest ignores it until a later paint places it again.
    if (Index_ < lTopMenuItemDisplayed) {  // scrolled off above
        icon_.Displayed = false;
        placed.where = Placement::Where::Above;
        return placed;
    }
    // Slot 1 is the first displayed item: with Index 5 and top item 3, the slot is 3.
    Step([&] { placed.slot = Checked32(Index_) - lTopMenuItemDisplayed + 1; });
    Step([&] {
        const Checked32 slot = placed.slot, C = lMenuCur, BH = ButtonHeight_;
        // For example, slot 1, MenuCur 2 and ButtonHeight 20 give a Top of 64 - 32 + 20 = 52.
        Top((kItemPitch * slot - kIconSize + (C - 1) * BH).Value());
    });
    Checked32 centre = 0;
    Step([&] {
        Surface& parent = Require(Parent_, "item surface");
        parent.ScaleMode(ScaleUnit::Pixels);
        // For example, a width of 100 gives a centre of 50, so Left is 34 and Right is 66.
        centre = RoundHalfEven(parent.ScaleWidth()) / 2;
        Left((centre - kIconSize / 2).Value());
    });

    const Checked32 L = icon_.Left, T = icon_.Top, R = icon_.Right;
    Checked32 B = icon_.Bottom;
    if (T > lClipY) {  // wholly below the clip line
        icon_.Displayed = false;
        placed.where = Placement::Where::Below;
        return placed;
    }
    // Only the icon rectangle is cut at the clip line. Top, Bottom and the caption place keep
    // their uncut values.
    placed.bClipped = B > lClipY;
    if (placed.bClipped) B = lClipY;
    icon_.Displayed = true;
    placed.icon = CheckedRect(L, T, R, B);

    Step([&] {
        const Surface& parent = Require(Parent_, "item surface");
        CaptionX_ = (centre - TruncateToInt32(parent.TextWidth(Caption_) / 2)).Value();
        CaptionY_ = (T + (kIconSize + 4)).Value();
    });
    Step([&] {
        const Surface& parent = Require(Parent_, "item surface");
        const Checked32 captionBottom = B + RoundHalfEven(parent.TextHeight(Caption_)) + 5;
        // The hit area reaches 6 pixels beyond the icon and down past the caption. When the icon
        // is clipped, it stops at the clip line.
        HitRect_ = CheckedRect(L - 6, T - 6, R + 6, placed.bClipped ? B : captionBottom);
    });
    // Unclipped, the border is 36 pixels high, which equals kItemBorderSide. A clipped border is
    // shorter, and DrawBorder uses that to leave off its bottom edge.
    Step([&] { BorderRect_ = CheckedRect(L - 2, T - 2, R + 2, placed.bClipped ? B : B + 2); });
    return placed;
}

void MenuItem::CopyIcon(const Placement& placed, int32_t lIconStart) {
    Surface& parent = Require(Parent_, "item surface");
    Surface& cache = Require(Cache_, "icon cache");
    const Checked32 BH = ButtonHeight_, T = placed.icon.top, B = placed.icon.bottom;
    // The icons sit below two button-height rows of the cache. For example, ButtonHeight 20,
    // lIconStart 0 and slot 1 give source row 40 + 32 = 72.
    const Checked32 sourceY = 2 * BH + kIconSize * (lIconStart + placed.slot);
    BitBlt(parent.hDC(), placed.icon.left, placed.icon.top, kIconSize,
           (placed.bClipped ? B - T : Checked32(kIconSize)).Value(), cache.hDC(), 0,
           sourceY.Value(), SRCCOPY);
}

void MenuItem::PrintCaption(Surface& parent, int32_t lClipY, bool& bWhole) {
    parent.CurrentX(CaptionX_);
    parent.CurrentY(CaptionY_);
    parent.ForeColor(kItemCaptionColor);
    // The caption is whole only when its bottom lies strictly above the clip line. Otherwise
    // bWhole stays false and the caption is printed clipped.
    if (parent.CurrentY() + parent.TextHeight(Caption_) < lClipY) {
        parent.Print(Caption_);
        bWhole = true;
        return;
    }
    // The caption crosses the clip line: print it through a clip region that ends there.
    const HDC hdc = parent.hDC();
    const SavedDeviceState saved(hdc);
    HRGN region = CreateRectRgnIndirect(Rect{0, CaptionY_, parent.Width(), lClipY});
    SelectClipRgn(hdc, region);
    parent.Print(Caption_);
    // SelectClipRgn copies the region into the device context, so the region can be deleted once
    // printing is done.
    DeleteObject(region);
}

bool MenuItem::HitTest(int16_t iMousePosition, int32_t X, int32_t Y) {
    // A hidden item changes neither its press nor its border.
    if (!icon_.Displayed) return false;
    const bool bInside = PtInRect(HitRect_, X, Y);
    const PressStep step = Transition(icon_.State, Pressed_, iMousePosition, bInside);
    Pressed_ = step.Pressed;
    if (step.Draw) DrawBorder(*step.Draw);
    return bInside;
}

PressStep MenuItem::Transition(int32_t State, bool Pressed, int16_t iMousePosition, bool bInside) {
    PressStep step{State, Pressed, std::nullopt};
    if (!bInside) {
        // A move outside keeps the press. If the pointer comes back while the button is still
        // held, the next move inside then draws the item sunken, not raised.
        if (iMousePosition != MousePosMove) step.Pressed = false;
        if (State != Flat) step.DrawAs(Flat);
        return step;
    }
    switch (iMousePosition) {
        case MousePosDown:
            if (State != Sunken) {
                step.DrawAs(Sunken);
                step.Pressed = true;
            }
            break;
        case MousePosMove:
            if (State == Flat) step.DrawAs(Pressed ? Sunken : Raised);
            break;
        case MousePosUp:
            if (State == Flat || State == Sunken) step.DrawAs(Raised);
            step.Pressed = false;
            break;
        default:
            break;
    }
    return step;
}

void MenuItem::DrawBorder(int16_t iDirection) {
    // The scale is set to pixels even when nothing is drawn.
    Step([&] { Require(Parent_, "item surface").ScaleMode(ScaleUnit::Pixels); });
    if (!icon_.Displayed) return;
    icon_.State = iDirection;
    Step([&] {
        Surface& parent = Require(Parent_, "item surface");
        const Rect& rc = BorderRect_;
        if (rc.Height() == kItemBorderSide) {
            switch (iDirection) {
                case Raised:
                    DrawEdge(parent.hDC(), rc, BDR_RAISEDOUTER, BF_RECT);
                    break;
                case Sunken:
                    DrawEdge(parent.hDC(), rc, BDR_SUNKENINNER, BF_RECT);
                    break;
                case Flat:
                    // The flat look erases the edge by outlining it in the bar's background
                    // colour.
                    parent.Box(rc.left, rc.top, rc.right - 1, rc.bottom - 1, kBarBackground,
                               BoxFill::Outline);
                    break;
                default:
                    break;
            }
            return;
        }
        // Clipped at the bottom stack: the border has no bottom edge.
        constexpr uint32_t kNoBottom = BF_LEFT | BF_TOP | BF_RIGHT;
        switch (iDirection) {
            case Raised:
                DrawEdge(parent.hDC(), rc, BDR_RAISEDOUTER, kNoBottom);
                break;
            case Sunken:
                DrawEdge(parent.hDC(), rc, BDR_SUNKENINNER, kNoBottom);
                break;
            case Flat:
                parent.Line(rc.left, rc.top, rc.right - 1, rc.top, kBarBackground);
                parent.Line(rc.left, rc.top, rc.left, rc.bottom, kBarBackground);
                parent.Line(rc.right - 1, rc.top, rc.right - 1, rc.bottom, kBarBackground);
                break;
            default:
                break;
        }
    });
}

}  // namespace tavrel
