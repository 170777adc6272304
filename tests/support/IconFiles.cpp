/*
 * Builds test inputs: icon files assembled field by field in little-endian order, one of them
 * written to disk, two-colour PNGs encoded through Qt and kept per size, and base64 text. IconFile
 * builds every image block before the header and directory, because the directory needs each
 * block's size to work out where it starts.
 */
#include "support/IconFiles.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <fstream>
#include <map>

namespace tavrel::testing {

// Keeps only the low 16 bits of v, low byte first.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
// Little-endian 32 bits, written as two 16-bit halves with the low half first.
void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// An icon file with one 32-bit entry per side, each filled with its own colour: the file format
// the icon chooser meets most, written here byte by byte.
Bytes IconFile(const std::vector<std::pair<int, uint32_t>>& entries) {
    std::vector<Bytes> images;
    for (auto [side, argb] : entries) {
        Bytes img;
        Put32(img, 40);
        Put32(img, side);
        Put32(img, side * 2);  // colour rows and mask rows
        Put16(img, 1);
        Put16(img, 32);
        // Compression, image size, both resolutions and both colour counts, all zero.
        for (int i = 0; i < 6; ++i) Put32(img, 0);
        // The first pixel written is 0, alpha included, so it is fully transparent; every other
        // pixel takes argb.
        for (int i = 0; i < side * side; ++i) Put32(img, i == 0 ? 0x00000000 : argb);  // BGRA
        // Each 1-bit mask row is padded to whole 32-bit words: side 32 gives 4 bytes, side 48
        // gives 8.
        const int maskRow = ((side + 31) / 32) * 4;
        img.insert(img.end(), static_cast<size_t>(maskRow) * side, 0);
        images.push_back(img);
    }
    Bytes file;
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, static_cast<uint32_t>(entries.size()));
    // Image data starts after the 6-byte header and one 16-byte directory entry per image: with
    // two entries the first block is at 38, and each later block follows the one before.
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const int side = entries[i].first;
        // A one-byte size field cannot hold 256 or more, so 0 is written instead.
        file.push_back(side >= 256 ? 0 : side);
        file.push_back(side >= 256 ? 0 : side);
        file.push_back(0);
        file.push_back(0);
        Put16(file, 1);
        Put16(file, 32);
        Put32(file, static_cast<uint32_t>(images[i].size()));
        Put32(file, offset);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const Bytes& img : images) file.insert(file.end(), img.begin(), img.end());
    return file;
}

std::string WriteIconFile(const std::filesystem::path& path, uint32_t argb) {
    const Bytes ico = IconFile({{32, argb}});
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(ico.data()), static_cast<std::streamsize>(ico.size()));
    return path.string();
}

const Bytes& BlankPng(int width, int height) {
    static std::map<std::pair<int, int>, Bytes> made;
    // The static map keeps each size's bytes for the whole process, so the returned reference
    // stays valid; empty bytes mean that size is not made yet.
    Bytes& png = made[{width, height}];
    if (png.empty()) {
        QImage image(width, height, QImage::Format_Mono);
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});  // else it is written as RGB
        image.fill(0);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "png");
        writer.write(image);
        png.assign(buffer.data().begin(), buffer.data().end());
    }
    return png;
}

const Bytes& HalvesPng(int width, int height) {
    static std::map<std::pair<int, int>, Bytes> made;
    Bytes& png = made[{width, height}];
    if (png.empty()) {
        QImage image(width, height, QImage::Format_Mono);
        image.setColorTable({qRgb(0, 0, 255), qRgb(255, 0, 0)});
        image.fill(0);
        // Index 1 (red) covers x below width / 2: for width 5, columns 0 and 1 are red and columns
        // 2 to 4 blue.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width / 2; ++x) image.setPixel(x, y, 1);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "png").write(image);
        png.assign(buffer.data().begin(), buffer.data().end());
    }
    return png;
}

std::string Base64(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()))
        .toBase64()
        .toStdString();
}

}  // namespace tavrel::testing
