#include "engine/FloatText.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {
namespace {
constexpr int kMaxFloatDigits = 9;  // significant digits that always read back as the same float
}

std::string ShortestFloatText(float f) {
    if (std::isnan(f)) return "nan";
    if (std::isinf(f)) return f < 0 ? "-inf" : "inf";
    char buf[32];
    // The first precision whose correctly rounded text reads back as `f` is the shortest one.
    for (int digits = 1; digits <= kMaxFloatDigits; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(f));
        if (std::strtof(buf, nullptr) == f) break;
    }
    return buf;
}

bool ParseFloatText(std::string_view text, float& out) {
    if (text.empty()) return false;
    const std::string copy(text);
    // strtof alone would also take leading spaces, '+', hex and "inf"; the game's texts never do.
    const char first = copy[0];
    if (!(first == '-' || first == '.' || (first >= '0' && first <= '9'))) return false;
    for (const char c : copy) {
        const bool allowed =
            (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (!allowed) return false;
    }
    errno = 0;
    char* end = nullptr;
    const float value = std::strtof(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(value)) return false;
    out = value;
    return true;
}

}  // namespace engine
