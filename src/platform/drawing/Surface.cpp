/*
 * Implements the picture box on top of a Canvas and a DeviceContext bound to it. Each drawing
 * method converts its coordinates from the scale unit to pixels and draws through the raster
 * primitives or the canvas, limited by the context's clip box. It then reports the touched
 * rectangle through dc_.Changed. Size changes all go through Move, which checks the limits and
 * uses ScaleFor to choose a device scale that keeps the canvas within its pixel budget.
 */
#include "platform/drawing/Surface.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/basics/Checked.h"
#include "platform/basics/Failure.h"
#include "platform/basics/Rounding.h"
#include "platform/drawing/Raster.h"

namespace tavrel {

namespace {

// Fails for a negative side, a side above 16384, or more than 16384 × 4096 pixels; the product is
// taken in 64 bits.
void CheckSize(int32_t width, int32_t height) {
    if (width < 0 || height < 0) Fail("a surface size cannot be negative");
    if (width > kMaxSurfaceSide || height > kMaxSurfaceSide ||
        int64_t{width} * height > kMaxSurfacePixels)
        Fail("surface size too large");
}

// A trailing newline counts as one more, empty line: "a\n" is 2 lines and "" is 1.
int64_t CountLines(std::string_view sText) {
    return 1 + std::count(sText.begin(), sText.end(), '\n');
}

}  // namespace

// dc_ is built on *canvas_, which works because canvas_ is declared first and so initialised
// first; the recorded size starts as the canvas's own.
Surface::Surface(std::unique_ptr<Canvas> canvas) : canvas_(std::move(canvas)), dc_(*canvas_) {
    assert(canvas_ != nullptr && "a surface always draws on a canvas");
    canvas_->SetFont(font_);
    lWidth_ = canvas_->PixelWidth();
    lHeight_ = canvas_->PixelHeight();
}

Surface::~Surface() = default;

// Width and Height go through Move, so the size checks, scale choice, erase and resize handler all
// apply.
void Surface::Width(int32_t lNewValue) {
    Move(lLeft_, lTop_, lNewValue, Height());
}
void Surface::Height(int32_t lNewValue) {
    Move(lLeft_, lTop_, Width(), lNewValue);
}

void Surface::Move(int32_t lLeft, int32_t lTop, int32_t lWidth, int32_t lHeight) {
    CheckSize(lWidth, lHeight);
    lLeft_ = lLeft;
    lTop_ = lTop;
    // The position always updates, but an unchanged size neither erases nor calls the resize
    // handler.
    if (lWidth == lWidth_ && lHeight == lHeight_) return;
    // A smaller scale before the canvas grows, a larger one after it shrank, so that it never
    // holds more than the limit.
    const int32_t scale = bKeepHidden_ ? ScaleFor(std::max(lWidth, canvas_->PixelWidth()),
                                                  std::max(lHeight, canvas_->PixelHeight()))
                                       : ScaleFor(lWidth, lHeight);
    if (scale < canvas_->DeviceScale()) canvas_->SetDeviceScale(scale);
    if (!bKeepHidden_) {
        // Like a window that changes size, all of it is erased to the background: what was
        // drawn for the old size would only leave ghosts where the next paint draws elsewhere.
        const uint32_t background = PixelOf(backColor_);
        canvas_->Resize(lWidth, lHeight, background);
        raster::FillRect(*canvas_, raster::Bounds(*canvas_), background, raster::Bounds(*canvas_));
    } else if (lWidth > canvas_->PixelWidth() || lHeight > canvas_->PixelHeight()) {
        canvas_->Resize(std::max(lWidth, canvas_->PixelWidth()),
                        std::max(lHeight, canvas_->PixelHeight()), PixelOf(backColor_));
    }
    lWidth_ = lWidth;
    lHeight_ = lHeight;
    if (scale > canvas_->DeviceScale()) canvas_->SetDeviceScale(scale);
    dc_.Changed(Rect{0, 0, lWidth_, lHeight_});
    if (onResize_) onResize_();
}

void Surface::DeviceScale(int32_t lNewValue) {
    // The wanted scale is kept even when the canvas is too large for it; ScaleFor then falls back
    // to a smaller one.
    lWantedScale_ = std::clamp(lNewValue, 1, kMaxDeviceScale);
    const int32_t scale = ScaleFor(canvas_->PixelWidth(), canvas_->PixelHeight());
    if (scale == canvas_->DeviceScale()) return;
    canvas_->SetDeviceScale(scale);
    dc_.Changed(raster::Bounds(*canvas_));
}

// Steps down from the wanted scale until both device sides and the device area fit. For 16384 ×
// 4096 wanted at 4, the widths 65536, 49152 and 32768 all exceed 32767, so the result is 1.
int32_t Surface::ScaleFor(int32_t width, int32_t height) const {
    int32_t scale = lWantedScale_;
    while (scale > 1 &&
           (int64_t{width} * scale > kMaxDeviceSide || int64_t{height} * scale > kMaxDeviceSide ||
            int64_t{width} * height * scale * scale > kMaxDevicePixels))
        --scale;
    return scale;
}

double Surface::ScaleWidth() const {
    return FromPixels(Width());
}
double Surface::ScaleHeight() const {
    return FromPixels(Height());
}

void Surface::BackColor(Color newValue) {
    // Resolving first makes an unknown system colour fail before the stored colour changes; the
    // resolved value itself is not kept.
    dc_.Colors().Resolve(newValue);
    backColor_ = newValue;
}

void Surface::ForeColor(Color newValue) {
    dc_.Colors().Resolve(newValue);
    foreColor_ = newValue;
}

void Surface::Font(const FontSpec& newValue) {
    font_ = newValue;
    canvas_->SetFont(font_);
}

void Surface::Cls() {
    // Only the clip box is filled, yet the whole canvas is reported; the device context narrows
    // the report to the clip.
    raster::FillRect(*canvas_, raster::Bounds(*canvas_), PixelOf(backColor_), dc_.ClipBox());
    dc_.Changed(raster::Bounds(*canvas_));
    dCurrentX_ = 0;
    dCurrentY_ = 0;
}

double Surface::TextWidth(std::string_view sText) const {
    // Each line is measured on its own; the widest counts.
    int32_t widest = 0;
    size_t start = 0;
    while (true) {
        const size_t end = sText.find('\n', start);
        // With no newline, end is npos and substr takes the rest of the text; for "ab\ncdef" the
        // widths of "ab" and "cdef" are compared.
        widest = std::max(widest, canvas_->TextWidth(sText.substr(start, end - start)));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return FromPixels(widest);
}

double Surface::TextHeight(std::string_view sText) const {
    return FromPixels(canvas_->LineHeight() * CountLines(sText));
}

void Surface::Print(std::string_view sText) {
    const uint32_t pixel = PixelOf(foreColor_);
    const Rect clip = dc_.ClipBox();
    int32_t y = ToPixels(dCurrentY_);
    const int32_t x = ToPixels(dCurrentX_);
    size_t start = 0;
    while (true) {
        const size_t end = sText.find('\n', start);
        // An empty clip skips drawing but still advances y, so the text position moves as usual.
        if (!clip.IsEmpty()) canvas_->DrawText(x, y, sText.substr(start, end - start), pixel, clip);
        y += canvas_->LineHeight();
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // Glyphs may reach a little out of their cells, so the rows a line above and below count too.
    const int64_t top = ToPixels(dCurrentY_), lineHeight = canvas_->LineHeight();
    // Reports from one line above the start to one line past the last. With top 10, line height 12
    // and two lines, that is rows −2 to 46, clamped to 32 bits.
    dc_.Changed(ClampedRect(clip.left, top - lineHeight, clip.right,
                            top + (CountLines(sText) + 1) * lineHeight));
    dCurrentX_ = 0;
    // The new position comes from TextHeight in scale units, not from the rounded pixel rows
    // drawn.
    dCurrentY_ += TextHeight(sText);
}

void Surface::Line(double x1, double y1, double x2, double y2, Color color) {
    const int32_t px1 = ToPixels(x1), py1 = ToPixels(y1), px2 = ToPixels(x2), py2 = ToPixels(y2);
    raster::Line(*canvas_, px1, py1, px2, py2, PixelOf(color), dc_.ClipBox());
    // raster::Line leaves out the end point, but the reported rectangle includes both ends; the +
    // 1 is taken in 64 bits.
    dc_.Changed(ClampedRect(std::min(px1, px2), std::min(py1, py2), int64_t{std::max(px1, px2)} + 1,
                            int64_t{std::max(py1, py2)} + 1));
}

void Surface::Box(double x1, double y1, double x2, double y2, Color color, BoxFill fill) {
    const uint32_t pixel = PixelOf(color);
    const int32_t l = std::min(ToPixels(x1), ToPixels(x2));
    const int32_t r = std::max(ToPixels(x1), ToPixels(x2));
    const int32_t t = std::min(ToPixels(y1), ToPixels(y2));
    const int32_t b = std::max(ToPixels(y1), ToPixels(y2));
    const Rect clip = dc_.ClipBox();
    // Corners are included, so the edges run to r and b inclusive; 64-bit sums avoid overflow.
    const Rect box = ClampedRect(l, t, int64_t{r} + 1, int64_t{b} + 1);
    if (fill == BoxFill::Filled) {
        raster::FillRect(*canvas_, box, pixel, clip);
    } else {
        // The outline is four one-pixel strips: top, bottom, left and right. For x from 2 to 5, l
        // is 2, r is 5 and box.right is 6.
        raster::FillRect(*canvas_, ClampedRect(l, t, box.right, int64_t{t} + 1), pixel, clip);
        raster::FillRect(*canvas_, ClampedRect(l, b, box.right, box.bottom), pixel, clip);
        raster::FillRect(*canvas_, ClampedRect(l, t, int64_t{l} + 1, box.bottom), pixel, clip);
        raster::FillRect(*canvas_, ClampedRect(r, t, box.right, box.bottom), pixel, clip);
    }
    dc_.Changed(box);
}

void Surface::PaintPicture(const Picture& picture, double x, double y, double width,
                           double height) {
    Require(picture.Image(), "picture");
    const int32_t l = ToPixels(x), t = ToPixels(y);
    const Rect target{l, t, checked::Add(l, ToPixels(width)), checked::Add(t, ToPixels(height))};
    const Rect clip = dc_.ClipBox();
    if (target.IsEmpty() || Intersect(target, clip).IsEmpty()) return;
    const int32_t s = canvas_->DeviceScale();
    // The picture is asked for at device size; with scale 2, a 30 × 20 target requests 60 × 40.
    canvas_->DrawPicture(*picture.ImageFor(s, target.Width() * s, target.Height() * s), target,
                         clip);
    dc_.Changed(target);
}

std::optional<Color> Surface::Point(double x, double y) const {
    const int32_t px = ToPixels(x), py = ToPixels(y);
    // Bounds are the surface size, not the canvas size, so pixels hidden by a smaller size read as
    // none.
    if (px < 0 || py < 0 || px >= Width() || py >= Height()) return std::nullopt;
    const int32_t s = canvas_->DeviceScale();
    // Reads the top-left device pixel of the pixel: at scale 2, the point (3, 1) reads row 2,
    // column 6.
    return FromPixel(canvas_->ScanLine(py * s)[px * s]);
}

void Surface::PresentFrame() {
    // Frames are counted even when no presenter is set.
    ++lFramesPresented_;
    if (presenter_) presenter_();
}

int32_t Surface::ToPixels(double v) const {
    // In twips the value is divided by kTwipsPerPixel before rounding: 300 twips give 20 pixels.
    return scaleMode_ == ScaleUnit::Twips ? RoundHalfEven(v / kTwipsPerPixel) : RoundHalfEven(v);
}

double Surface::FromPixels(int64_t v) const {
    return scaleMode_ == ScaleUnit::Twips ? static_cast<double>(v) * kTwipsPerPixel
                                          : static_cast<double>(v);
}

uint32_t Surface::PixelOf(Color color) const {
    return dc_.PixelOf(color);
}

}  // namespace tavrel
