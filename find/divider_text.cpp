// The --divider answers.
#include "find/divider_text.hpp"

#include <cstdio>
#include <vector>

#include "console/visible_text.hpp"
#include "find/answer_parts.hpp"

namespace partseek::find {

namespace {

double DividerErrorPercent(const Divider& divider, double ratio) {
  return (divider.achieved - ratio) / ratio * 100.0;
}

// Six significant digits for what the parts give: as many as a person
// compares, and more than the parts' tolerance leaves meaningful.
std::string Short(double number) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6g", number);
  return text;
}

// What the user gave, in full: the shortest text that reads back.
std::string Given(double number) {
  std::string text;
  AppendPlainDecimal(text, number);
  return text;
}

}  // namespace

void AppendDividerReadable(std::string& out, const DividerRequest& request,
                           std::span<const DividerLine> lines, bool utf8) {
  out += VisibleText(request.input);
  out += " = ratio ";
  // A ratio from voltages is their quotient, shown as what they give.
  if (request.ratio.voltages) {
    out += Short(request.ratio.ratio) + " (" + Given(request.ratio.voltages->out) + " V from " +
           Given(request.ratio.voltages->in) + " V)";
  } else {
    out += Given(request.ratio.ratio);
  }
  out += ", total " + ShownResistance(request.totalMin, utf8) + " to " +
         ShownResistance(request.totalMax, utf8) + "\n";
  struct Cells {
    std::string top;
    std::string bottom;
    std::string achieved;
    std::string error;
  };
  std::vector<Cells> rows;
  std::size_t name = 0;
  std::size_t top = 0;
  std::size_t bottom = 0;
  std::size_t achieved = 0;
  std::size_t error = 0;
  for (const DividerLine& line : lines) {
    const Divider& divider = line.divider;
    rows.push_back({"top " + ShownValue(divider.top, Quantity::kResistance, false, utf8),
                    "bottom " + ShownValue(divider.bottom, Quantity::kResistance, false, utf8),
                    "= " + Short(divider.achieved),
                    ShownFineError(DividerErrorPercent(divider, request.ratio.ratio))});
    name = std::max(name, Width(line.seriesName));
    top = std::max(top, Width(rows.back().top));
    bottom = std::max(bottom, Width(rows.back().bottom));
    achieved = std::max(achieved, Width(rows.back().achieved));
    error = std::max(error, Width(rows.back().error));
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string text = "  ";
    AppendPadded(text, lines[i].seriesName, name + 2);
    AppendPadded(text, rows[i].top, top + 2);
    AppendPadded(text, rows[i].bottom, bottom + 2);
    AppendPadded(text, rows[i].achieved, achieved + 1);
    AppendRightAligned(text, rows[i].error, error + 1);
    if (request.ratio.voltages) {
      text += "   " + Short(request.ratio.voltages->in * lines[i].divider.achieved) + " V";
    }
    out += text;
    out += '\n';
  }
}

void AppendDividerQuiet(std::string& out, DecimalTexts& texts, const DividerLine& line) {
  out += texts.PlainDecimal(line.divider.top);
  out += ' ';
  out += texts.PlainDecimal(line.divider.bottom);
  out += '\n';
}

void AppendDividerJson(std::string& out, DecimalTexts& texts, const DividerRequest& request,
                       std::span<const DividerLine> lines) {
  for (const DividerLine& line : lines) {
    const Divider& divider = line.divider;
    out += "{\"input\":";
    AppendJsonString(out, request.input);
    out += ",\"series\":";
    AppendJsonString(out, line.seriesName);
    out += ",\"ratio\":";
    AppendPlainDecimal(out, request.ratio.ratio);
    out += ",\"top\":";
    out += texts.PlainDecimal(divider.top);
    out += ",\"bottom\":";
    out += texts.PlainDecimal(divider.bottom);
    out += ",\"achieved\":";
    AppendPlainDecimal(out, divider.achieved);
    out += ",\"error_percent\":";
    AppendPercent(out, DividerErrorPercent(divider, request.ratio.ratio));
    out += "}\n";
  }
}

}  // namespace partseek::find
