// The command line of partseek-find:
//
//   partseek-find [-c] [-q | --json] [-s SERIES]... [VALUE...]
//
// Options and values may come in any order; short options may be run
// together (-cq, -sE96); -- ends the options. A word starting with a minus
// and a digit or a point is a value (a negative one, refused as such).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "find/series_catalogue.hpp"

namespace partseek::find {

enum class AnswerForm { kReadable, kQuiet, kJson };

struct ChosenSeries {
  const SeriesEntry* entry;
  std::string_view name;  // as given
};

struct CommandLine {
  std::vector<ChosenSeries> series;  // empty: the defaults of each value's quantity
  bool capacitance = false;
  AnswerForm form = AnswerForm::kReadable;
  bool help = false;
  bool version = false;
  std::vector<std::string_view> values;  // none: values come from standard input
};

struct UsageError {
  std::string message;  // what is wrong, e.g. "unknown option '--x'"
};

// The arguments after the program name.
std::variant<CommandLine, UsageError> ReadCommandLine(std::span<const char* const> arguments);

// The one-line synopsis, for the help and after a usage error.
std::string_view UsageLine();

}  // namespace partseek::find
