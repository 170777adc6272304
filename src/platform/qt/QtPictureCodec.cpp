#include "platform/qt/QtPictureCodec.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/PngRenditions.h"

namespace tavrel::qt {

namespace {

// No picture of ours needs more; a file that claims more is refused before it is decoded.
constexpr int kAllocationLimitMiB = static_cast<int>(kMaxPicturePixels * 4 / (1024 * 1024));
constexpr int kMaxIconEntries = 64;
constexpr int kIconSide = 32;
// Larger entries of an icon file are kept for denser screens, up to three times the density.
constexpr int kMaxRenditionSide = 3 * kIconSide;

Failure Refusal(const QString& sWhy) {
    return Failure{"cannot read picture: " + sWhy.toStdString()};
}

ErrorOr<PixelImage> ToPixels(const QImage& decoded) {
    if (!IsAcceptablePictureSize(decoded.width(), decoded.height()))
        return Refusal(QStringLiteral("size %1 x %2 is out of range")
                           .arg(decoded.width())
                           .arg(decoded.height()));
    const QImage argb = decoded.convertToFormat(QImage::Format_ARGB32);
    PixelImage image;
    image.width = argb.width();
    image.height = argb.height();
    image.argb.resize(static_cast<size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.argb.data() + static_cast<size_t>(y) * image.width, argb.constScanLine(y),
                    static_cast<size_t>(image.width) * 4);
    return image;
}

// The entries larger than `chosen` on both sides, smallest first and one of each size, up to
// kMaxRenditionSide; when none reaches that side, the smallest larger one is brought down to it.
std::vector<QImage> Renditions(const QImage& chosen, std::vector<QImage> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const QImage& a, const QImage& b) {
        return a.width() * int64_t{a.height()} < b.width() * int64_t{b.height()};
    });
    std::vector<QImage> kept;
    for (const QImage& entry : entries) {
        const QSize last = kept.empty() ? chosen.size() : kept.back().size();
        if (entry.width() <= last.width() || entry.height() <= last.height()) continue;
        if (std::max(entry.width(), entry.height()) <= kMaxRenditionSide) {
            kept.push_back(entry);
            continue;
        }
        const QImage reduced = entry.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                   .scaled(kMaxRenditionSide, kMaxRenditionSide,
                                           Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (reduced.width() > last.width() && reduced.height() > last.height())
            kept.push_back(reduced);
        break;
    }
    return kept;
}

ErrorOr<Picture> Decode(QImageReader& reader) {
    QImageReader::setAllocationLimit(kAllocationLimitMiB);
    if (!reader.canRead()) return Refusal(reader.errorString());
    const bool bIcon = reader.format() == "ico";
    const QSize claimed = reader.size();
    if (claimed.isValid() && !IsAcceptablePictureSize(claimed.width(), claimed.height()))
        return Refusal(QStringLiteral("size %1 x %2 is out of range")
                           .arg(claimed.width())
                           .arg(claimed.height()));

    QImage best;
    std::vector<QImage> read;
    const int entries = reader.imageCount();
    if (bIcon && entries > 1) {
        // The entry nearest to the bar's 32 x 32 icon size; on a tie the first.
        int bestScore = 0;
        for (int i = 0; i < std::min(entries, kMaxIconEntries); ++i) {
            if (!reader.jumpToImage(i)) break;
            const QImage entry = reader.read();
            if (entry.isNull()) continue;
            read.push_back(entry);
            const int score =
                std::abs(entry.width() - kIconSide) + std::abs(entry.height() - kIconSide);
            if (best.isNull() || score < bestScore) {
                best = entry;
                bestScore = score;
            }
        }
    } else {
        best = reader.read();
    }
    if (best.isNull()) return Refusal(reader.errorString());
    ErrorOr<PixelImage> pixels = ToPixels(best);
    if (pixels.IsError()) return pixels.Error();
    std::vector<PixelImage> larger;
    for (const QImage& rendition : Renditions(best, std::move(read))) {
        ErrorOr<PixelImage> rendered = ToPixels(rendition);
        if (rendered.IsError()) return rendered.Error();
        larger.push_back(std::move(rendered).Value());
    }
    return Picture(std::move(pixels).Value(), std::move(larger));
}

// The picture with the larger renditions its PNG carries; any that is not a PNG larger than the
// one before it on both sides, up to kMaxRenditionSide, ends them.
Picture WithCarriedRenditions(const Picture& picture, std::span<const uint8_t> bytes) {
    std::vector<PixelImage> larger;
    QSize last(picture.Width(), picture.Height());
    for (const std::span<const uint8_t> png : png::Renditions(bytes)) {
        QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(png.data()),
                                                  static_cast<qsizetype>(png.size()));
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "png");
        const QSize size = reader.size();
        if (!size.isValid() || size.width() <= last.width() || size.height() <= last.height() ||
            std::max(size.width(), size.height()) > kMaxRenditionSide)
            break;
        const QImage image = reader.read();
        if (image.size() != size) break;
        ErrorOr<PixelImage> pixels = ToPixels(image);
        if (pixels.IsError()) break;
        larger.push_back(std::move(pixels).Value());
        last = size;
    }
    if (larger.empty()) return picture;
    return Picture(*picture.Image(), std::move(larger));
}

QByteArray EncodeImage(const PixelImage& image, const char* sFormat, QString& sError) {
    const QImage source(reinterpret_cast<const uchar*>(image.argb.data()), image.width,
                        image.height, image.width * 4, QImage::Format_ARGB32);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, sFormat);
    if (!writer.write(source)) sError = writer.errorString();
    return data;
}

}  // namespace

ErrorOr<Picture> QtPictureCodec::FromFile(const std::string& sPath) const {
    QFile file(QString::fromStdString(sPath));
    if (!file.open(QIODevice::ReadOnly)) return Refusal(file.errorString());
    QImageReader reader(&file);
    return Decode(reader);
}

ErrorOr<Picture> QtPictureCodec::FromBytes(std::span<const uint8_t> bytes) const {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const bool bPng = reader.format() == "png";  // the reader forgets it once it has read
    ErrorOr<Picture> picture = Decode(reader);
    if (picture.IsError() || !bPng) return picture;
    return WithCarriedRenditions(picture.Value(), bytes);
}

ErrorOr<std::vector<uint8_t>> QtPictureCodec::ToPng(const Picture& picture) const {
    ErrorOr<std::vector<uint8_t>> png = Encode(picture, "png");
    if (png.IsError()) return png;
    std::vector<std::vector<uint8_t>> renditions;
    for (const PixelImage& rendition : picture.Larger()) {
        if (std::max(rendition.width, rendition.height) > kMaxRenditionSide) break;
        QString sError;
        const QByteArray data = EncodeImage(rendition, "png", sError);
        if (!sError.isEmpty()) return Failure{"cannot encode picture: " + sError.toStdString()};
        renditions.emplace_back(data.begin(), data.end());
    }
    return png::WithRenditions(png.Value(), renditions);
}

ErrorOr<std::vector<uint8_t>> QtPictureCodec::Encode(const Picture& picture,
                                                     const char* sFormat) const {
    const PixelImage* image = picture.Image();
    if (image == nullptr) return Failure{"cannot encode an empty picture"};
    QString sError;
    const QByteArray data = EncodeImage(*image, sFormat, sError);
    if (!sError.isEmpty()) return Failure{"cannot encode picture: " + sError.toStdString()};
    return std::vector<uint8_t>(data.begin(), data.end());
}

}  // namespace tavrel::qt
