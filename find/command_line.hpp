// The command line of partseek-find:
//
//   partseek-find [-c] [-q | --json] [-s SERIES | --stock FILE]...
//                 [--tolerance PCT] [--combine N [-n N]] [VALUE...]
//   partseek-find [-q | --json] [-s SERIES | --stock FILE]... [--tolerance PCT]
//                 --divider RATIO | --feedback VOUT:VREF
//                 [--total-min VALUE] [--total-max VALUE] [-n N]
//
// Options and values may come in any order; short options may be run
// together (-cq, -sE96); a long option may be shortened to any beginning
// that no other option shares (--comb 3, --js), its argument the next word
// or after an equals sign; -- ends the options. A word starting with a minus
// and a digit or a point is a value (a negative one, refused as such), and
// so is a minus alone. The options are those of the option table.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "find/find_types.hpp"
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
  // --stock FILE: the parts the answers come from instead of series; "-"
  // for standard input, the values then being the arguments.
  std::optional<std::string_view> stock;
  std::optional<std::string_view> stockColumn;  // --stock-column NAME
  std::optional<double> tolerancePercent;       // --tolerance PCT
  int combine = 0;  // --combine N: combinations of at most N parts; 0 without it
  std::optional<DividerRequest> divider;  // --divider or --feedback
  int alternatives = 1;                   // -n N: the answers of each series
  bool decode = false;                    // --decode: the values are marking codes
  bool marking = false;                   // --marking, or --bands
  std::optional<int> bands;               // --bands N
  double tempcoPpm = 100;                 // --tempco PPM
};

struct UsageError {
  std::string message;  // what is wrong, e.g. "unknown option '--x'"
};

// An option's value that is well placed but cannot be used, refused as a
// value is: "partseek-find: '<text>': <reason>".
struct OptionRefusal {
  std::string_view text;
  std::string reason;  // e.g. "--combine takes 2 or 3 parts"
};

using ReadLine = std::variant<CommandLine, UsageError, OptionRefusal>;

// The arguments after the program name.
ReadLine ReadCommandLine(std::span<const char* const> arguments);

// The synopsis, its forms each on lines of at most 80 columns, for the help
// and after a usage error.
std::string_view UsageLine();

}  // namespace partseek::find
