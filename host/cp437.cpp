// The code page 437 glyph table and its UTF-8 forms, built at compile time.
#include "host/cp437.hpp"

#include <array>

namespace partseek::host {

namespace {

// clang-format off
constexpr char32_t kGlyphs[] = {
    // 0 to 31: picture glyphs; 0 is a blank.
    U' ',    U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
    // 32 to 126: ASCII; 127: house.
    U' ', U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'@', U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
    U'P', U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
    U'`', U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
    U'p', U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~',
    U'\u2302',
    // 128 to 175: accented letters, currency, punctuation.
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    // 176 to 223: shades, box lines, blocks.
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    // 224 to 255: Greek letters and mathematical signs; 255 is a blank.
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U' ',
};
// clang-format on
static_assert(std::size(kGlyphs) == 256);

// Code 255 is the no-break space; it is shown as a plain blank, but a typed
// no-break space still gives 255.
constexpr char32_t kNoBreakSpace = U'\u00A0';
constexpr std::uint8_t kNoBreakSpaceCode = 255;

// The bytes carry no terminating zero: a three-byte glyph fills the array, so size alone says
// where the text ends.
struct Utf8Glyph {
  char bytes[3] = {};  // every glyph above lies below U+10000
  std::uint8_t size = 0;
};

// Picks the length by the code point's range, then spreads its bits over a lead byte and
// continuation bytes of six bits each. It is right only below U+10000, as there is no four-byte
// branch.
constexpr Utf8Glyph Encode(char32_t glyph) {
  Utf8Glyph utf8;
  if (glyph < 0x80) {
    utf8.bytes[0] = static_cast<char>(glyph);
    utf8.size = 1;
  } else if (glyph < 0x800) {
    // U+00E9 becomes C3 A9: its top bits, 3, go into the lead byte and its low six, 0x29, into the
    // second.
    utf8.bytes[0] = static_cast<char>(0xC0 | (glyph >> 6));
    utf8.bytes[1] = static_cast<char>(0x80 | (glyph & 0x3F));
    utf8.size = 2;
  } else {
    // U+2588 becomes E2 96 88: 2 from the top four bits, then 0x16 and 0x08 from the two groups of
    // six.
    utf8.bytes[0] = static_cast<char>(0xE0 | (glyph >> 12));
    utf8.bytes[1] = static_cast<char>(0x80 | ((glyph >> 6) & 0x3F));
    utf8.bytes[2] = static_cast<char>(0x80 | (glyph & 0x3F));
    utf8.size = 3;
  }
  return utf8;
}

constexpr std::array<Utf8Glyph, 256> kUtf8Glyphs = [] {
  std::array<Utf8Glyph, 256> table{};
  for (std::size_t code = 0; code < table.size(); ++code) table[code] = Encode(kGlyphs[code]);
  return table;
}();

// Guards Encode's last branch: a larger code point would overflow the four payload bits of the
// lead byte (U+1F600 would give FF) and still compile.
static_assert([] {
  for (char32_t glyph : kGlyphs) {
    if (glyph >= 0x10000) return false;
  }
  return true;
}());

}  // namespace

// The parameter's type is the range check: 0 to 255 are exactly the indexes of the table.
char32_t GlyphOf(std::uint8_t code) { return kGlyphs[code]; }

// The view points into the constant table, so it stays valid for the whole run, but its data must
// not be passed on as a C string.
std::string_view GlyphUtf8(std::uint8_t code) {
  const Utf8Glyph& utf8 = kUtf8Glyphs[code];
  return {utf8.bytes, utf8.size};
}

std::optional<std::uint8_t> CodeOfGlyph(char32_t glyph) {
  // Has to come before the search: the table also shows a blank for code 0, so a typed space would
  // come back as 0 instead of 32.
  if (glyph >= U' ' && glyph <= U'~') return static_cast<std::uint8_t>(glyph);
  // The table holds a plain blank at 255, so the search below would not find U+00A0.
  if (glyph == kNoBreakSpace) return kNoBreakSpaceCode;
  // The counter is an int because a std::uint8_t would wrap from 255 to 0 and never end the loop.
  // Only exact matches count: U+00DF gives 225, while the similar Greek U+03B2 gives nothing.
  for (int code = 0; code < 256; ++code) {
    if (kGlyphs[code] == glyph) return static_cast<std::uint8_t>(code);
  }
  // Control characters such as U+000D end here too, since codes 1 to 31 are listed under their
  // pictures.
  return std::nullopt;
}

}  // namespace partseek::host
