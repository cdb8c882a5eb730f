// A stock list: the parts a user has, which --stock answers from instead
// of a series. It is a plain list, one part a line (its value in the
// command's notation, then its package, tolerance and quantity in any
// order; # starts a comment), or a CSV file with a header row that names
// a value column (Value, Resistance, Capacitance or Comment, or the one
// --stock-column names; Description, a distributor's text, when none of
// these is there), and a Tolerance and a quantity column (Qty, Quantity,
// Qnty or Stock) when it has them. The lines it cannot use are skipped and
// counted by reason; the parts of equal value are one part.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "find/find_types.hpp"

namespace partseek::find {

// The parts of one quantity.
struct StockValues {
  std::vector<float> values;                      // strictly ascending singles
  std::vector<std::optional<long long>> counts;   // how many are in stock; none: no limit
  std::vector<std::optional<double>> tolerances;  // percent, where the list gives one
};

// The lines skipped for one reason.
struct SkippedLines {
  std::string reason;       // e.g. "not a resistance or capacitance"
  long count;               // how many
  std::vector<long> first;  // the numbers of the first five, of a CSV row its first line's
};

struct Stock {
  StockValues resistors;
  StockValues capacitors;
  std::vector<SkippedLines> skipped;  // each reason once, only those that skip a line
};

// The stock list the text is. Values are read as ReadValue reads them with
// `capacitance`, --capacitance. `column` is --stock-column's name, which
// the header must have. Parts of equal singles are one part: its count is
// the sum of theirs, or no limit when one has none, and its tolerance the
// widest given. Refused when the header has no column `column`, or when
// no line gives a part.
std::variant<Stock, Refusal> ReadStock(std::string_view text, bool capacitance,
                                       std::optional<std::string_view> column);

// The lines that tell of the lines skipped, one a reason, for standard
// error, e.g. "partseek-find: stock.csv: 3 lines skipped (7, 12, 31): not a
// resistance or capacitance".
std::string SkippedNotes(std::string_view fileName, const Stock& stock);

}  // namespace partseek::find
