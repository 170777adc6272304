/*
 * Stores a list of byte strings inside a PNG as one extra chunk placed just before its end chunk,
 * and reads them back. Both directions walk the chunks through ForEachChunk, which bounds-checks
 * each chunk and checks its CRC. WithRenditions returns a new copy with the chunk spliced in.
 * Renditions returns spans into the caller's bytes, so those bytes must outlive the result.
 */
#include "platform/drawing/PngRenditions.h"

#include <array>
#include <cstring>

namespace tavrel::png {

namespace {

// The fixed eight bytes every PNG starts with; the first chunk begins right after them.
constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Ancillary (lower case first), private (lower case second), safe to copy (lower case last).
constexpr char kChunkType[] = {'t', 'v', 'L', 'g'};
// Renditions treats a chunk holding more entries than this as damaged and returns none.
constexpr size_t kMaxRenditions = 8;

// The CRC-32 that PNG chunks carry, computed over a chunk's type and data; the table is built
// once, on the first call.
uint32_t Crc32(std::span<const uint8_t> bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (const uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t Get32(std::span<const uint8_t> b, size_t at) {
    return uint32_t{b[at]} << 24 | uint32_t{b[at + 1]} << 16 | uint32_t{b[at + 2]} << 8 |
           uint32_t{b[at + 3]};
}

void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (const int shift : {24, 16, 8, 0}) b.push_back(static_cast<uint8_t>(v >> shift));
}

struct Chunk {
    size_t start = 0;  // of its length field
    std::span<const uint8_t> type;
    std::span<const uint8_t> data;
    bool bIntact = false;
};

// Each chunk in turn, until `visit` answers false, the end chunk has been seen or the bytes end;
// false when the bytes are no PNG or a chunk runs past their end.
template <class Visit>
bool ForEachChunk(std::span<const uint8_t> png, Visit visit) {
    if (png.size() < sizeof kSignature || std::memcmp(png.data(), kSignature, sizeof kSignature))
        return false;
    // Each chunk is a 4-byte big-endian length, a 4-byte type, the data and a 4-byte CRC, hence
    // the 12 bytes of framing.
    for (size_t at = sizeof kSignature; at + 12 <= png.size();) {
        const size_t length = Get32(png, at);
        // The subtraction cannot wrap because at + 12 fits: with 100 bytes and a chunk at 50, the
        // data may be at most 38 bytes.
        if (length > png.size() - at - 12) return false;
        Chunk chunk{at, png.subspan(at + 4, 4), png.subspan(at + 8, length), false};
        chunk.bIntact = Crc32(png.subspan(at + 4, length + 4)) == Get32(png, at + 8 + length);
        if (!visit(chunk)) return true;
        if (std::memcmp(chunk.type.data(), "IEND", 4) == 0) return true;
        at += length + 12;
    }
    return false;
}

}  // namespace

std::vector<uint8_t> WithRenditions(std::span<const uint8_t> png,
                                    const std::vector<std::vector<uint8_t>>& renditions) {
    std::vector<uint8_t> out(png.begin(), png.end());
    // No chunk starts before offset 8, so 0 means no end chunk was seen.
    size_t end = 0;
    if (renditions.empty() ||
        !ForEachChunk(png,
                      [&](const Chunk& chunk) {
                          if (std::memcmp(chunk.type.data(), "IEND", 4) == 0) end = chunk.start;
                          return true;
                      }) ||
        end == 0)
        return out;
    // The type, then each rendition prefixed by its big-endian length: renditions of 10 and 20
    // bytes give 4 + 14 + 24 = 42 bytes.
    std::vector<uint8_t> chunk(kChunkType, kChunkType + 4);
    for (const std::vector<uint8_t>& rendition : renditions) {
        Put32(chunk, static_cast<uint32_t>(rendition.size()));
        chunk.insert(chunk.end(), rendition.begin(), rendition.end());
    }
    std::vector<uint8_t> framed;
    // The length field leaves out the type, and the CRC covers type and data, which is exactly
    // `chunk`.
    Put32(framed, static_cast<uint32_t>(chunk.size() - 4));
    framed.insert(framed.end(), chunk.begin(), chunk.end());
    Put32(framed, Crc32(chunk));
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(end), framed.begin(), framed.end());
    return out;
}

std::vector<std::span<const uint8_t>> Renditions(std::span<const uint8_t> png) {
    std::vector<std::span<const uint8_t>> found;
    bool bDamaged = false;
    const bool bRead = ForEachChunk(png, [&](const Chunk& chunk) {
        if (std::memcmp(chunk.type.data(), kChunkType, 4) != 0) return true;
        bDamaged = !chunk.bIntact;
        for (size_t at = 0; !bDamaged && at < chunk.data.size();) {
            // Fewer than 4 bytes left for a length, or a ninth entry, marks the chunk damaged.
            if (chunk.data.size() - at < 4 || found.size() == kMaxRenditions) {
                bDamaged = true;
                break;
            }
            const size_t length = Get32(chunk.data, at);
            if (length > chunk.data.size() - at - 4) {
                bDamaged = true;
                break;
            }
            found.push_back(chunk.data.subspan(at + 4, length));
            at += 4 + length;
        }
        // Stopping the walk here means only the first chunk of this type is read.
        return false;
    });
    // A PNG without the chunk walks to its end chunk and also gives an empty list.
    if (!bRead || bDamaged) return {};
    return found;
}

}  // namespace tavrel::png
