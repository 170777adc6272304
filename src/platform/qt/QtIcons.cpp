/*
 * Converts between the host's Picture pixels and Qt images and icons. ImageOf copies the picture's
 * packed ARGB rows into a QImage, and IconOf wraps that image in a pixmap icon. PictureOf goes the
 * other way: it picks the icon's pixmap nearest 32 x 32, encodes it as PNG in memory and hands the
 * bytes to the picture codec.
 */
#include "platform/qt/QtIcons.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPixmap>
#include <cstdlib>
#include <cstring>

namespace tavrel::qt {

namespace {

constexpr int kIconSide = 32;

// Each size scores the sum of its width and height distances from 32. For example, 24 x 24 and 40
// x 40 both score 16, and the strict less-than keeps whichever came first. An empty list gives an
// invalid QSize.
QSize NearestToIconSize(const QList<QSize>& sizes) {
    QSize best;
    int bestScore = 0;
    for (const QSize& size : sizes) {
        const int score = std::abs(size.width() - kIconSide) + std::abs(size.height() - kIconSide);
        if (!best.isValid() || score < bestScore) {
            best = size;
            bestScore = score;
        }
    }
    return best;
}

}  // namespace

QImage ImageOf(const Picture& picture) {
    const PixelImage* pixels = picture.Image();
    if (pixels == nullptr || pixels->width <= 0 || pixels->height <= 0) return QImage();
    QImage image(pixels->width, pixels->height, QImage::Format_ARGB32);
    // The copy goes row by row through scanLine, taking width * 4 bytes per row from the tightly
    // packed argb vector.
    for (int y = 0; y < pixels->height; ++y)
        std::memcpy(image.scanLine(y), pixels->argb.data() + static_cast<size_t>(y) * pixels->width,
                    static_cast<size_t>(pixels->width) * 4);
    return image;
}

QIcon IconOf(const Picture& picture) {
    const QImage image = ImageOf(picture);
    if (image.isNull()) return QIcon();
    return QIcon(QPixmap::fromImage(image));
}

ErrorOr<Picture> PictureOf(const QIcon& icon, const QtPictureCodec& codec) {
    if (icon.isNull()) return Picture();
    const QSize nearest = NearestToIconSize(icon.availableSizes());
    const QImage image =
        icon.pixmap(nearest.isValid() ? nearest : QSize(kIconSide, kIconSide), 1.0).toImage();
    if (image.isNull()) return Failure{"cannot read picture: the icon gives no pixels"};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
        return Failure{"cannot read picture: " + writer.errorString().toStdString()};
    return codec.FromBytes(std::span(reinterpret_cast<const uint8_t*>(png.constData()),
                                     static_cast<size_t>(png.size())));
}

}  // namespace tavrel::qt
