#pragma once
// Text conversions for the game's texts. Part of the Russian texts are stored in a single-byte form:
// each Windows-1251 byte of a letter written as the Windows-1254 character of that byte ("ÏÀÓÇÀ" for
// "ПАУЗА"). DecodeGameText turns that form back into proper Unicode so one font draws both forms.
#include <string>
#include <string_view>

namespace engine {

// Returns UTF-8 where every code point that is the Windows-1254 character of a byte 0x80..0xFF is
// replaced by the Windows-1251 character of the same byte. Everything else (ASCII, proper Cyrillic,
// emoji) is kept. Invalid UTF-8 comes out as U+FFFD.
std::string DecodeGameText(std::string_view utf8);

// Invalid or truncated sequences become U+FFFD, one per maximal invalid part.
std::u32string Utf8ToU32(std::string_view utf8);
// Surrogates and values above U+10FFFF become U+FFFD.
std::string U32ToUtf8(std::u32string_view text);

}  // namespace engine
