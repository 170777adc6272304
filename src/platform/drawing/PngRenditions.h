#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The larger renditions of a picture (Picture::Larger), carried inside the picture's PNG in a
// private ancillary chunk that every other PNG reader skips: to them the PNG is the picture
// itself, as it always was.
namespace tavrel::png {

// `png` with a chunk holding `renditions`, each itself a PNG, before its end; `png` as it is when
// there are none or it is no PNG.
std::vector<uint8_t> WithRenditions(std::span<const uint8_t> png,
                                    const std::vector<std::vector<uint8_t>>& renditions);

// The renditions a PNG carries, each a PNG within `png`, in the order they were written; none
// when it carries none, or when its chunk or anything before it is damaged.
std::vector<std::span<const uint8_t>> Renditions(std::span<const uint8_t> png);

}  // namespace tavrel::png
