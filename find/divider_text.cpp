// The --divider answers, from one table of their fields.
#include "find/divider_text.hpp"

#include <cstdio>
#include <vector>

#include "console/visible_text.hpp"
#include "find/answer_fields.hpp"
#include "find/engineering_text.hpp"
#include "find/json_writer.hpp"

namespace partseek::find {

namespace {

// The error of a divider against the ratio, in percent.
double DividerErrorPercent(const Divider& divider, double ratio) {
  return (divider.achieved - ratio) / ratio * 100.0;
}

struct DividerRow {
  const DividerRequest& request;
  const DividerLine& line;
  DecimalTexts& texts;
  bool utf8;
};

// Six significant digits for what the parts give: as many as a person
// compares, and more than the parts' tolerance leaves meaningful.
std::string Short(double number) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6g", number);
  return text;
}

// What the user gave, to twelve significant digits.
std::string Given(double number) {
  std::string text;
  AppendFigure(text, number);
  return text;
}

std::string Part(const DividerRow& row, float value) {
  return SingleText(value, Quantity::kResistance, row.utf8);
}

const Field<DividerRow> kFields[] = {
    {"input",
     {},
     nullptr,
     [](std::string& out, const DividerRow& row) { AppendJsonString(out, row.request.input); },
     nullptr},
    {"series", Column{false, 2},
     [](const DividerRow& row) { return std::string(row.line.seriesName); },
     [](std::string& out, const DividerRow& row) { AppendJsonString(out, row.line.seriesName); },
     nullptr},
    {"ratio",
     {},
     nullptr,
     [](std::string& out, const DividerRow& row) { AppendFigure(out, row.request.ratio.ratio); },
     nullptr},
    {"top", Column{false, 2},
     [](const DividerRow& row) { return "top " + Part(row, row.line.divider.top); },
     [](std::string& out, const DividerRow& row) {
       out += row.texts.Shortest(row.line.divider.top);
     },
     [](std::string& out, const DividerRow& row) {
       out += row.texts.Shortest(row.line.divider.top);
     }},
    {"bottom", Column{false, 2},
     [](const DividerRow& row) { return "bottom " + Part(row, row.line.divider.bottom); },
     [](std::string& out, const DividerRow& row) {
       out += row.texts.Shortest(row.line.divider.bottom);
     },
     [](std::string& out, const DividerRow& row) {
       out += row.texts.Shortest(row.line.divider.bottom);
     }},
    {"achieved", Column{false, 2},
     [](const DividerRow& row) { return "= " + Short(row.line.divider.achieved); },
     [](std::string& out, const DividerRow& row) { AppendFigure(out, row.line.divider.achieved); },
     nullptr},
    {"error_percent", Column{true, 3},
     [](const DividerRow& row) {
       return ShownFineError(DividerErrorPercent(row.line.divider, row.request.ratio.ratio));
     },
     [](std::string& out, const DividerRow& row) {
       AppendFigure(out, DividerErrorPercent(row.line.divider, row.request.ratio.ratio));
     },
     nullptr},
    // The output voltage, where voltages were given.
    {{},
     Column{false, 0},
     [](const DividerRow& row) {
       const auto& voltages = row.request.ratio.voltages;
       return voltages ? Short(voltages->in * row.line.divider.achieved) + " V" : std::string();
     },
     nullptr,
     nullptr},
};

}  // namespace

void AppendDividerReadable(std::string& out, DecimalTexts& texts, const DividerRequest& request,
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
  out += ", total " + SingleText(request.totalMin, Quantity::kResistance, utf8) + " to " +
         SingleText(request.totalMax, Quantity::kResistance, utf8) + "\n";
  std::vector<DividerRow> rows;
  for (const DividerLine& line : lines) rows.push_back({request, line, texts, utf8});
  AppendReadableLines<DividerRow>(out, kFields, rows);
}

void AppendDividerQuiet(std::string& out, DecimalTexts& texts, const DividerRequest& request,
                        const DividerLine& line) {
  AppendQuietLine<DividerRow>(out, kFields, {request, line, texts, false});
}

void AppendDividerJson(std::string& out, DecimalTexts& texts, const DividerRequest& request,
                       std::span<const DividerLine> lines) {
  for (const DividerLine& line : lines) {
    AppendJsonLine<DividerRow>(out, kFields, {request, line, texts, true});
  }
}

}  // namespace partseek::find
