#include "engine/MessageText.hpp"

namespace engine {

std::string ClipForMessage(const std::string& value, size_t maxBytes) {
    if (value.size() <= maxBytes) return value;
    size_t cut = maxBytes;
    // Step back over continuation bytes (10xxxxxx) so the head ends on a whole character.
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    return value.substr(0, cut) + "\xE2\x80\xA6(" + std::to_string(value.size()) + " bytes)";
}

}  // namespace engine
