#pragma once
// Texts that come from outside (a saved value, a key of a settings file, a script line) end up in
// warnings and error lines. A damaged save can hold megabytes in one value; a log line that copies it
// whole floods the log and the state dump, so messages show a short head and say how long the value
// was. A line break or an escape sequence in such a text would let a file forge a line of its own
// ("voltrex: ...") or drive the terminal, so messages show those bytes as \xNN.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Longest part of an outside value a message shows, in bytes.
constexpr size_t kMessageValueBytes = 120;

// `text` with control bytes other than tab (NUL, escape, line breaks, DEL, the C1 controls) and bytes
// that are not UTF-8 text written as \xNN, so it stays one readable line whatever a file held.
// Applying it twice changes nothing more.
std::string PrintableText(std::string_view text);

// `value` as it is when it fits `maxBytes`; otherwise its first bytes (never half a UTF-8 character)
// followed by "…(N bytes)". Shown as PrintableText.
std::string ClipForMessage(const std::string& value, size_t maxBytes = kMessageValueBytes);

}  // namespace engine
