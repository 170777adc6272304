/*
 * Turns a Qt palette into the bar's system colours, packing each QColor into a Color value and
 * darkening the button shadow until white captions on it reach the contrast they have on mid grey.
 */
#include "platform/qt/QtSystemColors.h"

#include <cmath>

namespace tavrel::qt {

namespace {

// Red goes in the low byte, green in the next and blue in bits 16 to 23, so QColor(0x12, 0x34,
// 0x56) becomes 0x563412.
Color ToColor(const QColor& c) {
    return static_cast<Color>(c.red()) | static_cast<Color>(c.green()) << 8 |
           static_cast<Color>(c.blue()) << 16;
}

// Relative luminance, as contrast ratios are worked out.
double Luminance(const QColor& c) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

double ContrastWithWhite(const QColor& c) {
    // White has luminance 1, so the ratio is 1.05 over the colour's luminance plus 0.05; mid grey
    // 0x808080 has a luminance of about 0.216, which gives about 3.95.
    return 1.05 / (Luminance(c) + 0.05);
}

QColor BackgroundForWhiteText(QColor background) {
    const double wanted = ContrastWithWhite(QColor(0x80, 0x80, 0x80));
    // A little darker at each step; black ends it.
    while (ContrastWithWhite(background) < wanted && background.value() > 0)
        background = background.darker(102);
    return background;
}

}  // namespace

SystemColors PaletteColors(const QPalette& palette) {
    const auto role = [&](QPalette::ColorRole r) { return palette.color(QPalette::Active, r); };
    SystemColors colors;
    colors.Value(SystemColorIndex::ButtonFace, ToColor(role(QPalette::Button)));
    colors.Value(SystemColorIndex::ButtonShadow,
                 ToColor(BackgroundForWhiteText(role(QPalette::Dark))));
    colors.Value(SystemColorIndex::ButtonText, ToColor(role(QPalette::ButtonText)));
    colors.Value(SystemColorIndex::ButtonHighlight, ToColor(role(QPalette::Light)));
    colors.Value(SystemColorIndex::DarkShadow3D, ToColor(role(QPalette::Shadow)));
    colors.Value(SystemColorIndex::Light3D, ToColor(role(QPalette::Midlight)));
    return colors;
}

}  // namespace tavrel::qt
