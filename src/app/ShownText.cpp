/*
 * Shortens outside text and makes it printable for messages.
 */
#include "app/ShownText.hpp"

#include "engine/MessageText.hpp"

namespace app {

std::string CutText(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    // With maxBytes 4, "abcé" (5 bytes) is cut at 3, before the é starts.
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // continuation byte
    return std::string(text.substr(0, cut)) + "... [cut, " + std::to_string(text.size()) + " bytes]";
}

std::string MessageText(std::string_view text) {
    return engine::PrintableText(CutText(text, kMessageTextBytes));
}

}  // namespace app
