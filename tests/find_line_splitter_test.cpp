// LineSplitter on inputs whose lines are worked out by hand, fed whole, cut
// in two and in three at every place, and a byte at a time: line ends with
// and without a CR, a last line without a line end, a byte-order mark at
// the start and elsewhere, and lines at and beyond the longest held.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "find/line_splitter.hpp"
#include "tests/parse_oracle.hpp"

namespace partseek::find {
namespace {

using partseek::testing::Visible;

struct Line {
  std::string text;
  long number;
  bool overlong = false;
  bool operator==(const Line&) const = default;
};

void PrintTo(const Line& line, std::ostream* out) {
  *out << line.number << ": " << Visible(line.text) << (line.overlong ? " (overlong)" : "");
}

// Every line the splitter gives for the input in these pieces, copied as
// it is given.
std::vector<Line> SplitPieces(const std::vector<std::string_view>& pieces) {
  LineSplitter splitter;
  std::vector<Line> lines;
  for (const std::string_view piece : pieces) {
    splitter.Feed(piece);
    while (const auto line = splitter.Next()) {
      lines.push_back({std::string(line->text), line->number, line->overlong});
    }
  }
  if (const auto line = splitter.Finish()) {
    lines.push_back({std::string(line->text), line->number, line->overlong});
  }
  return lines;
}

const std::string kMark = "\xef\xbb\xbf";

std::string Repeated(char c, std::size_t count) { return std::string(count, c); }

// 0123456789 over and over, so that a line's first bytes are told apart
// from any others.
std::string Digits(std::size_t count) {
  std::string digits;
  for (std::size_t i = 0; i < count; ++i) digits += static_cast<char>('0' + i % 10);
  return digits;
}

struct Case {
  std::string name;
  std::string input;
  std::vector<Line> lines;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"Nothing", "", {}},
      {"LinesOfEveryEnd", "4k7\n100\r\n\n1k", {{"4k7", 1}, {"100", 2}, {"", 3}, {"1k", 4}}},
      {"OnlyLineEnds", "\n\r\n\r", {{"", 1}, {"", 2}, {"", 3}}},
      {"OneCarriageReturnTakenOff", "a\r\r\nb\rc\n", {{"a\r", 1}, {"b\rc", 2}}},
      {"MarkThenLine", kMark + "4k7\r\n1k\n", {{"4k7", 1}, {"1k", 2}}},
      {"OnlyTheMark", kMark, {}},
      {"MarkThenLineEnd", kMark + "\n", {{"", 1}}},
      {"SecondMarkIsText", kMark + kMark + "1\n", {{kMark + "1", 1}}},
      {"MarkOnASecondLineIsText", "1\n" + kMark + "2\n", {{"1", 1}, {kMark + "2", 2}}},
      {"MarkAfterABlankIsText", " " + kMark + "\n", {{" " + kMark, 1}}},
      {"BrokenMark", "\xef\xbbx\n", {{"\xef\xbbx", 1}}},
      {"BrokenMarkThenLineEnd", "\xef\n2", {{"\xef", 1}, {"2", 2}}},
      {"InputEndsInAMark", "\xef\xbb", {{"\xef\xbb", 1}}},
      {"LongestLine", Repeated('a', kLongestLine) + "\r\nb", {{Repeated('a', 4096), 1}, {"b", 2}}},
      {"LongestLineAtTheEnd",
       "a\n" + Repeated('a', kLongestLine),
       {{"a", 1}, {Repeated('a', 4096), 2}}},
      {"LineOneByteTooLong",
       Digits(kLongestLine + 1) + "\n4k7\n",
       {{Digits(40), 1, true}, {"4k7", 2}}},
      {"LineTooLongWithItsCarriageReturn",
       Repeated('c', kLongestLine) + "\r\r\n",
       {{Repeated('c', 40), 1, true}}},
      {"LongLinesBetweenShortOnes",
       "1\n" + Digits(10000) + "\r\n2\n" + Repeated('z', 5000),
       {{"1", 1}, {Digits(40), 2, true}, {"2", 3}, {Repeated('z', 40), 4, true}}},
      {"MarkIsNoPartOfTheLength",
       kMark + Repeated('d', kLongestLine) + "\n",
       {{Repeated('d', 4096), 1}}},
      {"BrokenMarkIsPartOfTheLength",
       "\xef\xbb" + Repeated('e', kLongestLine - 1) + "\n",
       {{"\xef\xbb" + Repeated('e', 38), 1, true}}},
  };
  return cases;
}

TEST(FindLineSplitterTest, WholeInput) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SplitPieces({c.input}), c.lines);
  }
}

TEST(FindLineSplitterTest, InTwoPiecesCutAnywhere) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string_view input = c.input;
    for (std::size_t cut = 0; cut <= input.size(); ++cut) {
      SCOPED_TRACE("cut at " + std::to_string(cut));
      ASSERT_EQ(SplitPieces({input.substr(0, cut), input.substr(cut)}), c.lines);
    }
  }
}

// Three pieces let the mark and a CR LF fall into pieces of their own.
TEST(FindLineSplitterTest, InThreePiecesCutAnywhere) {
  for (const Case& c : Cases()) {
    const std::string_view input = c.input;
    if (input.size() > 64) continue;
    SCOPED_TRACE(c.name);
    for (std::size_t first = 0; first <= input.size(); ++first) {
      for (std::size_t second = first; second <= input.size(); ++second) {
        SCOPED_TRACE("cuts at " + std::to_string(first) + " and " + std::to_string(second));
        ASSERT_EQ(SplitPieces({input.substr(0, first), input.substr(first, second - first),
                               input.substr(second)}),
                  c.lines);
      }
    }
  }
}

TEST(FindLineSplitterTest, AByteAtATime) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    const std::string_view input = c.input;
    std::vector<std::string_view> bytes;
    for (std::size_t i = 0; i < input.size(); ++i) bytes.push_back(input.substr(i, 1));
    EXPECT_EQ(SplitPieces(bytes), c.lines);
  }
}

// A line of a megabyte is given as the others are, its first bytes shown.
TEST(FindLineSplitterTest, LineOfAMegabyteInPiecesOfAPage) {
  const std::string input = Digits(1 << 20) + "\n1k\n";
  std::vector<std::string_view> pieces;
  for (std::size_t at = 0; at < input.size(); at += 4096) {
    pieces.push_back(std::string_view(input).substr(at, 4096));
  }
  const std::vector<Line> expected = {{Digits(40), 1, true}, {"1k", 2}};
  EXPECT_EQ(SplitPieces(pieces), expected);
}

}  // namespace
}  // namespace partseek::find
