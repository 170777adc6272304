#pragma once

#include <QImage>
#include <QRect>
#include <memory>

#include "platform/drawing/Canvas.h"

class QPainter;

namespace tavrel::qt {

// A canvas on a QImage: pixels in 32-bit RGB, text with QPainter in the surface's font.
std::unique_ptr<Canvas> MakeCanvas(int32_t width, int32_t height, uint32_t fillPixel);

// The QImage behind a canvas that MakeCanvas made, its rows put in order first.
const QImage& CanvasImage(const Canvas& canvas);

// Draws `area` of a canvas that MakeCanvas made at the same place on `painter`'s device, from its
// rows where they are: what a frame of a slide or a scroll shows costs no putting in order.
void DrawCanvas(QPainter& painter, const Canvas& canvas, const QRect& area);

}  // namespace tavrel::qt
