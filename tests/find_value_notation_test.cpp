// ReadValue on tables of typed values: the accepted notations with their
// exact amounts, the refusals with their reasons, the quantity rules with
// and without --capacitance, amounts a rounded product would miss, long
// digit strings, the ends of the single range, and texts at and around the
// midpoints between doubles against an exact big-integer model.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "find/value_notation.hpp"
#include "tests/parse_oracle.hpp"

namespace {

using partseek::find::Quantity;
using partseek::find::ReadValue;
using partseek::find::Refusal;
using partseek::find::Value;
using partseek::testing::BigUnsigned;
using partseek::testing::Visible;

constexpr Quantity kOhms = Quantity::kResistance;
constexpr Quantity kFarads = Quantity::kCapacitance;

constexpr std::string_view kNoValue = "no value given";
constexpr std::string_view kComma = "use a point for the decimal mark";
constexpr std::string_view kNotAboveZero = "the value must be above zero";
constexpr std::string_view kTooLarge = "too large: the most is 3.4e38";
constexpr std::string_view kTooSmall = "too small: the least is 1.4e-45";
constexpr std::string_view kResistanceGiven = "a resistance, but --capacitance was given";
constexpr std::string_view kNotAValue = "not a value (examples: 4700, 4.7k, 4k7, 100n, 4.7uF)";

std::string Repeated(char c, std::size_t count) { return std::string(count, c); }

// The double and its bits, so that a trace tells neighbours apart.
std::string Exact(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.17g (%a)", value, value);
  return text;
}

std::string Describe(const std::variant<Value, Refusal>& result) {
  if (const auto* refusal = std::get_if<Refusal>(&result)) return "refused: " + refusal->reason;
  const Value& value = std::get<Value>(result);
  return std::string(value.quantity == kOhms ? "ohms " : "farads ") + Exact(value.amount);
}

void ExpectValue(std::string_view text, bool capacitance, Quantity quantity, double amount) {
  SCOPED_TRACE(Visible(text) + (capacitance ? " with --capacitance" : ""));
  const auto result = ReadValue(text, capacitance);
  const auto* value = std::get_if<Value>(&result);
  ASSERT_NE(value, nullptr) << Describe(result);
  EXPECT_EQ(value->quantity, quantity) << Describe(result);
  EXPECT_EQ(value->amount, amount)
      << "got " << Exact(value->amount) << ", expected " << Exact(amount);
}

void ExpectRefusal(std::string_view text, bool capacitance, std::string_view reason) {
  SCOPED_TRACE(Visible(text) + (capacitance ? " with --capacitance" : ""));
  const auto result = ReadValue(text, capacitance);
  const auto* refusal = std::get_if<Refusal>(&result);
  ASSERT_NE(refusal, nullptr) << Describe(result);
  EXPECT_EQ(refusal->reason, reason);
}

struct AcceptedRow {
  std::string_view text;
  Quantity quantity;
  double amount;
};

TEST(FindValueNotationTest, AcceptsTheNotations) {
  const AcceptedRow kRows[] = {
      // Plain numbers.
      {"4700", kOhms, 4700},
      {"4.7", kOhms, 4.7},
      {".47", kOhms, 0.47},
      {"4.", kOhms, 4},
      {"4.7e3", kOhms, 4700},
      {"4.7E-3", kOhms, 0.0047},
      {"1e3", kOhms, 1000},
      {"1E+3", kOhms, 1000},
      {"4.e3", kOhms, 4000},
      {".5e1", kOhms, 5},
      {"007", kOhms, 7},
      {"0.000047", kOhms, 0.000047},
      {"1e0000000000000000000000000003", kOhms, 1000},
      // SI prefixes.
      {"4.7k", kOhms, 4700},
      {"4.7K", kOhms, 4700},
      {"47k", kOhms, 47000},
      {".47k", kOhms, 470},
      {"2.2M", kOhms, 2200000},
      {"1G", kOhms, 1000000000},
      {"10m", kOhms, 0.01},
      {"100n", kFarads, 0.0000001},
      {"4.7u", kFarads, 0.0000047},
      {"4.7\xC2\xB5", kFarads, 0.0000047},
      {"4.7\xCE\xBC", kFarads, 0.0000047},
      {"10p", kFarads, 0.00000000001},
      {"4.7 k", kOhms, 4700},
      {"4.7\t\tk", kOhms, 4700},
      // The letter notation.
      {"4k7", kOhms, 4700},
      {"4K7", kOhms, 4700},
      {"4R7", kOhms, 4.7},
      {"R47", kOhms, 0.47},
      {"0R5", kOhms, 0.5},
      {"R001", kOhms, 0.001},
      {"k47", kOhms, 470},
      {"4k75", kOhms, 4750},
      {"1k000", kOhms, 1000},
      {"2M2", kOhms, 2200000},
      {"1G5", kOhms, 1500000000},
      {"4m7", kOhms, 0.0047},
      {"4n7", kFarads, 0.0000000047},
      {"2u2", kFarads, 0.0000022},
      {"2\xC2\xB5"
       "2",
       kFarads, 0.0000022},
      {"\xCE\xBC"
       "47",
       kFarads, 0.00000047},
      {"1p5", kFarads, 0.0000000000015},
      {"n5", kFarads, 0.0000000005},
      // Units.
      {"4.7 k\xE2\x84\xA6", kOhms, 4700},
      {"4.7 k\xCE\xA9", kOhms, 4700},
      {"4k7\xCE\xA9", kOhms, 4700},
      {"470\xE2\x84\xA6", kOhms, 470},
      {"100R", kOhms, 100},
      {"4.7kR", kOhms, 4700},
      {"4R7 ohm", kOhms, 4.7},
      {"470ohm", kOhms, 470},
      {"470 Ohms", kOhms, 470},
      {"4.7kOHM", kOhms, 4700},
      {"4.7 k ohms", kOhms, 4700},
      {"1e3 ohm", kOhms, 1000},
      {"1e3R", kOhms, 1000},
      {"4.7u\xE2\x84\xA6", kOhms, 0.0000047},
      {"100p\xCE\xA9", kOhms, 0.0000000001},
      {"100nF", kFarads, 0.0000001},
      {"4.7uf", kFarads, 0.0000047},
      {"4.7\xC2\xB5"
       "F",
       kFarads, 0.0000047},
      {"100 pF", kFarads, 0.0000000001},
      {"4.7 \xC2\xB5 F", kFarads, 0.0000047},
      {"1F", kFarads, 1},
      {"10mF", kFarads, 0.01},
      {"4.7kF", kFarads, 4700},
      {"1e-6F", kFarads, 0.000001},
      {"4n7F", kFarads, 0.0000000047},
      // Blanks around the value.
      {"  4k7  ", kOhms, 4700},
      {"\t4.7k\r", kOhms, 4700},
      {" \r4.7 k\xE2\x84\xA6\t ", kOhms, 4700},
  };
  for (const AcceptedRow& row : kRows) ExpectValue(row.text, false, row.quantity, row.amount);
}

struct RefusedRow {
  std::string_view text;
  std::string_view reason;
  bool capacitance = false;
};

TEST(FindValueNotationTest, RefusesWithTheReason) {
  const RefusedRow kRows[] = {
      {"", kNoValue},
      {"   ", kNoValue},
      {"\t\r ", kNoValue},
      {"4,7", kComma},
      {"4,7k", kComma},
      {"1,000", kComma},
      {"1,000,000", kComma},
      {"1,000.5", kComma},
      {" 4,7 ", kComma},
      {"4,7uF", kComma},
      {"4k7,", kComma},
      {"-4,7", kComma},
      {"0,0", kComma},
      {"4,7x", kNotAValue},
      {",", kNotAValue},
      {"0", kNotAboveZero},
      {"0.0", kNotAboveZero},
      {".0", kNotAboveZero},
      {"000", kNotAboveZero},
      {"0k", kNotAboveZero},
      {"0R0", kNotAboveZero},
      {"R0", kNotAboveZero},
      {"0uF", kNotAboveZero},
      {"0e5", kNotAboveZero},
      {"0e999999999", kNotAboveZero},
      {"-0", kNotAboveZero},
      {"-4k7", kNotAboveZero},
      {"-1", kNotAboveZero},
      {"-1e999", kNotAboveZero},
      {"-.5", kNotAboveZero},
      {"1e39", kTooLarge},
      {"3.5e38", kTooLarge},
      {"1e999999999", kTooLarge},
      {"1e99999999999999999999999999999999", kTooLarge},
      {"99999999999999999999999999999999999999999", kTooLarge},
      {"1000000000000000000000000000000G", kTooLarge},
      {"1e-46", kTooSmall},
      {"7e-46", kTooSmall},
      {"1e-999999999", kTooSmall},
      {"1e-99999999999999999999999999999999", kTooSmall},
      {"0.0000000000000000000000000000000001p", kTooSmall},
      {"4R7", kResistanceGiven, true},
      {"R47", kResistanceGiven, true},
      {"100R", kResistanceGiven, true},
      {"4.7k\xE2\x84\xA6", kResistanceGiven, true},
      {"470ohm", kResistanceGiven, true},
      {"4.7u\xCE\xA9", kResistanceGiven, true},
      {"abc", kNotAValue},
      {"4k7k", kNotAValue},
      {"4.7.1", kNotAValue},
      {"4..7", kNotAValue},
      {"k", kNotAValue},
      {"R", kNotAValue},
      {"\xC2\xB5", kNotAValue},
      {"\xE2\x84\xA6", kNotAValue},
      {"F", kNotAValue},
      {"ohm", kNotAValue},
      {".", kNotAValue},
      {"-", kNotAValue},
      {"--4", kNotAValue},
      {"- 4", kNotAValue},
      {"4 k 7", kNotAValue},
      {"4k 7", kNotAValue},
      {"4 7", kNotAValue},
      {"1 e3", kNotAValue},
      {"1e3k", kNotAValue},
      {"1e3 k", kNotAValue},
      {"4.7k3", kNotAValue},
      {"4k.7", kNotAValue},
      {"4k7e3", kNotAValue},
      {"4.7e", kNotAValue},
      {"4.7e+", kNotAValue},
      {"e3", kNotAValue},
      {".e3", kNotAValue},
      {"4.7x", kNotAValue},
      {"4.7g", kNotAValue},
      {"4.7kk", kNotAValue},
      {"4.7 ohmss", kNotAValue},
      {"4.7 oh", kNotAValue},
      {"4.7 k\xE2\x84\xA6x", kNotAValue},
      {"4.7kFF", kNotAValue},
      {"100RF", kNotAValue},
      {"4R7F", kNotAValue},
      {"0x10", kNotAValue},
      {"inf", kNotAValue},
      {"nan", kNotAValue},
      {"4.7k\n", kNotAValue},
      // Cut UTF-8 sequences at the end of the text.
      {"4.7\xC2", kNotAValue},
      {"4\xCE", kNotAValue},
      {"4.7\xE2\x84", kNotAValue},
      {"4.7k\xE2", kNotAValue},
  };
  for (const RefusedRow& row : kRows) ExpectRefusal(row.text, row.capacitance, row.reason);
}

// Every example of the header comment, as it stands there.
TEST(FindValueNotationTest, TheHeaderExamples) {
  ExpectValue("4k7", false, kOhms, 4700);
  ExpectValue("4.7 k\xCE\xA9", false, kOhms, 4700);
  ExpectValue("R47", false, kOhms, 0.47);
  ExpectValue("2M2", false, kOhms, 2200000);
  ExpectValue("100n", false, kFarads, 0.0000001);
  ExpectValue("4.7uF", false, kFarads, 0.0000047);
  ExpectValue("4700", true, kFarads, 4700);
  ExpectValue("4.7e3", false, kOhms, 4700);
  ExpectValue("+4k7", false, kOhms, 4700);
  ExpectValue("2r7", false, kOhms, 2.7);
  ExpectValue("47r", false, kOhms, 47);
  ExpectValue("4.7 kOhm", false, kOhms, 4700);
  ExpectValue("1MEG", false, kOhms, 1000000);
  ExpectValue("1megohm", false, kOhms, 1000000);
  ExpectValue("100NF", false, kFarads, 0.0000001);
  ExpectValue("4U7F", false, kFarads, 0.0000047);
  ExpectValue("1 Farad", false, kFarads, 1);
  ExpectValue("4.7uFarads", false, kFarads, 0.0000047);
  ExpectRefusal("4,7", false, kComma);
  ExpectRefusal("4R7", true, kResistanceGiven);
  ExpectRefusal("-5", false, kNotAboveZero);
  ExpectRefusal("0 ohm", false, kNotAboveZero);
  ExpectRefusal("100N", false, kNotAValue);
}

// Values as bills of materials and circuit simulators write them.
TEST(FindValueNotationTest, AcceptsThePartsListNotations) {
  const AcceptedRow kRows[] = {
      // A plus sign first.
      {"+5", kOhms, 5},
      {"+4k7", kOhms, 4700},
      {"+100n", kFarads, 0.0000001},
      {"+4.7uF", kFarads, 0.0000047},
      {"+R47", kOhms, 0.47},
      {"+.5", kOhms, 0.5},
      {"+1e3", kOhms, 1000},
      {"+1e+3", kOhms, 1000},
      {"+4.7 k\xE2\x84\xA6", kOhms, 4700},
      {" +2M2\t", kOhms, 2200000},
      // Upper-case pico, nano and micro before a farad unit.
      {"100NF", kFarads, 0.0000001},
      {"4.7UF", kFarads, 0.0000047},
      {"10PF", kFarads, 0.00000000001},
      {"100 NF", kFarads, 0.0000001},
      {"100 N F", kFarads, 0.0000001},
      {"100Nf", kFarads, 0.0000001},
      {"4U7F", kFarads, 0.0000047},
      {"4N7F", kFarads, 0.0000000047},
      {"1P5F", kFarads, 0.0000000000015},
      {"N5F", kFarads, 0.0000000005},
      {"100NFarads", kFarads, 0.0000001},
      {"4.7 UFARAD", kFarads, 0.0000047},
      // MEG, as circuit simulators write mega, in any letter case.
      {"1MEG", kOhms, 1000000},
      {"2.2meg", kOhms, 2200000},
      {"1Meg", kOhms, 1000000},
      {"1mEg", kOhms, 1000000},
      {"1 MEG", kOhms, 1000000},
      {".47MEG", kOhms, 470000},
      {"+1MEG", kOhms, 1000000},
      {"1MEG ohm", kOhms, 1000000},
      {"1megohm", kOhms, 1000000},
      {"4.7MEGOHMS", kOhms, 4700000},
      {"1Meg\xE2\x84\xA6", kOhms, 1000000},
      {"1MEGR", kOhms, 1000000},
      {"1MEGF", kFarads, 1000000},
      // A lower-case r for the point and for the ohm unit.
      {"2r7", kOhms, 2.7},
      {"r47", kOhms, 0.47},
      {"0r1", kOhms, 0.1},
      {"4r7", kOhms, 4.7},
      {"r001", kOhms, 0.001},
      {"47r", kOhms, 47},
      {"47 r", kOhms, 47},
      {"4.7kr", kOhms, 4700},
      {"1e3r", kOhms, 1000},
      {"4r7 ohm", kOhms, 4.7},
      {"4R7r", kOhms, 4.7},
      // The unit words in any letter case.
      {"1 Farad", kFarads, 1},
      {"1FARAD", kFarads, 1},
      {"2.2 farads", kFarads, 2.2},
      {"4.7uFarads", kFarads, 0.0000047},
      {"100nfarad", kFarads, 0.0000001},
      {"4n7 Farad", kFarads, 0.0000000047},
      {"4.7 \xC2\xB5 farads", kFarads, 0.0000047},
      {"1e-6 farad", kFarads, 0.000001},
      {"10mFarad", kFarads, 0.01},
      {"1K OHMS", kOhms, 1000},
      {"4.7 kOhm", kOhms, 4700},
      {"10 Ohms", kOhms, 10},
      {"4k7 oHm", kOhms, 4700},
  };
  for (const AcceptedRow& row : kRows) ExpectValue(row.text, false, row.quantity, row.amount);
}

// Letter case still tells mega from milli, before a farad unit too: M is
// mega and m milli whatever follows, as before.
TEST(FindValueNotationTest, LetterCaseWithoutAFaradUnitReadsAsBefore) {
  const AcceptedRow kRows[] = {
      {"1M", kOhms, 1000000},          {"1m", kOhms, 0.001},       {"1MF", kFarads, 1000000},
      {"1mF", kFarads, 0.001},         {"1Mf", kFarads, 1000000},  {"1MR", kOhms, 1000000},
      {"1mR", kOhms, 0.001},           {"1mohm", kOhms, 0.001},    {"1Mohm", kOhms, 1000000},
      {"2m2", kOhms, 0.0022},          {"2M2F", kFarads, 2200000}, {"1m Farad", kFarads, 0.001},
      {"1 MFarads", kFarads, 1000000},
  };
  for (const AcceptedRow& row : kRows) ExpectValue(row.text, false, row.quantity, row.amount);
}

// What the parts list notations must not let in.
TEST(FindValueNotationTest, RefusesWhatThePartsListNotationsLeaveOut) {
  const RefusedRow kRows[] = {
      // Signs.
      {"+-5", kNotAValue},
      {"++5", kNotAValue},
      {"-+5", kNotAValue},
      {"+ 5", kNotAValue},
      {"+", kNotAValue},
      {"+e3", kNotAValue},
      {"+k", kNotAValue},
      {"5+", kNotAValue},
      {"+4,7", kComma},
      {"-5", kNotAboveZero},
      {"-1MEG", kNotAboveZero},
      {"-r47", kNotAboveZero},
      {"-100NF", kNotAboveZero},
      {"-1 farad", kNotAboveZero},
      // Upper-case pico, nano and micro without a farad unit.
      {"100N", kNotAValue},
      {"100N", kNotAValue, true},
      {"4.7U", kNotAValue},
      {"10P", kNotAValue},
      {"4N7", kNotAValue},
      {"N5", kNotAValue},
      {"100 N", kNotAValue},
      {"100N ohm", kNotAValue},
      {"100NR", kNotAValue},
      {"4N7\xE2\x84\xA6", kNotAValue},
      {"100NFF", kNotAValue},
      {"1e3NF", kNotAValue},
      {"4.7gF", kNotAValue},
      // MEG.
      {"MEG", kNotAValue},
      {"meg", kNotAValue},
      {"1MEGA", kNotAValue},
      {"1mega", kNotAValue},
      {"1MEGMEG", kNotAValue},
      {"1ME", kNotAValue},
      {"1MEG5", kNotAValue},
      {"1 M EG", kNotAValue},
      {"1e3MEG", kNotAValue},
      {"1MEGk", kNotAValue},
      {"MEG1", kNotAValue},
      // The lower-case r as the upper-case R.
      {"r", kNotAValue},
      {"rr", kNotAValue},
      {"2r7F", kNotAValue},
      {"2r7 farad", kNotAValue},
      {"100rF", kNotAValue},
      {"4r7k", kNotAValue},
      {"4r7r7", kNotAValue},
      {"4.7r3", kNotAValue},
      {"2r7", kResistanceGiven, true},
      {"r47", kResistanceGiven, true},
      {"47r", kResistanceGiven, true},
      {"1megohm", kResistanceGiven, true},
      {"10 Ohms", kResistanceGiven, true},
      // The unit words.
      {"farad", kNotAValue},
      {"Ohms", kNotAValue},
      {"1 fara", kNotAValue},
      {"1 faradss", kNotAValue},
      {"1 farad s", kNotAValue},
      {"1F arad", kNotAValue},
      {"1 farad ohm", kNotAValue},
      {"1k ohmfarad", kNotAValue},
      {"4R7 farads", kNotAValue},
      // Zero, however written.
      {"0", kNotAboveZero},
      {"0R", kNotAboveZero},
      {"0r", kNotAboveZero},
      {"r0", kNotAboveZero},
      {"0 ohm", kNotAboveZero},
      {"0.0", kNotAboveZero},
      {"+0", kNotAboveZero},
      {"+0r", kNotAboveZero},
      {"0MEG", kNotAboveZero},
      {"0NF", kNotAboveZero},
      {"0 Farad", kNotAboveZero},
  };
  for (const RefusedRow& row : kRows) ExpectRefusal(row.text, row.capacitance, row.reason);
}

// What a text gives without and with --capacitance: a quantity, or a refusal.
struct QuantityRow {
  std::string_view text;
  double amount;
  Quantity plain;
  std::variant<Quantity, std::string_view> withCapacitance;
};

TEST(FindValueNotationTest, QuantityRules) {
  const QuantityRow kRows[] = {
      // No unit and no small multiplier: ohms unless --capacitance.
      {"4700", 4700, kOhms, kFarads},
      {"4.7k", 4700, kOhms, kFarads},
      {"4k7", 4700, kOhms, kFarads},
      {"10m", 0.01, kOhms, kFarads},
      {"1G", 1000000000, kOhms, kFarads},
      // Pico, nano and micro without a unit are always farads.
      {"100p", 0.0000000001, kFarads, kFarads},
      {"100n", 0.0000001, kFarads, kFarads},
      {"4.7u", 0.0000047, kFarads, kFarads},
      {"4\xCE\xBC"
       "7",
       0.0000047, kFarads, kFarads},
      {"1p5", 0.0000000000015, kFarads, kFarads},
      // The farad unit.
      {"1F", 1, kFarads, kFarads},
      {"100nF", 0.0000001, kFarads, kFarads},
      {"4.7kf", 4700, kFarads, kFarads},
      // An ohm unit or the R notation names a resistance, whatever the multiplier.
      {"100R", 100, kOhms, kResistanceGiven},
      {"4R7", 4.7, kOhms, kResistanceGiven},
      {"R47", 0.47, kOhms, kResistanceGiven},
      {"470 ohm", 470, kOhms, kResistanceGiven},
      {"4.7u\xE2\x84\xA6", 0.0000047, kOhms, kResistanceGiven},
      {"100pOhms", 0.0000000001, kOhms, kResistanceGiven},
      {"4n7\xCE\xA9", 0.0000000047, kOhms, kResistanceGiven},
      // The parts list notations.
      {"+5", 5, kOhms, kFarads},
      {"+100n", 0.0000001, kFarads, kFarads},
      {"1MEG", 1000000, kOhms, kFarads},
      {"100NF", 0.0000001, kFarads, kFarads},
      {"4U7F", 0.0000047, kFarads, kFarads},
      {"1 Farad", 1, kFarads, kFarads},
      {"2r7", 2.7, kOhms, kResistanceGiven},
      {"47r", 47, kOhms, kResistanceGiven},
      {"1K OHMS", 1000, kOhms, kResistanceGiven},
      {"1megohm", 1000000, kOhms, kResistanceGiven},
  };
  for (const QuantityRow& row : kRows) {
    ExpectValue(row.text, false, row.plain, row.amount);
    if (const auto* quantity = std::get_if<Quantity>(&row.withCapacitance)) {
      ExpectValue(row.text, true, *quantity, row.amount);
    } else {
      ExpectRefusal(row.text, true, std::get<std::string_view>(row.withCapacitance));
    }
  }
}

// Texts whose digits times the multiplier, both rounded to doubles first,
// give a double other than the one nearest the typed value.
struct ProductRow {
  std::string_view text;
  double digits;      // the number before the multiplier, rounded
  double multiplier;  // 10^power, rounded
  double amount;      // the typed value, rounded once
};

TEST(FindValueNotationTest, ConvertsOnceWhereAProductWouldRoundDifferently) {
  const ProductRow kRows[] = {
      {"4n7", 4.7, 1e-9, 4.7e-9},   {"4.7n", 4.7, 1e-9, 4.7e-9},
      {"1p1", 1.1, 1e-12, 1.1e-12}, {"1.1pF", 1.1, 1e-12, 1.1e-12},
      {"1u7", 1.7, 1e-6, 1.7e-6},   {"1.7\xC2\xB5", 1.7, 1e-6, 1.7e-6},
      {"1m3", 1.3, 1e-3, 1.3e-3},   {"1.3m", 1.3, 1e-3, 1.3e-3},
      {"1k001", 1.001, 1e3, 1001},  {"1.001k", 1.001, 1e3, 1001},
      {"4M1", 4.1, 1e6, 4.1e6},     {"4.1G", 4.1, 1e9, 4.1e9},
  };
  for (const ProductRow& row : kRows) {
    SCOPED_TRACE(Visible(row.text));
    // The row tells the two ways apart.
    ASSERT_NE(row.digits * row.multiplier, row.amount);
    const auto result = ReadValue(row.text, false);
    const auto* value = std::get_if<Value>(&result);
    ASSERT_NE(value, nullptr) << Describe(result);
    EXPECT_EQ(value->amount, row.amount) << "got " << Exact(value->amount);
  }
}

struct LongRow {
  std::string text;
  double amount;
};

// Any number of digits counts, beyond the 800 the conversion keeps too:
// 9007199254740993 (2^53 + 1) lies halfway between two doubles, and the
// tie goes to the even 2^53 unless a nonzero digit follows, however far.
TEST(FindValueNotationTest, EveryDigitCounts) {
  const std::string kThousandZeros = Repeated('0', 1000);
  const LongRow kRows[] = {
      {Repeated('0', 40) + "4k7", 4700},
      {"123456789012345678901234567890123456789", 123456789012345678901234567890123456789.0},
      {"0.1234567890123456789012345678901234567890M", 123456.7890123456789012345678901234567890},
      {"0." + Repeated('0', 30) + "47k", 4.7e-28},
      {"9007199254740993", 9007199254740992.0},
      {"9007199254740995", 9007199254740996.0},
      {"9007199254740993." + kThousandZeros, 9007199254740992.0},
      {"9007199254740993." + kThousandZeros + "1", 9007199254740994.0},
      {"9007199254740993R" + kThousandZeros + "1", 9007199254740994.0},
      {"900719925474099.3" + kThousandZeros + "1e1", 9007199254740994.0},
      {"9007199254740993" + kThousandZeros + ".1e-1000", 9007199254740994.0},
      {"9007199254740993" + kThousandZeros + "e-1000", 9007199254740992.0},
      {"0." + kThousandZeros + "9007199254740993" + "1e1016", 9007199254740994.0},
      {"9007199254740993" + Repeated('0', 5000) + "1e-5001", 9007199254740994.0},
  };
  for (const LongRow& row : kRows) ExpectValue(row.text, false, kOhms, row.amount);
}

// Decimal digits (no leading zeros) with a point after the
// first `point` of them: zeros fill in on either side.
std::string WithPoint(const std::string& digits, std::int64_t point) {
  if (point <= 0) return "0." + Repeated('0', static_cast<std::size_t>(-point)) + digits;
  const auto at = static_cast<std::size_t>(point);
  if (at >= digits.size()) return digits + Repeated('0', at - digits.size()) + ".";
  return digits.substr(0, at) + "." + digits.substr(at);
}

// whole * 10^scale in plain decimal digits.
std::string Decimal(const BigUnsigned& whole, std::int64_t scale) {
  const std::string digits = whole.ToDecimal();
  return WithPoint(digits, static_cast<std::int64_t>(digits.size()) + scale);
}

// The amount is used as a single, which must be finite and above zero. The
// largest single is 0x1.fffffep127; from (2^25 - 1) * 2^103, half its last
// place above it, a double rounds to infinity (the tie goes to the even
// significand). The least single is 2^-149; 2^-150, half of it, rounds to 0.
// The decision is made on the double amount, so a decimal whose double is
// one of those limits is refused with it, however little it differs.
TEST(FindValueNotationTest, EndsOfTheSingleRange) {
  // 2^-150 = 5^150 / 10^150, and the double after it, (2^52 + 1) * 5^202 / 10^202.
  const std::string kHalfLeast = Decimal(BigUnsigned::PowerOf(5, 150), -150);
  const std::string kAfterHalfLeast =
      Decimal(BigUnsigned((1ull << 52) + 1) * BigUnsigned::PowerOf(5, 202), -202);
  const struct {
    std::string text;
    double amount;  // 0 for a refusal
    std::string_view reason;
  } kRows[] = {
      {"340282346638528859811704183484516925440", 0x1.fffffep127, {}},
      {"3.4e38", 3.4e38, {}},
      // The double before (2^25 - 1) * 2^103, then that limit, then a decimal
      // just below it whose nearest double is the limit.
      {"340282356779733623858607532500980858880", 0x1.fffffefffffffp127, {}},
      {"340282356779733661637539395458142568448", 0, kTooLarge},
      {"340282356779733661637539395458142568447", 0, kTooLarge},
      {"3.5e38", 0, kTooLarge},
      {"1.4e-45", 1.4e-45, {}},
      {"7.1e-46", 7.1e-46, {}},
      {kAfterHalfLeast, 0x1.0000000000001p-150, {}},
      {kHalfLeast, 0, kTooSmall},
      {kHalfLeast + "1", 0, kTooSmall},
      {"7e-46", 0, kTooSmall},
  };
  for (const auto& row : kRows) {
    if (!row.reason.empty()) {
      ExpectRefusal(row.text, false, row.reason);
      continue;
    }
    ExpectValue(row.text, false, kOhms, row.amount);
    const float single = static_cast<float>(row.amount);
    EXPECT_TRUE(std::isfinite(single) && single > 0) << Visible(row.text);
  }
}

// ---------------------------------------------------------------------------
// Midpoints between doubles, written in every notation.

struct Letter {
  std::string_view text;
  int power;
  Quantity quantity;
  bool asPoint;           // the letter notation's
  bool asPrefix;          // after the number
  std::string_view unit;  // after either
};

constexpr Letter kLetters[] = {
    {"p", -12, kFarads, true, true, ""},       {"n", -9, kFarads, true, true, ""},
    {"u", -6, kFarads, true, true, ""},        {"\xC2\xB5", -6, kFarads, true, true, ""},
    {"m", -3, kOhms, true, true, ""},          {"R", 0, kOhms, true, false, ""},
    {"k", 3, kOhms, true, true, ""},           {"K", 3, kOhms, true, true, ""},
    {"M", 6, kOhms, true, true, ""},           {"G", 9, kOhms, true, true, ""},
    {"\xCE\xBC", -6, kFarads, true, true, ""}, {"r", 0, kOhms, true, false, ""},
    {"MEG", 6, kOhms, false, true, ""},        {"meg", 6, kOhms, false, true, ""},
    {"P", -12, kFarads, true, true, "F"},      {"N", -9, kFarads, true, true, "F"},
    {"U", -6, kFarads, true, true, "F"},
};

// A decimal digits * 10^scale written as plain digits with an exponent (with
// and without a plus sign), with a prefix, or in the letter notation with
// each letter in turn.
std::vector<std::pair<std::string, Quantity>> Notations(const std::string& digits,
                                                        std::int64_t scale) {
  const auto count = static_cast<std::int64_t>(digits.size());
  std::vector<std::pair<std::string, Quantity>> texts;
  texts.emplace_back(digits + "e" + std::to_string(scale), kOhms);
  texts.emplace_back("+" + digits + "e" + std::to_string(scale), kOhms);
  texts.emplace_back(WithPoint(digits, 1) + "E" + std::to_string(scale + count - 1), kOhms);
  for (const Letter& letter : kLetters) {
    const std::string pointed = WithPoint(digits, count + scale - letter.power);
    if (letter.asPoint) {
      const std::size_t point = pointed.find('.');
      std::string asLetter = pointed;
      asLetter.replace(point, 1, letter.text);
      texts.emplace_back(asLetter + std::string(letter.unit), letter.quantity);
    }
    if (letter.asPrefix) {
      texts.emplace_back(pointed + std::string(letter.text) + std::string(letter.unit),
                         letter.quantity);
    }
  }
  return texts;
}

// Doubles from random bit patterns between about 1e-44 and 3e38, each with
// the exact decimal of the midpoint above it: exactly, a little above and a
// little below, in every notation. The midpoint between d = m * 2^e and the
// next double is (2m + 1) * 2^(e - 1) = (2m + 1) * 5^(1 - e) / 10^(1 - e).
TEST(FindValueNotationTest, MidpointsBetweenDoublesInEveryNotation) {
  std::mt19937_64 random(20240611);
  const auto lowest = std::bit_cast<std::uint64_t>(1e-44);
  const auto highest = std::bit_cast<std::uint64_t>(3e38);
  std::uniform_int_distribution<std::uint64_t> pattern(lowest, highest);
  for (int i = 0; i < 300; ++i) {
    const double lower = std::bit_cast<double>(pattern(random));
    const double upper = std::nextafter(lower, INFINITY);
    int exponent = 0;
    const auto m = static_cast<std::uint64_t>(std::ldexp(std::frexp(lower, &exponent), 53));
    exponent -= 53;  // lower = m * 2^exponent
    BigUnsigned midpoint(2 * m + 1);
    std::int64_t scale = 0;
    if (exponent - 1 >= 0) {
      midpoint = midpoint * BigUnsigned::PowerOfTwo(exponent - 1);
    } else {
      midpoint = midpoint * BigUnsigned::PowerOf(5, 1 - exponent);
      scale = exponent - 1;
    }
    const std::string exact = midpoint.ToDecimal();
    BigUnsigned below = midpoint;
    below -= BigUnsigned(1);
    const double even = (m % 2 == 0) ? lower : upper;
    const struct {
      std::string digits;
      std::int64_t scale;
      double amount;
    } kCases[] = {
        {exact, scale, even},
        {exact + "0000000000000000000001", scale - 22, upper},
        {below.ToDecimal() + "99999999999999999999", scale - 20, lower},
    };
    for (const auto& c : kCases) {
      for (const auto& [text, quantity] : Notations(c.digits, c.scale)) {
        SCOPED_TRACE("midpoint above " + Exact(lower));
        ExpectValue(text, false, quantity, c.amount);
      }
    }
  }
}

// Whatever the text, an accepted value's single is finite and above zero, and
// the value is a capacitance whenever --capacitance was given.
TEST(FindValueNotationTest, RandomTextsKeepTheInvariants) {
  std::mt19937_64 random(77);
  constexpr std::string_view kPieces[] = {"0",
                                          "1",
                                          "4",
                                          "7",
                                          "9",
                                          "00",
                                          ".",
                                          ",",
                                          "e",
                                          "E",
                                          "-",
                                          "+",
                                          " ",
                                          "\t",
                                          "\r",
                                          "k",
                                          "K",
                                          "R",
                                          "r",
                                          "M",
                                          "MEG",
                                          "meg",
                                          "m",
                                          "G",
                                          "p",
                                          "n",
                                          "u",
                                          "P",
                                          "N",
                                          "U",
                                          "F",
                                          "f",
                                          "farad",
                                          "ohm",
                                          "OHMS",
                                          "s",
                                          "\xC2\xB5",
                                          "\xCE\xBC",
                                          "\xE2\x84\xA6",
                                          "\xCE\xA9",
                                          "\xC2",
                                          "\xE2\x84",
                                          "x",
                                          "99999999999999999999"};
  std::uniform_int_distribution<std::size_t> piece(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> length(0, 8);
  for (int i = 0; i < 20000; ++i) {
    std::string text;
    for (int n = length(random); n > 0; --n) text += kPieces[piece(random)];
    const bool capacitance = (i % 2) == 1;
    SCOPED_TRACE(Visible(text));
    const auto result = ReadValue(text, capacitance);
    if (const auto* value = std::get_if<Value>(&result)) {
      const float single = static_cast<float>(value->amount);
      ASSERT_TRUE(std::isfinite(single) && single > 0) << Describe(result);
      if (capacitance) {
        ASSERT_EQ(value->quantity, kFarads);
      }
    }
  }
}

}  // namespace
