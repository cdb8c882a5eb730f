// The command line of partseek-find: options in every spelling, values
// with and without --, and the wrong ones refused with a message.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "find/command_line.hpp"

namespace partseek::find {
namespace {

ReadLine Read(std::vector<const char*> words) { return ReadCommandLine(words); }

CommandLine Accepted(std::vector<const char*> words) {
  auto read = Read(words);
  if (const auto* error = std::get_if<UsageError>(&read)) {
    ADD_FAILURE() << "refused: " << error->message;
    return {};
  }
  return std::get<CommandLine>(read);
}

std::vector<std::string> Names(const CommandLine& line) {
  std::vector<std::string> names;
  for (const ChosenSeries& chosen : line.series) {
    names.push_back(std::string(chosen.name) + "=" + std::string(chosen.entry->name));
  }
  return names;
}

std::vector<std::string> Values(const CommandLine& line) {
  return {line.values.begin(), line.values.end()};
}

TEST(FindCommandLine, NothingGivenReadsStandardInputWithTheDefaults) {
  const CommandLine line = Accepted({});
  EXPECT_TRUE(line.series.empty());
  EXPECT_TRUE(line.values.empty());
  EXPECT_FALSE(line.capacitance);
  EXPECT_EQ(line.form, AnswerForm::kReadable);
  EXPECT_FALSE(line.help);
  EXPECT_FALSE(line.version);
}

TEST(FindCommandLine, SeriesInEverySpellingKeepTheNameAsGiven) {
  const CommandLine line =
      Accepted({"-s", "e96", "-sE24", "--series", "1%", "--series=POT", "-cs", "Cap", "4k7"});
  EXPECT_EQ(Names(line),
            (std::vector<std::string>{"e96=E96", "E24=E24", "1%=1%", "POT=pot", "Cap=cap"}));
  EXPECT_TRUE(line.capacitance);
  EXPECT_EQ(Values(line), std::vector<std::string>{"4k7"});
}

TEST(FindCommandLine, FlagsAloneAndRunTogether) {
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
    SCOPED_TRACE(c.words.front());
    const CommandLine line = Accepted(c.words);
    EXPECT_EQ(line.capacitance, c.capacitance);
    EXPECT_EQ(line.form, c.form);
    EXPECT_EQ(line.help, c.help);
    EXPECT_EQ(line.version, c.version);
  }
}

TEST(FindCommandLine, ValuesAmongOptionsAndAfterTheEnd) {
  EXPECT_EQ(Values(Accepted({"4k7", "-q", "100n"})), (std::vector<std::string>{"4k7", "100n"}));
  // After --, and a word of a minus and a digit or point: values (refused
  // later as negative), not options.
  EXPECT_EQ(Values(Accepted({"--", "-q", "--json"})), (std::vector<std::string>{"-q", "--json"}));
  EXPECT_EQ(Values(Accepted({"-4k7", "-.5", "-"})), (std::vector<std::string>{"-4k7", "-.5", "-"}));
  EXPECT_EQ(Accepted({"--", "-q"}).form, AnswerForm::kReadable);
}

TEST(FindCommandLine, WrongOptionsAreRefused) {
  struct Case {
    std::vector<const char*> words;
    std::string message;
  };
  const Case cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"-x"}, "unknown option '-x'"},
      {{"-cx"}, "unknown option '-x'"},
      {{"--json=yes"}, "unknown option '--json=yes'"},
      {{"-s"}, "-s needs a series name"},
      {{"--series"}, "--series needs a series name"},
      {{"-s", "E7"}, "unknown series 'E7': use one of " + std::string(SeriesNames())},
      {{"--series="}, "unknown series '': use one of " + std::string(SeriesNames())},
      {{"-q", "--json"}, "-q and --json exclude each other"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.front());
    const auto read = Read(c.words);
    ASSERT_TRUE(std::holds_alternative<UsageError>(read));
    EXPECT_EQ(std::get<UsageError>(read).message, c.message);
  }
}

TEST(FindSeriesCatalogue, EveryNameOfTheListIsKnownInAnyCase) {
  const std::string names(SeriesNames());
  std::size_t start = 0;
  int known = 0;
  while (start < names.size()) {
    const std::size_t end = std::min(names.find(", ", start), names.size());
    const std::string name = names.substr(start, end - start);
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    ASSERT_NE(FindSeries(name), nullptr) << name;
    EXPECT_EQ(FindSeries(name)->name, name);
    EXPECT_EQ(FindSeries(upper), FindSeries(name));
    ++known;
    start = end + 2;
  }
  EXPECT_EQ(known, 12);
  EXPECT_EQ(FindSeries("E"), nullptr);
  EXPECT_EQ(FindSeries("E960"), nullptr);
}

}  // namespace
}  // namespace partseek::find
