#pragma once
// How outside text (script lines, saved texts, settings values) appears in messages and in the state
// dump: cut to a sane length with a marker, so a 5 MB saved text cannot flood a log line or a dump.
#include <cstddef>
#include <string>
#include <string_view>

namespace app {

// Bytes of outside text a one-line message shows.
inline constexpr size_t kMessageTextBytes = 300;

// `text` when it has at most `maxBytes` bytes; else its first bytes (never half a UTF-8 character)
// and "... [cut, N bytes]" with N the full length.
std::string CutText(std::string_view text, size_t maxBytes);
// CutText to kMessageTextBytes, shown as engine::PrintableText (control bytes and bytes that are not
// UTF-8 text as \xNN), so a message stays one readable line whatever a file held.
std::string MessageText(std::string_view text);

}  // namespace app
