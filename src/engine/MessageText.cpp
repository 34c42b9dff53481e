#include "engine/MessageText.hpp"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

// The length of the well-formed UTF-8 character that starts `text`, or 0 when its first byte does not
// start one (a stray continuation byte, a cut, overlong or surrogate sequence, past U+10FFFF).
size_t Utf8Length(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) lo = 0xA0;  // overlong
        if (lead == 0xED) hi = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) lo = 0x90;  // overlong
        if (lead == 0xF4) hi = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < lo || byte(1) > hi) return 0;
    for (size_t i = 2; i < length; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return length;
}

void AppendEscaped(std::string& out, unsigned char byte) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\x%02X", byte);
    out += buf;
}

}  // namespace

std::string PrintableText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto byte = static_cast<unsigned char>(rest[0]);
        const size_t length = Utf8Length(rest);
        // C1 controls (U+0080..U+009F) are control bytes too; some terminals act on them.
        const bool control = length == 1
                                 ? (byte < 0x20 && byte != '\t') || byte == 0x7F
                                 : length == 2 && byte == 0xC2 && static_cast<unsigned char>(rest[1]) < 0xA0;
        if (length == 0 || control) {
            for (size_t i = 0; i < std::max<size_t>(length, 1); ++i)
                AppendEscaped(out, static_cast<unsigned char>(rest[i]));
            rest.remove_prefix(std::max<size_t>(length, 1));
            continue;
        }
        out.append(rest.substr(0, length));
        rest.remove_prefix(length);
    }
    return out;
}

std::string ClipForMessage(const std::string& value, size_t maxBytes) {
    if (value.size() <= maxBytes) return PrintableText(value);
    size_t cut = maxBytes;
    // Step back over continuation bytes (10xxxxxx) so the head ends on a whole character.
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    return PrintableText(std::string_view(value).substr(0, cut)) + "\xE2\x80\xA6(" +
           std::to_string(value.size()) + " bytes)";
}

}  // namespace engine
