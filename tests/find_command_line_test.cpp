// The command line of partseek-find: options in every spelling, values
// with and without --, and the wrong ones refused with a message.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "find/command_line.hpp"

namespace partseek::find {
namespace {

// The words are the arguments alone, without a program name, so an empty list stands for a command
// line with nothing given. Taking the vector itself as the parameter lets the tests write braced
// lists.
ReadLine Read(std::vector<const char*> words) { return ReadCommandLine(words); }

// For command lines that must be read. A UsageError adds a failure with its message and yields a
// default CommandLine, so the caller's later checks run on defaults. An OptionRefusal is not
// caught here: std::get then throws std::bad_variant_access, which GoogleTest by default reports
// as a failure of the test. The vector ends with this call, but the texts its pointers lead to are
// literals or strings of the caller, so they can still be read afterwards.
CommandLine Accepted(std::vector<const char*> words) {
  auto read = Read(words);
  if (const auto* error = std::get_if<UsageError>(&read)) {
    ADD_FAILURE() << "refused: " << error->message;
    return {};
  }
  return std::get<CommandLine>(read);
}

void ExpectUsageError(const std::vector<const char*>& words, const std::string& message) {
  // One helper line serves every case, so the trace with all the words is what tells which row
  // failed.
  SCOPED_TRACE(::testing::PrintToString(words));
  const auto read = Read(words);
  // The check must come before std::get, which throws on any other alternative. ASSERT_TRUE
  // returns from this helper alone, so a caller's loop goes on with its next row.
  ASSERT_TRUE(std::holds_alternative<UsageError>(read));
  EXPECT_EQ(std::get<UsageError>(read).message, message);
}

// The counterpart of ExpectUsageError for the third alternative of ReadLine. An OptionRefusal
// holds the refused text and the reason apart, so both are compared: "--combine 4" must give "4"
// as the text and the rule on 2 or 3 parts as the reason.
void ExpectRefusal(const std::vector<const char*>& words, const std::string& text,
                   const std::string& reason) {
  SCOPED_TRACE(::testing::PrintToString(words));
  const auto read = Read(words);
  ASSERT_TRUE(std::holds_alternative<OptionRefusal>(read));
  EXPECT_EQ(std::get<OptionRefusal>(read).text, text);
  EXPECT_EQ(std::get<OptionRefusal>(read).reason, reason);
}

// Joins each name as it was typed to the name of the row it was matched with, in the order given:
// --series=POT gives "POT=pot". One string thus shows both a lost spelling and a wrong row. The
// entry is dereferenced unchecked, so each chosen series must point to one.
std::vector<std::string> Names(const CommandLine& line) {
  std::vector<std::string> names;
  for (const ChosenSeries& chosen : line.series) {
    names.push_back(std::string(chosen.name) + "=" + std::string(chosen.entry->name));
  }
  return names;
}

// Copies the values into strings, so that tests compare characters in order, whatever type
// line.values holds.
std::vector<std::string> Values(const CommandLine& line) {
  return {line.values.begin(), line.values.end()};
}

TEST(FindCommandLine, NothingGivenReadsStandardInputWithTheDefaults) {
  // No words at all is a valid command line, not a usage error.
  const CommandLine line = Accepted({});
  EXPECT_TRUE(line.series.empty());
  EXPECT_TRUE(line.values.empty());
  EXPECT_FALSE(line.capacitance);
  EXPECT_EQ(line.form, AnswerForm::kReadable);
  EXPECT_FALSE(line.help);
  EXPECT_FALSE(line.version);
}

TEST(FindCommandLine, SeriesInEverySpellingKeepTheNameAsGiven) {
  // In "-cs" the c is a flag and the s takes the next word, "Cap", as its argument. That leaves
  // "4k7" as the one value, and -c is set although it was never written alone.
  const CommandLine line =
      Accepted({"-s", "e96", "-sE24", "--series", "1%", "--series=POT", "-cs", "Cap", "4k7"});
  EXPECT_EQ(Names(line),
            (std::vector<std::string>{"e96=E96", "E24=E24", "1%=1%", "POT=pot", "Cap=cap"}));
  EXPECT_TRUE(line.capacitance);
  EXPECT_EQ(Values(line), std::vector<std::string>{"4k7"});
}

TEST(FindCommandLine, FlagsAloneAndRunTogether) {
  // Each row states all four results, so a flag that also switched on something else would fail as
  // well as one that did nothing.
  struct Case {
    std::vector<const char*> words;
    bool capacitance;
    AnswerForm form;
    bool help;
    bool version;
  };
  const Case cases[] = {
      {{"-c"}, true, AnswerForm::kReadable, false, false},
      {{"--capacitance"}, true, AnswerForm::kReadable, false, false},
      {{"-q"}, false, AnswerForm::kQuiet, false, false},
      {{"--quiet"}, false, AnswerForm::kQuiet, false, false},
      {{"--json"}, false, AnswerForm::kJson, false, false},
      {{"-cq"}, true, AnswerForm::kQuiet, false, false},
      {{"-h"}, false, AnswerForm::kReadable, true, false},
      {{"--help"}, false, AnswerForm::kReadable, true, false},
      {{"-V"}, false, AnswerForm::kReadable, false, true},
      {{"--version"}, false, AnswerForm::kReadable, false, true},
      {{"-qcV"}, true, AnswerForm::kQuiet, false, true},
  };
  for (const Case& c : cases) {
    // The trace takes the first word, so each row needs at least one.
    SCOPED_TRACE(c.words.front());
    const CommandLine line = Accepted(c.words);
    EXPECT_EQ(line.capacitance, c.capacitance);
    EXPECT_EQ(line.form, c.form);
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.version, c.version);
  }
}

TEST(FindCommandLine, ValuesAmongOptionsAndAfterTheEnd) {
  // An option between two values neither ends the values nor is counted among them, and the values
  // keep their order.
  EXPECT_EQ(Values(Accepted({"4k7", "-q", "100n"})), (std::vector<std::string>{"4k7", "100n"}));
  // After --, and a word of a minus and a digit or point: values (refused
  // later as negative), not options.
  EXPECT_EQ(Values(Accepted({"--", "-q", "--json"})), (std::vector<std::string>{"-q", "--json"}));
  EXPECT_EQ(Values(Accepted({"-4k7", "-.5", "-"})), (std::vector<std::string>{"-4k7", "-.5", "-"}));
  // The same words as above, seen from the option's side: a -q after -- must leave the form at its
  // default.
  EXPECT_EQ(Accepted({"--", "-q"}).form, AnswerForm::kReadable);
  // A minus alone, standard input's place, and a plus sign among options.
  const CommandLine line = Accepted({"-", "-q", "+5", "-", "--cap", "4k7"});
  EXPECT_EQ(Values(line), (std::vector<std::string>{"-", "+5", "-", "4k7"}));
  EXPECT_EQ(line.form, AnswerForm::kQuiet);
  EXPECT_TRUE(line.capacitance);
}

TEST(FindCommandLine, WrongOptionsAreRefused) {
  struct Case {
    std::vector<const char*> words;
    std::string message;
  };
  // Written out here and not taken from SeriesNames(), so a change to the names or their order
  // shows up in the expected messages.
  const std::string everySeries = "E3, E6, E12, E24, E48, E96, E192, 1%, 5%, 10%, pot, cap";
  // In "-cx" the c is good, so the message names "-x" and not the whole word. "--series" with
  // nothing after it lacks a name, whereas "--series=" gives an empty one, which is looked up and
  // reported as unknown.
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-cx"}, "unknown option '-x'"},
      {{"--json=yes"}, "option '--json' doesn't allow an argument"},
      {{"-s"}, "-s needs a series name"},
      {{"--series"}, "--series needs a series name"},
      {{"-s", "E7"}, "unknown series 'E7': use one of " + everySeries},
      {{"--series="}, "unknown series '': use one of " + everySeries},
      {{"-q", "--json"}, "-q and --json exclude each other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.front());
    const auto read = Read(c.words);
    // A failure here returns from the test itself, so the rows after it are not run, unlike in the
    // tests that use ExpectUsageError.
    ASSERT_TRUE(std::holds_alternative<UsageError>(read));
    EXPECT_EQ(std::get<UsageError>(read).message, c.message);
  }
}

// --combine N: the number of parts as the word after the option or after
// its equals sign; the last one given counts.
TEST(FindCommandLine, CombineTakesTwoOrThreeInEverySpelling) {
  struct Case {
    std::vector<const char*> words;
    // 0 means that --combine was not given, as in the first row; the option itself accepts 2 and
    // 3.
    int combine;
    std::vector<std::string> values;
  };
  // The number is taken by the option and must not turn up among the values. "--combine=3" without
  // values is accepted too, and with the option given twice, 2 and then 3, the result is 3.
  const Case cases[] = {
      {{"5k"}, 0, {"5k"}},
      {{"--combine", "2", "5k"}, 2, {"5k"}},
      {{"--combine", "3", "5k"}, 3, {"5k"}},
      {{"--combine=3"}, 3, {}},
      {{"5k", "--combine=2", "4k7"}, 2, {"5k", "4k7"}},
      {{"--combine", "2", "--combine=3", "5k"}, 3, {"5k"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    const CommandLine line = Accepted(c.words);
    EXPECT_EQ(line.combine, c.combine);
    EXPECT_EQ(Values(line), c.values);
    EXPECT_FALSE(line.divider.has_value());
  }
}

// --divider RATIO with the bounds of the total, 1 kOhm and 1 MOhm unless
// given in the notation of values.
TEST(FindCommandLine, DividerInEverySpellingWithItsTotals) {
  struct Case {
    std::vector<const char*> words;
    // The ratio as it was typed, kept beside the number read from it: "5V:3V3" stays as it is
    // while the ratio becomes 3.3 / 5 = 0.66.
    std::string input;
    double ratio;
    float totalMin;
    float totalMax;
  };
  const Case cases[] = {
      {{"--divider", "0.5"}, "0.5", 0.5, 1000.0f, 1000000.0f},
      {{"--divider=12:3.3"}, "12:3.3", 3.3 / 12, 1000.0f, 1000000.0f},
      {{"-q", "--divider", "5V:3V3", "-s", "E24"}, "5V:3V3", 3.3 / 5, 1000.0f, 1000000.0f},
      {{"--divider", "0.25", "--total-min", "10k", "--total-max", "1M"},
       "0.25",
       0.25,
       10000.0f,
       1000000.0f},
      // The bounds may come before the ratio.
      {{"--total-max=2M2", "--total-min=4k7", "--divider=.1"}, ".1", 0.1, 4700.0f, 2200000.0f},
      {{"--divider", "0.5", "--total-max", "100M"}, "0.5", 0.5, 1000.0f, 100000000.0f},
      {{"--divider", "0.5", "--total-min", "1", "--total-max", "1.5"}, "0.5", 0.5, 1.0f, 1.5f},
      {{"--divider", "0.5", "--total-min", "1k", "--total-max", "1 k\u03a9"},
       "0.5",
       0.5,
       1000.0f,
       1000.0f},
      {{"--divider", "0.3", "--divider", "0.4"}, "0.4", 0.4, 1000.0f, 1000000.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.words));
    const CommandLine line = Accepted(c.words);
    // The lines below dereference the optional, so the test must stop here if it is empty.
    ASSERT_TRUE(line.divider.has_value());
    EXPECT_EQ(line.divider->input, c.input);
    // Compared exactly, without a tolerance: the expected value is the quotient of the same two
    // doubles, so the voltages must be read as the nearest doubles and divided once.
    EXPECT_EQ(line.divider->ratio.ratio, c.ratio);
    EXPECT_EQ(line.divider->totalMin, c.totalMin);
    EXPECT_EQ(line.divider->totalMax, c.totalMax);
    EXPECT_EQ(line.combine, 0);
    // The word after --divider is its ratio and must not also be counted as a value.
    EXPECT_TRUE(line.values.empty());
  }
}

TEST(FindCommandLine, WrongUsesOfCombineAndDividerAreUsageErrors) {
  struct Case {
    std::vector<const char*> words;
    std::string message;
  };
  const std::string exclusive = "--combine and --divider exclude each other";
  const std::string noValue = "--divider takes no VALUE: its ratio is the word after it";
  const std::string noCapacitance = "-c and --divider exclude each other";
  // Most pairs come in both orders, since the message must not depend on which option came first.
  // A value after -- is still a value and is refused beside --divider. Long options take an
  // argument after an equals sign or as the next word, so "--divider0.5" is an unknown name.
  // "--combined" is longer than the option it resembles, so it is no short form of it.
  const Case cases[] = {
      {{"--combine", "2", "--divider", "0.5"}, exclusive},
      {{"--divider=0.5", "--combine=3", "5k"}, exclusive},
      // A number of parts that would be refused does not hide it.
      {{"--combine", "4", "--divider", "0.5"}, exclusive},
      {{"--total-min", "1k", "5k"}, "--total-min needs --divider or --feedback"},
      {{"--total-max=1M"}, "--total-max needs --divider or --feedback"},
      {{"--combine", "2", "--total-min", "1k", "5k"}, "--total-min needs --divider or --feedback"},
      {{"--divider", "0.5", "5k"}, noValue},
      {{"5k", "--divider", "0.5"}, noValue},
      {{"--divider", "0.5", "--", "5k"}, noValue},
      {{"-c", "--divider", "0.5"}, noCapacitance},
      {{"--divider", "0.5", "--capacitance"}, noCapacitance},
      {{"--divider"}, "--divider needs a ratio"},
      {{"--combine"}, "--combine needs a number of parts"},
      {{"--divider", "0.5", "--total-min"}, "--total-min needs a resistance"},
      {{"--divider", "0.5", "--total-max"}, "--total-max needs a resistance"},
      {{"--combined", "2", "5k"}, "unknown option '--combined'"},
      {{"--divider0.5"}, "unknown option '--divider0.5'"},
  };
  for (const Case& c : cases) ExpectUsageError(c.words, c.message);
}

// A value of --combine, --divider, --total-min or --total-max that is
// well placed but cannot be used is refused like a value: its text and why.
TEST(FindCommandLine, UnusableValuesOfTheOptionsAreRefusedWithTheirText) {
  struct Case {
    std::vector<const char*> words;
    std::string text;
    std::string reason;
  };
  const std::string parts = "--combine takes 2 or 3 parts";
  const std::string outside = "a ratio lies between 0 and 1, both excluded";
  const std::string notARatio = "not a ratio (examples: 0.5, 0.275, 12:3.3 for 12 V to 3.3 V)";
  const std::string above = "--total-min is above --total-max";
  // The text must be exactly 2 or 3: "02", "2.0" and " 3" are refused although they amount to the
  // same numbers. "-2" and "-0.5" are taken as arguments in spite of their minus, and "--combine="
  // gives an empty text, where "--combine" alone is a usage error. If both bounds are given and
  // cross, the lower one is refused: 10k above 1k names "10k". Against a default, the one given is
  // refused and the message shows the default: 500 lies below 1k.
  const Case cases[] = {
      {{"--combine", "4", "5k"}, "4", parts},
      {{"--combine=1", "5k"}, "1", parts},
      {{"--combine", "0"}, "0", parts},
      {{"--combine", "02"}, "02", parts},
      {{"--combine", "2.0"}, "2.0", parts},
      {{"--combine", " 3"}, " 3", parts},
      {{"--combine", "-2"}, "-2", parts},
      {{"--combine", "three"}, "three", parts},
      {{"--combine="}, "", parts},
      {{"--divider", "1.5"}, "1.5", outside},
      {{"--divider", "-0.5"}, "-0.5", outside},
      {{"--divider=abc"}, "abc", notARatio},
      {{"--divider", "5:6"}, "5:6", "the output voltage must be below the input voltage"},
      {{"--divider", "0.5", "--total-min", "100n"},
       "100n",
       "a capacitance, but --total-min takes a resistance"},
      {{"--divider", "0.5", "--total-max=4.7uF"},
       "4.7uF",
       "a capacitance, but --total-max takes a resistance"},
      {{"--divider", "0.5", "--total-min", "4,7"}, "4,7", "use a point for the decimal mark"},
      {{"--divider", "0.5", "--total-min", "10k", "--total-max", "1k"}, "10k", above},
      // Against the default of the other bound.
      {{"--divider", "0.5", "--total-max", "500"}, "500", "--total-max is below --total-min (1k)"},
      {{"--divider", "0.5", "--total-min", "2M"}, "2M", "--total-min is above --total-max (1M)"},
  };
  for (const Case& c : cases) ExpectRefusal(c.words, c.text, c.reason);
}

// --feedback VOUT:VREF is a divider whose ratio is VREF / VOUT, with the
// same totals; -n, --tolerance and --stock are taken as given.
TEST(FindCommandLine, FeedbackAlternativesToleranceAndStock) {
  // The pair is output, then reference, so 3V3:0V8 gives 0.8 / 3.3, about 0.242. The total given
  // replaces the upper default while the lower one stays at 1000.
  const CommandLine feedback =
      Accepted({"--feedback", "3V3:0V8", "--total-max", "100k", "-n", "5", "--tolerance", "0.5%"});
  ASSERT_TRUE(feedback.divider.has_value());
  ASSERT_TRUE(feedback.divider->feedback.has_value());
  EXPECT_EQ(feedback.divider->input, "3V3:0V8");
  EXPECT_EQ(feedback.divider->feedback->out, 3.3);
  EXPECT_EQ(feedback.divider->feedback->reference, 0.8);
  EXPECT_EQ(feedback.divider->ratio.ratio, 0.8 / 3.3);
  // The voltages of a --feedback pair are found in feedback; those in the ratio stay unset.
  EXPECT_FALSE(feedback.divider->ratio.voltages.has_value());
  EXPECT_EQ(feedback.divider->totalMin, 1000.0f);
  EXPECT_EQ(feedback.divider->totalMax, 100000.0f);
  EXPECT_EQ(feedback.alternatives, 5);
  EXPECT_EQ(feedback.tolerancePercent, 0.5);

  const CommandLine divider = Accepted({"--divider", "0.5"});
  // A plain --divider leaves feedback empty, which is how the two kinds of divider are told apart.
  EXPECT_FALSE(divider.divider->feedback.has_value());
  EXPECT_EQ(divider.alternatives, 1);
  EXPECT_FALSE(divider.tolerancePercent.has_value());
  EXPECT_FALSE(divider.stock.has_value());

  // --stock-col is short for --stock-column, and -n takes its number in the same word. The space
  // in "MPN Value" is part of the one argument.
  const CommandLine stock =
      Accepted({"--stock", "parts.csv", "--stock-col=MPN Value", "--combine", "3", "-n20", "5k"});
  EXPECT_EQ(stock.stock, "parts.csv");
  EXPECT_EQ(stock.stockColumn, "MPN Value");
  EXPECT_EQ(stock.combine, 3);
  EXPECT_EQ(stock.alternatives, 20);
  EXPECT_EQ(Values(stock), std::vector<std::string>{"5k"});
  // The parts from standard input, the values from the arguments.
  EXPECT_EQ(Accepted({"--stock", "-", "4k7", "1k"}).stock, "-");
  // --feedback brings its own voltages, so parts from standard input are accepted here without a
  // value among the arguments.
  EXPECT_EQ(Accepted({"--stock=-", "--feedback", "5:1.25"}).stock, "-");
  // A tolerance of 0 is a tolerance given, unlike the empty optional when the option is absent.
  EXPECT_EQ(Accepted({"--tolerance", "0"}).tolerancePercent, 0.0);
  EXPECT_EQ(Accepted({"--tol=99.9"}).tolerancePercent, 99.9);
  // A negative zero is the zero tolerance it stands for, which answers
  // show as 0 %, not -0 %.
  const std::optional<double> negativeZero = Accepted({"--tolerance", "-0"}).tolerancePercent;
  ASSERT_TRUE(negativeZero.has_value());
  EXPECT_EQ(*negativeZero, 0.0);
  // Needed beside the comparison above, because -0.0 == 0.0 is true and would let a negative zero
  // pass.
  EXPECT_FALSE(std::signbit(*negativeZero));
}

TEST(FindCommandLine, WrongUsesOfTheNewOptionsAreUsageErrors) {
  struct Case {
    std::vector<const char*> words;
    std::string message;
  };
  // Messages say -n even where --alternatives was typed. "--sto" begins two options and is
  // ambiguous, while "--stock" also begins --stock-column but is a full name and is taken as
  // itself. With "--stock -" standard input is used up by the parts, so values must come as
  // arguments and "-" cannot be one of them.
  const Case cases[] = {
      {{"--divider", "0.5", "--feedback", "5:1.25"}, "--divider and --feedback exclude each other"},
      {{"--feedback", "5:1.25", "--combine", "2"}, "--combine and --feedback exclude each other"},
      {{"--feedback", "5:1.25", "5k"},
       "--feedback takes no VALUE: its voltages are the word after it"},
      {{"-c", "--feedback", "5:1.25"}, "-c and --feedback exclude each other"},
      {{"-n", "3", "5k"}, "-n needs --combine, --divider or --feedback"},
      {{"--alternatives=2"}, "-n needs --combine, --divider or --feedback"},
      {{"--stock", "a.txt", "-s", "E24", "5k"}, "--stock and --series exclude each other"},
      {{"--stock-column", "Value", "5k"}, "--stock-column needs --stock"},
      {{"--stock", "-"},
       "--stock - reads the parts from standard input: give the values as "
       "arguments"},
      {{"--stock", "-", "--combine", "2"},
       "--stock - reads the parts from standard input: give the values as arguments"},
      {{"--stock", "-", "5k", "-"}, "standard input cannot give both the parts and the values"},
      {{"--stock"}, "--stock needs a file name"},
      {{"--feedback"}, "--feedback needs output and reference voltages"},
      {{"--combine", "2", "-n"}, "-n needs a number of answers"},
      {{"--tolerance"}, "--tolerance needs a percentage"},
      {{"--sto", "a.txt"},
       "option '--sto' is ambiguous; possibilities: '--stock' '--stock-column'"},
  };
  for (const Case& c : cases) ExpectUsageError(c.words, c.message);
}

TEST(FindCommandLine, UnusableValuesOfTheNewOptionsAreRefusedWithTheirText) {
  struct Case {
    std::vector<const char*> words;
    std::string text;
    std::string reason;
  };
  const std::string count = "-n takes a number of answers from 1 to 20";
  const std::string percent =
      "--tolerance takes a percentage from 0 up to 100, 100 excluded (examples: 1, 0.5%)";
  const std::string notFeedback =
      "not a regulator's output and reference (examples: 5:1.25, 3V3:0V8)";
  // An empty word after -n is an argument that cannot be used, whereas no word at all is a usage
  // error. One percent sign may follow a tolerance, not two. For --feedback equal voltages are
  // refused, since VREF / VOUT would be 1. "5:0" has its output above its reference and is still
  // refused, because both must be above zero.
  const Case cases[] = {
      {{"--combine", "2", "-n", "0", "5k"}, "0", count},
      {{"--combine", "2", "-n", "21", "5k"}, "21", count},
      {{"--divider", "0.5", "-n", "-1"}, "-1", count},
      {{"--divider", "0.5", "-n", "2.5"}, "2.5", count},
      {{"--divider", "0.5", "-n", "1000000"}, "1000000", count},
      {{"--divider", "0.5", "-n", ""}, "", count},
      {{"--tolerance", "100"}, "100", percent},
      {{"--tolerance", "-1"}, "-1", percent},
      {{"--tolerance", "1%%"}, "1%%", percent},
      {{"--tolerance", "five"}, "five", percent},
      {{"--tolerance", "%"}, "%", percent},
      {{"--feedback", "5"}, "5", notFeedback},
      {{"--feedback", "5:x"}, "5:x", notFeedback},
      {{"--feedback", "1.25:5"},
       "1.25:5",
       "the output voltage must be above the reference voltage"},
      {{"--feedback", "5:5"}, "5:5", "the output voltage must be above the reference voltage"},
      {{"--feedback", "5:0"}, "5:0", "the voltages must be above zero"},
      {{"--feedback", "-5:1.25"}, "-5:1.25", "the voltages must be above zero"},
      {{"--feedback", "5:1.25", "--total-min", "2M"},
       "2M",
       "--total-min is above --total-max (1M)"},
  };
  for (const Case& c : cases) ExpectRefusal(c.words, c.text, c.reason);
}

// The names --series takes, stated here in the order the messages list
// them, each known in any letter case as the row of its own name.
TEST(FindSeriesCatalogue, EveryNameIsKnownInAnyCase) {
  const std::string names[] = {"E3",   "E6", "E12", "E24", "E48", "E96",
                               "E192", "1%", "5%",  "10%", "pot", "cap"};
  EXPECT_EQ(SeriesNames(), "E3, E6, E12, E24, E48, E96, E192, 1%, 5%, 10%, pot, cap");
  for (const std::string& name : names) {
    std::string lower = name;
    std::string upper = name;
    // The cast to unsigned char is required: std::tolower and std::toupper are undefined for
    // negative values other than EOF, which a plain char can hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Names without letters, such as "1%", give the same spelling three times, which does no harm.
    for (const std::string& spelling : {name, lower, upper}) {
      SCOPED_TRACE(spelling);
      const SeriesEntry* entry = FindSeries(spelling);
      // Stops before the entry is dereferenced when the name is not found.
      ASSERT_NE(entry, nullptr);
      EXPECT_EQ(entry->name, name);
      // The same spelling taken through the whole command line: "e96" must come back as "e96=E96",
      // as typed and with the row's own name. The pointer from c_str() stays valid, as spelling
      // lives until the end of the loop body.
      EXPECT_EQ(Names(Accepted({"-s", spelling.c_str()})),
                std::vector<std::string>{spelling + "=" + name});
    }
  }
  // Near misses, showing that a name must match as a whole: "E960" only begins with a known name,
  // "E" and "1" are only beginnings of some, and a space inside or after the name is not skipped.
  for (const char* unknown : {"", "E", "E960", "E 12", "E12 ", "1", "%", "pots", "capacitor"}) {
    SCOPED_TRACE(unknown);
    EXPECT_EQ(FindSeries(unknown), nullptr);
  }
}

}  // namespace
}  // namespace partseek::find
