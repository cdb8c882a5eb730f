// The answer forms of a lookup, from one table of its fields. Errors are
// worked out from the decimals the values stand for.
#include "find/answer_text.hpp"

#include <optional>
#include <vector>

#include "console/visible_text.hpp"
#include "find/answer_fields.hpp"
#include "find/engineering_text.hpp"
#include "find/json_writer.hpp"

namespace partseek::find {

namespace {

struct LookupRow {
  const Request& request;
  const SeriesLine& line;
  DecimalTexts& texts;
  bool utf8;
  double requestDecimal;  // the decimal the request stands for, looked up once
  // Where the standard value's error was written in the JSON line: a
  // neighbour is most often the standard value itself, whose figure is then
  // copied rather than worked out again.
  mutable std::size_t standardErrorAt = 0;
  mutable std::size_t standardErrorLength = 0;
};

double Error(const LookupRow& row, float value) {
  return ErrorPercentOf(row.texts.Of(value).value, row.requestDecimal);
}

std::string Shown(const LookupRow& row, float value) {
  return SingleText(value, row.request.quantity, row.utf8);
}

// The series' range in the request's unit: "1 mΩ to 1 TΩ".
std::string RangeText(const SeriesInUse& series, Quantity quantity, bool utf8) {
  return SingleText(series.lower(), quantity, utf8) + " to " +
         SingleText(series.upper(), quantity, utf8);
}

std::string ValueCell(const LookupRow& row, std::optional<float> value) {
  return value ? Shown(row, *value) : std::string("none");
}

void ValueJson(std::string& out, const LookupRow& row, std::optional<float> value) {
  if (value) {
    out += row.texts.Shortest(*value);
  } else {
    out += "null";
  }
}

std::string ErrorCell(const LookupRow& row, std::optional<float> value) {
  return value ? ShownError(Error(row, *value)) : std::string();
}

void ErrorJson(std::string& out, const LookupRow& row, std::optional<float> value) {
  if (!value) {
    out += "null";
    return;
  }
  if (row.standardErrorLength != 0 && *value == row.line.answer.standard) {
    // Room first, so that the copy is not taken from a buffer given up.
    out.reserve(out.size() + row.standardErrorLength);
    out.append(out, row.standardErrorAt, row.standardErrorLength);
    return;
  }
  AppendFigure(out, Error(row, *value));
}

void StandardErrorJson(std::string& out, const LookupRow& row) {
  row.standardErrorAt = out.size();
  AppendFigure(out, Error(row, row.line.answer.standard));
  row.standardErrorLength = out.size() - row.standardErrorAt;
}

bool MarksResistor(const LookupRow& row) {
  return row.line.marking && row.request.quantity == Quantity::kResistance;
}

constexpr Column kName{false, 2};
constexpr Column kValue{false, 2};
constexpr Column kError{true, 3};
constexpr Column kLabel{false, 1};
constexpr Column kTolerance{false, 2};
constexpr Column kRange{false, 3};
constexpr Column kLast{false, 0};

const Field<LookupRow> kFields[] = {
    {"input",
     {},
     nullptr,
     [](std::string& out, const LookupRow& row) { AppendJsonString(out, row.request.input); },
     nullptr},
    {"quantity",
     {},
     nullptr,
     [](std::string& out, const LookupRow& row) {
       out += row.request.quantity == Quantity::kCapacitance ? "\"capacitance\"" : "\"resistance\"";
     },
     nullptr},
    {"value",
     {},
     nullptr,
     [](std::string& out, const LookupRow& row) { out += row.texts.Shortest(row.request.value); },
     nullptr},
    {"series", kName, [](const LookupRow& row) { return std::string(row.line.seriesName); },
     [](std::string& out, const LookupRow& row) { AppendJsonString(out, row.line.seriesName); },
     nullptr},
    {"standard", kValue,
     [](const LookupRow& row) { return ValueCell(row, row.line.answer.standard); },
     [](std::string& out, const LookupRow& row) { ValueJson(out, row, row.line.answer.standard); },
     [](std::string& out, const LookupRow& row) {
       out += row.texts.Shortest(row.line.answer.standard);
     }},
    {"standard_error_percent", kError,
     [](const LookupRow& row) { return ErrorCell(row, row.line.answer.standard); },
     [](std::string& out, const LookupRow& row) { StandardErrorJson(out, row); }, nullptr},
    {{}, kLabel, [](const LookupRow&) { return std::string("below"); }, nullptr, nullptr},
    {"below", kValue, [](const LookupRow& row) { return ValueCell(row, row.line.answer.below); },
     [](std::string& out, const LookupRow& row) { ValueJson(out, row, row.line.answer.below); },
     nullptr},
    {"below_error_percent", kError,
     [](const LookupRow& row) { return ErrorCell(row, row.line.answer.below); },
     [](std::string& out, const LookupRow& row) { ErrorJson(out, row, row.line.answer.below); },
     nullptr},
    {{}, kLabel, [](const LookupRow&) { return std::string("above"); }, nullptr, nullptr},
    {"above", kValue, [](const LookupRow& row) { return ValueCell(row, row.line.answer.above); },
     [](std::string& out, const LookupRow& row) { ValueJson(out, row, row.line.answer.above); },
     nullptr},
    {"above_error_percent", kError,
     [](const LookupRow& row) { return ErrorCell(row, row.line.answer.above); },
     [](std::string& out, const LookupRow& row) { ErrorJson(out, row, row.line.answer.above); },
     nullptr},
    // The tolerance and the range's ends, as one field in JSON: a batch
    // writes the same few again and again, remembered together.
    {"tolerance_percent", kTolerance,
     [](const LookupRow& row) { return ToleranceText(row.line.tolerancePercent, row.utf8); },
     [](std::string& out, const LookupRow& row) {
       out += row.texts.RepeatedFigures(row.line.tolerancePercent, row.line.range.low,
                                        row.line.range.high, ",\"low\":", ",\"high\":");
     },
     nullptr},
    {{},
     kRange,
     [](const LookupRow& row) { return RangeText(row.line.range, row.request.quantity, row.utf8); },
     nullptr,
     nullptr},
    // With --marking: a resistor's bands, SMD and EIA-96 codes, a
    // capacitor's code, each null where none shows the value.
    {"bands",
     {},
     nullptr,
     [](std::string& out, const LookupRow& row) { AppendBandsJson(out, *row.line.marking); },
     nullptr,
     &MarksResistor},
    {"smd",
     {},
     nullptr,
     [](std::string& out, const LookupRow& row) { AppendCodeJson(out, row.line.marking->smd); },
     nullptr,
     &MarksResistor},
    {"eia96",
     {},
     nullptr,
     [](std::string& out, const LookupRow& row) { AppendCodeJson(out, row.line.marking->eia96); },
     nullptr,
     &MarksResistor},
    {"code",
     {},
     nullptr,
     [](std::string& out, const LookupRow& row) { AppendCodeJson(out, row.line.marking->code); },
     nullptr,
     [](const LookupRow& row) { return row.line.marking && !MarksResistor(row); }},
    {"in_range", kLast,
     [](const LookupRow& row) {
       return row.line.answer.inRange
                  ? std::string()
                  : "outside " + RangeText(*row.line.series, row.request.quantity, row.utf8);
     },
     [](std::string& out, const LookupRow& row) {
       out += row.line.answer.inRange ? "true" : "false";
     },
     nullptr},
};

}  // namespace

void AppendReadable(std::string& out, DecimalTexts& texts, const Request& request,
                    std::span<const SeriesLine> lines, bool utf8) {
  // What the user typed may hold blanks such as tabs or carriage returns
  // around the value, which are shown as escapes rather than obeyed.
  out += VisibleText(request.input);
  out += " = ";
  out += SingleText(request.value, request.quantity, utf8);
  out += '\n';
  std::vector<LookupRow> rows;
  const double decimal = texts.Of(request.value).value;
  for (const SeriesLine& line : lines) rows.push_back({request, line, texts, utf8, decimal});
  AppendReadableLines<LookupRow>(out, kFields, rows);
  // With --marking, how each series' standard value is marked, under them.
  std::vector<MarkedPart> marked;
  for (const SeriesLine& line : lines) {
    if (!line.marking) continue;
    AddMarkedPart(marked, line.seriesName, SingleText(line.answer.standard, request.quantity, utf8),
                  *line.marking);
  }
  if (!marked.empty()) AppendMarkedLines(out, marked);
}

void AppendQuiet(std::string& out, DecimalTexts& texts, const Request& request,
                 const SeriesLine& line) {
  AppendQuietLine<LookupRow>(out, kFields, {request, line, texts, false, 0});
}

void AppendJson(std::string& out, DecimalTexts& texts, const Request& request,
                std::span<const SeriesLine> lines) {
  const double decimal = texts.Of(request.value).value;
  for (const SeriesLine& line : lines) {
    AppendJsonLine<LookupRow>(out, kFields, {request, line, texts, true, decimal});
  }
}

std::string OutsideNote(const Request& request, const SeriesLine& line, bool utf8) {
  return "outside " + std::string(line.seriesName) + " (" +
         RangeText(*line.series, request.quantity, utf8) + "); answered with " +
         SingleText(line.answer.standard, request.quantity, utf8);
}

}  // namespace partseek::find
