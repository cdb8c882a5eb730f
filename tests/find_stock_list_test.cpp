// ReadStock and SkippedNotes on small stock lists whose parts are worked
// out by hand: a plain list (comments, blank lines, packages, tolerances,
// quantities, units after a blank, the same part written twice), a
// schematic editor's BOM export, a distributor's parts table read by its
// descriptions, broken rows with the exact lines that tell of them, line
// ends, a byte-order mark, semicolons, quoted line breaks, the choice of
// the value column, the merging of equal values, and the refusals.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "find/stock_list.hpp"
#include "tests/parse_oracle.hpp"

#ifndef PARTSEEK_STOCK_FIXTURES
#error "PARTSEEK_STOCK_FIXTURES names the directory of the stock list fixtures"
#endif

namespace partseek::find {
namespace {

using partseek::testing::Visible;

// The largest long long, where a sum of counts is expected to stop instead of overflowing.
constexpr long long kMostCount = 9223372036854775807;
const std::string kPlusMinus = "\xC2\xB1";

// The single a value is kept as.
float Single(double value) { return static_cast<float>(value); }

// One expected entry of StockValues. An empty count or tolerance means that none was told, which
// is not the same as 0; a tolerance is in percent, so 5 is 5%.
struct Part {
  float value;
  std::optional<long long> count;
  std::optional<double> tolerance;
};

// Opened as binary so that line ends and a byte-order mark reach the reader unchanged. A missing
// fixture fails the test but still returns an empty text, so the checks after it run and fail too.
std::string Fixture(const std::string& name) {
  std::ifstream file(std::string(PARTSEEK_STOCK_FIXTURES) + "/" + name, std::ios::binary);
  if (!file) ADD_FAILURE() << "no fixture " << name;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// For texts that must be read. A refusal fails the test with its reason and gives an empty Stock,
// so a caller has to check sizes before it indexes into the result.
Stock Read(std::string_view text, bool capacitance = false,
           std::optional<std::string_view> column = std::nullopt) {
  auto read = ReadStock(text, capacitance, column);
  if (const auto* refusal = std::get_if<Refusal>(&read)) {
    ADD_FAILURE() << "refused: " << refusal->reason;
    return {};
  }
  // Moved out of the variant, which is why read is not const here as it is in Refused.
  return std::get<Stock>(std::move(read));
}

// The reverse of Read: a text that is read after all fails the test, and the empty string returned
// then matches no expected reason.
std::string Refused(std::string_view text, std::optional<std::string_view> column = std::nullopt) {
  const auto read = ReadStock(text, false, column);
  if (const auto* refusal = std::get_if<Refusal>(&read)) return refusal->reason;
  ADD_FAILURE() << "read " << Visible(text);
  return {};
}

// The three vectors of StockValues run in parallel, one index for each part, so their sizes are
// checked before the loop indexes them. A failed ASSERT leaves only this helper and the calling
// test goes on. Parts are compared by position, so the expected lists must be written in rising
// order of value, whatever the order in the text.
void ExpectParts(const StockValues& got, const std::vector<Part>& expected) {
  ASSERT_EQ(got.values.size(), expected.size());
  ASSERT_EQ(got.counts.size(), expected.size());
  ASSERT_EQ(got.tolerances.size(), expected.size());
  for (std::size_t at = 0; at < expected.size(); ++at) {
    SCOPED_TRACE("part " + std::to_string(at) + " of " + std::to_string(expected[at].value));
    // Exact equality is meant: both sides are singles, and expected values that no single holds
    // exactly go through Single first.
    EXPECT_EQ(got.values[at], expected[at].value);
    EXPECT_EQ(got.counts[at], expected[at].count);
    EXPECT_EQ(got.tolerances[at], expected[at].tolerance);
  }
}

TEST(FindStockListTest, PlainList) {
  const Stock stock = Read(Fixture("plain_list.txt"));
  ExpectParts(stock.resistors, {
                                   {10, std::nullopt, 1},
                                   {47, std::nullopt, std::nullopt},
                                   {4700, 30, 5},
                                   {1e6, std::nullopt, std::nullopt},
                               });
  ExpectParts(stock.capacitors, {
                                    {Single(220e-12), std::nullopt, 5},
                                    {Single(100e-9), 80, 10},
                                    {Single(2.2e-6), 5, 10},
                                });
  EXPECT_TRUE(stock.skipped.empty());
  // With nothing skipped the notes are empty, without even a line end.
  EXPECT_EQ(SkippedNotes("plain_list.txt", stock), "");
}

TEST(FindStockListTest, BomExport) {
  const Stock stock = Read(Fixture("bom_export.csv"));
  ExpectParts(stock.resistors, {{4700, 1, 1}, {10000, 4, std::nullopt}});
  ExpectParts(stock.capacitors,
              {{Single(12e-12), 2, std::nullopt}, {Single(100e-9), 1, std::nullopt}});
  // The name in the note is the one passed to SkippedNotes, here not the fixture's own, so the
  // text depends on the argument alone.
  EXPECT_EQ(SkippedNotes("bom.csv", stock),
            "partseek-find: bom.csv: 1 line skipped (6): not a resistance or capacitance\n");
}

TEST(FindStockListTest, DistributorPartsTable) {
  const Stock stock = Read(Fixture("parts_table.csv"));
  ExpectParts(stock.resistors, {{10000, 6000, 5}});
  ExpectParts(stock.capacitors, {{Single(100e-9), 120000, 10}});
  // Each reason has its own note, even when each has a single line.
  EXPECT_EQ(SkippedNotes("parts.csv", stock),
            "partseek-find: parts.csv: 1 line skipped (4): not a resistance or capacitance\n"
            "partseek-find: parts.csv: 1 line skipped (5): none in stock\n");
}

TEST(FindStockListTest, BrokenRows) {
  const Stock stock = Read(Fixture("broken_rows.csv"));
  ExpectParts(stock.resistors, {{220, 2, std::nullopt}, {10000, 5, std::nullopt}});
  ExpectParts(stock.capacitors, {});
  // Four groups, one for each reason, checked before they are indexed. Seven lines fall into them:
  // 3, 2, 1 and 1.
  ASSERT_EQ(stock.skipped.size(), 4u);
  EXPECT_EQ(stock.skipped[0].reason, "not a resistance or capacitance");
  EXPECT_EQ(stock.skipped[0].count, 3);
  EXPECT_EQ(stock.skipped[0].first, (std::vector<long>{3, 4, 9}));
  EXPECT_EQ(SkippedNotes("broken_rows.csv", stock),
            "partseek-find: broken_rows.csv: 3 lines skipped (3, 4, 9): not a resistance or "
            "capacitance\n"
            "partseek-find: broken_rows.csv: 2 lines skipped (5, 7): not a quantity\n"
            "partseek-find: broken_rows.csv: 1 line skipped (12): not a tolerance\n"
            "partseek-find: broken_rows.csv: 1 line skipped (6): none in stock\n");
}

// The first five line numbers are told, then ", ..." for the others.
TEST(FindStockListTest, AtMostFiveNumbersTold) {
  const Stock five = Read("a\nb\n10k\nc\nd\n\ne\n");
  EXPECT_EQ(SkippedNotes("five", five),
            "partseek-find: five: 5 lines skipped (1, 2, 4, 5, 7): not a resistance or "
            "capacitance\n");
  const Stock seven = Read("a\nb\n10k\nc\nd\ne\nf\ng\n");
  EXPECT_EQ(seven.skipped.at(0).count, 7);
  EXPECT_EQ(seven.skipped.at(0).first, (std::vector<long>{1, 2, 4, 5, 6}));
  EXPECT_EQ(SkippedNotes("seven", seven),
            "partseek-find: seven: 7 lines skipped (1, 2, 4, 5, 6, ...): not a resistance or "
            "capacitance\n");
}

TEST(FindStockListTest, FileNameMadeVisible) {
  const Stock stock = Read("10k\nx\n");
  // The line break in the name is written as \x0a, so a note stays on one line whatever the file
  // is called.
  EXPECT_EQ(SkippedNotes("a\nb.txt", stock),
            "partseek-find: a\\x0ab.txt: 1 line skipped (2): not a resistance or capacitance\n");
}

TEST(FindStockListTest, LineEndsAndByteOrderMark) {
  struct Case {
    std::string name;
    std::string text;
    long skipped;  // the line of x
  };
  const std::string mark = "\xEF\xBB\xBF";
  const std::vector<Case> cases = {
      {"PlainLf", "10k x2\nx\n4k7\n", 2},
      {"PlainCrLf", "10k x2\r\nx\r\n4k7\r\n", 2},
      {"PlainMarkCrLf", mark + "10k x2\r\nx\r\n4k7", 2},
      {"CsvLf", "Value,Qty\n10k,2\nx,\n4k7,\n", 3},
      {"CsvCrLf", "Value,Qty\r\n10k,2\r\nx,\r\n4k7,\r\n", 3},
      {"CsvMarkCrLf", mark + "Value,Qty\r\n10k,2\r\nx,\r\n4k7,", 3},
      {"SemicolonsMark", mark + "Value;Qty\n10k;2\nx;\n4k7;\n", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Stock stock = Read(c.text);
    ExpectParts(stock.resistors, {{4700, std::nullopt, std::nullopt}, {10000, 2, std::nullopt}});
    ASSERT_EQ(stock.skipped.size(), 1u);
    EXPECT_EQ(stock.skipped[0].first, std::vector<long>{c.skipped});
  }
}

TEST(FindStockListTest, SemicolonsWithDecimalCommas) {
  const Stock stock = Read(
      "Value;Tolerance;Quantity\n4.7k;5%;1 "
      "000\n4,7k;1%;2\n100n;K;\n\"2,2u\";;3\n220p;J;\"2,000\"\n");
  ExpectParts(stock.resistors, {{4700, 1000, 5}});
  ExpectParts(stock.capacitors, {{Single(220e-12), 2000, 5}, {Single(100e-9), std::nullopt, 10}});
  EXPECT_EQ(SkippedNotes("s", stock),
            "partseek-find: s: 2 lines skipped (3, 5): not a resistance or capacitance\n");
}

TEST(FindStockListTest, QuotedLineBreaks) {
  const Stock stock = Read(
      "\"Reference\",\"Value\",\"Qty\"\n"
      "\"R1,\nR2\",\"10k\n1%\",\"2\"\n"
      "\"R3\",\"LED\n\nred\",\"1\"\n"
      "\"R4\",\"4k7\",\"3\"\n"
      "\"R5\",\"DNP\",\"1\"\n");
  ExpectParts(stock.resistors, {{4700, 3, std::nullopt}, {10000, 2, 1}});
  EXPECT_EQ(SkippedNotes("q", stock),
            "partseek-find: q: 2 lines skipped (5, 9): not a resistance or capacitance\n");
}

TEST(FindStockListTest, ValueColumnChosen) {
  struct Case {
    std::string name;
    std::string text;
    std::optional<std::string_view> column;
    float value;
  };
  // Each column of a text holds a different value, so the value read tells which column was used.
  // Without a name the order is Value, Resistance, Capacitance, Comment, Description, wherever
  // they stand in the header. A named column goes before all of these and is matched without
  // regard to case or the blanks around it.
  const std::vector<Case> cases = {
      {"ValueFirst", "Comment,Capacitance,Resistance,Value\n1k,2k,3k,4k\n", {}, 4000},
      {"ThenResistance", "Comment,Capacitance,Resistance\n1k,2k,3k\n", {}, 3000},
      {"ThenCapacitance", "Comment,Capacitance\n1k,2k\n", {}, 2000},
      {"ThenComment", "Description,Comment\n5k\xCE\xA9,1k\n", {}, 1000},
      {"DescriptionLast", "Part,Description\n5k,50V 5k\xCE\xA9\n", {}, 5000},
      {"AnyCaseAndBlanks", "Part; VALUE \t;Qty\nx;6k;1\n", {}, 6000},
      {"FirstOfTwo", "Value,Value\n7k,8k\n", {}, 7000},
      {"Named", "Value,Nominal\n1k,9k\n", "Nominal", 9000},
      {"NamedAnyCase", "Value,Nominal\n1k,9k\n", " nOMINAL ", 9000},
      {"NamedDescription", "Value,Description\n1k,50V 2k\xCE\xA9\n", "Description", 2000},
      {"NamedSemicolons", "Value;Nominal\n1k;3k\n", "Nominal", 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Stock stock = Read(c.text, false, c.column);
    ASSERT_EQ(stock.resistors.values.size(), 1u);
    EXPECT_EQ(stock.resistors.values[0], c.value);
  }
}

// A first line with no value column's name is a plain list's first line.
TEST(FindStockListTest, NoHeaderIsAPlainList) {
  const Stock stock = Read("Part,Ohms\n4k7 x2\n");
  ExpectParts(stock.resistors, {{4700, 2, std::nullopt}});
  EXPECT_EQ(SkippedNotes("p", stock),
            "partseek-find: p: 1 line skipped (1): not a resistance or capacitance\n");
}

TEST(FindStockListTest, QuantityAndToleranceColumns) {
  struct Case {
    std::string name;
    std::string text;
    Part part;
  };
  // QtyBeforeStock puts Stock first in the header with 9 in it, so the 5 shows that the name
  // decides and not the position. A row that ends early and a row with empty cells are read alike:
  // no count, no tolerance and no skipped line.
  const std::vector<Case> cases = {
      {"Qty", "Value,Qty\n1k,5\n", {1000, 5, std::nullopt}},
      {"Quantity", "Value,Quantity\n1k,5\n", {1000, 5, std::nullopt}},
      {"Qnty", "Qnty,Value\n5,1k\n", {1000, 5, std::nullopt}},
      {"Stock", "Value,Stock\n1k,5\n", {1000, 5, std::nullopt}},
      {"QtyBeforeStock", "Stock,Value,Qty\n9,1k,5\n", {1000, 5, std::nullopt}},
      {"Tolerance", "Value,TOLERANCE\n1k," + kPlusMinus + "2%\n", {1000, std::nullopt, 2}},
      {"ToleranceLetter", "Value,Tolerance\n1k,J\n", {1000, std::nullopt, 5}},
      {"ShortRow", "Value,Tolerance,Qty\n1k\n", {1000, std::nullopt, std::nullopt}},
      {"EmptyCells", "Value,Tolerance,Qty\n1k,,\n", {1000, std::nullopt, std::nullopt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Stock stock = Read(c.text);
    ExpectParts(stock.resistors, {c.part});
    EXPECT_TRUE(stock.skipped.empty());
  }
}

TEST(FindStockListTest, CapacitanceReadsAsTheCommandDoes) {
  const Stock stock = Read("4700\n100n\n4R7\n4.7 k\xCE\xA9\n", true);
  ExpectParts(stock.resistors, {});
  ExpectParts(stock.capacitors,
              {{Single(100e-9), std::nullopt, std::nullopt}, {4700, std::nullopt, std::nullopt}});
  EXPECT_EQ(SkippedNotes("c", stock),
            "partseek-find: c: 2 lines skipped (3, 4): not a resistance or capacitance\n");
}

// Values whose singles are equal are one part, however they are written;
// values a single apart are two.
TEST(FindStockListTest, EqualSinglesMerged) {
  // Singles just below 1000 lie 2^-14, about 0.00006, apart, so 1000.00001 rounds to 1000 and
  // 1000.0001 does not. The 1% line has no count, which leaves the merged part without one, and
  // the wider of 1% and 2% is kept. The capacitor's counts are powers of two, so a line lost or
  // added twice would change the sum 1 + 2 + 4 + 8 = 15.
  const Stock stock = Read(
      "1000 x1\n1k x2\n1000.00001 x4\n1.000000e3 1%\n0.001M x8 2%\n1000.0001 x16\n"
      "0.1uF x1\n100n x2\n100000p x4\n0.0000001F x8\n");
  ExpectParts(stock.resistors, {{1000, std::nullopt, 2}, {Single(1000.0001), 16, std::nullopt}});
  ExpectParts(stock.capacitors, {{Single(100e-9), 15, std::nullopt}});
}

TEST(FindStockListTest, CountsSumToTheLargestAtMost) {
  // The 10k lines would pass the largest count by one and stop at it; the 4k7 lines reach it
  // exactly.
  const Stock stock = Read("10k x9223372036854775807\n10k x1\n4k7 x9223372036854775806\n4k7 x1\n");
  ExpectParts(stock.resistors,
              {{4700, kMostCount, std::nullopt}, {10000, kMostCount, std::nullopt}});
}

TEST(FindStockListTest, CommentsAndBlankLines) {
  // A # starts a comment anywhere in a line, even right after a word, so neither the x10 nor the
  // x3 is a quantity. Lines left empty by this are passed over and not told as skipped.
  const Stock stock = Read("# parts\n\n   \n\t# more\n10k # ten of them x10\n#4k7\n4k7#x3\n");
  ExpectParts(stock.resistors,
              {{4700, std::nullopt, std::nullopt}, {10000, std::nullopt, std::nullopt}});
  EXPECT_TRUE(stock.skipped.empty());
}

TEST(FindStockListTest, OverlongLineSkipped) {
  // A line of 5000 digits costs only itself: the parts on both sides of it are kept.
  const Stock stock = Read("10k\n" + std::string(5000, '1') + "\n4k7\n");
  ExpectParts(stock.resistors,
              {{4700, std::nullopt, std::nullopt}, {10000, std::nullopt, std::nullopt}});
  EXPECT_EQ(SkippedNotes("o", stock),
            "partseek-find: o: 1 line skipped (2): not a resistance or capacitance\n");
}

TEST(FindStockListTest, Refusals) {
  const std::string none = "no resistor or capacitor in it";
  EXPECT_EQ(Refused(""), none);
  EXPECT_EQ(Refused("\xEF\xBB\xBF"), none);
  EXPECT_EQ(Refused("# nothing yet\n\n"), none);
  // The 10k line has a value, but a part with none in stock does not count as one.
  EXPECT_EQ(Refused("LED red\nDNP\n10k x0\n"), none);
  EXPECT_EQ(Refused("Reference,Value,Qty\n"), none);
  EXPECT_EQ(Refused("Reference,Value,Qty\nD1,LED,1\n"), none);
  EXPECT_EQ(Refused("Value,Qty\n10k,2\n", "Nominal"), "no column 'Nominal' in the header");
  // This text is a good plain list when no column is named. Naming one demands a header that has
  // it, and that check goes before the one for parts, as the empty text below shows.
  EXPECT_EQ(Refused("10k\n4k7\n", "Value"), "no column 'Value' in the header");
  EXPECT_EQ(Refused("", "Value"), "no column 'Value' in the header");
}

}  // namespace
}  // namespace partseek::find
