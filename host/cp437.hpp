// Code page 437 glyphs as Unicode: the character each of the 256 codes shows
// on the terminal, its UTF-8 form, and the way back from a typed character.
// Codes 1 to 31 and 127 show their picture glyphs, never a control; codes 0
// and 255 show a blank.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace partseek::host {

// The Unicode code point shown for a character code.
char32_t GlyphOf(std::uint8_t code);

// GlyphOf(code) in UTF-8.
std::string_view GlyphUtf8(std::uint8_t code);

// The character code whose glyph is `glyph`: 32 to 126 map to themselves,
// U+00A0 (no-break space) to 255; nullopt when code page 437 has no such
// character.
std::optional<std::uint8_t> CodeOfGlyph(char32_t glyph);

}  // namespace partseek::host
