// The fallbacks for glyphs a locale cannot show, checked against tables
// written from the code page 437 chart and grouped by the expected
// character, so that they share no layout with the table under test.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <string_view>
#include <vector>

#include "host/cp437.hpp"
#include "host/glyph_fallback.hpp"

namespace partseek::host {
namespace {

struct Group {
  char expected;
  std::vector<int> codes;
};

// Each group's codes, code by code, into one map; fails on a code listed in
// two groups.
std::map<int, char> Expectations(std::initializer_list<Group> groups) {
  std::map<int, char> expected;
  for (const Group& group : groups) {
    for (int code : group.codes) {
      EXPECT_TRUE(expected.emplace(code, group.expected).second) << "code " << code << " twice";
    }
  }
  return expected;
}

bool IsAscii(int code) { return code >= 32 && code <= 126; }

// The line-drawing letters: every code not listed draws none.
const std::map<int, char>& LineDrawingExpectations() {
  static const std::map<int, char> expected = Expectations({
      {'q', {196, 205}},
      {'x', {179, 186}},
      {'l', {218, 201, 213, 214, 169}},  // 169 reversed not sign
      {'k', {191, 187, 183, 184, 170}},  // 170 not sign
      {'m', {192, 200, 211, 212, 28}},   // 28 right angle
      {'j', {217, 188, 189, 190}},
      {'t', {195, 204, 198, 199}},
      {'u', {180, 185, 181, 182}},
      {'v', {193, 202, 207, 208}},
      {'w', {194, 203, 209, 210}},
      {'n', {197, 206, 215, 216}},
      {'a', {176, 177, 178}},
      {'0', {219, 221, 222, 254, 8, 10}},
      {'o', {223}},
      {'s', {220}},
      {'r', {22}},
      {'+', {16, 26}},
      {',', {17, 27}},
      {'-', {24, 30}},
      {'.', {25, 31}},
      {'f', {248}},
      {'g', {241}},
      {'y', {243}},
      {'z', {242}},
      {'{', {227}},
      {'}', {156}},
      {'~', {7, 249, 250}},
      {'`', {4}},
  });
  return expected;
}

// The plain characters of every code outside 32 to 126.
const std::map<int, char>& PlainExpectations() {
  static const std::map<int, char> expected = Expectations({
      {' ', {0, 255}},
      {'-', {196, 205, 169, 170, 22, 29}},
      {'|', {179, 186, 18, 23}},
      {'+', {180, 181, 182, 183, 184, 185, 187, 188, 189, 190, 191, 192, 193,
             194, 195, 197, 198, 199, 200, 201, 202, 203, 204, 206, 207, 208,
             209, 210, 211, 212, 213, 214, 215, 216, 217, 218, 241}},
      {'#', {176, 177, 178, 219, 220, 221, 222, 223, 254, 8, 10}},
      {'<', {17, 27, 174, 243}},
      {'>', {16, 26, 175, 242}},
      {'^', {24, 30, 127}},
      {'v', {25, 31, 251}},
      {'*', {3, 4, 5, 6, 7, 15}},
      {'.', {249, 250}},
      {'a', {131, 132, 133, 134, 160, 145, 166, 224}},
      {'A', {142, 143, 146}},
      {'B', {225}},
      {'c', {135, 155}},
      {'C', {128}},
      {'d', {13, 14, 235}},
      {'e', {130, 136, 137, 138, 238}},
      {'E', {144, 228}},
      {'f', {12, 159, 244}},
      {'i', {139, 140, 141, 161}},
      {'J', {245}},
      {'L', {28, 156}},
      {'m', {11}},
      {'n', {164, 227, 239, 252}},
      {'N', {165}},
      {'o', {1, 9, 147, 148, 149, 162, 167, 229, 237, 248}},
      {'O', {2, 153, 232, 233, 234}},
      {'P', {20, 158}},
      {'r', {226}},
      {'S', {21}},
      {'t', {231}},
      {'u', {129, 150, 151, 163, 230}},
      {'U', {154}},
      {'y', {152}},
      {'Y', {157}},
      {'!', {19, 173}},
      {'?', {168}},
      {'/', {171, 172, 246}},
      {'=', {240}},
      {'~', {247}},
      {'2', {253}},
      {'8', {236}},
  });
  return expected;
}

TEST(GlyphFallback, LineDrawingLetterOfEveryCode) {
  const std::map<int, char>& expected = LineDrawingExpectations();
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const auto listed = expected.find(code);
    EXPECT_EQ(FallbackOf(static_cast<std::uint8_t>(code)).lineDrawing,
              listed == expected.end() ? '\0' : listed->second);
  }
}

TEST(GlyphFallback, PlainCharacterOfEveryCode) {
  const std::map<int, char>& expected = PlainExpectations();
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    const char plain = FallbackOf(static_cast<std::uint8_t>(code)).plain;
    if (IsAscii(code)) {
      EXPECT_EQ(expected.count(code), 0u) << "an ASCII code in the table";
      EXPECT_EQ(plain, static_cast<char>(code));
      continue;
    }
    const auto listed = expected.find(code);
    ASSERT_NE(listed, expected.end()) << "missing from the table";
    EXPECT_EQ(plain, listed->second);
  }
}

TEST(GlyphFallback, PlainIsAlwaysPrintableAscii) {
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(IsAscii(FallbackOf(static_cast<std::uint8_t>(code)).plain));
  }
}

TEST(GlyphFallback, AsciiNeedsNoLineDrawing) {
  for (int code = 32; code <= 126; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(FallbackOf(static_cast<std::uint8_t>(code)).lineDrawing, 0);
  }
}

// Against the glyphs themselves: every glyph of the Unicode box-drawing block
// is drawn with the set's lines, and shown plain as a line or a crossing.
TEST(GlyphFallback, EveryBoxLineGlyphHasALine) {
  constexpr std::string_view kLineLetters = "qxlkmjtuvwn";
  int boxLines = 0;
  for (int code = 0; code < 256; ++code) {
    const char32_t glyph = GlyphOf(static_cast<std::uint8_t>(code));
    if (glyph < U'\u2500' || glyph > U'\u257F') continue;
    SCOPED_TRACE(code);
    ++boxLines;
    const GlyphFallback fallback = FallbackOf(static_cast<std::uint8_t>(code));
    EXPECT_NE(kLineLetters.find(fallback.lineDrawing), std::string_view::npos);
    EXPECT_NE(std::string_view("-|+").find(fallback.plain), std::string_view::npos);
  }
  EXPECT_EQ(boxLines, 40);  // codes 179 to 218
}

}  // namespace
}  // namespace partseek::host
