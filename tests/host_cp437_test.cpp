// The code page 437 glyph table: every glyph is one printable cell in a
// UTF-8 terminal, its UTF-8 form decodes back to it, and a typed glyph gives
// its code again.
#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>
#include <cwctype>
#include <map>
#include <string>

#include "host/cp437.hpp"

namespace partseek::host {
namespace {

// The wide-character checks need a UTF-8 character type; C.UTF-8 is built
// into the C library here.
class Cp437InUtf8Locale : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  }
  void TearDown() override { std::setlocale(LC_CTYPE, previous_.c_str()); }

 private:
  std::string previous_;
};

// Decodes one UTF-8 character with the C library, which knows nothing of our
// encoder; fails unless `utf8` is exactly one valid character.
char32_t DecodeOne(std::string_view utf8) {
  std::mbstate_t state{};
  wchar_t wide = 0;
  const std::size_t used = std::mbrtowc(&wide, utf8.data(), utf8.size(), &state);
  EXPECT_EQ(used, utf8.size()) << "not one complete UTF-8 character";
  return static_cast<char32_t>(wide);
}

TEST_F(Cp437InUtf8Locale, EveryGlyphIsValidUtf8OfItsCodePoint) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const std::string_view utf8 = GlyphUtf8(static_cast<std::uint8_t>(code));
    ASSERT_FALSE(utf8.empty());
    EXPECT_EQ(DecodeOne(utf8), GlyphOf(static_cast<std::uint8_t>(code)));
  }
}

TEST_F(Cp437InUtf8Locale, EveryGlyphIsOnePrintableCell) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const auto wide = static_cast<wchar_t>(GlyphOf(static_cast<std::uint8_t>(code)));
    EXPECT_TRUE(std::iswprint(static_cast<std::wint_t>(wide)));
    EXPECT_FALSE(std::iswcntrl(static_cast<std::wint_t>(wide)));
    EXPECT_EQ(wcwidth(wide), 1);
  }
}

TEST(Cp437, BlanksAreTheOnlyRepeatedGlyph) {
  std::map<char32_t, int> codesOf;
  for (int code = 0; code < 256; ++code) ++codesOf[GlyphOf(static_cast<std::uint8_t>(code))];
  for (const auto& [glyph, count] : codesOf) {
    SCOPED_TRACE(static_cast<unsigned>(glyph));
    EXPECT_EQ(count, glyph == U' ' ? 3 : 1);  // codes 0, 32 and 255
  }
}

TEST(Cp437, TypedGlyphGivesItsCodeBack) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const auto back = CodeOfGlyph(GlyphOf(static_cast<std::uint8_t>(code)));
    ASSERT_TRUE(back.has_value());
    const int expected = code == 0 || code == 255 ? ' ' : code;
    EXPECT_EQ(*back, expected);
  }
}

TEST(Cp437, KnownCodes) {
  struct Case {
    int code;
    char32_t glyph;
  };
  const Case cases[] = {
      {1, U'\u263A'},   {3, U'\u2665'},   {7, U'\u2022'},   {8, U'\u25D8'},   {10, U'\u25D9'},
      {13, U'\u266A'},  {27, U'\u2190'},  {31, U'\u25BC'},  {65, U'A'},       {127, U'\u2302'},
      {128, U'\u00C7'}, {158, U'\u20A7'}, {159, U'\u0192'}, {176, U'\u2591'}, {186, U'\u2551'},
      {187, U'\u2557'}, {188, U'\u255D'}, {200, U'\u255A'}, {201, U'\u2554'}, {205, U'\u2550'},
      {219, U'\u2588'}, {224, U'\u03B1'}, {225, U'\u00DF'}, {234, U'\u03A9'}, {254, U'\u25A0'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(GlyphOf(static_cast<std::uint8_t>(c.code)), c.glyph);
  }
}

TEST(Cp437, TypedCharacters) {
  struct Case {
    char32_t typed;
    std::optional<std::uint8_t> code;
  };
  const Case cases[] = {
      {U' ', 32},
      {U'~', 126},
      {U'\u00A0', 255},
      {U'\u00E9', 130},
      {U'\u2551', 186},
      {U'\u03A9', 234},
      {U'\u20AC', std::nullopt},
      {U'\u4E2D', std::nullopt},
      {U'\U0001F600', std::nullopt},
      {U'\n', std::nullopt},
      {U'\x7F', std::nullopt},
      {U'\0', std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.typed));
    EXPECT_EQ(CodeOfGlyph(c.typed), c.code);
  }
}

}  // namespace
}  // namespace partseek::host
