// Answer pieces.
#include "find/answer_parts.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "find/decimal_text.hpp"
#include "find/engineering_text.hpp"

namespace partseek::find {

namespace {

constexpr std::size_t kNumberRoom = 64;
constexpr int kRangeDigits = 5;

// The decimals that show two digits of a magnitude from 0.95E-6 to 0.1:
// 1 - floor(log10(magnitude)), at most 6, without the mathematics library.
// The bounds are where the C library's log10 reaches -1, -2, -3 and -4: a
// few units in the last place below the doubles nearest the powers of ten.
int FineDecimals(double magnitude) {
  constexpr double kLogMinusOne = 0x1.9999999999998p-4;
  constexpr double kLogMinusTwo = 0x1.47ae147ae1478p-7;
  constexpr double kLogMinusThree = 0x1.0624dd2f1a9fap-10;
  constexpr double kLogMinusFour = 0x1.a36e2eb1c4325p-14;
  if (magnitude >= kLogMinusOne) return 2;
  if (magnitude >= kLogMinusTwo) return 3;
  if (magnitude >= kLogMinusThree) return 4;
  if (magnitude >= kLogMinusFour) return 5;
  return 6;
}

std::string ErrorText(double percent, int decimals) {
  // A zero error has no direction: negative zero is written as zero.
  percent += 0.0;
  char text[kNumberRoom];
  // Errors of a million percent and more come from requests far outside
  // every range.
  if (std::fabs(percent) < 1e6) {
    std::snprintf(text, sizeof text, "%+.*f%%", decimals, percent);
  } else {
    std::snprintf(text, sizeof text, "%+.2e%%", percent);
  }
  return text;
}

// Columns count characters, not bytes: the ohm sign is two bytes.
std::size_t Width(std::string_view text) {
  std::size_t width = 0;
  // Bytes of the form 10xxxxxx continue a UTF-8 character and add nothing.
  for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return width;
}

void AppendPadded(std::string& out, std::string_view text, std::size_t width) {
  out += text;
  // The min keeps the unsigned subtraction from wrapping round when the text is wider than the
  // column.
  out.append(width - std::min(width, Width(text)), ' ');
}

void AppendRightAligned(std::string& out, std::string_view text, std::size_t width) {
  out.append(width - std::min(width, Width(text)), ' ');
  out += text;
}

}  // namespace

std::string ShownError(double percent) { return ErrorText(percent, 2); }

std::string ShownFineError(double percent) {
  const double magnitude = std::fabs(percent);
  if (magnitude == 0 || magnitude >= 0.1) return ErrorText(percent, 2);
  // Below a millionth of a percent, six decimals would show nothing but
  // zeros: the exponent form keeps the two digits.
  if (magnitude < 0.95e-6) {
    char text[kNumberRoom];
    std::snprintf(text, sizeof text, "%+.1e%%", percent);
    return text;
  }
  return ErrorText(percent, FineDecimals(magnitude));
}

std::string ShortFigure(double number) {
  char text[kNumberRoom];
  std::snprintf(text, sizeof text, "%.6g", number);
  return text;
}

std::string GivenFigure(double number) {
  std::string text;
  AppendFigure(text, number);
  return text;
}

std::string RankText(int rank) {
  // Built in pieces: the compiler warns of a false overlap in "#" + text.
  std::string text = "#";
  text += std::to_string(rank);
  return text;
}

std::string ToleranceText(double percent, bool utf8) {
  char text[kNumberRoom];
  std::snprintf(text, sizeof text, "%s%g%%", utf8 ? "\u00b1" : "+-", percent);
  return text;
}

std::string RangeText(const Range& range, Quantity quantity, bool utf8) {
  std::string low = ValueText(range.low, quantity, utf8, kRangeDigits);
  const std::string high = ValueText(range.high, quantity, utf8, kRangeDigits);
  // Ends of one unit and prefix name it once, after the high end.
  const std::size_t unit = low.rfind(' ');
  if (unit != std::string::npos && high.ends_with(std::string_view(low).substr(unit))) {
    low.erase(unit);
  }
  return low + " .. " + high;
}

std::string RangeText(const Range& range, std::string_view unit) {
  char text[2 * kNumberRoom];
  std::snprintf(text, sizeof text, "%.*g .. %.*g", kRangeDigits, range.low, kRangeDigits,
                range.high);
  std::string shown = text;
  if (!unit.empty()) {
    shown += ' ';
    shown += unit;
  }
  return shown;
}

void AppendTable(std::string& out, const std::vector<std::vector<std::string>>& rows,
                 std::span<const Column> columns) {
  std::vector<std::size_t> widths(columns.size(), 0);
  for (const std::vector<std::string>& row : rows) {
    for (std::size_t i = 0; i < columns.size(); ++i) widths[i] = std::max(widths[i], Width(row[i]));
  }
  for (const std::vector<std::string>& row : rows) {
    std::string text = "  ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (columns[i].optional && widths[i] == 0) continue;
      if (columns[i].right) {
        AppendRightAligned(text, row[i], widths[i]);
      } else {
        AppendPadded(text, row[i], widths[i]);
      }
      text.append(columns[i].gap, ' ');
    }
    text.erase(text.find_last_not_of(' ') + 1);
    out += text;
    out += '\n';
  }
}

}  // namespace partseek::find
