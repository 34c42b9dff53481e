#pragma once
// Texts that come from outside (a saved value, a key of a settings file) end up in warnings and error
// lines. A damaged save can hold megabytes in one value; a log line that copies it whole floods the
// log and the state dump, so messages show a short head and say how long the value was.
#include <cstddef>
#include <string>

namespace engine {

// Longest part of an outside value a message shows, in bytes.
constexpr size_t kMessageValueBytes = 120;

// `value` as it is when it fits `maxBytes`; otherwise its first bytes (never half a UTF-8 character)
// followed by "…(N bytes)".
std::string ClipForMessage(const std::string& value, size_t maxBytes = kMessageValueBytes);

}  // namespace engine
