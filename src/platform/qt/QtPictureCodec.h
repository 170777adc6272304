#pragma once

#include "platform/drawing/PictureCodec.h"

namespace tavrel::qt {

// Pictures through QImageReader and QImageWriter. An icon file gives its entry closest to
// 32 x 32 pixels, with its transparency, and keeps its larger entries (up to 96 x 96) for denser
// screens. A picture larger than kMaxKeptPictureSide on a side is scaled down while it is
// decoded; files are read through LocalFile. A PNG written here is the picture itself and carries
// an icon's larger entries in a chunk that other readers skip; reading it back gives them again.
class QtPictureCodec final : public PictureCodec {
public:
    // The most bytes a picture file may have: the largest picture, uncompressed, with room for
    // its headers.
    static constexpr int64_t kMaxFileBytes = kMaxPicturePixels * 4 + 1024 * 1024;

    ErrorOr<Picture> FromFile(const std::string& sPath) const override;
    ErrorOr<Picture> FromBytes(std::span<const uint8_t> bytes) const override;
    // The same, taking the pixels it decodes from `lBudgetPixels`: a picture that would need more
    // than is left is refused before it is decoded, so that many pictures together stay bounded.
    ErrorOr<Picture> FromBytes(std::span<const uint8_t> bytes, int64_t& lBudgetPixels) const;
    ErrorOr<std::vector<uint8_t>> ToPng(const Picture& picture) const override;
    // Any format Qt can write ("png", "bmp", "jpg", ...): the picture alone.
    ErrorOr<std::vector<uint8_t>> Encode(const Picture& picture, const char* sFormat) const;
};

}  // namespace tavrel::qt
