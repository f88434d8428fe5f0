/*
 * Checks UTF-8 strictly and makes text of any bytes valid by writing each malformed byte as a `\x`
 * escape. One function measures the sequence at the front of a view, and both the check and the
 * escaping walk the text with it, so they agree on what is valid.
 */
#include "engine/base/escaped_text.h"

namespace engine {

std::size_t utf8_sequence_length(std::string_view text) {
    if (text.empty()) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    // Leads C0 and C1 are left out, since they could only spell ASCII in two bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The length is tested first, so a sequence cut off at the end is refused before byte(1) is
    // read.
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

bool is_valid_utf8(std::string_view text) {
    // Most messages are plain ASCII: those bytes need no closer look.
    std::size_t ascii = 0;
    while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80) ++ascii;
    text.remove_prefix(ascii);
    while (!text.empty()) {
        const std::size_t n = utf8_sequence_length(text);
        if (n == 0) return false;
        text.remove_prefix(n);
    }
    return true;
}

// `text` must not point into `out`, which is cleared before the escaping loop reads `text`.
void assign_escaped_utf8(std::string& out, std::string_view text) {
    if (is_valid_utf8(text)) {
        out.assign(text);
        return;
    }
    static constexpr char hex[] = "0123456789abcdef";
    out.clear();
    while (!text.empty()) {
        const std::size_t n = utf8_sequence_length(text);
        if (n > 0) {
            out.append(text.substr(0, n));
            text.remove_prefix(n);
            continue;
        }
        // Only one byte is given up, so valid text right after it survives: E2 82 41 becomes
        // `\xe2\x82A`.
        const unsigned char c = static_cast<unsigned char>(text.front());
        out += "\\x";
        out += hex[c >> 4];
        out += hex[c & 15];
        text.remove_prefix(1);
    }
}

std::string escaped_utf8(std::string_view text) {
    std::string out;
    assign_escaped_utf8(out, text);
    return out;
}

}  // namespace engine
