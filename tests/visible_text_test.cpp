// Outside text made visible: a table of what each kind of byte becomes,
// then every string of up to two bytes and seeded random ones, each of
// which must come out free of control characters and give the input back
// when its escapes are undone.
#include "console/visible_text.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

namespace partseek {
namespace {

using namespace std::string_view_literals;

// Each row pairs an input with its exact expected output, so this test pins the spelling of the
// escapes, which the round-trip tests below would not do alone.
TEST(VisibleText, Table) {
  struct Case {
    const char* name;
    std::string_view text;
    std::string_view visible;
  };
  // Some literals are split because a hex escape takes in every hex digit that follows: "\x9b31m"
  // in one piece would read 9b31 as a single value. The sv suffix keeps the NUL and what follows
  // it in the view.
  const Case cases[] = {
      {"nothing", "", ""},
      {"printable ASCII", " plain ~text~ 123 'x' ", " plain ~text~ 123 'x' "},
      {"a retitle and a colour", "\x1b]2;PWNED\a\x1b[31mRED", R"(\x1b]2;PWNED\x07\x1b[31mRED)"},
      {"NUL", "a\0b"sv, R"(a\x00b)"},
      {"tab, line feed, carriage return", "\t\n\r", R"(\x09\x0a\x0d)"},
      {"the last C0 control and DEL", "\x1f\x7f", R"(\x1f\x7f)"},
      {"backslash", R"(a\b)", R"(a\\b)"},
      {"text that looks like an escape", R"(\x41)", R"(\\x41)"},
      {"two-byte UTF-8", "K\u03a9 \u00a0\u07ff", "K\u03a9 \u00a0\u07ff"},
      {"three-byte UTF-8", "\u20ac \u0800 \ud7ff \ue000 \uffff",
       "\u20ac \u0800 \ud7ff \ue000 \uffff"},
      {"four-byte UTF-8", "\U0001f600 \U00010000 \U0010ffff", "\U0001f600 \U00010000 \U0010ffff"},
      {"C1 controls in UTF-8", "\xc2\x80 \xc2\x9b \xc2\x9f", R"(\xc2\x80 \xc2\x9b \xc2\x9f)"},
      {"a C1 control as one byte",
       "\x9b"
       "31m",
       R"(\x9b31m)"},
      {"a lone continuation byte", "a\x80z", R"(a\x80z)"},
      {"Latin-1 text", "caf\xe9", R"(caf\xe9)"},
      {"overlong two-byte forms", "\xc0\xaf \xc1\x81", R"(\xc0\xaf \xc1\x81)"},
      {"an overlong three-byte form", "\xe0\x80\xaf", R"(\xe0\x80\xaf)"},
      {"an overlong four-byte form", "\xf0\x80\x80\xaf", R"(\xf0\x80\x80\xaf)"},
      {"a surrogate", "\xed\xa0\x80", R"(\xed\xa0\x80)"},
      {"above U+10FFFF", "\xf4\x90\x80\x80", R"(\xf4\x90\x80\x80)"},
      {"bytes that start nothing", "\xf5\xfe\xff", R"(\xf5\xfe\xff)"},
      {"a sequence cut at the end", "ab\xe2\x82", R"(ab\xe2\x82)"},
      {"a sequence cut by ASCII",
       "\xe2\x82"
       "A",
       R"(\xe2\x82A)"},
      {"a sequence cut by a control", "\xc2\x1b[m", R"(\xc2\x1b[m)"},
      {"a cut sequence before a whole one", "\xe2\u03a9", "\\xe2\u03a9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VisibleText(c.text), c.visible);
  }
}

// Undoes the escapes: \\ and \xHH.
std::string Unescaped(std::string_view visible) {
  // Takes lower-case digits only: 'b' gives 11, while an upper-case 'B' would give a wrong value.
  const auto hex = [](char digit) { return digit <= '9' ? digit - '0' : digit - 'a' + 10; };
  std::string text;
  for (std::size_t at = 0; at < visible.size();) {
    if (visible[at] != '\\') {
      text += visible[at++];
    } else if (visible.substr(at, 2) == "\\\\") {
      // The pair has to be tested before the hex form: \\x41 then yields a backslash followed by
      // the plain text x41, not the letter A.
      text += '\\';
      at += 2;
    } else {
      // Needs a complete escape, since the two digits are read without a length check. For \x1b
      // this is 1 * 16 + 11 = 27.
      text += static_cast<char>(hex(visible[at + 2]) * 16 + hex(visible[at + 3]));
      at += 4;
    }
  }
  return text;
}

// Nothing a terminal acts on is left: the text is well-formed UTF-8 (code
// points decoded, then checked against the shortest form, the surrogates
// and the last code point) with no C0 control, DEL or C1 control in it.
bool FreeOfControls(std::string_view visible) {
  for (std::size_t at = 0; at < visible.size();) {
    // Where char is signed, a byte such as 0xe2 would be negative and fall through every
    // comparison below as if it were ASCII.
    const auto lead = static_cast<unsigned char>(visible[at]);
    int length = 1;
    if (lead >= 0xf0) {
      length = 4;
    } else if (lead >= 0xe0) {
      length = 3;
    } else if (lead >= 0xc0) {
      length = 2;
    } else if (lead >= 0x80) {
      return false;
    }
    if (at + static_cast<std::size_t>(length) > visible.size()) return false;
    // The shift leaves the payload bits of the lead byte: 0x1f, 0x0f or 0x07 for lengths 2, 3 and
    // 4. For e2 82 ac the value goes from 2 to 0x82 to 0x20ac.
    long codePoint = length == 1 ? lead : lead & (0x7f >> length);
    for (int i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(visible[at + static_cast<std::size_t>(i)]);
      if ((next & 0xc0) != 0x80) return false;
      codePoint = codePoint << 6 | (next & 0x3f);
    }
    // Indexed by length, so entry 0 is only a filler. The bytes c0 af decode to 0x2f, below the
    // 0x80 that two bytes require, and are refused.
    const long shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < shortest[length] || codePoint > 0x10ffff) return false;
    if (codePoint >= 0xd800 && codePoint <= 0xdfff) return false;
    // Tested on the code point rather than the byte, so c2 9b is refused as 0x9b while c2 a0
    // passes.
    if (codePoint < 0x20 || (codePoint >= 0x7f && codePoint <= 0x9f)) return false;
    at += static_cast<std::size_t>(length);
  }
  return true;
}

// Both checks are needed: dropping bytes could satisfy the first, and returning the input
// unchanged could often satisfy the second.
void ExpectSafeAndReversible(const std::string& text) {
  const std::string visible = VisibleText(text);
  EXPECT_TRUE(FreeOfControls(visible)) << ::testing::PrintToString(text) << " -> " << visible;
  EXPECT_EQ(Unescaped(visible), text) << ::testing::PrintToString(text) << " -> " << visible;
}

TEST(VisibleText, EveryStringOfUpToTwoBytes) {
  ExpectSafeAndReversible("");
  for (int first = 0; first < 256; ++first) {
    ExpectSafeAndReversible(std::string(1, static_cast<char>(first)));
    for (int second = 0; second < 256; ++second) {
      // The braces build a string of two characters; parentheses would mean a count and a fill
      // character.
      ExpectSafeAndReversible(std::string{static_cast<char>(first), static_cast<char>(second)});
      // Stops at the first failing string instead of reporting thousands.
      if (HasFailure()) return;
    }
  }
}

TEST(VisibleText, RandomStrings) {
  // The fixed seed gives the same strings on every run, so a failure can be repeated.
  std::mt19937_64 random(0x715b1e);
  // Bytes weighted toward the ones that start or continue sequences.
  const std::string_view interesting =
      "\x00\x1b\x7f\\\x80\x9b\xbf\xc2\xdf\xe0\xed\xef\xf0\xf4\xf5"
      "A"sv;
  for (int round = 0; round < 20000 && !HasFailure(); ++round) {
    std::string text;
    // Lengths run from 0 to 11, enough for several sequences to meet or cut each other.
    const int length = static_cast<int>(random() % 12);
    for (int i = 0; i < length; ++i) {
      text += random() % 2 == 0 ? interesting[random() % interesting.size()]
                                : static_cast<char>(random() % 256);
    }
    ExpectSafeAndReversible(text);
  }
}

}  // namespace
}  // namespace partseek
