/*
 * Reads back what was drawn on a real Qt surface. Logical pixels are mapped onto the canvas's
 * device pixels through DeviceScale, and whole-canvas snapshots are compared to find the box that
 * changed. An icon cache surface is laid out in colours that a test can compute again.
 */
#include "support/SurfaceTesting.h"

#include <filesystem>

#include "platform/drawing/Raster.h"
#include "platform/qt/QtSurfaces.h"

namespace tavrel::testing {

std::shared_ptr<Surface> NewSurface(int32_t width, int32_t height, Color background) {
    auto surface = qt::MakeSurface(width, height);
    surface->BackColor(background);
    surface->Cls();
    return surface;
}

Color At(const Surface& surface, int32_t x, int32_t y) {
    // Logical (x, y) reads device pixel (x*s, y*s): at scale 2, (3, 4) reads (6, 8).
    const int32_t s = surface.Pixels().DeviceScale();
    return FromPixel(surface.Pixels().ScanLine(y * s)[x * s]);
}

int64_t Count(const Surface& surface, const Rect& area, Color color) {
    // The area is clipped to the surface first, so an area reaching past the edges counts only
    // pixels that exist.
    const Rect r = Intersect(area, raster::Bounds(surface.Pixels()));
    int64_t n = 0;
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x) n += At(surface, x, y) == color;
    return n;
}

int64_t DetailedPixels(const Surface& surface, const Rect& area) {
    const Canvas& c = surface.Pixels();
    const int32_t s = c.DeviceScale();
    const Rect r = Intersect(area, raster::Bounds(c));
    int64_t n = 0;
    for (int32_t y = r.top; y < r.bottom; ++y)
        for (int32_t x = r.left; x < r.right; ++x) {
            const uint32_t first = c.ScanLine(y * s)[x * s];
            bool bDetail = false;
            // Compares each of the s x s device pixels with the first one; at scale 1 nothing can
            // differ, so the count is 0.
            for (int32_t dy = 0; dy < s; ++dy)
                for (int32_t dx = 0; dx < s; ++dx)
                    bDetail = bDetail || c.ScanLine(y * s + dy)[x * s + dx] != first;
            n += bDetail;
        }
    return n;
}

std::vector<uint32_t> Snapshot(const Surface& surface) {
    const Canvas& c = surface.Pixels();
    std::vector<uint32_t> pixels;
    for (int32_t y = 0; y < c.DeviceHeight(); ++y)
        pixels.insert(pixels.end(), c.ScanLine(y), c.ScanLine(y) + c.DeviceWidth());
    return pixels;
}

Rect Difference(const Surface& surface, const std::vector<uint32_t>& before) {
    const std::vector<uint32_t> now = Snapshot(surface);
    const int32_t w = surface.Pixels().DeviceWidth(), s = surface.Pixels().DeviceScale();
    // The box starts inverted, so if no pixel differs it stays empty and Rect{} is returned.
    Rect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (size_t i = 0; i < now.size() && i < before.size(); ++i) {
        if (now[i] == before[i]) continue;
        // Turns the flat index back into a device column and row, then into logical pixels: with
        // width 240 and scale 2, index 245 is device (5, 1), logical (2, 0).
        const int32_t x = static_cast<int32_t>(i % w) / s, y = static_cast<int32_t>(i / w) / s;
        box = Rect{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                   std::max(box.bottom, y + 1)};
    }
    return box.IsEmpty() ? Rect{} : box;
}

std::string SaveForInspection(const Surface& surface, const std::string& sName) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("tavrel-" + sName + ".png")).string();
    (void)qt::SavePng(surface, path);
    return path;
}

Color IconColor(int32_t k) {
    // Blue comes from 37k and green from 11k, each mod 256, and red is fixed at 0x40: k = 1 gives
    // 0x00250B40.
    return 0x00000000u | (uint32_t(k * 37 % 256) << 16) | (uint32_t(k * 11 % 256) << 8) | 0x40u;
}

std::shared_ptr<Surface> NewIconCache(int32_t width, int32_t icons, int32_t buttonHeight) {
    // The height leaves two button heights, then 32 rows for each icon from k = 1: with button
    // height 18 and 3 icons the cache has 164 rows, and icon 3 starts at y = 132.
    auto cache = NewSurface(width, 2 * buttonHeight + 32 * (icons + 1));
    cache->Box(0, 0, width - 1, buttonHeight - 1, kTestFaceColor, BoxFill::Filled);
    for (int32_t k = 1; k <= icons; ++k) {
        const int32_t y = 2 * buttonHeight + 32 * k;
        cache->Box(0, y, 31, y + 31, IconColor(k), BoxFill::Filled);
    }
    return cache;
}

}  // namespace tavrel::testing
