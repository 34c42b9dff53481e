#pragma once
// Floats to and from decimal text, the same on every standard library (the browser build's has no
// floating-point std::to_chars / std::from_chars), so a dump and a `set` read alike everywhere.
#include <string>
#include <string_view>

namespace engine {

// The shortest decimal text that reads back as exactly `f` ("0.1" for 0.1f); "nan", "inf" or "-inf"
// for the values that have no decimal form.
std::string ShortestFloatText(float f);

// The whole of `text` as a float: an optional '-', digits with an optional '.', an optional exponent.
// No spaces, no '+' in front, no hex, no "inf"/"nan"; false (and `out` unchanged) for anything else or
// for a value out of the float range.
bool ParseFloatText(std::string_view text, float& out);

}  // namespace engine
