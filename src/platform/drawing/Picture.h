#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace tavrel {

// Decoded pixels of a picture, 0xAARRGGBB per pixel, not premultiplied, row after row.
struct PixelImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint32_t> argb;
};

// The largest picture the bar decodes: anything bigger is refused before it is decoded.
constexpr int32_t kMaxPictureSide = 8192;
constexpr int64_t kMaxPicturePixels = int64_t{4096} * 4096;
bool IsAcceptablePictureSize(int64_t width, int64_t height);

// What the bar keeps of a larger picture: the decoder brings it down to fit this square, keeping
// its shape. The bar shows icons at 32 x 32; this leaves room for screens of three times the
// density and more, while 60 icons kept cost at most 60 MiB.
constexpr int32_t kMaxKeptPictureSide = 512;

// A shared, immutable reference to a picture; it may be empty (no picture). A picture may carry
// larger renditions of itself (the bigger entries of an icon file), drawn on denser screens.
class Picture {
public:
    Picture() = default;
    explicit Picture(PixelImage image);
    // `larger` holds renditions larger than `image` on both sides, smallest first.
    Picture(PixelImage image, std::vector<PixelImage> larger);

    bool IsEmpty() const { return image_ == nullptr; }
    int32_t Width() const { return image_ ? image_->width : 0; }
    int32_t Height() const { return image_ ? image_->height : 0; }
    const PixelImage* Image() const { return image_.get(); }
    const std::vector<PixelImage>& Larger() const;
    // What to draw into width x height device pixels at `scale` device pixels to a pixel: at
    // scale 1 the picture itself, as always; on a denser screen the smallest rendition that
    // covers the target, else the largest. Null for an empty picture.
    const PixelImage* ImageFor(int32_t scale, int64_t width, int64_t height) const;

    // Two references are equal when they refer to the same picture object.
    bool operator==(const Picture& other) const { return image_ == other.image_; }

private:
    std::shared_ptr<const PixelImage> image_;
    std::shared_ptr<const std::vector<PixelImage>> larger_;
};

}  // namespace tavrel
