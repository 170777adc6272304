/*
 * Makes outside text safe to print on a terminal by walking it from the front. Each time
 * PrintableSequence accepts one whole printable UTF-8 character, that character is copied
 * unchanged. Otherwise a single byte is written as \xNN, and the walk resumes at the next byte.
 */
#include "apps/common/TerminalText.h"

#include <cstdint>
#include <cstdio>

namespace tavrel::apps {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text` that is no control
// character, or 0.
size_t PrintableSequence(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);
    // Printable ASCII is a single byte; control characters below 0x20 and DEL (0x7F) fall through
    // to be escaped.
    if (lead >= 0x20 && lead < 0x7F) return 1;
    size_t length = 0;
    uint32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut short by the end of the text is refused, so each of its bytes gets escaped.
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (byte(i) & 0x3F);
    }
    // Indexed by length. A 3-byte sequence must decode to at least 0x800, so E0 80 80 (an overlong
    // zero) is refused.
    const uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool bSurrogate = code >= 0xD800 && code <= 0xDFFF;
    const bool bControl = code >= 0x80 && code <= 0x9F;  // C1: a terminal obeys these too
    if (code < shortest[length] || code > 0x10FFFF || bSurrogate || bControl) return 0;
    return length;
}

}  // namespace

std::string TerminalText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        if (const size_t n = PrintableSequence(text); n > 0) {
            shown.append(text.substr(0, n));
            text.remove_prefix(n);
            continue;
        }
        char escaped[5];
        // Five bytes are enough for the backslash, x, two hex digits and the terminator. Byte 0x1B
        // becomes \x1B.
        std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<uint8_t>(text[0]));
        shown += escaped;
        text.remove_prefix(1);
    }
    return shown;
}

}  // namespace tavrel::apps
