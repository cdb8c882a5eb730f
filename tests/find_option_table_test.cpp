// The option table of partseek-find: every row reachable in each of its
// spellings and setting what it says, long options shortened to any
// beginning no other shares, and the defaults written in value notation.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "find/command_line.hpp"
#include "find/option_table.hpp"
#include "find/value_notation.hpp"

namespace partseek::find {
namespace {

// The words are the arguments alone, with no program name before them. The pointers handed on
// point into the caller's strings, which therefore have to outlive the call.
ReadLine Read(const std::vector<std::string>& words) {
  std::vector<const char*> arguments;
  for (const std::string& word : words) arguments.push_back(word.c_str());
  return ReadCommandLine(arguments);
}

// Gives the message of a refused command line. An accepted one is recorded as a failure and gives
// an empty string, because std::get on the wrong alternative would throw and end the test before
// its other cases.
std::string UsageMessage(const std::vector<std::string>& words) {
  const auto read = Read(words);
  if (!std::holds_alternative<UsageError>(read)) {
    ADD_FAILURE() << "accepted";
    return {};
  }
  return std::get<UsageError>(read).message;
}

// What each option does to the command line, worked out from the options'
// descriptions: the argument given to it, the words it needs beside it, and
// the check of its effect.
struct Effect {
  std::string argument;  // empty for a flag
  std::vector<std::string> besides;
  std::function<void(const CommandLine&)> check;
};

// Keyed by the long name of the option. A new row in the option table needs an entry here, or the
// test over all rows stops at it. The map is built once, on the first call, so references to its
// entries stay good for the whole run.
const std::map<std::string, Effect>& Effects() {
  static const std::map<std::string, Effect> effects{
      {"series",
       {"e24",
        {},
        [](const CommandLine& line) {
          // The size is asserted before the element is read. A failed ASSERT leaves only this
          // lambda, not the test that called it.
          ASSERT_EQ(line.series.size(), 1u);
          EXPECT_EQ(line.series[0].name, "e24");
          // The name stays as it was typed, while the entry is the series it was matched to
          // without regard to case.
          EXPECT_EQ(line.series[0].entry->name, "E24");
        }}},
      {"stock",
       {"parts.txt", {"5k"}, [](const CommandLine& line) { EXPECT_EQ(line.stock, "parts.txt"); }}},
      {"stock-column",
       {"Part Value",
        {"--stock=a.csv", "5k"},
        [](const CommandLine& line) { EXPECT_EQ(line.stockColumn, "Part Value"); }}},
      {"capacitance", {"", {}, [](const CommandLine& line) { EXPECT_TRUE(line.capacitance); }}},
      {"tolerance",
       {"0.5%", {}, [](const CommandLine& line) { EXPECT_EQ(line.tolerancePercent, 0.5); }}},
      {"quiet",
       {"", {}, [](const CommandLine& line) { EXPECT_EQ(line.form, AnswerForm::kQuiet); }}},
      {"json", {"", {}, [](const CommandLine& line) { EXPECT_EQ(line.form, AnswerForm::kJson); }}},
      {"combine", {"3", {}, [](const CommandLine& line) { EXPECT_EQ(line.combine, 3); }}},
      {"divider",
       {"0.25",
        {},
        [](const CommandLine& line) {
          ASSERT_TRUE(line.divider.has_value());
          EXPECT_EQ(line.divider->ratio.ratio, 0.25);
        }}},
      {"feedback",
       {"3V3:0V8",
        {},
        [](const CommandLine& line) {
          ASSERT_TRUE(line.divider.has_value());
          ASSERT_TRUE(line.divider->feedback.has_value());
          // The V stands where the decimal point would: 3V3 is 3.3 and 0V8 is 0.8.
          EXPECT_EQ(line.divider->feedback->out, 3.3);
          EXPECT_EQ(line.divider->feedback->reference, 0.8);
        }}},
      {"alternatives",
       {"7",
        {"--combine=2", "5k"},
        [](const CommandLine& line) { EXPECT_EQ(line.alternatives, 7); }}},
      {"total-min",
       {"10k",
        {"--divider=0.5"},
        [](const CommandLine& line) {
          ASSERT_TRUE(line.divider.has_value());
          EXPECT_EQ(line.divider->totalMin, 10000.0f);
          // Only the lower bound was given, so the upper one has to keep its default of 1 Mohm.
          EXPECT_EQ(line.divider->totalMax, 1000000.0f);
        }}},
      {"total-max",
       {"2M",
        {"--divider=0.5"},
        [](const CommandLine& line) {
          ASSERT_TRUE(line.divider.has_value());
          // The other way round: with only the upper bound given, the lower one stays at its
          // default of 1 kohm.
          EXPECT_EQ(line.divider->totalMin, 1000.0f);
          EXPECT_EQ(line.divider->totalMax, 2000000.0f);
        }}},
      {"decode", {"", {"472"}, [](const CommandLine& line) { EXPECT_TRUE(line.decode); }}},
      {"marking", {"", {"4k7"}, [](const CommandLine& line) { EXPECT_TRUE(line.marking); }}},
      {"bands",
       {"5",
        {"4k7"},
        [](const CommandLine& line) {
          EXPECT_EQ(line.bands, 5);
          // Asking for a number of bands turns marking on by itself; --marking is not among the
          // words.
          EXPECT_TRUE(line.marking);
        }}},
      {"tempco",
       {"50",
        {"--bands=6", "4k7"},
        [](const CommandLine& line) { EXPECT_EQ(line.tempcoPpm, 50.0); }}},
      {"help", {"", {}, [](const CommandLine& line) { EXPECT_TRUE(line.help); }}},
      {"version", {"", {}, [](const CommandLine& line) { EXPECT_TRUE(line.version); }}},
  };
  return effects;
}

// Reads the words followed by those the option needs beside it, then runs the check on the result.
// The words are taken by value because the others are appended to them. The function returns void
// since FAIL and ASSERT leave by a plain return, so a failure here ends this one spelling and the
// caller goes on to the next.
void ExpectEffect(std::vector<std::string> words, const Effect& effect) {
  SCOPED_TRACE(::testing::PrintToString(words));
  words.insert(words.end(), effect.besides.begin(), effect.besides.end());
  const auto read = Read(words);
  if (const auto* error = std::get_if<UsageError>(&read)) FAIL() << error->message;
  ASSERT_TRUE(std::holds_alternative<CommandLine>(read));
  effect.check(std::get<CommandLine>(read));
}

// The spellings of an option: by its letter, alone or with its argument run
// on, and by its long name and every beginning of it that no other name
// shares, its argument the next word or after an equals sign.
std::vector<std::vector<std::string>> Spellings(const OptionRow& row, const Effect& effect) {
  std::vector<std::vector<std::string>> spellings;
  // Whether the option is a flag is judged by the effect, not by the row. The test compares the
  // two before it uses the spellings.
  const bool flag = effect.argument.empty();
  const auto withArgument = [&](std::string option) {
    if (flag) return std::vector<std::string>{option};
    return std::vector<std::string>{option, effect.argument};
  };
  if (row.letter != '\0') {
    const std::string option = std::string("-") + row.letter;
    spellings.push_back(withArgument(option));
    // The argument run on to the letter, as in -se24 for -s e24. A flag has nothing to run on.
    if (!flag) spellings.push_back({option + effect.argument});
  }
  const std::string name(row.name);
  // For total-min, every beginning up to total-m also begins total-max and is passed over. That
  // leaves total-mi and total-min, each with its argument as the next word and after an equals
  // sign: four spellings.
  for (std::size_t length = 1; length <= name.size(); ++length) {
    const std::string beginning = name.substr(0, length);
    bool shared = false;
    for (const OptionRow& other : OptionRows()) {
      // The row itself is told apart by its address, not its name, so OptionRows() must give the
      // same row objects here as the ones the caller walks over.
      shared = shared || (&other != &row && other.name.starts_with(beginning));
    }
    if (shared) continue;
    spellings.push_back(withArgument("--" + beginning));
    if (!flag) spellings.push_back({"--" + beginning + "=" + effect.argument});
  }
  return spellings;
}

// Checks the table and the effects against each other in both directions: each row must have an
// effect, and each effect must belong to a row.
TEST(FindOptionTable, EveryRowIsReachableInEachSpellingAndSetsWhatItSays) {
  for (const OptionRow& row : OptionRows()) {
    SCOPED_TRACE(std::string(row.name));
    const auto effect = Effects().find(std::string(row.name));
    ASSERT_NE(effect, Effects().end()) << "no effect known for this row";
    EXPECT_EQ(row.argument.empty(), effect->second.argument.empty());
    for (const auto& words : Spellings(row, effect->second)) ExpectEffect(words, effect->second);
  }
  for (const auto& [name, effect] : Effects()) {
    // One row is expected even for stock, whose name also begins stock-column, because a whole
    // name wins over longer ones.
    EXPECT_EQ(RowsForLongName(name).size(), 1u) << name << " is no row of the table";
  }
}

TEST(FindOptionTable, RowsAreConsistent) {
  std::set<char> letters;
  std::set<std::string_view> names;
  for (const OptionRow& row : OptionRows()) {
    SCOPED_TRACE(std::string(row.name));
    // A letter of '\0' means that the option has none, so any number of rows may have it.
    if (row.letter != '\0') {
      // The second part of what insert returns is false when the value was already in the set.
      EXPECT_TRUE(letters.insert(row.letter).second) << "letter twice";
    }
    EXPECT_TRUE(names.insert(row.name).second) << "name twice";
    EXPECT_FALSE(row.name.empty());
    EXPECT_FALSE(row.name.starts_with("-"));
    EXPECT_FALSE(row.help.empty());
    // A flag turns on a field, and only an option with an argument says
    // what a missing one is.
    EXPECT_EQ(row.argument.empty(), std::holds_alternative<bool GivenOptions::*>(row.sets));
    EXPECT_EQ(row.argument.empty(), row.needs.empty());
  }
}

TEST(FindOptionTable, LongOptionsByTheirBeginnings) {
  struct Case {
    std::vector<std::string> words;
    std::string effect;  // the option the words reach
  };
  const Case cases[] = {
      {{"--comb", "3"}, "combine"},
      {{"--co", "3"}, "combine"},
      {{"--js"}, "json"},
      {{"--j"}, "json"},
      {{"--div=0.25"}, "divider"},
      {{"--ser", "e24"}, "series"},
      {{"--se=e24"}, "series"},
      {{"--stock-c", "Part Value"}, "stock-column"},
      {{"--a", "7"}, "alternatives"},
      {{"--f", "3V3:0V8"}, "feedback"},
      {{"--tol", "0.5%"}, "tolerance"},
      {{"--cap"}, "capacitance"},
      {{"--ca"}, "capacitance"},
      {{"--q"}, "quiet"},
      {{"--h"}, "help"},
      {{"--vers"}, "version"},
      {{"--total-mi", "10k"}, "total-min"},
      {{"--total-ma=2M"}, "total-max"},
  };
  for (const Case& c : cases) {
    // Only the check and the words needed beside the option are taken from the effect. So
    // --stock-c still gets its --stock=a.csv and a value, without which the command line would not
    // be complete.
    const Effect& effect = Effects().at(c.effect);
    // The argument is part of the case's words.
    ExpectEffect(c.words, {"", effect.besides, effect.check});
  }
}

TEST(FindOptionTable, WrongLongOptionsAreUsageErrors) {
  struct Case {
    std::vector<std::string> words;
    std::string message;
  };
  // Messages are compared whole, so the order of the possibilities counts too. It is not
  // alphabetical: --tolerance comes before --tempco.
  const std::string totals = "possibilities: '--total-min' '--total-max'";
  // Shared by three spellings. The equals sign alone makes an argument, even an empty one as in
  // --json=, and --js=1 is reported under the full name.
  const std::string noArgument = "option '--json' doesn't allow an argument";
  const Case cases[] = {
      // A beginning several names share.
      {{"--total", "1k"}, "option '--total' is ambiguous; " + totals},
      {{"--total-m=1k"}, "option '--total-m' is ambiguous; " + totals},
      {{"--t"},
       "option '--t' is ambiguous; possibilities: '--tolerance' '--total-min' '--total-max' "
       "'--tempco'"},
      {{"--s", "E24"},
       "option '--s' is ambiguous; possibilities: '--series' '--stock' '--stock-column'"},
      {{"--c"}, "option '--c' is ambiguous; possibilities: '--capacitance' '--combine'"},
      // No name begins so.
      {{"--x"}, "unknown option '--x'"},
      {{"--jsonl"}, "unknown option '--jsonl'"},
      {{"--combines", "2"}, "unknown option '--combines'"},
      {{"--cx"}, "unknown option '--cx'"},
      {{"--=5"}, "unknown option '--=5'"},
      {{"--x=5"}, "unknown option '--x=5'"},
      // An argument to a flag, by the flag's full name however it was spelled.
      {{"--json="}, noArgument},
      {{"--json=yes"}, noArgument},
      {{"--js=1"}, noArgument},
      {{"--cap=yes"}, "option '--capacitance' doesn't allow an argument"},
      {{"--help=me"}, "option '--help' doesn't allow an argument"},
      {{"--quiet=", "4k7"}, "option '--quiet' doesn't allow an argument"},
      // A missing argument, by the full name.
      {{"--comb"}, "--combine needs a number of parts"},
      {{"--ser"}, "--series needs a series name"},
      {{"--div"}, "--divider needs a ratio"},
      {{"--div", "0.5", "--total-ma"}, "--total-max needs a resistance"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    // A command line wrongly accepted fails twice here, once inside UsageMessage and once against
    // its empty string.
    EXPECT_EQ(UsageMessage(c.words), c.message);
  }
}

// With options of which one's name begins another's, as --json begins
// --json-lines: the whole name reaches its own option, a longer beginning
// the other, a shorter one both.
TEST(FindOptionTable, AnExactNameWinsOverLongerNames) {
  // A small table of the test's own, passed in place of the program's, so that these cases don't
  // depend on which options there are. RowsForLongName returns pointers to rows, so the table has
  // to live as long as they are used.
  const std::vector<OptionRow> rows{
      {'\0', "json", "", "", {"one"}, &GivenOptions::json},
      {'\0', "json-lines", "", "", {"two"}, &GivenOptions::quiet},
      {'\0', "divider", "RATIO", "a ratio", {"three"}, &GivenOptions::divider},
  };
  struct Case {
    std::string name;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"json", {"json"}},
      {"json-", {"json-lines"}},
      {"json-lines", {"json-lines"}},
      {"js", {"json", "json-lines"}},
      {"d", {"divider"}},
      {"jsonx", {}},
      {"", {}},
  };
  // The empty name needs a rule of its own: every name begins with it, yet it must find no row
  // rather than all of them. The names found are compared in the order of the table, so js gives
  // json before json-lines.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> found;
    for (const OptionRow* row : RowsForLongName(c.name, rows)) found.emplace_back(row->name);
    EXPECT_EQ(found, c.found);
  }
}

// The letters step by thousands and start at 1000, so 999 is written plain and 1000 as 1k. There
// is none below one ohm, where 0.47 stays a decimal, and none above G, so 1e12 is written 1000G.
TEST(FindOptionTable, ResistancesInValueNotation) {
  struct Case {
    double ohms;
    std::string text;
  };
  const Case cases[] = {
      {1e3, "1k"}, {1e6, "1M"},       {4700, "4.7k"},  {2.2e6, "2.2M"},
      {1e9, "1G"}, {22.1e6, "22.1M"}, {470, "470"},    {999, "999"},
      {1, "1"},    {0.47, "0.47"},    {1e12, "1000G"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ResistanceNotation(c.ohms), c.text);
    // And it reads back as the same resistance.
    const auto read = ReadValue(c.text, false);
    ASSERT_TRUE(std::holds_alternative<Value>(read));
    EXPECT_EQ(std::get<Value>(read).quantity, Quantity::kResistance);
    // Compared without a margin: the text has to keep every digit of the resistance, and 22.1M
    // must read back as the very double written 22.1e6.
    EXPECT_EQ(std::get<Value>(read).amount, c.ohms);
  }
}

}  // namespace
}  // namespace partseek::find
