/*
 * Checks picture sizes, builds shared, immutable pictures with optional larger renditions, and
 * picks which of them to draw at a given density. The constructors check only by assertion, so in
 * a build without asserts they rely on the loader having checked first.
 */
#include "platform/drawing/Picture.h"

#include <cassert>
#include <utility>

namespace tavrel {

bool IsAcceptablePictureSize(int64_t width, int64_t height) {
    // For example, 8192 x 2048 passes at exactly 16 777 216 pixels, while 8192 x 2049 fails. The
    // product is taken in 64 bits after both sides are bounded.
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

namespace {

void AssertChecked([[maybe_unused]] const PixelImage& image) {
    assert(IsAcceptablePictureSize(image.width, image.height) &&
           image.argb.size() == static_cast<size_t>(image.width) * image.height &&
           "a picture is built only from pixels that a loader has checked");
}

}  // namespace

Picture::Picture(PixelImage image) {
    AssertChecked(image);
    image_ = std::make_shared<const PixelImage>(std::move(image));
}

Picture::Picture(PixelImage image, std::vector<PixelImage> larger) : Picture(std::move(image)) {
    // With no renditions, larger_ stays null, and ImageFor then always answers the picture itself.
    if (larger.empty()) return;
    for ([[maybe_unused]] size_t i = 0; i < larger.size(); ++i) {
        AssertChecked(larger[i]);
        assert(larger[i].width > (i == 0 ? image_->width : larger[i - 1].width) &&
               larger[i].height > (i == 0 ? image_->height : larger[i - 1].height) &&
               "renditions grow on both sides, smallest first");
    }
    larger_ = std::make_shared<const std::vector<PixelImage>>(std::move(larger));
}

const std::vector<PixelImage>& Picture::Larger() const {
    static const std::vector<PixelImage> none;
    return larger_ ? *larger_ : none;
}

const PixelImage* Picture::ImageFor(int32_t scale, int64_t width, int64_t height) const {
    if (!image_ || scale <= 1 || !larger_) return image_.get();
    // When the picture itself covers the target, no rendition is needed.
    if (image_->width >= width && image_->height >= height) return image_.get();
    for (const PixelImage& rendition : *larger_)
        if (rendition.width >= width && rendition.height >= height) return &rendition;
    // When no rendition covers the target, the last one is the largest, because they are ordered
    // smallest first.
    return &larger_->back();
}

}  // namespace tavrel
