/*
 * Drives the Qt picture codec through icon, PNG, BMP, JPEG and GIF input, both from memory and
 * from files. It checks which icon entry becomes the picture and which larger entries are kept as
 * renditions, and how those renditions survive a PNG round trip. It also checks how malformed or
 * oversized input is refused before decoding, how large pictures are scaled down while decoding,
 * and how a shared budget of decoded pixels is spent. Each test builds its bytes with the
 * IconFile, Put16/Put32 and PNG helpers or the codec's own encoder, reads them back with FromBytes
 * or FromFile, and inspects the Picture's pixels and renditions.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

#include <QImage>

#include "platform/drawing/PngRenditions.h"
#include "platform/qt/QtPictureCodec.h"
#include "support/IconFiles.h"

namespace tavrel {
namespace {

using testing::Bytes;
using testing::IconFile;
using testing::Put16;
using testing::Put32;

// Bitwise CRC-32 of the kind PNG chunks carry: the register starts at all ones, each byte is XORed
// in and shifted out one bit at a time, and the result is inverted.
uint32_t Crc32(const uint8_t* data, size_t n) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        crc ^= data[i];
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is XORed in only for a set bit, with no branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The pixel count is multiplied in size_t, so large sides cannot overflow int before the vector is
// sized.
Picture Solid(int w, int h, uint32_t argb) {
    return Picture(PixelImage{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h, argb)});
}

// Each test gets a fresh codec from the fixture.
class PictureCodecTest : public ::testing::Test {
protected:
    qt::QtPictureCodec codec;
};

TEST_F(PictureCodecTest, AnIconGivesItsEntryClosestTo32WithItsTransparency) {
    const Bytes ico =
        IconFile({{16, 0xFF0000FF}, {48, 0xFF00FF00}, {32, 0xFFFF0000}, {64, 0xFF00FFFF}});
    const ErrorOr<Picture> picture = codec.FromBytes(ico);
    ASSERT_FALSE(picture.IsError()) << picture.Error().sReason;
    const PixelImage& image = *picture.Value().Image();
    EXPECT_EQ(image.width, 32);
    EXPECT_EQ(image.height, 32);
    // Pixel (5, 5) holds the red of the 32 x 32 entry, so that entry was chosen over the 16, 48
    // and 64 entries.
    EXPECT_EQ(image.argb[5 * 32 + 5], 0xFFFF0000u);
    // The first pixel stored is the bottom-left one; it is transparent.
    EXPECT_EQ(image.argb[31 * 32] >> 24, 0u);

    // With no 32 entry, 16 and 48 are both 16 away from 32, so this case checks how a tie is
    // broken.
    const ErrorOr<Picture> nearest =
        codec.FromBytes(IconFile({{16, 0xFF0000FF}, {48, 0xFF00FF00}}));
    ASSERT_FALSE(nearest.IsError());
    EXPECT_EQ(nearest.Value().Width(), 16) << "16 and 48 are equally near; the first wins";
}

// Renditions must be larger than 32 and no larger than 3 x 32 = 96. A larger entry is brought down
// to 96, and the 256 entry in the fourth case adds no second 96 beside the real one.
TEST_F(PictureCodecTest, AnIconKeepsItsLargerEntriesUpToThreeTimesTheIconSize) {
    const struct {
        std::vector<std::pair<int, uint32_t>> entries;
        std::vector<int> larger;  // the sides kept beside the 32 x 32 entry
    } cases[] = {
        {{{16, 0xFF0000FF}, {48, 0xFF00FF00}, {32, 0xFFFF0000}, {64, 0xFF00FFFF}}, {48, 64}},
        {{{32, 0xFFFF0000}, {256, 0xFF00FF00}}, {96}},  // brought down to 96
        {{{32, 0xFFFF0000}, {64, 0xFF00FFFF}, {128, 0xFF00FF00}}, {64, 96}},
        {{{96, 0xFF00FF00}, {32, 0xFFFF0000}, {256, 0xFF0000FF}}, {96}},
        {{{32, 0xFFFF0000}, {16, 0xFF0000FF}}, {}},
    };
    for (const auto& c : cases) {
        const ErrorOr<Picture> picture = codec.FromBytes(IconFile(c.entries));
        ASSERT_FALSE(picture.IsError()) << picture.Error().sReason;
        EXPECT_EQ(picture.Value().Width(), 32);
        std::vector<int> sides;
        for (const PixelImage& rendition : picture.Value().Larger()) {
            sides.push_back(rendition.width);
            EXPECT_EQ(rendition.height, rendition.width);
            // Each is its own entry's picture, not the 32 x 32 one enlarged.
            const uint32_t centre = rendition.argb[rendition.argb.size() / 2 + rendition.width / 2];
            // The alpha byte is masked off; a rendition enlarged from the red 32 x 32 entry would
            // fail this check.
            EXPECT_NE(centre & 0xFFFFFF, 0xFF0000u) << rendition.width;
        }
        EXPECT_EQ(sides, c.larger) << c.entries.size() << " entries";
    }
}

TEST_F(PictureCodecTest, APngKeepsTheLargerEntriesWhereOtherReadersSeeOnlyThePicture) {
    const Picture icon =
        codec.FromBytes(IconFile({{32, 0xFFFF0000}, {64, 0xFF00FFFF}, {96, 0xFF00FF00}})).Value();
    // The 64 and 96 entries both lie within 3 x 32, so both are kept.
    ASSERT_EQ(icon.Larger().size(), 2u);
    const std::vector<uint8_t> png = codec.ToPng(icon).Value();
    // Qt's own PNG reader ignores the extra renditions chunk and sees only the 32 x 32 image.
    const QImage plain = QImage::fromData(png.data(), static_cast<int>(png.size()), "PNG");
    EXPECT_EQ(plain.size(), QSize(32, 32)) << "to any other reader the PNG is the picture";
    const Picture back = codec.FromBytes(png).Value();
    ASSERT_EQ(back.Larger().size(), 2u);
    EXPECT_EQ(back.Larger()[0].argb, icon.Larger()[0].argb);
    EXPECT_EQ(back.Larger()[1].argb, icon.Larger()[1].argb);
    EXPECT_EQ(back.Image()->argb, icon.Image()->argb);

    // What a damaged or hostile file carries is left out; the picture itself loads as before.
    const auto Png = [&](int side) { return codec.ToPng(Solid(side, side, 0xFF336699)).Value(); };
    const std::vector<uint8_t> main = Png(32);
    // WithRenditions appends the given encoded PNGs to main as one extra chunk.
    std::vector<uint8_t> damaged = png::WithRenditions(main, {Png(64)});
    damaged[damaged.size() - 20] ^= 0xFF;  // inside the renditions' chunk
    // The kept counts show that reading stops at the first rendition that breaks a rule: {32, 64}
    // keeps none, while {64, 200} and {96, 64} keep only the first entry.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t kept;
    } cases[] = {
        {"a rendition", png::WithRenditions(main, {Png(64)}), 1},
        {"a damaged chunk", damaged, 0},
        {"one no larger than the picture", png::WithRenditions(main, {Png(32), Png(64)}), 0},
        {"one larger than three times the icon", png::WithRenditions(main, {Png(64), Png(200)}), 1},
        {"bytes that are no picture", png::WithRenditions(main, {Bytes(50, 0x5A)}), 0},
        {"one smaller than the one before", png::WithRenditions(main, {Png(96), Png(64)}), 1},
    };
    // In every case the main 32 x 32 picture still loads; only the rendition count differs.
    for (const auto& c : cases) {
        const ErrorOr<Picture> picture = codec.FromBytes(c.bytes);
        ASSERT_FALSE(picture.IsError()) << c.what;
        EXPECT_EQ(picture.Value().Width(), 32) << c.what;
        EXPECT_EQ(picture.Value().Larger().size(), c.kept) << c.what;
    }
}

TEST_F(PictureCodecTest, PngBmpAndJpegRoundTrip) {
    const Picture red = Solid(5, 3, 0xFFFF0000);
    for (const char* format : {"png", "bmp", "jpg"}) {
        const auto bytes = codec.Encode(red, format);
        ASSERT_FALSE(bytes.IsError()) << format;
        const auto back = codec.FromBytes(bytes.Value());
        ASSERT_FALSE(back.IsError()) << format << ": " << back.Error().sReason;
        EXPECT_EQ(back.Value().Width(), 5) << format;
        EXPECT_EQ(back.Value().Height(), 3) << format;
        // argb[4] is the last pixel of the first row; the red channel is only required to be above
        // 0xE0, which leaves room for JPEG loss.
        EXPECT_GT((back.Value().Image()->argb[4] >> 16) & 0xFF, 0xE0u) << format;
    }
}

TEST_F(PictureCodecTest, AGifLoads) {
    // The smallest GIF: one red pixel.
    const Bytes gif = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80,
                       0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04,
                       0x00, 0x00, 0x00, 0x00, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x01,
                       0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    const auto picture = codec.FromBytes(gif);
    ASSERT_FALSE(picture.IsError()) << picture.Error().sReason;
    // The single pixel reads back as opaque red.
    EXPECT_EQ(picture.Value().Image()->argb[0], 0xFFFF0000u);
}

TEST_F(PictureCodecTest, AFileLoadsAndAMissingFileIsAClearError) {
    const auto path = std::filesystem::temp_directory_path() / "tavrel-codec-test.ico";
    const Bytes ico = IconFile({{32, 0xFF123456}});
    // The temporary stream is flushed and closed at the end of this statement, before FromFile
    // reads the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(ico.data()), ico.size());
    const auto picture = codec.FromFile(path.string());
    ASSERT_FALSE(picture.IsError()) << picture.Error().sReason;
    // Alpha is masked off so that only the entry's colour is compared.
    EXPECT_EQ(picture.Value().Image()->argb[0] & 0xFFFFFF, 0x123456u);
    std::filesystem::remove(path);
    // The same path is read again after removal, so the error comes from the missing file and not
    // from a bad path.
    const auto missing = codec.FromFile(path.string());
    ASSERT_TRUE(missing.IsError());
    EXPECT_NE(missing.Error().sReason.find("cannot read picture"), std::string::npos);
}

TEST_F(PictureCodecTest, GarbageAndAbsurdSizesAreRefusedWithoutDecoding) {
    const Bytes garbage(300, 0x5A);
    // Neither repeated 0x5A bytes nor empty input is recognised as any format.
    EXPECT_TRUE(codec.FromBytes(garbage).IsError());
    EXPECT_TRUE(codec.FromBytes(Bytes{}).IsError());

    // A PNG header that claims 100000 x 100000 pixels, with no image data behind it.
    Bytes png = {0x89, 'P',  'N',  'G',  0x0D, 0x0A, 0x1A, 0x0A, 0,    0, 0, 13, 'I', 'H', 'D',
                 'R',  0x00, 0x01, 0x86, 0xA0, 0x00, 0x01, 0x86, 0xA0, 8, 6, 0,  0,   0};
    // The CRC covers the chunk type and data: it starts after the 8-byte signature and the 4-byte
    // length, and spans 4 type bytes plus 13 IHDR data bytes = 17.
    const uint32_t crc = Crc32(png.data() + 12, 17);
    // The CRC is appended big-endian, as PNG stores every integer.
    for (int shift : {24, 16, 8, 0}) png.push_back(static_cast<uint8_t>(crc >> shift));
    // An IDAT chunk with zero length, so the file is complete in structure but holds no pixels.
    const Bytes idat = {0, 0, 0, 0, 'I', 'D', 'A', 'T'};
    png.insert(png.end(), idat.begin(), idat.end());
    // With no data, the IDAT CRC covers only its 4 type bytes.
    const uint32_t idatCrc = Crc32(idat.data() + 4, 4);
    for (int shift : {24, 16, 8, 0}) png.push_back(static_cast<uint8_t>(idatCrc >> shift));
    const auto huge = codec.FromBytes(png);
    ASSERT_TRUE(huge.IsError());
    // The message must name the range check, which shows the size was refused from the header and
    // not by a failed decode.
    EXPECT_NE(huge.Error().sReason.find("out of range"), std::string::npos) << huge.Error().sReason;
    // A BMP header that claims 60000 x 60000 pixels.
    Bytes bmp = {'B', 'M'};
    // BMP file header: the file size is 54 bytes, the reserved field is zero, and the pixel data
    // starts at offset 54.
    Put32(bmp, 54);
    Put32(bmp, 0);
    Put32(bmp, 54);
    // The 40-byte info header follows: width, height, one plane and 24 bits a pixel, then six zero
    // fields that complete its 40 bytes.
    Put32(bmp, 40);
    Put32(bmp, 60000);
    Put32(bmp, 60000);
    Put16(bmp, 1);
    Put16(bmp, 24);
    for (int i = 0; i < 6; ++i) Put32(bmp, 0);
    // No pixel data follows the headers either.
    EXPECT_TRUE(codec.FromBytes(bmp).IsError());
}

TEST_F(PictureCodecTest, APictureFarLargerThanAnIconIsBroughtDownWhileDecoding) {
    // Left half red, right half blue, in every format the decoder scales differently.
    const auto halves = [](int w, int h) {
        PixelImage image{w, h, std::vector<uint32_t>(static_cast<size_t>(w) * h)};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.argb[static_cast<size_t>(y) * w + x] = x < w / 2 ? 0xFFFF0000 : 0xFF0000FF;
        return Picture(std::move(image));
    };
    // The longer side is brought down to 512 and the aspect is kept, so 300 x 700 becomes 512 x
    // 300 / 700 = 219 by 512. The shorter side is not let fall below 32, or below its own size if
    // that is smaller: 6000 x 40 keeps 32 and 4000 x 20 keeps 20.
    const struct Case {
        int width, height;
        const char* format;
        int keptWidth, keptHeight;
    } cases[] = {
        {2048, 2048, "png", 512, 512},  {4096, 1024, "png", 512, 128},
        {2048, 1024, "jpg", 512, 256},  {1200, 900, "bmp", 512, 384},
        {4000, 20, "png", 512, 20},  // never thinner than an icon slot shows (or it was)
        {6000, 40, "png", 512, 32},     {512, 512, "png", 512, 512},
        {300, 700, "png", 219, 512},    {150, 320, "png", 150, 320},
        {4096, 4096, "mono", 512, 512},  // one bit a pixel: never scaled in two colours
    };
    // The mono case comes from the HalvesPng helper, because Encode would not write a one-bit
    // image.
    for (const Case& c : cases) {
        const auto bytes =
            std::string(c.format) == "mono"
                ? ErrorOr<std::vector<uint8_t>>(testing::HalvesPng(c.width, c.height))
                : codec.Encode(halves(c.width, c.height), c.format);
        ASSERT_FALSE(bytes.IsError()) << c.format;
        const auto picture = codec.FromBytes(bytes.Value());
        ASSERT_FALSE(picture.IsError()) << picture.Error().sReason;
        const PixelImage& image = *picture.Value().Image();
        ASSERT_EQ(image.width, c.keptWidth) << c.width << "x" << c.height << " " << c.format;
        ASSERT_EQ(image.height, c.keptHeight) << c.width << "x" << c.height << " " << c.format;
        // Every row, away from the middle line where the halves may blend: pure red or blue.
        for (int y = 0; y < image.height; ++y)
            for (int x : {0, 4, image.width / 2 - 3, image.width / 2 + 3, image.width - 1}) {
                const uint32_t pixel = image.argb[static_cast<size_t>(y) * image.width + x];
                // The mask keeps alpha and green: every sampled pixel must be opaque and have no
                // green, as red and blue both do.
                ASSERT_EQ(pixel & 0xFF00FF00u, 0xFF000000u) << c.format << " at " << x << "," << y;
            }
        // Samples on the middle row, 4 pixels in from each edge.
        const uint32_t left = image.argb[static_cast<size_t>(image.height / 2) * image.width + 4];
        const uint32_t right =
            image.argb[static_cast<size_t>(image.height / 2) * image.width + image.width - 5];
        EXPECT_GT((left >> 16) & 0xFF, 0xE0u) << "red stays on the left: " << c.format;
        EXPECT_LT(left & 0xFF, 0x20u) << c.format;
        EXPECT_GT(right & 0xFF, 0xE0u) << "blue stays on the right: " << c.format;
        EXPECT_LT((right >> 16) & 0xFF, 0x20u) << c.format;
    }
}

TEST_F(PictureCodecTest, PicturesReadTogetherShareABudgetOfDecodedPixels) {
    const Bytes& large = testing::BlankPng(4096, 4096);
    // Two reads of a 4096 x 4096 PNG cost 4096 x 4096 each, what is decoded and not what is kept,
    // which leaves 100.
    int64_t budget = int64_t{2} * 4096 * 4096 + 100;
    for (int i = 0; i < 2; ++i) {
        const auto picture = codec.FromBytes(large, budget);
        ASSERT_FALSE(picture.IsError()) << picture.Error().sReason;
        EXPECT_EQ(picture.Value().Width(), kMaxKeptPictureSide);
    }
    EXPECT_EQ(budget, 100);
    // A third large read needs more than the 100 left.
    const auto over = codec.FromBytes(large, budget);
    ASSERT_TRUE(over.IsError());
    EXPECT_NE(over.Error().sReason.find("budget"), std::string::npos) << over.Error().sReason;
    EXPECT_EQ(budget, 100) << "a refused picture costs nothing";
    // A 10 x 10 picture costs exactly the remaining 100, which brings the budget to 0.
    const auto small = codec.FromBytes(testing::BlankPng(10, 10), budget);
    ASSERT_FALSE(small.IsError()) << "what is left still serves a small picture";
    EXPECT_EQ(budget, 0);
    const Bytes ico = IconFile({{16, 0xFF0000FF}, {32, 0xFFFF0000}});
    // Even the 16 and 32 icon entries exceed a budget of 0.
    EXPECT_TRUE(codec.FromBytes(ico, budget).IsError()) << "icon entries are counted too";
    // Without a budget argument, the same large file loads and is held only to the size limit.
    EXPECT_FALSE(codec.FromBytes(large).IsError()) << "without a budget, only the size limit";
}

// A FIFO would block an open until a writer appears, /dev/zero never ends, and a directory has no
// content, so the codec must refuse all three before reading.
TEST_F(PictureCodecTest, AFileThatIsNoRegularFileIsRefusedWithoutBlocking) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tavrel-codec-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string pipe = (dir / "icon.ico").string();
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, std::string("/dev/zero"), dir.string()}) {
        const auto picture = codec.FromFile(path);
        ASSERT_TRUE(picture.IsError()) << path;
        EXPECT_NE(picture.Error().sReason.find("not a regular file"), std::string::npos)
            << picture.Error().sReason;
    }
    // Removes the FIFO together with its folder.
    std::filesystem::remove_all(dir);
}

TEST_F(PictureCodecTest, AnEmptyPictureCannotBeEncoded) {
    // A default Picture has no image to encode.
    EXPECT_TRUE(codec.ToPng(Picture()).IsError());
}

}  // namespace
}  // namespace tavrel
