// The pieces every answer form is made of: errors in percent, and columns
// that count characters rather than bytes.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "find/compared_values.hpp"
#include "find/find_types.hpp"

namespace partseek::find {

// The error of a value against the request, in percent, both the decimals
// they stand for.
inline double ErrorPercentOf(double value, double request) {
  return (value - request) / request * 100.0;
}

// The same for a value the searches worked out in double, which they take
// as the request where the two are the same when snapped: what is left
// between them is the rounding of the formula (1e-7 + 4.7e-8 is not
// 1.47e-7 in double), no error of the parts.
inline double FoundErrorPercentOf(double value, double request) {
  if (Snapped(value) == Snapped(request)) return 0;
  return ErrorPercentOf(value, request);
}

// An error in percent with a sign and two decimals, "+1.06%"; errors of a
// million percent and more in exponent form.
std::string ShownError(double percent);

// The same with as many more decimals, up to six, as show two significant
// digits of an error below a tenth of a percent: "-0.0012%"; below a
// millionth of a percent in exponent form: "+3.2e-07%".
std::string ShownFineError(double percent);

// Six significant digits for what parts give, a ratio or a voltage: as
// many as a person compares, and more than the parts' tolerance leaves
// meaningful. "0.24812", "5.03788".
std::string ShortFigure(double number);

// What the user gave, to the twelve significant digits of JSON figures.
std::string GivenFigure(double number);

// The rank of one of the best answers as readable lines show it: "#2".
std::string RankText(int rank);

// A tolerance as readable lines show it: "±1%", outside UTF-8 "+-1%".
std::string ToleranceText(double percent, bool utf8);

// A range as readable lines show it, each end to five significant digits,
// enough to tell ends a tenth of a percent apart: of ohms or farads,
// "4.7025 .. 4.7975 kΩ", the unit after each end where they differ,
// "990 Ω .. 1.01 kΩ"; of a ratio, "0.24627 .. 0.25375"; of volts,
// "1.2313 .. 1.2688 V".
std::string RangeText(const Range& range, Quantity quantity, bool utf8);
std::string RangeText(const Range& range, std::string_view unit = {});

// How a column of a table is laid out: its cells padded to the widest of
// them, text from the left or numbers to the right so that their points
// line up, then `gap` blanks before the next column.
struct Column {
  bool right;
  std::size_t gap;
  // Left out, gap and all, when no row has a cell in it: a column that
  // only some answers have, such as the rank of alternatives.
  bool optional = false;
};

// Rows of cells, as many in each as there are columns, as lines indented by
// two blanks, without blanks at their ends.
void AppendTable(std::string& out, const std::vector<std::vector<std::string>>& rows,
                 std::span<const Column> columns);

}  // namespace partseek::find
