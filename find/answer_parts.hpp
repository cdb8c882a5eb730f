// The pieces every answer form is made of: errors in percent, and columns
// that count characters rather than bytes.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace partseek::find {

// The error of a value against the request, in percent, both the decimals
// they stand for.
inline double ErrorPercentOf(double value, double request) {
  return (value - request) / request * 100.0;
}

// An error in percent with a sign and two decimals, "+1.06%"; errors of a
// million percent and more in exponent form.
std::string ShownError(double percent);

// The same with as many more decimals, up to six, as show two significant
// digits of an error below a tenth of a percent: "-0.0012%"; below a
// millionth of a percent in exponent form: "+3.2e-07%".
std::string ShownFineError(double percent);

// How a column of a table is laid out: its cells padded to the widest of
// them, text from the left or numbers to the right so that their points
// line up, then `gap` blanks before the next column.
struct Column {
  bool right;
  std::size_t gap;
};

// Rows of cells, as many in each as there are columns, as lines indented by
// two blanks, without blanks at their ends.
void AppendTable(std::string& out, const std::vector<std::vector<std::string>>& rows,
                 std::span<const Column> columns);

}  // namespace partseek::find
