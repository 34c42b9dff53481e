/*
 * Accepts text only if strtod consumes all of it and yields a finite value; out may be overwritten
 * even on refusal.
 */
#include "engine/NumberText.hpp"

#include <cmath>
#include <cstdlib>

namespace engine {

bool ParseFiniteDouble(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(out);
}

}  // namespace engine
