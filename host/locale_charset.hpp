// What the current LC_CTYPE locale can show and type, read once so the
// renderer and the key input can serve a terminal whose character set is
// not UTF-8 (the C locale, a Latin-1 locale and the like).
#pragma once

#include <array>
#include <optional>

namespace partseek::host {

struct LocaleCharset {
  // The locale's character set is UTF-8.
  bool utf8;
  // showable[code]: the glyph of code page 437 code `code` (cp437.hpp) has a
  // form in the locale's character set. The blanks 0 and 255 are showable
  // when the blank is.
  std::array<bool, 256> showable;
  // For a single-byte character set: the Unicode character of each byte
  // 0x80 to 0xFF (index byte - 0x80), 0 where the byte is none. Nothing for
  // a multibyte set.
  std::optional<std::array<char32_t, 128>> eightBitGlyphs;
};

// Reads the locale in force for LC_CTYPE.
LocaleCharset ReadLocaleCharset();

}  // namespace partseek::host
