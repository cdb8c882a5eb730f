// The answer forms. Numbers for scripts come from decimal_text; the
// readable lines use partseek's own number text and display bands.
#include "find/answer_text.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "console/value_band.hpp"
#include "console/visible_text.hpp"
#include "find/answer_parts.hpp"

namespace partseek::find {

namespace {

// ---------------------------------------------------------------------------
// JSON

// The keys of a value and its error, written whole.
struct JsonKeys {
  std::string_view value;  // ,"standard":
  std::string_view error;  // ,"standard_error_percent":
};
constexpr JsonKeys kStandardKeys{",\"standard\":", ",\"standard_error_percent\":"};
constexpr JsonKeys kBelowKeys{",\"below\":", ",\"below_error_percent\":"};
constexpr JsonKeys kAboveKeys{",\"above\":", ",\"above_error_percent\":"};

void AppendJsonValue(std::string& out, DecimalTexts& texts, const JsonKeys& keys,
                     std::optional<float> value, float request) {
  out += keys.value;
  if (!value) {
    out += "null";
    out += keys.error;
    out += "null";
    return;
  }
  out += texts.PlainDecimal(*value);
  out += keys.error;
  AppendPercent(out, ErrorPercent(*value, request));
}

// ---------------------------------------------------------------------------
// Readable lines

// The request in the units of the answers.
std::string ShownRequest(const Request& request, bool utf8) {
  if (request.quantity == Quantity::kResistance) return ShownResistance(request.value, utf8);
  return ShownValue(request.value, Quantity::kCapacitance, false, utf8);
}

// The cells of one series line, before they are aligned: the name, the
// standard value and its error, then the neighbours below and above with
// theirs, and the range where the request lies outside it.
std::vector<std::string> CellsOf(const Request& request, const SeriesLine& line, bool utf8) {
  const bool potentiometer = line.series->entry().program == SeriesKind::kPotentiometer;
  const auto shown = [&](float value) {
    return ShownValue(value, request.quantity, potentiometer, utf8);
  };
  const auto error = [&](float value) { return ShownError(ErrorPercent(value, request.value)); };
  const SeriesInUse::Answer& answer = line.answer;
  return {std::string(line.seriesName),
          shown(answer.standard),
          error(answer.standard),
          "below",
          answer.below ? shown(*answer.below) : "none",
          answer.below ? error(*answer.below) : "",
          "above",
          answer.above ? shown(*answer.above) : "none",
          answer.above ? error(*answer.above) : "",
          answer.inRange
              ? ""
              : "outside " + shown(line.series->lower()) + " to " + shown(line.series->upper())};
}

constexpr Column kColumns[] = {
    {false, 2},                         // series
    {false, 2}, {true, 3},              // standard value, error
    {false, 1}, {false, 2}, {true, 3},  // below
    {false, 1}, {false, 2}, {true, 3},  // above
    {false, 0},                         // range
};

}  // namespace

void AppendReadable(std::string& out, const Request& request, std::span<const SeriesLine> lines,
                    bool utf8) {
  // What the user typed may hold blanks such as tabs or carriage returns
  // around the value, which are shown as escapes rather than obeyed.
  out += VisibleText(request.input);
  out += " = ";
  out += ShownRequest(request, utf8);
  out += '\n';
  std::vector<std::vector<std::string>> rows;
  for (const SeriesLine& line : lines) rows.push_back(CellsOf(request, line, utf8));
  AppendTable(out, rows, kColumns);
}

void AppendQuiet(std::string& out, DecimalTexts& texts, const SeriesLine& line) {
  out += texts.PlainDecimal(line.answer.standard);
  out += '\n';
}

void AppendJson(std::string& out, DecimalTexts& texts, const Request& request,
                std::span<const SeriesLine> lines) {
  // The fields of the request are the same in each line: written once, then
  // copied from the first line.
  std::size_t prefixStart = out.size();
  std::size_t prefixLength = 0;
  for (const SeriesLine& line : lines) {
    if (prefixLength == 0) {
      prefixStart = out.size();
      out += "{\"input\":";
      AppendJsonString(out, request.input);
      out += request.quantity == Quantity::kCapacitance ? ",\"quantity\":\"capacitance\""
                                                        : ",\"quantity\":\"resistance\"";
      out += ",\"value\":";
      out += texts.PlainDecimal(request.value);
      out += ",\"series\":";
      prefixLength = out.size() - prefixStart;
    } else {
      // Room first, so that the copy is not taken from a buffer given up.
      out.reserve(out.size() + prefixLength);
      out.append(out, prefixStart, prefixLength);
    }
    AppendJsonString(out, line.seriesName);
    AppendJsonValue(out, texts, kStandardKeys, line.answer.standard, request.value);
    AppendJsonValue(out, texts, kBelowKeys, line.answer.below, request.value);
    AppendJsonValue(out, texts, kAboveKeys, line.answer.above, request.value);
    out += line.answer.inRange ? ",\"in_range\":true}\n" : ",\"in_range\":false}\n";
  }
}

}  // namespace partseek::find
