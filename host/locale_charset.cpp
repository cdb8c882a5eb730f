// The locale is asked through the C library's own conversions (wcrtomb,
// btowc), so what counts as showable is exactly what the locale can encode;
// a UTF-8 locale, the usual one, needs no asking.
#include "host/locale_charset.hpp"

#include <langinfo.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "host/cp437.hpp"

namespace partseek::host {

namespace {

bool Encodes(char32_t glyph) {
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  return std::wcrtomb(bytes, static_cast<wchar_t>(glyph), &state) != static_cast<std::size_t>(-1);
}

}  // namespace

LocaleCharset ReadLocaleCharset() {
  LocaleCharset charset{};
  charset.utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  if (charset.utf8) {
    // UTF-8 encodes every character, and so every glyph of the table; it is
    // a multibyte set, so there are no eight-bit glyphs either.
    charset.showable.fill(true);
    return charset;
  }
  for (int code = 0; code < 256; ++code) {
    charset.showable[code] = Encodes(GlyphOf(static_cast<std::uint8_t>(code)));
  }
  if (MB_CUR_MAX == 1) {
    std::array<char32_t, 128>& glyphs = charset.eightBitGlyphs.emplace();
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
      const std::wint_t wide = std::btowc(byte);
      glyphs[byte - 0x80] = wide == WEOF ? 0 : static_cast<char32_t>(wide);
    }
  }
  return charset;
}

}  // namespace partseek::host
