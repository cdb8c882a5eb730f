// SMD resistor codes both ways: the codes of values as chip resistor
// makers print them, what printed codes read as (the makers' own examples
// among them), the codes with two readings, the refusals and their
// reasons; then every standard value from 0.1 ohm to 10 Mohm at every
// tolerance its series is sold in reads back from its codes, and no code
// is ever made for a value it does not show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "find/marking_tables.hpp"
#include "find/smd_code.hpp"
#include "tests/series_tables.hpp"

namespace partseek::find {
namespace {

using testing::DecadeTexts;
using testing::E192;
using testing::EveryNth;
using testing::kE12;
using testing::kE24;
using testing::kE96;

// The values a code reads as, or the reason it is refused.
struct Read {
  MarkingKind kind = MarkingKind::kSmd;
  std::vector<double> values;
  std::string refusal;
};

Read Decode(const std::string& code) {
  const auto decoded = DecodeSmd(code);
  Read read;
  if (const auto* refusal = std::get_if<std::string>(&decoded)) {
    read.refusal = *refusal;
    return read;
  }
  const MarkingDecoded& marking = std::get<MarkingDecoded>(decoded);
  read.kind = marking.kind;
  for (const MarkingReading& reading : marking.readings) {
    EXPECT_FALSE(reading.tolerancePercent || reading.tolerancePicofarads || reading.tempcoPpm ||
                 reading.voltage || reading.reversed || reading.olderMeaning)
        << code << " gives more than a value";
    read.values.push_back(reading.value);
  }
  return read;
}

TEST(FindSmdCode, ValuesGiveTheCodesMakersPrint) {
  struct Case {
    double ohms;
    double tolerancePercent;
    const char* code;
  };
  const Case cases[] = {
      {4700, 5, "472"},    {10000, 5, "103"},   {10, 5, "100"},       {33000, 5, "333"},
      {1000, 2, "102"},    {22e6, 10, "226"},   {99e9, 20, "999"},    {4700, 1, "4701"},
      {10000, 1, "1002"},  {100, 1, "1000"},    {1000, 1, "1001"},    {2700, 1, "2701"},
      {3160, 0.1, "3161"}, {4700, 1.5, "4701"}, {976e9, 0.5, "9769"}, {4.7, 5, "4R7"},
      {0.47, 5, "R47"},    {2.2, 5, "2R2"},     {1, 5, "1R0"},        {0.05, 5, "R05"},
      {10, 1, "10R0"},     {49.9, 1, "49R9"},   {4.7, 1, "4R70"},     {3.32, 1, "3R32"},
      {0.562, 1, "R562"},  {0.3, 1, "R300"},    {0.005, 1, "R005"},   {0.01, 0.5, "R010"},
      {0.001, 1, "R001"},  {0, 5, "0"},         {0, 1, "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ohms) + " ohm at " + std::to_string(c.tolerancePercent) + " %");
    EXPECT_EQ(SmdCode(c.ohms, c.tolerancePercent), c.code);
  }
}

TEST(FindSmdCode, ValuesNoCodeShowsAreNotMarkable) {
  struct Case {
    double ohms;
    double tolerancePercent;
  };
  const Case cases[] = {
      {4750, 5},    // three significant digits in a two-digit code
      {4701, 1},    // four in a three-digit one
      {47.5, 5},    // and below 10 ohm's R form
      {4.75, 5},    // the R form of three characters holds two digits
      {0.005, 5},   // below the three-character R form's 0.01 ohm
      {0.0005, 1},  // below R001
      {100e9, 5},   // ten zeros
      {1e12, 1},    // ten zeros after three digits
      {std::nextafter(4.7, 5.0), 5},
      {-4700, 5},
      {std::numeric_limits<double>::infinity(), 5},
      {std::numeric_limits<double>::quiet_NaN(), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ohms) + " ohm at " + std::to_string(c.tolerancePercent) + " %");
    EXPECT_EQ(SmdCode(c.ohms, c.tolerancePercent), std::nullopt);
  }
}

TEST(FindSmdCode, E96ValuesGiveTheirEia96Code) {
  struct Case {
    double ohms;
    const char* code;
  };
  // The makers' examples, then the ends of the range.
  const Case cases[] = {
      {75, "85X"},    {10200, "02C"},  {17.8, "25X"},   {178, "25A"},    {1780, "25B"},
      {17800, "25C"}, {178000, "25D"}, {1.78e6, "25E"}, {49900, "68C"},  {1000, "01B"},
      {17400, "24C"}, {10000, "01C"},  {49.9, "68X"},   {249000, "39D"}, {3.01, "47Y"},
      {0.1, "01Z"},   {0.976, "96Z"},  {97.6e6, "96F"}, {10e6, "01F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ohms) + " ohm");
    EXPECT_EQ(Eia96Code(c.ohms), c.code);
  }
  // Not E96 (4.7 k is E24 only, 101 ohm in no series), or beyond Z and F.
  for (const double ohms : {4700.0, 101.0, 1000.5, 0.0976, 100e6, 0.0, -1000.0}) {
    EXPECT_EQ(Eia96Code(ohms), std::nullopt) << ohms;
  }
}

TEST(FindSmdCode, CodesReadAsTheirValue) {
  struct Case {
    const char* code;
    MarkingKind kind;
    double ohms;
  };
  const MarkingKind kSmd = MarkingKind::kSmd;
  const MarkingKind kEia96 = MarkingKind::kEia96;
  const Case cases[] = {
      {"472", kSmd, 4700},     {"103", kSmd, 10000},    {"100", kSmd, 10},
      {"333", kSmd, 33000},    {"244", kSmd, 240000},   {"010", kSmd, 1},
      {"4701", kSmd, 4700},    {"1002", kSmd, 10000},   {"1000", kSmd, 100},
      {"1001", kSmd, 1000},    {"2701", kSmd, 2700},    {"3160", kSmd, 316},
      {"4R7", kSmd, 4.7},      {"R47", kSmd, 0.47},     {"2R2", kSmd, 2.2},
      {"0R5", kSmd, 0.5},      {"10R0", kSmd, 10},      {"R300", kSmd, 0.3},
      {"3R32", kSmd, 3.32},    {"R562", kSmd, 0.562},   {"R005", kSmd, 0.005},
      {"R010", kSmd, 0.01},    {"470R", kSmd, 470},     {"0", kSmd, 0},
      {"000", kSmd, 0},        {"0000", kSmd, 0},       {"85X", kEia96, 75},
      {"02C", kEia96, 10200},  {"25X", kEia96, 17.8},   {"25A", kEia96, 178},
      {"25B", kEia96, 1780},   {"25C", kEia96, 17800},  {"25D", kEia96, 178000},
      {"25E", kEia96, 1.78e6}, {"68C", kEia96, 49900},  {"01B", kEia96, 1000},
      {"24C", kEia96, 17400},  {"39D", kEia96, 249000}, {"68X", kEia96, 49.9},
      {"01Z", kEia96, 0.1},    {"96F", kEia96, 97.6e6}, {"47Y", kEia96, 3.01},
      {"47S", kEia96, 30.1},   {"01G", kEia96, 100e6},  {"4r7", kSmd, 4.7},
      {"01c", kEia96, 10000},  {"85x", kEia96, 75},     {"01R", kSmd, 1},
      {"97R", kSmd, 97},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const Read read = Decode(c.code);
    EXPECT_EQ(read.refusal, "");
    EXPECT_EQ(read.kind, c.kind);
    EXPECT_EQ(read.values, std::vector<double>{c.ohms});
  }
}

// Both readings, the likelier first, never one alone: R after two digits
// is the point of the letter notation or the EIA-96 spelling of Y (x0.01);
// H is the EIA-96 spelling of B (x10) or, in one maker's table, x10^7.
TEST(FindSmdCode, AmbiguousCodesGiveBothReadings) {
  struct Case {
    const char* code;
    MarkingKind kind;
    std::vector<double> ohms;
  };
  const Case cases[] = {
      {"47R", MarkingKind::kSmd, {47, 3.01}},       {"10R", MarkingKind::kSmd, {10, 1.24}},
      {"96r", MarkingKind::kSmd, {96, 9.76}},       {"01H", MarkingKind::kEia96, {1000, 1e9}},
      {"68H", MarkingKind::kEia96, {4990, 4.99e9}}, {"96h", MarkingKind::kEia96, {9760, 9.76e9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const Read read = Decode(c.code);
    EXPECT_EQ(read.refusal, "");
    EXPECT_EQ(read.kind, c.kind);
    EXPECT_EQ(read.values, c.ohms);
  }
}

TEST(FindSmdCode, BadCodesAreRefusedSayingWhy) {
  const std::string length =
      "an SMD code has 3 or 4 characters, or is 0 for a zero-ohm link; this one has ";
  const std::string letters =
      " is no EIA-96 multiplier letter (Z, Y or R, X or S, A, B or H, C, D, E, F, G)";
  const std::string place =
      " stands where only a digit can: a letter other than R only ends an EIA-96 code, as in 01C";
  const std::string noDigit = "no digit other than 0: a zero-ohm link is marked 0 or 000";
  struct Case {
    const char* code;
    std::string reason;
  };
  const Case cases[] = {
      {"00Q", "00 is no EIA-96 index: they run from 01 to 96"},
      {"00A", "00 is no EIA-96 index: they run from 01 to 96"},
      {"97C", "97 is no EIA-96 index: they run from 01 to 96"},
      {"47Q", "Q" + letters},
      {"01I", "I" + letters},
      {"01w", "W" + letters},
      {"", "no code given"},
      {"1", length + "1"},
      {"47", length + "2"},
      {"10000", length + "5"},
      {"4R700", length + "5"},
      {"4A7", "A" + place},
      {"A47", "A" + place},
      {"4RA", "A" + place},
      {"1A2B", "A" + place},
      {"012A", "an EIA-96 code has 3 characters, two digits and a letter, as in 01C"},
      {"RR7", "more than one R"},
      {"4R7R", "more than one R"},
      {"00R", noDigit},
      {"R00", noDigit},
      {"001", noDigit},
      {"0001", noDigit},
      {"00", length + "2"},
      {"4 7", "character 2 is neither a digit nor a letter"},
      {"4.7", "character 2 is neither a digit nor a letter"},
      {"-47", "character 1 is neither a digit nor a letter"},
      {"4\xCE\xA9", "character 2 is neither a digit nor a letter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.code + "'");
    EXPECT_EQ(Decode(c.code).refusal, c.reason);
  }
}

// A series and the tolerances its parts are sold in; whether each of its
// values at each of them has a digit code, and whether an EIA-96 one.
struct SoldSeries {
  const char* name;
  std::vector<int> mantissas;
  int digits;
  std::vector<double> tolerances;
  bool digitCode;
  bool eia96;
};

std::vector<SoldSeries> SeriesSold() {
  const std::vector<int> e24(std::begin(kE24), std::end(kE24));
  const std::vector<int> e96(std::begin(kE96), std::end(kE96));
  return {
      {"E3", EveryNth(kE24, 8), 2, {20}, true, false},
      {"E6", EveryNth(kE24, 4), 2, {20}, true, false},
      {"E12", std::vector<int>(std::begin(kE12), std::end(kE12)), 2, {10}, true, false},
      {"E24", e24, 2, {5, 2, 1}, true, false},
      // 2 % asks for a three-digit code, which shows few E48 values.
      {"E48", EveryNth(kE96, 2), 3, {2}, false, true},
      {"E96", e96, 3, {1, 0.5}, true, true},
      {"E192", E192(), 3, {0.5, 0.25, 0.1, 0.05}, true, false},
  };
}

TEST(FindSmdCode, EveryStandardValueReadsBackFromItsCodes) {
  for (const SoldSeries& series : SeriesSold()) {
    // From 0.1 ohm, the first mantissa in decade -1, to 10 Mohm, the first
    // in decade 7.
    const int first = series.mantissas.front();
    for (const std::string& text : DecadeTexts(series.mantissas, series.digits, -1, 7, first)) {
      const double ohms = std::strtod(text.c_str(), nullptr);
      for (const double tolerance : series.tolerances) {
        SCOPED_TRACE(std::string(series.name) + " " + text + " at " + std::to_string(tolerance));
        const std::optional<std::string> digitCode = SmdCode(ohms, tolerance);
        const std::optional<std::string> eia96 = Eia96Code(ohms);
        EXPECT_TRUE(digitCode || !series.digitCode);
        EXPECT_TRUE(eia96 || !series.eia96);
        for (const auto& code : {digitCode, eia96}) {
          if (!code) continue;
          EXPECT_EQ(Decode(*code).values, std::vector<double>{ohms}) << *code;
        }
      }
    }
  }
}

// Every value of up to four significant digits from 0.1 uohm to 10 Tohm,
// and the doubles either side of it: a code is made only for a value it
// reads back as, and never for the neighbours, which no short decimal is.
// The values the codes hold do get one: up to two digits from 0.01 ohm
// (R01) to 99 Gohm (999) at 5 %, up to three from 1 mohm (R001) to
// 999 Gohm (9999) at 1 %.
TEST(FindSmdCode, NoCodeShowsAnotherValue) {
  for (int power = -7; power <= 9; ++power) {
    for (int digits = 1; digits <= 9999; ++digits) {
      const double ohms =
          std::strtod((std::to_string(digits) + "e" + std::to_string(power)).c_str(), nullptr);
      SCOPED_TRACE(std::to_string(digits) + "e" + std::to_string(power));
      ASSERT_TRUE(SmdCode(ohms, 5) || digits > 99 || power < -2);
      ASSERT_TRUE(SmdCode(ohms, 1) || digits > 999 || power < -3);
      for (const double value : {ohms, std::nextafter(ohms, 0.0), std::nextafter(ohms, 1e300)}) {
        for (const auto& code : {SmdCode(value, 5), SmdCode(value, 1), Eia96Code(value)}) {
          if (!code) continue;
          ASSERT_EQ(value, ohms) << *code << " made for a neighbour";
          ASSERT_EQ(Decode(*code).values, std::vector<double>{ohms}) << *code;
        }
      }
    }
  }
}

// The EIA-96 index is the E96 series, and each multiplier letter's other
// spelling stands for the same power as a written letter.
TEST(FindSmdCode, Eia96TablesAgreeWithTheSeries) {
  EXPECT_TRUE(
      std::equal(kEia96Mantissas.begin(), kEia96Mantissas.end(), std::begin(kE96), std::end(kE96)));
  std::string written;
  for (const Eia96Letter& letter : kEia96Letters) {
    if (letter.spelling == LetterSpelling::kWritten) written += letter.letter;
  }
  EXPECT_EQ(written, "ZYXABCDEF");
  for (const auto& [variant, letter] : {std::pair{"R", "Y"}, {"S", "X"}, {"H", "B"}}) {
    const std::vector<double> readings = Decode(std::string("47") + variant).values;
    const double value = Decode(std::string("47") + letter).values.front();
    EXPECT_NE(std::find(readings.begin(), readings.end(), value), readings.end()) << variant;
  }
}

}  // namespace
}  // namespace partseek::find
