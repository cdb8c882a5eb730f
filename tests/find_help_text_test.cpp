// The help and the usage of partseek-find: lines within 80 columns of
// plain ASCII, the usage's forms, every option of the table with its help,
// the defaults, and the sections in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "find/command_line.hpp"
#include "find/help_text.hpp"
#include "find/option_table.hpp"
#include "find/series_catalogue.hpp"
#include "find/value_notation.hpp"
#include "tests/find_program.hpp"

namespace partseek::find {
namespace {

using partseek::testing::Lines;

TEST(FindHelpText, EveryLineIsPlainAsciiWithinEightyColumns) {
  for (const std::string_view text : {HelpText(), UsageLine()}) {
    for (const std::string& line : Lines(text)) {
      SCOPED_TRACE(line);
      EXPECT_LE(line.size(), 80u);
      for (const char c : line) {
        EXPECT_TRUE(c >= ' ' && c <= '~') << "byte " << static_cast<int>(c);
      }
    }
  }
  EXPECT_TRUE(HelpText().ends_with(".\n"));
}

// Each form, longer than a line, goes on under the program name's end,
// where its first option starts.
TEST(FindHelpText, UsageFormsWrappedUnderTheFirstOption) {
  EXPECT_EQ(UsageLine(),
            "usage: partseek-find [-c] [-q | --json] [-s SERIES]... [--stock FILE]\n"
            "                     [--tolerance PCT] [--combine N] [-n N] [VALUE...]\n"
            "   or: partseek-find [-q | --json] [-s SERIES]... [--stock FILE]\n"
            "                     [--tolerance PCT] --divider RATIO | --feedback VOUT:VREF\n"
            "                     [--total-min VALUE] [--total-max VALUE] [-n N]\n"
            "   or: partseek-find [-c] [-q | --json] --decode [CODE...]");
  EXPECT_TRUE(HelpText().starts_with(std::string(UsageLine()) + "\n\n"));
}

// Each option heads a line of its own, by its letter and long name with its
// argument, its help beside it or starting on the next line, in one column.
TEST(FindHelpText, NamesEveryOptionOfTheTableWithItsHelp) {
  const std::vector<std::string> lines = Lines(HelpText());
  for (const OptionRow& row : OptionRows()) {
    std::string heading = "      --";
    if (row.letter != '\0') heading = {' ', ' ', '-', row.letter, ',', ' ', '-', '-'};
    heading += row.name;
    if (!row.argument.empty()) heading += ' ';
    heading += row.argument;
    SCOPED_TRACE(heading);
    std::size_t at = 0;
    while (at < lines.size() && !lines[at].starts_with(heading + "  ") && lines[at] != heading) {
      ++at;
    }
    ASSERT_LT(at, lines.size()) << "no line for the option";
    const std::string help =
        lines[at] == heading ? lines.at(at + 1) : lines[at].substr(heading.size());
    const std::size_t column = lines[at] == heading ? 0 : heading.size();
    ASSERT_FALSE(row.help.empty());
    EXPECT_EQ(column + help.find_first_not_of(' '), 23u) << help;
    EXPECT_TRUE(help.ends_with(row.help.front())) << help;
  }
}

TEST(FindHelpText, WritesTheDefaults) {
  const std::string help(HelpText());
  EXPECT_NE(help.find("(default 1k)"), std::string::npos);
  EXPECT_NE(help.find("(default 1M)"), std::string::npos);
  for (const Quantity quantity : {Quantity::kResistance, Quantity::kCapacitance}) {
    const auto series = DefaultSeries(quantity);
    std::string names;
    for (std::size_t i = 0; i < series.size(); ++i) {
      if (i > 0) names += i + 1 < series.size() ? ", " : " and ";
      names += series[i]->name;
    }
    const std::string line =
        names + (quantity == Quantity::kResistance ? " for a resistance" : " for a capacitance");
    EXPECT_NE(help.find(line), std::string::npos) << line;
  }
}

TEST(FindHelpText, SectionsInTheirOrder) {
  const std::vector<std::string> lines = Lines(HelpText());
  std::size_t at = 0;
  for (const std::string_view section : {"Options:", "Values:", "Ranges:", "Exit status:"}) {
    SCOPED_TRACE(section);
    while (at < lines.size() && !lines[at].starts_with(section)) ++at;
    ASSERT_LT(at, lines.size()) << "missing or out of order";
    EXPECT_TRUE(lines[at - 1].empty()) << "a blank line before it";
  }
}

// The examples the help gives of values, two blanks apart, each read by
// the notation as the value it shows.
TEST(FindHelpText, EveryValueExampleIsAValue) {
  const std::vector<std::string> lines = Lines(HelpText());
  std::size_t at = 0;
  while (at < lines.size() && !lines[at].starts_with("Values:")) ++at;
  ASSERT_LT(at + 1, lines.size());
  const std::string examples =
      lines[at].substr(std::string_view("Values:").size()) + "  " + lines[at + 1];
  std::vector<std::string> words;
  for (std::size_t from = examples.find_first_not_of(' '); from < examples.size();) {
    const std::size_t gap = std::min(examples.find("  ", from), examples.size());
    if (gap > from) words.push_back(examples.substr(from, gap - from));
    from = gap + 1;
    while (from < examples.size() && examples[from] == ' ') ++from;
  }
  // Those of the first two lines, the new notations among them.
  for (const std::string_view expected : {"4700", "2r7", "1MEG", "100NF", "4.7 kOhm", "+5"}) {
    EXPECT_NE(std::find(words.begin(), words.end(), expected), words.end()) << expected;
  }
  for (const std::string& word : words) {
    SCOPED_TRACE(word);
    EXPECT_TRUE(std::holds_alternative<Value>(ReadValue(word, false)));
  }
}

}  // namespace
}  // namespace partseek::find
