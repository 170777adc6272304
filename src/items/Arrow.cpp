/*
 * Places and draws one scroll arrow and follows the pointer's presses on it. Show calls Place to
 * compute ArrowRect, then draws the arrow raised. HitTest passes each pointer event through the
 * pure Transition and redraws only when that step asks for it. Hide paints the rectangle over with
 * the bar background, and Reset forgets the press and display without drawing. Each calculation
 * runs inside Step, with Checked32 arithmetic.
 */
#include "items/Arrow.h"

#include "items/BarCodes.h"
#include "platform/basics/Checked.h"
#include "platform/basics/Failure.h"
#include "platform/basics/Rounding.h"
#include "platform/drawing/Gdi.h"

namespace tavrel {

void Arrow::Parent(std::shared_ptr<Surface> oNewValue) {
    // A null surface is ignored, so the arrow keeps the surface it had.
    if (oNewValue) Parent_ = std::move(oNewValue);
}

void Arrow::Show(int16_t /*iDirection*/, int32_t MenusAtTop, std::optional<int32_t> MenusAtBottom,
                 int32_t /*TotalMenus*/) {
    // With no surface, or a hidden one, nothing is placed or drawn and Displayed_ stays as it was.
    if (Parent_ == nullptr || !Parent_->Visible()) return;
    if (!Place(*Parent_, MenusAtTop, MenusAtBottom)) return;
    // Only an arrow whose left edge is not 0 is drawn.
    if (ArrowRect_.left != 0) {
        Displayed_ = true;
        DrawBorder(ArrowRaised);
    }
}

bool Arrow::Place(Surface& parent, int32_t MenusAtTop, std::optional<int32_t> MenusAtBottom) {
    // Setting pixels first makes ScaleWidth and ScaleHeight pixel counts.
    parent.ScaleMode(ScaleUnit::Pixels);
    const Checked32 BH = ButtonHeight_;
    Step([&] {
        const Checked32 W = RoundHalfEven(parent.ScaleWidth());
        // For example, a width of 120 gives 120 - 6 - 13 = 101.
        ArrowRect_.left = (W - kRightMargin - kSide).Value();
    });
    if (ArrowType_ == ArrowUp) {
        if (MenusAtTop == 0) {
            ArrowRect_.left = 0;
            return false;
        }
        Step([&] {
            const Checked32 M = MenusAtTop;
            // With MenusAtTop 2 and a button height of 18, top is 2 * 18 + 4 = 40.
            ArrowRect_.top = (M * BH + 4).Value();
        });
    } else {
        Step([&] {
            // Fail is reached before top is assigned.
            if (!MenusAtBottom) Fail("no MenusAtBottom for a down arrow");
            const Checked32 H = RoundHalfEven(parent.ScaleHeight()), M = *MenusAtBottom;
            // With a height of 300, 3 buttons at the bottom and a button height of 18, top is 300
            // - 1 - 54 = 245.
            ArrowRect_.top = (H - 1 - M * BH).Value();
        });
    }
    Step([&] {
        const Checked32 left = ArrowRect_.left, top = ArrowRect_.top;
        // Right and bottom lie kSide beyond left and top, so 101,40 gives 114,53.
        ArrowRect_ = CheckedRect(left, top, left + kSide, top + kSide);
    });
    return true;
}

void Arrow::Hide() {
    if (!Displayed_) return;
    Step([&] {
        // Displayed_ is cleared afterwards even when the fill does not take place.
        Require(Parent_, "arrow surface")
            .Box(ArrowRect_.left, ArrowRect_.top, ArrowRect_.right, ArrowRect_.bottom,
                 kBarBackground, BoxFill::Filled);
    });
    Displayed_ = false;
}

void Arrow::DrawBorder(int16_t iDirection) {
    if (!Displayed_) return;
    // Any other value draws nothing and leaves ArrowState_ unchanged.
    if (iDirection != ArrowRaised && iDirection != ArrowPushed) return;
    Step([&] {
        Surface& parent = Require(Parent_, "arrow surface");
        const uint32_t pushed = iDirection == ArrowPushed ? DFCS_PUSHED : 0;
        if (ArrowType_ == ArrowUp)
            DrawFrameControl(parent.hDC(), ArrowRect_, DFC_SCROLL, DFCS_SCROLLUP | pushed);
        else if (ArrowType_ == ArrowDown)
            DrawFrameControl(parent.hDC(), ArrowRect_, DFC_SCROLL, DFCS_SCROLLDOWN | pushed);
    });
    // ArrowState_ records the glyph just drawn, and Transition reads it to decide the next
    // drawing.
    ArrowState_ = iDirection;
}

bool Arrow::HitTest(int16_t iMousePosition, int32_t X, int32_t Y) {
    if (!Displayed_) return false;
    const bool bInside = PtInRect(ArrowRect_, X, Y);
    const PressStep step = Transition(ArrowState_, Pressed_, iMousePosition, bInside);
    Pressed_ = step.Pressed;
    // A step asks for drawing only when the glyph must change, so repeated moves draw nothing.
    if (step.Draw) DrawBorder(*step.Draw);
    return bInside;
}

PressStep Arrow::Transition(int32_t ArrowState, bool Pressed, int16_t iMousePosition,
                            bool bInside) {
    // The step starts from the current state, with nothing to draw.
    PressStep step{ArrowState, Pressed, std::nullopt};
    switch (iMousePosition) {
        case MousePosDown:
            if (bInside && ArrowState != ArrowPushed) step.DrawAs(ArrowPushed);
            if (!bInside && ArrowState == ArrowPushed) step.DrawAs(ArrowRaised);
            step.Pressed = bInside;
            break;
        case MousePosMove:
            if (bInside && Pressed && ArrowState == ArrowRaised) step.DrawAs(ArrowPushed);
            if (!bInside && ArrowState == ArrowPushed) step.DrawAs(ArrowRaised);
            break;
        case MousePosUp:
            if (bInside && ArrowState == ArrowPushed) step.DrawAs(ArrowRaised);
            // A release always ends the press, on the arrow or off it.
            step.Pressed = false;
            break;
        default:
            // Any other event code changes nothing.
            break;
    }
    return step;
}

void Arrow::Reset() {
    Pressed_ = false;
    // ArrowRect_ and ArrowState_ are kept.
    Displayed_ = false;
}

}  // namespace tavrel
