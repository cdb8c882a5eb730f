// The options of partseek-find, a row each: the short letter and the long
// name, the argument, the help and what the option sets. The command line is
// read, and its usage and the help's options written, from these rows.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace partseek::find {

// The bounds of a divider's top + bottom without --total-min or --total-max.
constexpr float kDefaultTotalMin = 1e3f;
constexpr float kDefaultTotalMax = 1e6f;

// The tolerance of a stock part that the list gives none for, without
// --tolerance, in percent: what resistors and ceramic capacitors sold
// without a stated one are commonly made to.
constexpr double kStockResistorTolerance = 5;
constexpr double kStockCapacitorTolerance = 10;

// The most answers -n gives of each series.
constexpr int kMostAlternatives = 20;

// The options as given, before they are checked against each other.
struct GivenOptions {
  std::vector<std::string_view> series;  // every name given, in order
  bool capacitance = false;
  bool quiet = false;
  bool json = false;
  bool help = false;
  bool version = false;
  bool decode = false;
  bool marking = false;
  // The words given to the options that take one: the last one given of
  // each.
  std::optional<std::string_view> stock;
  std::optional<std::string_view> stockColumn;
  std::optional<std::string_view> tolerance;
  std::optional<std::string_view> combine;
  std::optional<std::string_view> divider;
  std::optional<std::string_view> feedback;
  std::optional<std::string_view> totalMin;
  std::optional<std::string_view> totalMax;
  std::optional<std::string_view> alternatives;
  std::optional<std::string_view> bands;
  std::optional<std::string_view> tempco;
};

// A flag turns its field on; an option with an argument sets its word, or
// adds it to the list of words.
using OptionTarget =
    std::variant<bool GivenOptions::*, std::optional<std::string_view> GivenOptions::*,
                 std::vector<std::string_view> GivenOptions::*>;

struct OptionRow {
  char letter;                    // the short option; '\0' for none
  std::string_view name;          // the long option without its "--"
  std::string_view argument;      // as the usage and the help name it; empty for a flag
  std::string_view needs;         // what a missing argument is, e.g. "a series name"
  std::vector<std::string> help;  // the lines of the help beside and below the option
  OptionTarget sets;
};

// Every option, in the order of the help.
std::span<const OptionRow> OptionRows();

// The options of `rows` a long option given as `name` may be: the one named
// exactly, else every one whose name begins with `name`, in the rows'
// order (one for a beginning no other shares); none for an empty name.
std::vector<const OptionRow*> RowsForLongName(std::string_view name,
                                              std::span<const OptionRow> rows = OptionRows());

// The option of a short letter; nullptr when none has it.
const OptionRow* RowForLetter(char letter);

// A resistance in the notation of values: "1k" for 1e3, "2.2M" for 2.2e6,
// "470" for 470; the amount before the prefix as the shortest decimal that
// reads back to it.
std::string ResistanceNotation(double ohms);

}  // namespace partseek::find
