#include "platform/qt/QtPictureCodec.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/drawing/PngRenditions.h"
#include "platform/host/LocalFile.h"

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

int64_t Area(const QSize& size) {
    return int64_t{size.width()} * size.height();
}

// Of `entries`, those larger than `chosen` on both sides, smallest first and one of each size.
std::vector<QImage> Renditions(const QImage& chosen, std::vector<QImage> entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const QImage& a, const QImage& b) {
        return Area(a.size()) < Area(b.size());
    });
    std::vector<QImage> kept;
    for (const QImage& entry : entries) {
        const QSize last = kept.empty() ? chosen.size() : kept.back().size();
        if (entry.width() > last.width() && entry.height() > last.height()) kept.push_back(entry);
    }
    return kept;
}

// The size a picture is kept at: within kMaxKeptPictureSide on each side with its shape, but no
// side made shorter than an icon slot shows (or than it was).
QSize KeptSize(const QSize& size) {
    const int longest = std::max(size.width(), size.height());
    if (longest <= kMaxKeptPictureSide) return size;
    const double factor = static_cast<double>(kMaxKeptPictureSide) / longest;
    const auto side = [&](int length) {
        return std::max(std::min(length, kIconSide),
                        static_cast<int>(std::lround(length * factor)));
    };
    return QSize(side(size.width()), side(size.height()));
}

// Takes `pixels` from the budget when there is one and it suffices.
bool Spend(int64_t* budget, int64_t pixels) {
    if (budget == nullptr) return true;
    if (pixels > *budget) return false;
    *budget -= pixels;
    return true;
}

Failure OverBudget(const QSize& size, int64_t left) {
    return Refusal(QStringLiteral("its %1 x %2 pixels are more than the %3 left of the pixel "
                                  "budget of the pictures read with it")
                       .arg(size.width())
                       .arg(size.height())
                       .arg(left));
}

ErrorOr<Picture> Decode(QImageReader& reader, int64_t* budget) {
    QImageReader::setAllocationLimit(kAllocationLimitMiB);
    if (!reader.canRead()) return Refusal(reader.errorString());
    const bool bIcon = reader.format() == "ico";
    const QSize claimed = reader.size();
    if (claimed.isValid() && !IsAcceptablePictureSize(claimed.width(), claimed.height()))
        return Refusal(QStringLiteral("size %1 x %2 is out of range")
                           .arg(claimed.width())
                           .arg(claimed.height()));

    QImage best;
    // The entries up to kMaxRenditionSide, for denser screens, and of the larger ones only the
    // smallest, brought down to that side: a file of many large entries never holds more than
    // one of them at a time.
    std::vector<QImage> small;
    QSize largeSize;
    QImage large;
    const int entries = reader.imageCount();
    if (bIcon && entries > 1) {
        // The entry nearest to the bar's 32 x 32 icon size; on a tie the first.
        int bestScore = 0;
        QSize overBudget;
        for (int i = 0; i < std::min(entries, kMaxIconEntries); ++i) {
            if (!reader.jumpToImage(i)) break;
            const QImage entry = reader.read();
            if (entry.isNull()) continue;
            if (!Spend(budget, int64_t{entry.width()} * entry.height())) {
                overBudget = entry.size();
                break;
            }
            if (std::max(entry.width(), entry.height()) <= kMaxRenditionSide) {
                small.push_back(entry);
            } else if (!largeSize.isValid() || Area(entry.size()) < Area(largeSize)) {
                largeSize = entry.size();
                large = entry.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                            .scaled(kMaxRenditionSide, kMaxRenditionSide, Qt::KeepAspectRatio,
                                    Qt::SmoothTransformation);
            }
            const int score =
                std::abs(entry.width() - kIconSide) + std::abs(entry.height() - kIconSide);
            if (best.isNull() || score < bestScore) {
                best = entry;
                bestScore = score;
            }
        }
        if (best.isNull() && overBudget.isValid()) return OverBudget(overBudget, *budget);
        if (!large.isNull()) small.push_back(large);
    } else {
        if (claimed.isValid()) {
            if (!Spend(budget, int64_t{claimed.width()} * claimed.height()))
                return OverBudget(claimed, *budget);
            // JPEG decodes straight to a smaller size. Other decoders would scale in the
            // picture's own format, which for one of a few colours means dithering: they are
            // scaled below, in full colour.
            if (reader.format() == "jpeg" && KeptSize(claimed) != claimed)
                reader.setScaledSize(KeptSize(claimed));
        }
        best = reader.read();
        if (!claimed.isValid() && !best.isNull() &&
            !Spend(budget, int64_t{best.width()} * best.height()))
            return OverBudget(best.size(), *budget);
    }
    if (best.isNull()) return Refusal(reader.errorString());
    if (const QSize kept = KeptSize(best.size()); kept != best.size())
        best = best.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                   .scaled(kept, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    ErrorOr<PixelImage> pixels = ToPixels(best);
    if (pixels.IsError()) return pixels.Error();
    std::vector<PixelImage> larger;
    for (const QImage& rendition : Renditions(best, std::move(small))) {
        ErrorOr<PixelImage> rendered = ToPixels(rendition);
        if (rendered.IsError()) return rendered.Error();
        larger.push_back(std::move(rendered).Value());
    }
    return Picture(std::move(pixels).Value(), std::move(larger));
}

// The picture with the larger renditions its PNG carries; any that is not a PNG larger than the
// one before it on both sides, up to kMaxRenditionSide, or that the budget cannot pay for, ends
// them.
Picture WithCarriedRenditions(const Picture& picture, std::span<const uint8_t> bytes,
                              int64_t* budget) {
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
            std::max(size.width(), size.height()) > kMaxRenditionSide ||
            !Spend(budget, int64_t{size.width()} * size.height()))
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

ErrorOr<Picture> DecodeBytes(std::span<const uint8_t> bytes, int64_t* budget) {
    QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const bool bPng = reader.format() == "png";  // the reader forgets it once it has read
    ErrorOr<Picture> picture = Decode(reader, budget);
    if (picture.IsError() || !bPng) return picture;
    return WithCarriedRenditions(picture.Value(), bytes, budget);
}

}  // namespace

ErrorOr<Picture> QtPictureCodec::FromFile(const std::string& sPath) const {
    const ErrorOr<std::string> bytes = LocalFile::Read(sPath, kMaxFileBytes);
    if (bytes.IsError()) return Refusal(QString::fromStdString(bytes.Error().sReason));
    return FromBytes(
        std::span(reinterpret_cast<const uint8_t*>(bytes.Value().data()), bytes.Value().size()));
}

ErrorOr<Picture> QtPictureCodec::FromBytes(std::span<const uint8_t> bytes) const {
    return DecodeBytes(bytes, nullptr);
}

ErrorOr<Picture> QtPictureCodec::FromBytes(std::span<const uint8_t> bytes,
                                           int64_t& lBudgetPixels) const {
    return DecodeBytes(bytes, &lBudgetPixels);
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
