// ParseNumber and ToSingle on tables of texts with known results: the
// everyday inputs, signs and blanks, the limits of the double range, the type
// characters, the radix form and the store into a single.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "console/number_text.hpp"
#include "console/run_time_failure.hpp"
#include "tests/parse_oracle.hpp"

namespace {

using partseek::kOverflow;
using partseek::kTypeMismatch;

// A value, or the number of the run-time failure that ends the program.
using Outcome = partseek::testing::ParseOutcome;
using partseek::testing::Describe;
using partseek::testing::Visible;

// Failure 0 marks a parse that ended normally; the value then counts, down to its sign bit.
constexpr Outcome Value(double value) { return {0, value}; }
// The value 0 is a filler: SameOutcome ignores the values once the failure numbers are equal and
// not 0.
constexpr Outcome Fails(int failure) { return {failure, 0}; }

// Says whether the parsed double also goes through ToSingle, so that a text such as 3.5E38, which
// fits a double but not a single, can be tested to its end.
enum class Then { kNothing, kStoreInSingle };

// Both calls stand in one try block, so a failure from either comes back as its number and a row
// needs no say in which step failed. An exception of another type is not caught here and ends the
// test as an error.
Outcome Parse(std::string_view text, Then then = Then::kNothing) {
  try {
    double value = partseek::ParseNumber(text);
    if (then == Then::kStoreInSingle) value = partseek::ToSingle(value);
    return Value(value);
  } catch (const partseek::RunTimeFailure& failure) {
    return Fails(failure.number());
  }
}

// Equal failures, or values with the same bits (so -0 and 0 differ).
void ExpectOutcome(const Outcome& actual, const Outcome& expected) {
  // EXPECT rather than ASSERT, so that one wrong row is reported and the remaining rows still run.
  EXPECT_TRUE(partseek::testing::SameOutcome(actual, expected))
      << "got " << Describe(actual) << ", expected " << Describe(expected);
}

// The default for the last member lets most rows give just a text and an outcome. The texts are
// views of string literals, which live as long as the program, so a row needs no storage of its
// own.
struct Row {
  std::string_view text;
  Outcome expected;
  Then then = Then::kNothing;
};

void CheckRows(const Row* begin, const Row* end) {
  for (const Row* row = begin; row != end; ++row) {
    // Names the row in each message raised while it is checked. Visible writes tabs and line ends
    // as escapes; otherwise rows that differ in blanks would look alike.
    SCOPED_TRACE(Visible(row->text));
    ExpectOutcome(Parse(row->text, row->then), row->expected);
  }
}
// N is deduced from the table, so adding or removing a row needs no change to a count.
template <std::size_t N>
void CheckRows(const Row (&rows)[N]) {
  CheckRows(rows, rows + N);
}

TEST(ParseNumberTest, EdgeCases) {
  // Reading stops at the first character that cannot go on with the number: 4k7 ends at the k and
  // gives 4, 1,000 ends at the comma, and --5 ends at the second minus before any digit, hence 0.
  // &HFFFF is -1 because numbers of up to 16 bits are read as signed 16-bit values; &H10000 needs
  // a 17th bit and stays 65536.
  const Row kRows[] = {
      {"4700", Value(4700)},
      {"47 00", Value(4700)},
      {"4.7K", Value(4.7)},
      {"4k7", Value(4)},
      {"1,000", Value(1)},
      {"1e3", Value(1000)},
      {"1 E 3", Value(1000)},
      {"2.2D-6", Value(0.0000022)},
      {"-5", Value(-5)},
      {"+5", Value(5)},
      {".5", Value(0.5)},
      {"5.", Value(5)},
      {"1.2.3", Value(1.2)},
      {"abc", Value(0)},
      {"", Value(0)},
      {"E5", Value(0)},
      {"--5", Value(0)},
      {"-0", Value(0)},
      {"1e", Value(1)},
      {"12345678901234567890123", Value(1.2345678901234568E+22)},
      {"1E-400", Value(0)},
      {"1E309", Fails(kOverflow)},
      {"&H10", Value(16)},
      {"&O17", Value(15)},
      {"&17", Value(15)},
      {"&HFFFF", Value(-1)},
      {"&H10000", Value(65536)},
      {"100%", Value(100)},
      {"12#", Value(12)},
      {"12!", Value(12)},
      {"1.5%", Fails(kTypeMismatch)},
      {"40000%", Fails(kTypeMismatch)},
      {"3.5E38", Fails(kOverflow), Then::kStoreInSingle},
  };
  CheckRows(kRows);
}

TEST(ParseNumberTest, SignsBlanksAndExponents) {
  // The comparison is by bits, so a row that expects this constant fails on +0, although the two
  // zeros compare equal with ==.
  const double kMinusZero = -0.0;
  // An exponent takes one sign at most: in 1E+-3 the minus ends the number with no exponent
  // digits, which leaves 1. The exponent counts by value, not length, so a long run of zeros
  // before the 3 still means 1000. 0E99999 is 0 and no overflow, because without a significant
  // digit the exponent has nothing to scale.
  const Row kRows[] = {
      {"- 5", Value(-5)},
      {"+ 5", Value(5)},
      {" \t\n5", Value(5)},
      {"\r5", Value(5)},
      {"4\t7\r\n0 0", Value(4700)},
      {"1 . 5", Value(1.5)},
      {"1.5 e - 3", Value(0.0015)},
      {"00012", Value(12)},
      {"0.001", Value(0.001)},
      {"000.0047", Value(0.0047)},
      {"1E+3", Value(1000)},
      {"1D3", Value(1000)},
      {"1d3", Value(1000)},
      {"1e-", Value(1)},
      {"1e+", Value(1)},
      {"1E+-3", Value(1)},
      {"1.5E3.2", Value(1500)},
      {"1E3E4", Value(1000)},
      {"+.E5", Value(0)},
      {"-.0", Value(0)},
      {"-0.000E7", Value(0)},
      {"-", Value(0)},
      {".", Value(0)},
      // Only a mantissa without a significant digit is +0; a value that
      // rounds to 0 keeps its sign.
      {"-1E-400", Value(kMinusZero)},
      {"1E0000000000000000000000003", Value(1000)},
      {"1E32767", Fails(kOverflow)},
      {"1E32768", Fails(kOverflow)},
      {"1E99999", Fails(kOverflow)},
      {"-1E99999", Fails(kOverflow)},
      {"1E-99999", Value(0)},
      {"0E99999", Value(0)},
  };
  CheckRows(kRows);
}

TEST(ParseNumberTest, LimitsOfTheDoubleRange) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  // For floating types min() is the smallest positive normal value, not the lowest one; the rows
  // below it are reached by subtracting the smallest subnormal.
  constexpr double kSmallestNormal = std::numeric_limits<double>::min();
  constexpr double kSmallestSubnormal = std::numeric_limits<double>::denorm_min();
  // Near zero the spacing is one smallest subnormal, about 4.94E-324. A text just above half of it
  // must give one unit and a text just below must give 0, while 7.4109846876186982E-324, about one
  // and a half units, must give two. The long text ending in E270 has 39 digits before the point,
  // so those beyond the 19th must still count towards the size.
  const Row kRows[] = {
      {"1.7976931348623157E308", Value(kLargest)},
      {"-1.7976931348623157E308", Value(-kLargest)},
      // Above the largest double even though it would round down to it.
      {"1.7976931348623158E308", Fails(kOverflow)},
      {"179769313486231570000000000000000000000E270", Value(kLargest)},
      {"2.2250738585072014E-308", Value(kSmallestNormal)},
      {"2.2250738585072009E-308", Value(kSmallestNormal - kSmallestSubnormal)},
      {"4.9406564584124654E-324", Value(kSmallestSubnormal)},
      // Half the smallest subnormal is 2.4703282292062327208...E-324.
      {"2.4703282292062328E-324", Value(kSmallestSubnormal)},
      {"2.4703282292062327E-324", Value(0)},
      {"1E-324", Value(0)},
      {"7.4109846876186982E-324", Value(2 * kSmallestSubnormal)},
  };
  CheckRows(kRows);
}

// Digits after the 19th are dropped, not rounded, but still place the point.
TEST(ParseNumberTest, OnlyTheFirstNineteenDigitsCount) {
  // Each text is paired with a shorter spelling of at most 19 significant digits. In the second
  // pair the 20th digit is a 9, which rounding would carry into the digit before it; dropping it
  // leaves 1234567890123456789E1. Leading zeros do not use up the 19, as the last two pairs show.
  const struct {
    std::string_view text;
    std::string_view same;
  } kPairs[] = {
      {"123456789012345678901234567890", "1234567890123456789E11"},
      {"12345678901234567899", "1234567890123456789E1"},
      {"0.0000012345678901234567899999", "1234567890123456789E-24"},
      {"99999999999999999999999", "9999999999999999999E4"},
      {"0000000000000000000001.000000000000000000009", "1"},
      {"0.000000000000000000000000000001E330", "1E300"},
  };
  for (const auto& pair : kPairs) {
    SCOPED_TRACE(Visible(pair.text));
    // Both spellings go through ParseNumber, so this demands equal bits without stating the value;
    // the tables in the other tests pin the values themselves.
    ExpectOutcome(Parse(pair.text), Parse(pair.same));
  }
}

TEST(ParseNumberTest, TypeCharacters) {
  // The type character is the one right after the number, blanks aside: in 12K% that is the K, so
  // the % has no effect. For % and & a written point or exponent is enough to fail, even in 1.%
  // where the value is whole. For @ the digits after the point are counted as written, so 0.0000
  // passes and 0.00000 fails. 1E400% expects Overflow because the value is worked out before its
  // type is checked.
  const Row kRows[] = {
      {"100 %", Value(100)},
      {"12\t%", Value(12)},
      {"32767%", Value(32767)},
      {"-32768%", Value(-32768)},
      {"32768%", Fails(kTypeMismatch)},
      {"-32769%", Fails(kTypeMismatch)},
      {"1E2%", Fails(kTypeMismatch)},
      {"1.%", Fails(kTypeMismatch)},
      {".%", Fails(kTypeMismatch)},
      {"E%", Fails(kTypeMismatch)},
      {"%", Value(0)},
      {"-%", Value(0)},
      {"12%%", Value(12)},
      {"12K%", Value(12)},
      {"2147483647&", Value(2147483647)},
      {"-2147483648&", Value(-2147483648.0)},
      {"2147483648&", Fails(kTypeMismatch)},
      {"-2147483649&", Fails(kTypeMismatch)},
      {"1.5&", Fails(kTypeMismatch)},
      {"1E1&", Fails(kTypeMismatch)},
      {"1.2345@", Value(1.2345)},
      {"1.23456@", Fails(kTypeMismatch)},
      {"0.0000@", Value(0)},
      {"0.00000@", Fails(kTypeMismatch)},
      {"1E2@", Fails(kTypeMismatch)},
      {"12@", Value(12)},
      {"922337203685477.5@", Value(922337203685477.5)},
      {"-922337203685477.5@", Value(-922337203685477.5)},
      // These read as +-922337203685477.625, whose ten-thousandfold lies
      // outside the signed 64-bit range on either side.
      {"922337203685477.6@", Fails(kTypeMismatch)},
      {"-922337203685477.6@", Fails(kTypeMismatch)},
      {"-922337203685477.625@", Fails(kTypeMismatch)},
      {"1.5#", Value(1.5)},
      {"1.5!", Value(1.5)},
      {"1E2#", Value(100)},
      {"1E2!", Value(100)},
      {"1E400#", Fails(kOverflow)},
      {"1E400%", Fails(kOverflow)},
  };
  CheckRows(kRows);
}

TEST(ParseNumberTest, RadixForm) {
  // A minus acts on the number after it has been read as signed: FFFF is -1, so &H-FFFF is 1, and
  // &H-8000 is 32768, which no longer passes the % check. Without H or O the digits are octal, so
  // &18 stops at the 8 and gives 1.
  const Row kRows[] = {
      {"&h10", Value(16)},
      {"&HaBc", Value(0xabc)},
      {"&o17", Value(15)},
      {"  \t\n&H10", Value(16)},
      // The carriage return is not skipped before the ampersand, so this is
      // the decimal form with no digits and & as its type character.
      {"\r&H10", Value(0)},
      {"&H7FFF", Value(32767)},
      {"&H8000", Value(-32768)},
      {"&O177777", Value(-1)},
      {"&O200000", Value(65536)},
      {"&177777", Value(-1)},
      {"&H7FFFFFFF", Value(2147483647)},
      {"&H80000000", Value(-2147483648.0)},
      {"&HFFFFFFFF", Value(-1)},
      {"&HFFFF0000", Value(-65536)},
      {"&H-10", Value(-16)},
      {"&H+10", Value(16)},
      {"&-17", Value(-15)},
      {"&O-17", Value(-15)},
      {"&H-FFFF", Value(1)},
      {"&H-8000", Value(32768)},
      {"&H", Value(0)},
      {"&", Value(0)},
      {"&O", Value(0)},
      {"&8", Value(0)},
      {"& H10", Value(0)},
      {"&H1G", Value(1)},
      {"&H 10", Value(0)},
      {"&17.5", Value(15)},
      {"&18", Value(1)},
      {"&HFFFF%", Value(-1)},
      {"&H8000%", Value(-32768)},
      {"&H10000%", Fails(kTypeMismatch)},
      {"&H-8000%", Fails(kTypeMismatch)},
      {"&H10000&", Value(65536)},
      {"&HFFFFFFFF&", Value(-1)},
      {"&H-80000000&", Fails(kTypeMismatch)},
      {"&H10@", Value(16)},
      {"&H10#", Value(16)},
      {"&H10!", Value(16)},
      {"&H12345678%", Fails(kTypeMismatch)},
      // Only a plain blank is skipped before the type character: after a
      // tab the % is no type character, and the number stands as read.
      {"&H12345 %", Fails(kTypeMismatch)},
      {"&H12345\t%", Value(0x12345)},
  };
  CheckRows(kRows);
}

// The digit that would take the number past 32 bits ends it: that digit, not
// the % after it, is the character after the number, so no type check fails.
TEST(ParseNumberTest, RadixDigitBeyondThirtyTwoBitsEndsTheNumber) {
  // Eight hexadecimal digits fill 32 bits, so a ninth cannot be taken here. Ten octal sevens fill
  // 30 bits, and an eleventh would need 33.
  const std::string_view kTexts[] = {"&H123456789%", "&H1FFFFFFFF%", "&77777777777%",
                                     "&O777777777777&"};
  for (const std::string_view text : kTexts) {
    SCOPED_TRACE(Visible(text));
    // For the texts that end in % the missing failure is the proof: the digits taken give far more
    // than 32767, so a type check on them would have thrown.
    EXPECT_NO_THROW(partseek::ParseNumber(text));
  }
  // With the overflowing digit dropped the same texts do fail.
  EXPECT_EQ(Parse("&H12345678%").failure, kTypeMismatch);
  // Eleven octal digits fit when the first is a 1: this is 2147483647, which leaves the % as the
  // next character and is too large for it.
  EXPECT_EQ(Parse("&17777777777%").failure, kTypeMismatch);
}

TEST(ToSingleTest, RoundsToNearestEvenAndOverflowsPastTheLargestSingle) {
  constexpr float kLargest = std::numeric_limits<float>::max();
  // The largest single lies just below 2^128 and has 24 significant bits, so its last place is
  // 2^104 and half of that is 2^103.
  const double kLargestHalfUnit = std::ldexp(1.0, 103);  // half a last place of kLargest
  // Equals 2^128 - 2^103, which needs 25 bits and is therefore exact in a double; the rows can sit
  // exactly on the tie or one double below it.
  const double kMidpointAboveLargest = double{kLargest} + kLargestHalfUnit;
  const float kSmallestSubnormal = std::numeric_limits<float>::denorm_min();
  // This is 1 + 2^-23, whose last significand bit is odd. It makes the two ties differ: 1 + 2^-24
  // goes down to 1, while 1 + 3 * 2^-24 goes up to the next single.
  const float kAboveOne = std::nextafter(1.0f, 2.0f);
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  // When overflows is true, expected is a filler, since the catch branch does not look at it.
  const struct {
    const char* name;
    double input;
    bool overflows;
    float expected;
  } kCases[] = {
      {"one", 1.0, false, 1.0f},
      {"tie above one stays even", 1 + std::ldexp(1.0, -24), false, 1.0f},
      {"just above the tie", 1 + std::ldexp(1.0, -24) + std::ldexp(1.0, -50), false, kAboveOne},
      {"tie above an odd single rounds up", 1 + 3 * std::ldexp(1.0, -24), false,
       std::nextafter(kAboveOne, 2.0f)},
      {"negative tie", -1 - std::ldexp(1.0, -24), false, -1.0f},
      {"largest single", kLargest, false, kLargest},
      {"negative largest single", -double{kLargest}, false, -kLargest},
      {"just below the midpoint above the largest single rounds down to it",
       std::nextafter(kMidpointAboveLargest, 0.0), false, kLargest},
      {"midpoint above the largest single ties away from it", kMidpointAboveLargest, true, 0},
      {"negative midpoint", -kMidpointAboveLargest, true, 0},
      {"2^128", std::ldexp(1.0, 128), true, 0},
      {"3.5E38", 3.5E38, true, 0},
      {"3.4E38", 3.4E38, false, 3.4E38f},
      {"largest double", std::numeric_limits<double>::max(), true, 0},
      {"infinity", kInfinity, true, 0},
      {"negative infinity", -kInfinity, true, 0},
      {"smallest subnormal", std::ldexp(1.0, -149), false, kSmallestSubnormal},
      {"half the smallest subnormal ties to 0", std::ldexp(1.0, -150), false, 0.0f},
      {"just above half the smallest subnormal", std::nextafter(std::ldexp(1.0, -150), 1.0), false,
       kSmallestSubnormal},
      {"three halves of the smallest subnormal", 3 * std::ldexp(1.0, -150), false,
       2 * kSmallestSubnormal},
      {"smallest double", std::numeric_limits<double>::denorm_min(), false, 0.0f},
      {"zero", 0.0, false, 0.0f},
  };
  for (const auto& row : kCases) {
    SCOPED_TRACE(row.name);
    try {
      const float actual = partseek::ToSingle(row.input);
      // Reached when ToSingle has returned, so a row that should overflow is reported here; the
      // catch branch reports the opposite case.
      EXPECT_FALSE(row.overflows) << "no Overflow; got " << actual;
      // Comparing bits keeps +0 and -0 apart, which == would not.
      EXPECT_EQ(std::bit_cast<std::uint32_t>(actual), std::bit_cast<std::uint32_t>(row.expected))
          << actual << " instead of " << row.expected;
    } catch (const partseek::RunTimeFailure& failure) {
      EXPECT_TRUE(row.overflows) << "failed with " << failure.number();
      EXPECT_EQ(failure.number(), kOverflow);
    }
  }
}

TEST(ToSingleTest, NanStaysNan) {
  // A NaN equals nothing, itself included, hence isnan. The sign and payload of the result are
  // left open.
  EXPECT_TRUE(std::isnan(partseek::ToSingle(std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(std::isnan(partseek::ToSingle(-std::numeric_limits<double>::quiet_NaN())));
}

}  // namespace
