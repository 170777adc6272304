/*
 * Computes a context's clip box, reports drawn areas to the listener, and keeps the save and
 * restore stack. Changed narrows each area to the clip box and drops empty results, so the
 * listener only hears about pixels that could have changed.
 */
#include "platform/drawing/DeviceContext.h"

#include "platform/drawing/Raster.h"

namespace tavrel {

Rect DeviceContext::ClipBox() const {
    const Rect bounds = raster::Bounds(canvas_);
    return clip_ ? Intersect(*clip_, bounds) : bounds;
}

void DeviceContext::Changed(const Rect& area) const {
    if (!listener_) return;
    const Rect changed = Intersect(area, ClipBox());
    if (!changed.IsEmpty()) listener_(changed);
}

int32_t DeviceContext::Save() {
    saved_.push_back(clip_);
    return static_cast<int32_t>(saved_.size());
}

bool DeviceContext::Restore(int32_t level) {
    const int64_t count = static_cast<int64_t>(saved_.size());
    // With three saved states, level -1 gives target 3 and -3 gives 1. The sum is taken in 64 bits
    // so that a very negative level cannot wrap. Restoring a level also discards it and every
    // state saved after it.
    const int64_t target = level < 0 ? count + level + 1 : level;
    if (target < 1 || target > count) return false;
    clip_ = saved_[static_cast<size_t>(target - 1)];
    saved_.resize(static_cast<size_t>(target - 1));
    return true;
}

}  // namespace tavrel
