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
  static constexpr Column kColumns[] = {
      {false, 2},  // series
      {false, 2},  // top
      {false, 2},  // bottom
      {false, 2},  // = achieved
      {true, 3},   // error
      {false, 0},  // output voltage, where voltages were given
  };
  std::vector<std::vector<std::string>> rows;
  for (const DividerLine& line : lines) {
    const Divider& divider = line.divider;
    rows.push_back({std::string(line.seriesName),
                    "top " + ShownValue(divider.top, Quantity::kResistance, false, utf8),
                    "bottom " + ShownValue(divider.bottom, Quantity::kResistance, false, utf8),
                    "= " + Short(divider.achieved),
                    ShownFineError(DividerErrorPercent(divider, request.ratio.ratio)),
                    request.ratio.voltages
                        ? Short(request.ratio.voltages->in * divider.achieved) + " V"
                        : ""});
  }
  AppendTable(out, rows, kColumns);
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
