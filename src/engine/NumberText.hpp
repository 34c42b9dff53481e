#pragma once
// Numbers read from text that a person or a file wrote (the command line, scripts, `set`, remote
// settings, replays): the whole text is the number, or it is refused. Floats read alike on every
// standard library through FloatText.hpp.
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

// The whole of `text` as an integer of type T: decimal digits, a leading '-' only for a signed T; no
// spaces, no '+'. False for anything else, an empty text or a value out of T's range.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    if (text.empty()) return false;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// The whole of `text` as a finite double, in the C library's forms (so also "+1.5", "1e3", " 2").
// False for anything else, an empty text, infinities and NaN.
bool ParseFiniteDouble(const std::string& text, double& out);

}  // namespace engine
