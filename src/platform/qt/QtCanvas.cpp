#include "platform/qt/QtCanvas.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cassert>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/qt/QtFonts.h"

namespace tavrel::qt {

namespace {

QString ToQString(std::string_view sText) {
    return QString::fromUtf8(sText.data(), static_cast<qsizetype>(sText.size()));
}

// A rectangle of pixels within the canvas as the device pixels it covers.
QRect ToQRect(const Rect& r, int32_t scale) {
    return QRect(r.left * scale, r.top * scale, static_cast<int>(r.Width() * scale),
                 static_cast<int>(r.Height() * scale));
}

// The same for a rectangle anywhere, however far outside the canvas.
QRectF ToQRectF(const Rect& r, int32_t scale) {
    const double s = scale;
    return QRectF(r.left * s, r.top * s, static_cast<double>(r.Width()) * s,
                  static_cast<double>(r.Height()) * s);
}

// The device pixels live in a pool of rows reached through a row table, so that copying whole
// rows within the canvas (every frame of a slide or a scroll) moves row references, not pixels: a
// band one row up is the table shifted by one and one row copied. Painting with QPainter, and
// showing the canvas, first puts the rows back in order in one contiguous image.
//
// At a scale above 1, text is drawn in the same font at that many times its pixel size and
// pictures are scaled straight to the device pixels; measures stay those of the font at scale 1.
class QtCanvas final : public Canvas {
public:
    QtCanvas(int32_t width, int32_t height, uint32_t fillPixel)
        : font_(FontFor(FontSpec{})),
          deviceFont_(font_),
          metrics_(font_),
          cell_(CellMetricsFor(font_)) {
        Allocate(width, height, fillPixel);
    }

    int32_t PixelWidth() const override { return width_; }
    int32_t PixelHeight() const override { return height_; }
    int32_t DeviceScale() const override { return scale_; }
    uint32_t* ScanLine(int32_t y) override { return rows_[static_cast<size_t>(y)]; }
    const uint32_t* ScanLine(int32_t y) const override { return rows_[static_cast<size_t>(y)]; }

    void CopyRows(int32_t from, int32_t to, int32_t count) override {
        const int32_t shift = to - from;
        if (count <= 0 || shift == 0) return;
        const size_t bytes = static_cast<size_t>(DeviceWidth()) * sizeof(uint32_t);
        const int32_t distance = shift < 0 ? -shift : shift;
        if (distance >= count) {  // no overlap: the source rows stay, so their pixels are copied
            for (int32_t i = 0; i < count; ++i) std::memcpy(rows_[to + i], rows_[from + i], bytes);
            return;
        }
        // The rows overwritten outside the source range give their buffers to the rows of the
        // source range that the copy leaves in place, which get their own pixels copied back.
        uint32_t** rows = rows_.data();
        scratch_.assign(rows + (shift < 0 ? to : from + count),
                        rows + (shift < 0 ? from : to + count));
        if (shift < 0) {
            std::memmove(rows + to, rows + from, static_cast<size_t>(count) * sizeof(uint32_t*));
            for (int32_t j = 0; j < distance; ++j) {
                rows[to + count + j] = scratch_[static_cast<size_t>(j)];
                std::memcpy(rows[to + count + j], rows[to + count + j + shift], bytes);
            }
        } else {
            std::memmove(rows + to, rows + from, static_cast<size_t>(count) * sizeof(uint32_t*));
            for (int32_t j = 0; j < distance; ++j) {
                rows[from + j] = scratch_[static_cast<size_t>(j)];
                std::memcpy(rows[from + j], rows[from + j + shift], bytes);
            }
        }
        bOrdered_ = false;
    }

    ~QtCanvas() override { painter_.reset(); }

    void Resize(int32_t width, int32_t height, uint32_t fillPixel) override {
        painter_.reset();
        std::vector<uint32_t*> old = rows_;
        std::vector<uint32_t> oldPool = std::move(pool_);
        const int32_t oldWidth = DeviceWidth(), oldHeight = DeviceHeight();
        Allocate(width, height, fillPixel);
        const size_t keep =
            static_cast<size_t>(std::min(DeviceWidth(), oldWidth)) * sizeof(uint32_t);
        for (int32_t y = 0; y < std::min(DeviceHeight(), oldHeight); ++y)
            std::memcpy(rows_[y], old[y], keep);
    }

    void SetDeviceScale(int32_t scale) override {
        assert(scale >= 1 && "a scale is a whole number of device pixels");
        if (scale == scale_) return;
        painter_.reset();
        const std::vector<uint32_t*> old = rows_;
        const std::vector<uint32_t> oldPool = std::move(pool_);
        const int32_t oldScale = scale_;
        scale_ = scale;
        Allocate(width_, height_, 0);
        // Each device pixel takes the old device pixel at the same place within its pixel.
        for (int32_t y = 0; y < DeviceHeight(); ++y) {
            const uint32_t* from =
                old[static_cast<size_t>(y / scale_ * oldScale + y % scale_ * oldScale / scale_)];
            uint32_t* to = rows_[static_cast<size_t>(y)];
            for (int32_t x = 0; x < DeviceWidth(); ++x)
                to[x] = from[x / scale_ * oldScale + x % scale_ * oldScale / scale_];
        }
        deviceFont_ = DeviceFont(font_, scale_);
        bPainterHasFont_ = false;
    }

    void SetFont(const FontSpec& font) override {
        font_ = FontFor(font);
        deviceFont_ = DeviceFont(font_, scale_);
        bPainterHasFont_ = false;
        long_ = LongText{};
        metrics_ = QFontMetrics(font_);
        cell_ = CellMetricsFor(font_);
    }
    int32_t TextWidth(std::string_view sText) const override {
        if (sText.size() <= kLongText) return metrics_.horizontalAdvance(ToQString(sText));
        return static_cast<int32_t>(std::min<int64_t>(Layout(sText).total, INT32_MAX));
    }
    int32_t LineHeight() const override { return cell_.height; }

    void DrawText(int32_t x, int32_t y, std::string_view sText, uint32_t pixel,
                  const Rect& clip) override {
        QPainter& painter = Painter();
        painter.setClipRect(ToQRect(clip, scale_));
        if (!bPainterHasFont_) {
            painter.setFont(deviceFont_);
            bPainterHasFont_ = true;
        }
        painter.setPen(QColor::fromRgb(pixel));
        const int baseline = (y + cell_.ascent) * scale_;
        if (sText.size() <= kLongText) {
            painter.drawText(QPoint(x * scale_, baseline), ToQString(sText));
            return;
        }
        // A very long text is laid out in pieces, and only the pieces that can reach the clip
        // are drawn: Qt's own measure of it overflows, and drawing it all would take seconds.
        const LongText& layout = Layout(sText);
        for (size_t i = 0; i < layout.pieces.size(); ++i) {
            const int64_t left = int64_t{x} + layout.offsets[i],
                          right = int64_t{x} + layout.offsets[i + 1];
            if (right < int64_t{clip.left} - kOverhang || left > int64_t{clip.right} + kOverhang)
                continue;
            const auto [start, length] = layout.pieces[i];
            painter.drawText(QPoint(static_cast<int>(left * scale_), baseline),
                             ToQString(sText.substr(start, length)));
        }
    }

    void DrawPicture(const PixelImage& picture, const Rect& target, const Rect& clip) override {
        const QImage source(reinterpret_cast<const uchar*>(picture.argb.data()), picture.width,
                            picture.height, picture.width * 4, QImage::Format_ARGB32);
        QPainter& painter = Painter();
        painter.setClipRect(ToQRect(clip, scale_));
        painter.drawImage(ToQRectF(target, scale_), source);
    }

    // Draws `area` (in pixels) in runs of device rows that follow each other in the pool: after
    // any number of band copies a band is at most a few such runs, each a piece of the image over
    // the pool, drawn 1:1 onto a target whose ratio is the canvas's scale.
    void DrawArea(QPainter& target, const QRect& area) const {
        painter_.reset();
        const QRect clipped = area & QRect(0, 0, width_, height_);
        if (clipped.isEmpty()) return;
        const size_t w = static_cast<size_t>(DeviceWidth());
        const double s = scale_;
        const int bottom = (clipped.bottom() + 1) * scale_;
        for (int y = clipped.top() * scale_; y < bottom;) {
            const uint32_t* first = rows_[static_cast<size_t>(y)];
            int end = y + 1;
            while (end < bottom && rows_[static_cast<size_t>(end)] == first + (end - y) * w) ++end;
            const auto poolRow = static_cast<int>(static_cast<size_t>(first - pool_.data()) / w);
            target.drawImage(QRectF(clipped.left(), y / s, clipped.width(), (end - y) / s), view_,
                             QRectF(clipped.left() * s, poolRow, clipped.width() * s, end - y));
            y = end;
        }
    }

    // The device pixels as one image that knows its scale, the rows put back in order first,
    // with no painter on it.
    const QImage& Image() const {
        Order();
        return shown_;
    }

private:
    static constexpr size_t kLongText = 2048;
    static constexpr size_t kPiece = 1024;
    static constexpr int64_t kOverhang = 32;

    // Pieces of a long text at whole characters, and where each starts; the last one laid out
    // is kept, since a caption is measured and drawn at every paint.
    struct LongText {
        size_t hash = 0;
        size_t size = 0;
        std::vector<std::pair<size_t, size_t>> pieces;
        std::vector<int64_t> offsets;  // pieces.size() + 1 entries
        int64_t total = 0;
    };
    const LongText& Layout(std::string_view sText) const {
        const size_t hash = std::hash<std::string_view>{}(sText);
        if (long_.size == sText.size() && long_.hash == hash && !long_.offsets.empty())
            return long_;
        long_ = LongText{hash, sText.size(), {}, {0}, 0};
        for (size_t start = 0; start < sText.size();) {
            size_t end = std::min(sText.size(), start + kPiece);
            while (end < sText.size() && end > start + 1 &&
                   (static_cast<unsigned char>(sText[end]) & 0xC0) == 0x80)
                --end;
            long_.pieces.emplace_back(start, end - start);
            long_.total += metrics_.horizontalAdvance(ToQString(sText.substr(start, end - start)));
            long_.offsets.push_back(long_.total);
            start = end;
        }
        return long_;
    }

    // One painter serves every caption and picture until the rows move or the image is shown:
    // the captions of a paint are many, and a painter is dear to set up.
    QPainter& Painter() {
        if (!bOrdered_) Order();
        if (!painter_) {
            painter_.emplace(&view_);
            bPainterHasFont_ = false;
            painter_->setRenderHint(QPainter::SmoothPixmapTransform);
        }
        return *painter_;
    }

    void Order() const {
        painter_.reset();
        if (bOrdered_) return;
        // Into the spare pool, kept from the last time so that no fresh pages are touched.
        spare_.resize(pool_.size());
        const size_t w = static_cast<size_t>(DeviceWidth());
        for (size_t y = 0; y < rows_.size(); ++y)
            std::memcpy(spare_.data() + y * w, rows_[y], w * 4);
        pool_.swap(spare_);
        Index();
    }

    static QFont DeviceFont(const QFont& font, int32_t scale) {
        QFont device = font;
        device.setPixelSize(font.pixelSize() * scale);
        return device;
    }

    void Allocate(int32_t width, int32_t height, uint32_t fillPixel) {
        painter_.reset();
        width_ = width;
        height_ = height;
        pool_.assign(static_cast<size_t>(DeviceWidth()) * static_cast<size_t>(DeviceHeight()),
                     fillPixel);
        Index();
        scratch_.reserve(static_cast<size_t>(DeviceHeight()));
    }

    // Rows in order over the pool, and the images that view it: one in device pixels that the
    // painter draws on, and one that knows the scale, for showing.
    void Index() const {
        const int32_t w = DeviceWidth(), h = DeviceHeight();
        rows_.resize(static_cast<size_t>(h));
        for (size_t y = 0; y < rows_.size(); ++y)
            rows_[y] = pool_.data() + y * static_cast<size_t>(w);
        auto* bits = reinterpret_cast<uchar*>(pool_.data());
        view_ = QImage(bits, w, h, w * 4, QImage::Format_RGB32);
        shown_ = QImage(bits, w, h, w * 4, QImage::Format_RGB32);
        shown_.setDevicePixelRatio(scale_);
        bOrdered_ = true;
    }

    int32_t width_ = 0;
    int32_t height_ = 0;
    int32_t scale_ = 1;
    mutable std::vector<uint32_t> pool_;
    mutable std::vector<uint32_t> spare_;
    mutable std::vector<uint32_t*> rows_;
    mutable QImage view_;
    mutable QImage shown_;
    mutable bool bOrdered_ = true;
    mutable std::optional<QPainter> painter_;
    bool bPainterHasFont_ = false;
    mutable LongText long_;
    std::vector<uint32_t*> scratch_;
    QFont font_;
    QFont deviceFont_;
    QFontMetrics metrics_;
    CellMetrics cell_;
};

}  // namespace

std::unique_ptr<Canvas> MakeCanvas(int32_t width, int32_t height, uint32_t fillPixel) {
    return std::make_unique<QtCanvas>(width, height, fillPixel);
}

namespace {
const QtCanvas& Of(const Canvas& canvas) {
    const auto* qtCanvas = dynamic_cast<const QtCanvas*>(&canvas);
    assert(qtCanvas != nullptr && "every surface of the Qt platform draws on a QtCanvas");
    return *qtCanvas;
}
}  // namespace

const QImage& CanvasImage(const Canvas& canvas) {
    return Of(canvas).Image();
}

void DrawCanvas(QPainter& painter, const Canvas& canvas, const QRect& area) {
    Of(canvas).DrawArea(painter, area);
}

}  // namespace tavrel::qt
