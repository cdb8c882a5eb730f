// CsvReader on texts whose rows are worked out by hand: separators inside
// and outside quotes, "" escapes, line breaks inside quotes and the line
// numbers after them, CR LF, empty cells and lines, blanks around quotes,
// text after a closing quote, and a quote never closed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "find/stock_csv.hpp"
#include "tests/parse_oracle.hpp"

namespace partseek::find {
namespace {

using partseek::testing::Visible;

// What a CsvRow held when it was read, copied out so that all rows of a text can be kept and
// compared at once. The line is the one the row starts on, counted from 1.
struct Row {
  std::vector<std::string> cells;
  long line;
  // Compares the line as well as the cells, so a row split rightly but numbered wrongly still
  // fails.
  bool operator==(const Row&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Row's namespace; without
// it a mismatch would print raw bytes. The brackets tell a row with an empty last cell from a row
// without that cell.
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.line << ":";
  for (const std::string& cell : row.cells) *out << " [" << Visible(cell) << "]";
}

// Calls Next until it gives null and copies each row before the following call, so no pointer is
// used after the reader has moved on.
std::vector<Row> Rows(const std::string& text, char separator) {
  CsvReader reader(text, separator);
  std::vector<Row> rows;
  while (const CsvRow* row = reader.Next()) rows.push_back({row->cells, row->line});
  return rows;
}

struct Case {
  std::string name;
  std::string text;
  char separator;
  std::vector<Row> rows;
};

TEST(FindStockCsvTest, Rows) {
  const std::vector<Case> cases = {
      {"Nothing", "", ',', {}},
      {"TwoRows", "Value,Qty\n4k7,20\n", ',', {{{"Value", "Qty"}, 1}, {{"4k7", "20"}, 2}}},
      {"CarriageReturnLineEnds",
       "Value,Qty\r\n4k7,20\r\n",
       ',',
       {{{"Value", "Qty"}, 1}, {{"4k7", "20"}, 2}}},
      {"NoLastLineEnd", "a,b\r\n1,2\r", ',', {{{"a", "b"}, 1}, {{"1", "2"}, 2}}},
      {"CarriageReturnInsideACellStays", "a\rb,c\n", ',', {{{"a\rb", "c"}, 1}}},
      {"SeparatorInsideQuotes",
       "\"C101,C102\",\"12p\",\"2\"\n",
       ',',
       {{{"C101,C102", "12p", "2"}, 1}}},
      {"DoubledQuotes", "\"say \"\"hi\"\"\",x\n", ',', {{{"say \"hi\"", "x"}, 1}}},
      {"OnlyADoubledQuote", "\"\"\"\"\n", ',', {{{"\""}, 1}}},
      {"EmptyQuotedCell", "\"\",x\n", ',', {{{"", "x"}, 1}}},
      {"LineBreaksInsideQuotesCount",
       "\"a\nb\",c\nd,\"e\r\n\r\nf\"\ng\n",
       ',',
       {{{"a\nb", "c"}, 1}, {{"d", "e\r\n\r\nf"}, 3}, {{"g"}, 6}}},
      {"Semicolons",
       "Value;Qty\n4,7k;1,000\n",
       ';',
       {{{"Value", "Qty"}, 1}, {{"4,7k", "1,000"}, 2}}},
      {"QuotedSemicolon", "\"a;b\";c\n", ';', {{{"a;b", "c"}, 1}}},
      {"EmptyCells", ",,\na,\n", ',', {{{"", "", ""}, 1}, {{"a", ""}, 2}}},
      {"EmptyLines", "a\n\nb\n\n", ',', {{{"a"}, 1}, {{""}, 2}, {{"b"}, 3}, {{""}, 4}}},
      {"BlanksAroundQuotes", "x, \"1,2\" ,y\n", ',', {{{"x", "1,2 ", "y"}, 1}}},
      {"BlanksBeforeNoQuoteStay", " a , b\n", ',', {{{" a ", " b"}, 1}}},
      {"TextAfterAClosingQuoteJoins", "\"ab\"cd,e\n", ',', {{{"abcd", "e"}, 1}}},
      {"QuoteInsideAPlainCellIsText", "a\"b,c\n", ',', {{{"a\"b", "c"}, 1}}},
      {"QuoteNeverClosed", "x,\"ab\ncd,e\nf", ',', {{{"x", "ab\ncd,e\nf"}, 1}}},
      {"QuoteClosedAtTheEnd", "x,\"ab\"", ',', {{{"x", "ab"}, 1}}},
      {"TheOtherSeparatorIsText", "a;b,c\n", ',', {{{"a;b", "c"}, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Rows(c.text, c.separator), c.rows);
  }
}

// A later row with fewer cells shows none of the earlier row's.
TEST(FindStockCsvTest, EachRowHasOnlyItsOwnCells) {
  CsvReader reader("a,b,c\nd\n", ',');
  ASSERT_NE(reader.Next(), nullptr);
  const CsvRow* second = reader.Next();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->cells, std::vector<std::string>{"d"});
  EXPECT_EQ(second->line, 2);
  // Asked twice, since the end must hold: a call after the first null gives null again.
  EXPECT_EQ(reader.Next(), nullptr);
  EXPECT_EQ(reader.Next(), nullptr);
}

}  // namespace
}  // namespace partseek::find
