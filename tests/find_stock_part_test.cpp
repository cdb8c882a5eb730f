// PartReader on tables of stock lines, distributor descriptions and CSV
// cells, each part worked out by hand: values written with blanks before
// their units, tolerance letters that are never units, the tolerances and
// quantities a line may give in any order, the words passed over, and
// each reason a line is not used, with the order the reasons go in when a
// line has more than one.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "find/stock_part.hpp"
#include "tests/parse_oracle.hpp"

namespace partseek::find {
namespace {

using partseek::testing::Visible;

constexpr Quantity kOhms = Quantity::kResistance;
constexpr Quantity kFarads = Quantity::kCapacitance;
const std::string kPlusMinus = "\xC2\xB1";
const std::string kDegree = "\xC2\xB0";
const std::string kTimes = "\xC3\x97";

// The defaults let a case name only what its text gives. A count or tolerance left out is expected
// to be absent, so one read from a word that should be passed over fails the case.
struct Expected {
  Quantity quantity;
  double amount;
  std::optional<long long> count = std::nullopt;
  std::optional<double> tolerance = std::nullopt;
};
using Outcome = std::variant<Expected, SkipReason>;

// Used in failure messages only; the checks compare the fields themselves.
std::string Describe(const std::variant<StockPart, SkipReason>& got) {
  if (const auto* reason = std::get_if<SkipReason>(&got)) {
    return "skipped: " + std::string(SkipReasonText(*reason));
  }
  const StockPart& part = std::get<StockPart>(got);
  return std::string(part.value.quantity == kOhms ? "ohms " : "farads ") +
         std::to_string(part.value.amount) + " count " +
         (part.count ? std::to_string(*part.count) : "none") + " tolerance " +
         (part.tolerance ? std::to_string(*part.tolerance) : "none");
}

// Takes the reader as const, so asking for the part cannot change what was read. The expected
// outcome decides which alternative must be there, and a wrong one ends the check before anything
// is read through a null pointer.
void ExpectPart(const PartReader& reader, const Outcome& expected) {
  const auto got = reader.Part();
  if (const auto* reason = std::get_if<SkipReason>(&expected)) {
    const auto* skipped = std::get_if<SkipReason>(&got);
    ASSERT_NE(skipped, nullptr) << Describe(got);
    // Compared as texts, so a failure shows the two reasons in words.
    EXPECT_EQ(SkipReasonText(*skipped), SkipReasonText(*reason));
    return;
  }
  const Expected& part = std::get<Expected>(expected);
  const auto* read = std::get_if<StockPart>(&got);
  ASSERT_NE(read, nullptr) << Describe(got);
  EXPECT_EQ(read->value.quantity, part.quantity) << Describe(got);
  // Exact on purpose: the amount read must be the very double that the literal in the table gives.
  EXPECT_EQ(read->value.amount, part.amount) << Describe(got);
  EXPECT_EQ(read->count, part.count) << Describe(got);
  // Checked before the dereference below, so a tolerance on one side only stops here.
  ASSERT_EQ(read->tolerance.has_value(), part.tolerance.has_value()) << Describe(got);
  if (part.tolerance) {
    // Only the tolerance is allowed a few units of rounding, because some are worked out by a
    // division, such as 25 / 4.7 for a letter that stands for an amount in pF.
    EXPECT_DOUBLE_EQ(*read->tolerance, *part.tolerance);
  }
}

struct Case {
  std::string text;
  bool capacitance;
  Outcome expected;
};

// Each case's text read by a fresh reader with `read`.
void ExpectEach(const std::vector<Case>& cases, void (PartReader::*read)(std::string_view)) {
  // The member pointer lets the tables for ReadWords and ReadDescription share this loop. The
  // trace shows the text and the flag, as the same text can have two outcomes: 4k7 is ohms without
  // --capacitance and farads with it.
  for (const Case& c : cases) {
    SCOPED_TRACE(Visible(c.text) + (c.capacitance ? " with --capacitance" : ""));
    PartReader reader(c.capacitance);
    (reader.*read)(c.text);
    ExpectPart(reader, c.expected);
  }
}

TEST(FindStockPartTest, Lines) {
  // On 4.7 pF the letter C means 0.25 pF, which is 25 / 4.7, about 5.3%. When a line gives two
  // tolerances the wider is kept, so 5% and K give 10 in either order. Two quantities are refused
  // even when they agree, as in "10k x20 qty 20". A value of 1e39 is above the largest single,
  // about 3.4e38, and is no value. The same letter J is taken on 100 pF and refused on 4.7 pF.
  const std::vector<Case> cases = {
      {"4k7", false, Expected{kOhms, 4700}},
      {"4.7 k\xCE\xA9", false, Expected{kOhms, 4700}},
      {"4.7 k \xE2\x84\xA6 0603", false, Expected{kOhms, 4700}},
      {"4.7 kOhm 1%", false, Expected{kOhms, 4700, {}, 1}},
      {"100 nF", false, Expected{kFarads, 100e-9}},
      {"100\tnF\t0603", false, Expected{kFarads, 100e-9}},
      {"0.1uF", false, Expected{kFarads, 100e-9}},
      {"1 MEG", false, Expected{kOhms, 1e6}},
      {"4k7 R", false, Expected{kOhms, 4700}},
      // A tolerance letter alone is a tolerance; a lower-case letter is
      // the notation's prefix or unit.
      {"100 F", false, Expected{kOhms, 100, {}, 1}},
      {"1k F", false, Expected{kOhms, 1000, {}, 1}},
      {"4.7 K", false, Expected{kOhms, 4.7, {}, 10}},
      {"4.7 M 0805", false, Expected{kOhms, 4.7, {}, 20}},
      {"4.7 k", false, Expected{kOhms, 4700}},
      {"100 f", false, Expected{kFarads, 100}},
      {"100 pF J", false, Expected{kFarads, 100e-12, {}, 5}},
      {"4.7 pF C", false, Expected{kFarads, 4.7e-12, {}, 25 / 4.7}},
      // Tolerances and quantities in any order, other words passed over.
      {"10k 0603 1% x20", false, Expected{kOhms, 10000, 20, 1}},
      {"10k x20 0603 " + kPlusMinus + "1%", false, Expected{kOhms, 10000, 20, 1}},
      {"10k qty 20 +-0.5%", false, Expected{kOhms, 10000, 20, 0.5}},
      {"10k Qty:20", false, Expected{kOhms, 10000, 20}},
      {"10k qty=5 F", false, Expected{kOhms, 10000, 5, 1}},
      {"10k " + kTimes + "3", false, Expected{kOhms, 10000, 3}},
      {"100n X7R 50V 0402", false, Expected{kFarads, 100e-9}},
      {"100n 5% K", false, Expected{kFarads, 100e-9, {}, 10}},
      {"100n K 5%", false, Expected{kFarads, 100e-9, {}, 10}},
      {"10k " + kPlusMinus + "100ppm/" + kDegree + "C", false, Expected{kOhms, 10000}},
      // The first words are the value, even when they are a designator.
      {"R1 10k", false, Expected{kOhms, 0.1}},
      // --capacitance reads the values as the command does.
      {"4700", true, Expected{kFarads, 4700}},
      {"100n x2", true, Expected{kFarads, 100e-9, 2}},
      {"4k7", true, Expected{kFarads, 4700}},
      {"4R7", true, SkipReason::kNoValue},
      {"4.7 k\xCE\xA9", true, SkipReason::kNoValue},
      {"LED red", false, SkipReason::kNoValue},
      {"DNP", false, SkipReason::kNoValue},
      {"1N4148", false, SkipReason::kNoValue},
      {"0", false, SkipReason::kNoValue},
      {"0 ohm x5", false, SkipReason::kNoValue},
      {"F 100", false, SkipReason::kNoValue},
      {"4,7k", false, SkipReason::kNoValue},
      {"4,7 k\xCE\xA9 x5", false, SkipReason::kNoValue},
      {"1e39 x5", false, SkipReason::kNoValue},
      {"", false, SkipReason::kNoValue},
      {"10k qty", false, SkipReason::kNotAQuantity},
      {"10k qty abc", false, SkipReason::kNotAQuantity},
      {"10k x20 x30", false, SkipReason::kNotAQuantity},
      {"10k x20 qty 20", false, SkipReason::kNotAQuantity},
      {"10k x99999999999999999999", false, SkipReason::kNotAQuantity},
      {"10k 100%", false, SkipReason::kNotATolerance},
      {"10k Q", false, SkipReason::kNotATolerance},
      {"10k 1% Z", false, SkipReason::kNotATolerance},
      {"100n Z", false, SkipReason::kNotATolerance},
      {"4.7p J", false, SkipReason::kNotATolerance},
      {"10k x0", false, SkipReason::kNoneInStock},
      {"10k qty 0 1%", false, SkipReason::kNoneInStock},
      // Of several reasons, the value's goes first, then the quantity's,
      // the tolerance's, and none in stock last.
      {"abc qty Q", false, SkipReason::kNoValue},
      {"10k Q qty", false, SkipReason::kNotAQuantity},
      {"10k x0 Q", false, SkipReason::kNotATolerance},
  };
  ExpectEach(cases, &PartReader::ReadWords);
}

TEST(FindStockPartTest, Descriptions) {
  // ReadDescription looks for the value anywhere in the text, so 100mW, 75V and 1/4W are passed
  // over until a number with an ohm or farad unit comes. With --capacitance a resistance is passed
  // over too, and 10kΩ before 100nF does no harm. Of two signed percentages the wider is kept, 5
  // from 5% and 1%.
  const std::vector<Case> cases = {
      {"100mW Thick Film Resistors 75V " + kPlusMinus + "1% " + kPlusMinus + "100ppm/" + kDegree +
           "C 10k\xCE\xA9 0603 Chip Resistor - Surface Mount ROHS",
       false, Expected{kOhms, 10000, {}, 1}},
      {"50V 100nF X7R " + kPlusMinus + "10% 0402 Multilayer Ceramic Capacitors MLCC - SMD/SMT ROHS",
       false, Expected{kFarads, 100e-9, {}, 10}},
      {"Thick Film Resistor 4.7kOhms +-5%", false, Expected{kOhms, 4700, {}, 5}},
      {"1/4W 1M\xE2\x84\xA6 " + kPlusMinus + "5% " + kPlusMinus + "1%", false,
       Expected{kOhms, 1e6, {}, 5}},
      // Only a signed percentage is a tolerance here, and only a value with
      // a unit is the value.
      {"25V 10uF 10% 0805", false, Expected{kFarads, 10e-6}},
      {"Resistor 470 0603 " + kPlusMinus + "1%", false, SkipReason::kNoValue},
      {"10k\xCE\xA9 100nF", true, Expected{kFarads, 100e-9}},
      {kPlusMinus + "150% 10k\xCE\xA9", false, SkipReason::kNotATolerance},
      {"LED Red 0603 20mA", false, SkipReason::kNoValue},
      {"", false, SkipReason::kNoValue},
  };
  ExpectEach(cases, &PartReader::ReadDescription);
}

TEST(FindStockPartTest, Cells) {
  // One row of a table, with a cell for each of the three columns. An empty tolerance or quantity
  // cell means that none is told; an empty value cell leaves no part.
  struct CellCase {
    std::string value;
    std::string tolerance;
    std::string quantity;
    Outcome expected;
  };
  // A bare number in the tolerance cell is a percentage, so " 1 " is 1%, and 100 is refused as
  // 100% is in a line. The letter B on 1p means 0.1 pF, which is 10%. Blanks and commas may group
  // the digits of a quantity.
  const std::vector<CellCase> cases = {
      {"12p", "", "2", Expected{kFarads, 12e-12, 2}},
      {"10k", "1%", "5,000", Expected{kOhms, 10000, 5000, 1}},
      {"10k", " 1 ", " 5 000 ", Expected{kOhms, 10000, 5000, 1}},
      {"10k", "F", "", Expected{kOhms, 10000, {}, 1}},
      {"1p", "B", "", Expected{kFarads, 1e-12, {}, 10}},
      {"10k 5%", "1%", "", Expected{kOhms, 10000, {}, 5}},
      {" 4.7 nF ", "", "", Expected{kFarads, 4.7e-9}},
      {"10k", "", "0", SkipReason::kNoneInStock},
      {"10k", "", "many", SkipReason::kNotAQuantity},
      {"10k x5", "", "2", SkipReason::kNotAQuantity},
      {"10k", "Z", "", SkipReason::kNotATolerance},
      {"10k", "100", "", SkipReason::kNotATolerance},
      {"", "1%", "2", SkipReason::kNoValue},
      {"DNP", "", "", SkipReason::kNoValue},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(Visible(c.value) + " | " + Visible(c.tolerance) + " | " + Visible(c.quantity));
    PartReader reader(false);
    // The three reads add to one reader. So the value cell's 5% is weighed against the tolerance
    // cell's 1% and the wider stays, and the x5 in "10k x5" clashes with the quantity cell's 2 as
    // two quantities in one line would.
    reader.ReadWords(c.value);
    reader.ReadToleranceCell(c.tolerance);
    reader.ReadQuantityCell(c.quantity);
    ExpectPart(reader, c.expected);
  }
}

}  // namespace
}  // namespace partseek::find
