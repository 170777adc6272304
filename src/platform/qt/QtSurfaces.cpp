/*
 * Builds drawing surfaces for the Qt platform and writes a surface's device pixels to a PNG file
 * through QImage.
 */
#include "platform/qt/QtSurfaces.h"

#include <QImage>
#include <QString>

#include "platform/drawing/Raster.h"
#include "platform/qt/QtCanvas.h"

namespace tavrel::qt {

std::shared_ptr<Surface> MakeSurface(int32_t width, int32_t height) {
    // The surface starts from a canvas of no size; Move then gives it the requested size and Cls
    // clears it, so the caller gets a surface of that size already cleared.
    auto surface = std::make_shared<Surface>(MakeCanvas(0, 0, 0));
    surface->Move(0, 0, width, height);
    surface->Cls();
    return surface;
}

ErrorOr<void> SavePng(const Surface& surface, const std::string& sPath) {
    const Canvas& pixels = surface.Pixels();
    QImage image(pixels.DeviceWidth(), pixels.DeviceHeight(), QImage::Format_RGB32);
    // Each row is copied as 32-bit words, one per pixel, across the image's width.
    for (int y = 0; y < image.height(); ++y)
        std::copy_n(pixels.ScanLine(y), image.width(),
                    reinterpret_cast<uint32_t*>(image.scanLine(y)));
    if (!image.save(QString::fromStdString(sPath), "PNG")) return Failure{"cannot write " + sPath};
    return {};
}

}  // namespace tavrel::qt
