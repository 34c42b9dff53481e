#include "app/ShownText.hpp"

#include <cstdio>

namespace app {

std::string CutText(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // continuation byte
    return std::string(text.substr(0, cut)) + "... [cut, " + std::to_string(text.size()) + " bytes]";
}

std::string MessageText(std::string_view text) {
    std::string out;
    const std::string cut = CutText(text, kMessageTextBytes);
    out.reserve(cut.size());
    for (char c : cut) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 0x20 && byte != 0x7F) || c == '\t') {
            out += c;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", byte);
            out += buf;
        }
    }
    return out;
}

}  // namespace app
