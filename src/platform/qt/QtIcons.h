#pragma once

#include <QIcon>
#include <QImage>

#include "platform/basics/Failure.h"
#include "platform/drawing/Picture.h"
#include "platform/qt/QtPictureCodec.h"

namespace tavrel::qt {

// Icons as Qt hands them to the bar and pictures as the bar keeps them.

// The picture's pixels; a null image for no picture.
QImage ImageOf(const Picture& picture);
// The picture as an icon; a null icon for no picture.
QIcon IconOf(const Picture& picture);

// The icon's pixmap nearest to the bar's 32 x 32 pixels (the first of its sizes on a tie, or the
// icon drawn at 32 x 32 when it has no sizes of its own), read by the picture codec as if it came
// from a file, so that the codec's limits and its bringing down of large pictures hold for it
// too. A null icon is no picture.
ErrorOr<Picture> PictureOf(const QIcon& icon, const QtPictureCodec& codec);

}  // namespace tavrel::qt
