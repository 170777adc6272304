/*
 * Draws the bar's classic controls and copies pixels through device contexts in GDI style. Each
 * entry point checks its handle and codes and answers false or an error code instead of failing.
 * It draws through raster helpers limited to the context's clip box, then reports the touched
 * rectangle with Changed. DrawEdge builds its edges from DrawRing, one ring per edge, each
 * shrinking the rectangle so the next lies inside it, and DrawFrameControl reuses DrawEdge for a
 * raised button. Selecting a region copies its rectangle into the context.
 */
#include "platform/drawing/Gdi.h"

#include <algorithm>

#include "platform/drawing/Color.h"
#include "platform/drawing/Raster.h"

namespace tavrel {

namespace {

uint32_t Pixel(HDC hdc, SystemColorIndex index) {
    return hdc->PixelOf(SystemColor(index));
}

// One ring of one-pixel lines on the flagged sides of `rc`, then `rc` shrunk by those sides.
void DrawRing(Canvas& canvas, Rect& rc, uint32_t grfFlags, uint32_t topLeft, uint32_t bottomRight,
              const Rect& clip) {
    // A rectangle already used up by earlier rings gets no further lines and keeps its edges.
    if (rc.IsEmpty()) return;
    // Top and left go first so that bottom and right, drawn over them, own the shared corners.
    if (grfFlags & BF_TOP)
        raster::FillRect(canvas, {rc.left, rc.top, rc.right, rc.top + 1}, topLeft, clip);
    if (grfFlags & BF_LEFT)
        raster::FillRect(canvas, {rc.left, rc.top, rc.left + 1, rc.bottom}, topLeft, clip);
    if (grfFlags & BF_BOTTOM)
        raster::FillRect(canvas, {rc.left, rc.bottom - 1, rc.right, rc.bottom}, bottomRight, clip);
    if (grfFlags & BF_RIGHT)
        raster::FillRect(canvas, {rc.right - 1, rc.top, rc.right, rc.bottom}, bottomRight, clip);
    // Only the flagged sides shrink, so the next ring lies one pixel inside this one; for example,
    // {0,0,10,10} with BF_RECT becomes {1,1,9,9}.
    if (grfFlags & BF_LEFT) ++rc.left;
    if (grfFlags & BF_TOP) ++rc.top;
    if (grfFlags & BF_RIGHT) --rc.right;
    if (grfFlags & BF_BOTTOM) --rc.bottom;
}

// A solid triangle pointing up or down, its apex row at the centre of `rc`, moved by `offset`.
void DrawArrowGlyph(Canvas& canvas, const Rect& rc, bool bUp, int32_t offset, uint32_t pixel,
                    const Rect& clip) {
    const int32_t side = static_cast<int32_t>(std::min(rc.Width(), rc.Height()));
    // For a 16 x 16 button: 6 rows, the apex at column left + 7 and the first row at top + 5.
    // Pointing up, row i spans 2i + 1 pixels, so the base is 11 wide. Buttons smaller than 6
    // pixels still get one row.
    const int32_t rows = std::max(1, (side - 4) / 2);
    const int32_t cx = rc.left + static_cast<int32_t>((rc.Width() - 1) / 2) + offset;
    const int32_t top = rc.top + static_cast<int32_t>((rc.Height() - rows) / 2) + offset;
    for (int32_t i = 0; i < rows; ++i) {
        // Pointing down reverses the widths, so the widest row comes first.
        const int32_t half = bUp ? i : rows - 1 - i;
        raster::FillRect(canvas, {cx - half, top + i, cx + half + 1, top + i + 1}, pixel, clip);
    }
}

}  // namespace

bool BitBlt(HDC hdcDest, int32_t x, int32_t y, int32_t cx, int32_t cy, HDC hdcSrc, int32_t x1,
            int32_t y1, uint32_t rop) {
    // Any other raster operation, or a missing context, copies nothing and reports false.
    if (hdcDest == nullptr || hdcSrc == nullptr || rop != SRCCOPY) return false;
    raster::Copy(hdcDest->Pixels(), x, y, cx, cy, hdcSrc->Pixels(), x1, y1, hdcDest->ClipBox());
    // The sums are formed in 64 bits before ClampedRect gets them, so x + cx cannot overflow here.
    hdcDest->Changed(ClampedRect(x, y, int64_t{x} + cx, int64_t{y} + cy));
    return true;
}

bool DrawEdge(HDC hdc, const Rect& rc, uint32_t edge, uint32_t grfFlags) {
    if (hdc == nullptr) return false;
    Canvas& canvas = hdc->Pixels();
    const Rect clip = hdc->ClipBox();
    // The soft flag swaps which light and dark system colours the top and left lines take.
    const bool bSoft = (grfFlags & BF_SOFT) != 0;
    Rect inside = rc;
    // At most one outer ring is drawn: when both outer bits are set the raised one wins. The inner
    // ring below follows the same rule.
    if (edge & BDR_RAISEDOUTER) {
        DrawRing(canvas, inside, grfFlags,
                 Pixel(hdc, bSoft ? SystemColorIndex::ButtonHighlight : SystemColorIndex::Light3D),
                 Pixel(hdc, SystemColorIndex::DarkShadow3D), clip);
    } else if (edge & BDR_SUNKENOUTER) {
        DrawRing(
            canvas, inside, grfFlags,
            Pixel(hdc, bSoft ? SystemColorIndex::DarkShadow3D : SystemColorIndex::ButtonShadow),
            Pixel(hdc, SystemColorIndex::ButtonHighlight), clip);
    }
    if (edge & BDR_RAISEDINNER) {
        DrawRing(canvas, inside, grfFlags,
                 Pixel(hdc, bSoft ? SystemColorIndex::Light3D : SystemColorIndex::ButtonHighlight),
                 Pixel(hdc, SystemColorIndex::ButtonShadow), clip);
    } else if (edge & BDR_SUNKENINNER) {
        DrawRing(
            canvas, inside, grfFlags,
            Pixel(hdc, bSoft ? SystemColorIndex::ButtonShadow : SystemColorIndex::DarkShadow3D),
            Pixel(hdc, SystemColorIndex::Light3D), clip);
    }
    // The middle is filled only within what the rings left, so it never covers an edge.
    if (grfFlags & BF_MIDDLE)
        raster::FillRect(canvas, inside, Pixel(hdc, SystemColorIndex::ButtonFace), clip);
    // The whole rectangle is reported even when only some sides were drawn; Changed narrows it to
    // the clip box.
    hdc->Changed(rc);
    return true;
}

bool DrawFrameControl(HDC hdc, const Rect& rc, uint32_t uType, uint32_t uState) {
    if (hdc == nullptr || uType != DFC_SCROLL) return false;
    // The low byte holds the direction. Up is 0, so any state whose low byte is neither 0 nor 1 is
    // refused.
    const uint32_t direction = uState & 0xFF;
    if (direction != DFCS_SCROLLUP && direction != DFCS_SCROLLDOWN) return false;
    Canvas& canvas = hdc->Pixels();
    const Rect clip = hdc->ClipBox();
    int32_t offset = 0;
    // Pushed: a flat shadow frame and a plain face, with the glyph moved one pixel right and down.
    if (uState & DFCS_PUSHED) {
        Rect face = rc;
        DrawRing(canvas, face, BF_RECT, Pixel(hdc, SystemColorIndex::ButtonShadow),
                 Pixel(hdc, SystemColorIndex::ButtonShadow), clip);
        raster::FillRect(canvas, face, Pixel(hdc, SystemColorIndex::ButtonFace), clip);
        offset = 1;
    } else {
        // Raised: the full two-ring edge with its face filled, glyph unmoved.
        DrawEdge(hdc, rc, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    }
    // The glyph is button text, which reads on the button face in any colour scheme.
    DrawArrowGlyph(canvas, rc, direction == DFCS_SCROLLUP, offset,
                   Pixel(hdc, SystemColorIndex::ButtonText), clip);
    hdc->Changed(rc);
    return true;
}

// Right and bottom are exclusive, so a point on either of them is outside.
bool PtInRect(const Rect& rc, int32_t x, int32_t y) {
    return x >= rc.left && x < rc.right && y >= rc.top && y < rc.bottom;
}

// A null context saves nothing and answers 0, which RestoreDC then refuses.
int32_t SaveDC(HDC hdc) {
    return hdc == nullptr ? 0 : hdc->Save();
}

bool RestoreDC(HDC hdc, int32_t nSavedDC) {
    return hdc != nullptr && hdc->Restore(nSavedDC);
}

HRGN CreateRectRgnIndirect(const Rect& rc) {
    // The region keeps its own copy of the rectangle, so later changes to rc do not reach it.
    return std::make_shared<const Region>(Region{rc});
}

int32_t SelectClipRgn(HDC hdc, const HRGN& hrgn) {
    if (hdc == nullptr) return RGN_ERROR;
    // A null region removes the clip and is answered as a simple region.
    if (hrgn == nullptr) {
        hdc->SelectClip(std::nullopt);
        return SIMPLEREGION;
    }
    hdc->SelectClip(hrgn->rc);
    // An empty rectangle still becomes the clip, leaving nowhere to draw, and is answered as a
    // null region.
    return hrgn->rc.IsEmpty() ? NULLREGION : SIMPLEREGION;
}

// This drops only this handle's share; a context that selected the region keeps its own copy of
// the rectangle.
bool DeleteObject(HRGN& hrgn) {
    if (hrgn == nullptr) return false;
    hrgn.reset();
    return true;
}

}  // namespace tavrel
