// Capacitor codes both ways: the codes and tolerance letters of values,
// what printed codes read as with their voltage and tolerance, the
// refusals and their reasons; then every E3 to E24 value from 1 pF to
// 10 uF reads back from its code with its tolerance, and no code is ever
// made for a value it does not show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "find/capacitor_code.hpp"
#include "find/marking_tables.hpp"
#include "tests/series_tables.hpp"

namespace partseek::find {
namespace {

using testing::EveryNth;
using testing::kE12;
using testing::kE24;

// Turns the decoder's variant into an optional: the string alternative is a refusal and becomes
// nullopt, which callers pair with Refusal() on the same code to print the reason. A capacitor
// code is expected to have exactly one reading, so the first stands for the whole marking.
std::optional<MarkingReading> Reading(const std::string& code) {
  const auto decoded = DecodeCapacitor(code);
  if (std::holds_alternative<std::string>(decoded)) return std::nullopt;
  const MarkingDecoded& marking = std::get<MarkingDecoded>(decoded);
  EXPECT_EQ(marking.kind, MarkingKind::kCapacitor) << code;
  EXPECT_EQ(marking.readings.size(), 1u) << code;
  return marking.readings.front();
}

// Gives "" for a code that was decoded. The expected reasons in the refusal test are all
// non-empty, so a code accepted by mistake shows up there as a mismatch.
std::string Refusal(const std::string& code) {
  const auto decoded = DecodeCapacitor(code);
  const auto* refusal = std::get_if<std::string>(&decoded);
  return refusal ? *refusal : "";
}

TEST(FindCapacitorCode, ValuesGiveTheirCodeAndToleranceLetter) {
  struct Case {
    double farads;
    double tolerancePercent;
    const char* code;
  };
  // From 10 pF up the code is two digits and a power of ten in picofarads: 4.7 nF is 4700 pF, 47 x
  // 10^2, so 472, and 990 uF is 99 x 10^7, so 997. A percentage between letters takes the narrower
  // one: 3 % gives G (2 %). Below 10 pF, 4.7 pF at 10 % allows 0.47 pF, which reaches C (0.25) but
  // not D (0.5). A limit met exactly counts, as 1 pF at 5 % is 0.05 pF and gives A.
  const Case cases[] = {
      {100e-9, 10, "104K"},
      {4.7e-9, 5, "472J"},
      {1e-6, 20, "105M"},
      {10e-6, 10, "106K"},
      {100e-6, 20, "107M"},
      {990e-6, 20, "997M"},
      {10e-12, 5, "100J"},
      {47e-12, 5, "470J"},
      {100e-12, 1, "101F"},
      {220e-12, 2, "221G"},
      {1e-9, 50, "102M"},
      {100e-12, 3, "101G"},
      // Below 10 pF the letter is the widest in picofarads that the value
      // times the percentage reaches.
      {1e-12, 5, "1R0A"},
      {1e-12, 10, "1R0B"},
      {2.2e-12, 10, "2R2B"},
      {4.7e-12, 5, "4R7B"},
      {4.7e-12, 10, "4R7C"},
      {8.2e-12, 10, "8R2D"},
      {8.2e-12, 20, "8R2F"},
      {4.7e-12, 50, "4R7G"},
      {0.5e-12, 10, "R50A"},
      {0.01e-12, 5000, "R01D"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.farads) + " F at " + std::to_string(c.tolerancePercent) + " %");
    // An empty optional compares unequal to any code, so a value left without one fails here and
    // nothing is dereferenced.
    EXPECT_EQ(CapacitorCode(c.farads, c.tolerancePercent), c.code);
  }
}

TEST(FindCapacitorCode, ValuesNoCodeShowsAreNotMarkable) {
  struct Case {
    double farads;
    double tolerancePercent;
  };
  // Either half can rule a code out, the digits or the letter. 4.75 pF at 10 % allows 0.475 pF,
  // enough for C, so it is the third digit that refuses it; 0.47 pF has a code, but no letter is
  // narrow enough at 5 %. The nextafter case is one double above 100 nF and must not be rounded to
  // 104.
  const Case cases[] = {
      {4.75e-9, 5},     // three significant digits
      {4.75e-12, 10},   // and below 10 pF
      {1e-3, 20},       // 1 mF: the multiplier 8 is x0.01, not 10^8
      {0.005e-12, 20},  // below R01
      {100e-12, 0.5},   // narrower than F
      {0.47e-12, 5},    // 0.0235 pF, narrower than A
      {std::nextafter(100e-9, 1.0), 10},
      {0, 10},
      {-100e-9, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.farads) + " F at " + std::to_string(c.tolerancePercent) + " %");
    EXPECT_EQ(CapacitorCode(c.farads, c.tolerancePercent), std::nullopt);
  }
}

TEST(FindCapacitorCode, CodesReadAsTheirValueToleranceAndVoltage) {
  // An absent field is checked too: a code without a tolerance letter or a voltage must leave
  // those empty. The tolerance is either in percent or in picofarads, and no case has both.
  struct Case {
    const char* code;
    double farads;
    std::optional<double> percent;
    std::optional<double> picofarads;
    std::optional<double> volts;
  };
  const std::nullopt_t none = std::nullopt;
  // As a last digit, 9 means x0.1 and 8 means x0.01: 479 is 47 x 0.1 = 4.7 pF and 478 is 0.47 pF.
  // The value decides what F means, 1 % in 10F but 1 pF in 479F. In 2A474J, 2A is 100 V, 474 is 47
  // x 10^4 pF = 470 nF, and J is 5 %.
  const Case cases[] = {
      {"104", 100e-9, none, none, none},  {"472", 4.7e-9, none, none, none},
      {"105", 1e-6, none, none, none},    {"107", 100e-6, none, none, none},
      {"479", 4.7e-12, none, none, none}, {"478", 0.47e-12, none, none, none},
      {"109", 1e-12, none, none, none},   {"47", 47e-12, none, none, none},
      {"100", 10e-12, none, none, none},  {"101", 100e-12, none, none, none},
      {"4R7", 4.7e-12, none, none, none}, {"1R0", 1e-12, none, none, none},
      {"R50", 0.5e-12, none, none, none}, {"0R5", 0.5e-12, none, none, none},
      {"104K", 100e-9, 10, none, none},   {"473j", 47e-9, 5, none, none},
      {"220M", 22e-12, 20, none, none},   {"10F", 10e-12, 1, none, none},
      {"1R0C", 1e-12, none, 0.25, none},  {"1R5D", 1.5e-12, none, 0.5, none},
      {"479F", 4.7e-12, none, 1, none},   {"R47A", 0.47e-12, none, 0.05, none},
      {"2A474J", 470e-9, 5, none, 100},   {"1H104M", 100e-9, 20, none, 50},
      {"0J106", 10e-6, none, none, 6.3},  {"2W103", 10e-9, none, none, 450},
      {"3A102K", 1e-9, 10, none, 1000},   {"0E4R7B", 4.7e-12, none, 0.1, 2.5},
      {"2a474j", 470e-9, 5, none, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const std::optional<MarkingReading> reading = Reading(c.code);
    ASSERT_TRUE(reading) << Refusal(c.code);
    // Compared exactly, not within a margin: the reading must be the very double that the decimal
    // literal gives.
    EXPECT_EQ(reading->value, c.farads);
    EXPECT_EQ(reading->tolerancePercent, c.percent);
    EXPECT_EQ(reading->tolerancePicofarads, c.picofarads);
    EXPECT_EQ(reading->voltage, c.volts);
  }
}

TEST(FindCapacitorCode, BadCodesAreRefusedSayingWhy) {
  // The count appended is that of the value code alone, without voltage code and tolerance letter:
  // 2A4740J is refused for the 4 characters of 4740.
  const std::string length =
      "a capacitor value code has 2 or 3 characters, as in 47, 104 or 4R7; this one has ";
  const std::string place =
      " stands where only a digit or R can: letters go before the value code (a voltage code) or "
      "after it (a tolerance letter)";
  struct Case {
    const char* code;
    std::string reason;
  };
  // The value read, not the look of the code, decides which letters fit: 479J is three digits but
  // 4.7 pF, so J is refused, while 100C is exactly 10 pF and already counts as from 10 pF up.
  // Characters are numbered from 1, so the space in "10 4" is character 3.
  const Case cases[] = {
      {"104Q",
       "Q is no capacitor tolerance letter (A, B, C, D, F, G below 10 pF; F, G, J, K, M from 10 pF "
       "up)"},
      {"104H",
       "H is no capacitor tolerance letter (A, B, C, D, F, G below 10 pF; F, G, J, K, M from 10 pF "
       "up)"},
      {"104Z", "Z is +80 % / -20 %, an uneven tolerance, which a reading does not hold"},
      {"104P", "P is +100 % / -0 %, an uneven tolerance, which a reading does not hold"},
      {"479J",
       "J is a tolerance from 10 pF up; below 10 pF A, B, C, D, F or G give it in picofarads"},
      {"4R7K",
       "K is a tolerance from 10 pF up; below 10 pF A, B, C, D, F or G give it in picofarads"},
      {"104B", "B gives a tolerance in picofarads, used only below 10 pF"},
      {"100C", "C gives a tolerance in picofarads, used only below 10 pF"},
      {"2X104", "2X is no voltage code (a digit and a letter before the value code, as in 2A474J)"},
      {"3L104", "3L is no voltage code (a digit and a letter before the value code, as in 2A474J)"},
      {"1H", "no value code, as in 47, 104 or 4R7"},
      {"2AJ", "no value code, as in 47, 104 or 4R7"},
      {"J", "no value code, as in 47, 104 or 4R7"},
      {"", "no code given"},
      {"1", length + "1"},
      {"1040", length + "4"},
      {"2A4740J", length + "4"},
      {"10A4", "A" + place},
      {"RR5", "more than one R"},
      {"4R7R", "more than one R"},
      {"000", "no digit other than 0"},
      {"00K", "no digit other than 0"},
      {"10 4", "character 3 is neither a digit nor a letter"},
      {".1K63", "character 1 is neither a digit nor a letter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.code + "'");
    EXPECT_EQ(Refusal(c.code), c.reason);
  }
}

// The picofarad widths of the letters below 10 pF, narrowest first.
constexpr double kPicofaradLetters[] = {0.05, 0.1, 0.25, 0.5, 1, 2};

TEST(FindCapacitorCode, EveryE3ToE24ValueReadsBackWithItsTolerance) {
  struct Sold {
    std::vector<int> mantissas;
    double tolerancePercent;
  };
  // E3 and E6 are picked out of E24 as every eighth and every fourth value.
  const Sold series[] = {
      {EveryNth(kE24, 8), 20},
      {EveryNth(kE24, 4), 20},
      {std::vector<int>(std::begin(kE12), std::end(kE12)), 10},
      {std::vector<int>(std::begin(kE24), std::end(kE24)), 5},
  };
  for (const Sold& sold : series) {
    // Decades of 1 pF to 1 uF, then 10 uF: a mantissa times 10^(power - 1)
    // picofarads.
    for (int power = 0; power <= 7; ++power) {
      for (const int mantissa : sold.mantissas) {
        // In the last decade only 10 x 10^6 pF, which is 10 uF, is wanted.
        if (power == 7 && mantissa != 10) continue;
        const std::string digits = std::to_string(mantissa) + "e";
        // Both numbers are parsed from decimal text rather than scaled from one another, because
        // the reading is compared exactly below and a multiplication could land on a neighbouring
        // double. Mantissa 47 at power 0 gives 47e-1 pF and 47e-13 F.
        const double picofarads =
            std::strtod((digits + std::to_string(power - 1)).c_str(), nullptr);
        const double farads = std::strtod((digits + std::to_string(power - 13)).c_str(), nullptr);
        SCOPED_TRACE(std::to_string(picofarads) + " pF at " +
                     std::to_string(sold.tolerancePercent) + " %");
        const std::optional<std::string> code = CapacitorCode(farads, sold.tolerancePercent);
        ASSERT_TRUE(code);
        const std::optional<MarkingReading> reading = Reading(*code);
        ASSERT_TRUE(reading) << *code << ": " << Refusal(*code);
        EXPECT_EQ(reading->value, farads) << *code;
        // From 10 pF up the series' 5, 10 and 20 % each have their own letter (J, K, M) and must
        // come back unchanged.
        if (picofarads >= 10) {
          EXPECT_EQ(reading->tolerancePercent, sold.tolerancePercent) << *code;
          continue;
        }
        // The widest letter within the tolerance asked.
        ASSERT_TRUE(reading->tolerancePicofarads) << *code;
        const double asked = picofarads * sold.tolerancePercent / 100;
        const double* width = std::find(std::begin(kPicofaradLetters), std::end(kPicofaradLetters),
                                        *reading->tolerancePicofarads);
        ASSERT_NE(width, std::end(kPicofaradLetters));
        // The margin is for rounding where the product should equal a letter's width, as for 1 pF
        // at 5 % against 0.05.
        EXPECT_LE(*width, asked * (1 + 1e-9)) << *code;
        // The next wider letter must be too wide: 6.8 pF at 20 % allows 1.36 pF, so F (1) fits and
        // G (2) does not. The last letter has no next one to compare with.
        if (width + 1 != std::end(kPicofaradLetters)) {
          EXPECT_GT(width[1], asked) << *code;
        }
      }
    }
  }
}

// Every value of up to three significant digits from 1e-17 F to 1 F and
// the doubles either side: a code is made only for a value it reads back
// as, and the values the codes hold, up to two digits from 0.01 pF (R01)
// to 990 uF (997), do get one. The tolerance is so wide that every value
// has a letter (G below 10 pF, M from 10 pF up).
TEST(FindCapacitorCode, NoCodeShowsAnotherValue) {
  constexpr double kAnyTolerance = 1e6;
  for (int power = -17; power <= -3; ++power) {
    for (int digits = 1; digits <= 999; ++digits) {
      const std::string text = std::to_string(digits) + "e" + std::to_string(power);
      const double farads = std::strtod(text.c_str(), nullptr);
      SCOPED_TRACE(text);
      // 1e-14 F is 0.01 pF, the lowest power the codes reach. The bound on farads cuts off 1 mF
      // and above, so 99e-5 (990 uF) is held and 10e-4 is not.
      const bool held = digits <= 99 && power >= -14 && farads < 1e-3;
      // Holds in one direction only: a value outside `held` may still have a code, as 100e-9 does,
      // being the same as 10e-8.
      ASSERT_TRUE(CapacitorCode(farads, kAnyTolerance) || !held);
      for (const double value :
           {farads, std::nextafter(farads, 0.0), std::nextafter(farads, 1.0)}) {
        const std::optional<std::string> code = CapacitorCode(value, kAnyTolerance);
        if (!code) continue;
        // A neighbour of the value may go without a code but must not borrow one, so any code made
        // has to belong to the middle value.
        ASSERT_EQ(value, farads) << *code << " made for a neighbour";
        const std::optional<MarkingReading> reading = Reading(*code);
        ASSERT_TRUE(reading) << *code;
        ASSERT_EQ(reading->value, farads) << *code;
      }
    }
  }
}

// Each voltage code is its letter's mantissa times ten to its digit.
TEST(FindCapacitorCode, VoltageCodesFollowTheirDigitAndLetter) {
  struct Mantissa {
    char letter;
    double volts;
  };
  const Mantissa mantissas[] = {{'A', 1.0},  {'B', 1.25}, {'C', 1.6}, {'D', 2.0}, {'E', 2.5},
                                {'F', 3.15}, {'G', 4.0},  {'H', 5.0}, {'J', 6.3}, {'K', 8.0},
                                {'L', 5.5},  {'V', 3.5},  {'W', 4.5}};
  // Goes through the table, so an entry whose letter has no mantissa here fails, whereas a
  // mantissa that no entry uses goes unnoticed.
  for (const VoltageCode& voltage : kVoltageCodes) {
    SCOPED_TRACE(std::string(voltage.code));
    const auto* mantissa = std::find_if(std::begin(mantissas), std::end(mantissas),
                                        [&](auto& m) { return m.letter == voltage.code[1]; });
    ASSERT_NE(mantissa, std::end(mantissas));
    // 2W is 4.5 x 10^2 = 450 V. The product may round differently from the table's number, hence
    // the comparison to within a few units in the last place.
    EXPECT_DOUBLE_EQ(voltage.volts, mantissa->volts * std::pow(10, voltage.code[0] - '0'));
  }
}

}  // namespace
}  // namespace partseek::find
