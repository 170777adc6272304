/*
 * Builds the control's two built-in pictures from character art: a 32 x 32 design icon and a 16 x
 * 15 toolbox bitmap. Each picture is a table of text rows that FromRows turns, through PixelOf and
 * the 16-entry palette, into ARGB pixels in row order. The tables are constant, so every call
 * rebuilds the same picture from them.
 */
#include "control/DesignIcon.h"

#include <array>

namespace tavrel {

namespace {

// The 16-colour palette, 0xAARRGGBB.
constexpr std::array<uint32_t, 16> kPalette = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

// One character per pixel: a palette index in hexadecimal, '.' transparent.
constexpr const char* kRows[32] = {
    "................................", "..0000000000000000000000000000..",
    "..0fffffffffffffffffffffffff80..", "..0f77777770707070707777777780..",
    "..0f77777777777777777777777780..", "..0f88888888888888888888888880..",
    "..0888888888888888888888888880..", "..0888888888888888888888888880..",
    "..0888888888bbbbbbbb8888888880..", "..0888888888b999999b8888888880..",
    "..0888888888b999999b8888888880..", "..0888888888b999999b8888888880..",
    "..0888888888b999999b8888888880..", "..0888888888bbbbbbbb8888888880..",
    "..0888888888888888888888888880..", "..088888888ffffffffff888888880..",
    "..0888888888888888888888888880..", "..0888888888aaaaaaaa8888888880..",
    "..0888888888a222222a8888888880..", "..0888888888a222222a8888888880..",
    "..0888888888a222222a8888888880..", "..0888888888a222222a8888888880..",
    "..0888888888aaaaaaaa8888888880..", "..0888888888888888888888888880..",
    "..088888888ffffffffff888888880..", "..0888888888888888888888888880..",
    "..0fffffffffffffffffffffffff80..", "..0f77777770707070707777777780..",
    "..0f77777777777777777777777780..", "..0f88888888888888888888888880..",
    "..0000000000000000000000000000..", "................................",
};

// The same bar at the 16 x 15 pixels of a toolbox bitmap: the caption button at the top, one
// icon with its caption on the band, the caption button at the bottom.
constexpr int kToolboxWidth = 16;
// The height also sizes kToolboxRows, so a row added to or dropped from the table no longer
// matches the array's bound and fails to compile.
constexpr int kToolboxHeight = 15;
constexpr const char* kToolboxRows[kToolboxHeight] = {
    "0000000000000000", "0fffffffffffff80", "0f77707070777780", "0888888888888880",
    "0888888888888880", "08888bbbbbb88880", "08888b9999b88880", "08888b9999b88880",
    "08888bbbbbb88880", "0888888888888880", "0888ffffffff8880", "0888888888888880",
    "0fffffffffffff80", "0f77707070777780", "0000000000000000",
};

// '.' becomes 0, so its alpha is 0. '0' to '9' index 0 to 9 and 'a' to 'f' index 10 to 15, so 'b'
// gives 'b' - 'a' + 10 = 11 and reads kPalette[11]. Only these characters and lowercase
// hexadecimal are valid in the tables.
uint32_t PixelOf(char c) {
    if (c == '.') return 0x00000000;
    const int index = c <= '9' ? c - '0' : c - 'a' + 10;
    return kPalette[static_cast<size_t>(index)];
}

// Reads width characters from each of height rows, so every row must hold at least width
// characters. Pixels are stored row by row, left to right, so pixel (x, y) lands at index y *
// width + x.
Picture FromRows(const char* const* rows, int width, int height) {
    PixelImage image{width, height, {}};
    // Reserving width * height entries up front means the loop never reallocates: 32 * 32 = 1024
    // pixels for the icon and 16 * 15 = 240 for the toolbox bitmap.
    image.argb.reserve(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.argb.push_back(PixelOf(rows[y][x]));
    return Picture(std::move(image));
}

}  // namespace

// Each call builds a new picture from the table, so callers may keep or change what they get back.
Picture DesignIcon() {
    return FromRows(kRows, 32, 32);
}

Picture ToolboxBitmap() {
    return FromRows(kToolboxRows, kToolboxWidth, kToolboxHeight);
}

}  // namespace tavrel
