// Text operations of the dialogue screens.
#include "console/text_ops.hpp"

#include <gtest/gtest.h>

#include "console/run_time_failure.hpp"

namespace partseek {
namespace {

TEST(TextOps, RepeatChar) {
  EXPECT_EQ(RepeatChar(41, 205), std::string(41, '\xcd'));
  EXPECT_EQ(RepeatChar(0, 205), "");
  EXPECT_EQ(RepeatChar(1, 234), "\xea");
  // Built from a count because a literal of NUL characters would be read as an empty C string.
  EXPECT_EQ(RepeatChar(2, 0), std::string(2, '\0'));
  // The count must not be negative and the code must lie in 0 to 255. ADD_FAILURE is reached only
  // when the call returns instead of throwing.
  for (auto [count, code] : {std::pair{-1, 65}, {1, 256}, {1, -1}}) {
    try {
      RepeatChar(count, code);
      ADD_FAILURE() << count << ", " << code << " accepted";
    } catch (const RunTimeFailure& failure) {
      EXPECT_EQ(failure.number(), kIllegalFunctionCall);
    }
  }
}

TEST(TextOps, CaseChangesOnlyTheLettersAToZ) {
  EXPECT_EQ(UpperCase("m"), "M");
  EXPECT_EQ(UpperCase("Menu 4.7k"), "MENU 4.7K");
  EXPECT_EQ(LowerCase("P"), "p");
  EXPECT_EQ(LowerCase("pF"), "pf");
  EXPECT_EQ(LowerCase("\x8e"), "\x8e");  // code 142 stays
  // Codes above 127 have no case here, so accented letters pass through unchanged.
  EXPECT_EQ(UpperCase("\x84\x81"), "\x84\x81");
  EXPECT_EQ(UpperCase("@[`{"), "@[`{");  // neighbours of the letter ranges
  EXPECT_EQ(LowerCase("@[`{"), "@[`{");
}

TEST(TextOps, LeftPart) {
  EXPECT_EQ(LeftPart("", 1), "");
  EXPECT_EQ(LeftPart("micro", 1), "m");
  // A length beyond the end is cut to the text's size and 0 gives an empty text; just a negative
  // length is refused.
  EXPECT_EQ(LeftPart("ab", 5), "ab");
  EXPECT_EQ(LeftPart("ab", 0), "");
  try {
    LeftPart("ab", -1);
    ADD_FAILURE() << "negative length accepted";
  } catch (const RunTimeFailure& failure) {
    EXPECT_EQ(failure.number(), kIllegalFunctionCall);
  }
}

TEST(TextOps, TextEqualsComparesLengthAndCodes) {
  EXPECT_TRUE(TextEquals("TRUE", "TRUE"));
  EXPECT_FALSE(TextEquals("TRUE", "true"));
  EXPECT_FALSE(TextEquals("TRUE", "TRUE "));
  EXPECT_FALSE(TextEquals("m", "M"));
  EXPECT_TRUE(TextEquals("", ""));
  // The explicit length 2 keeps the NUL in the view. A comparison that stopped at NUL would take
  // the two texts as equal.
  EXPECT_FALSE(TextEquals(std::string_view("a\0", 2), "a"));
}

}  // namespace
}  // namespace partseek
