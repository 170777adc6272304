#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/drawing/Canvas.h"
#include "platform/drawing/Rect.h"
#include "platform/drawing/SystemColors.h"

namespace tavrel {

// The drawing state of one surface that the GDI-like calls work through: its pixels, the table its
// system colours come from and the selected clip region, with the stack that SaveDC and
// RestoreDC keep. Whatever draws through it
// reports the area it drew on, so that whoever shows the pixels learns that they changed.
class DeviceContext {
public:
    explicit DeviceContext(Canvas& canvas) : canvas_(canvas) {}
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    Canvas& Pixels() { return canvas_; }
    const Canvas& Pixels() const { return canvas_; }

    const SystemColors& Colors() const { return colors_; }
    void Colors(const SystemColors& colors) { colors_ = colors; }
    // The pixel value of a colour, its system colours taken from the table.
    uint32_t PixelOf(Color color) const { return ToPixel(colors_.Resolve(color)); }

    // Where drawing may happen: the canvas, narrowed by the selected clip region if any.
    Rect ClipBox() const;
    void SelectClip(std::optional<Rect> clip) { clip_ = clip; }
    bool HasClip() const { return clip_.has_value(); }

    // Called with every area that drawing changed, already narrowed to the clip box; never with
    // an empty one.
    void SetChangeListener(std::function<void(const Rect&)> listener) {
        listener_ = std::move(listener);
    }
    // Drawing has changed the pixels of `area` (or of the part of it that the clip box allows).
    void Changed(const Rect& area) const;

    // Returns the level of the saved state, from 1.
    int32_t Save();
    // A positive level restores that saved state; a negative one counts back from the latest.
    // False, and nothing changed, when no such state was saved.
    bool Restore(int32_t level);

private:
    Canvas& canvas_;
    SystemColors colors_ = SystemColors::Classic();
    std::optional<Rect> clip_;
    std::vector<std::optional<Rect>> saved_;
    std::function<void(const Rect&)> listener_;
};

// A device-context handle; 0 (null) is no device context.
using HDC = DeviceContext*;

}  // namespace tavrel
