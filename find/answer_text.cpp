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

// The cells of one series line, before they are aligned.
struct Cells {
  std::string name;
  std::string standard;
  std::string standardError;
  std::string below;
  std::string belowError;
  std::string above;
  std::string aboveError;
  std::string range;
};

Cells CellsOf(const Request& request, const SeriesLine& line, bool utf8) {
  const bool potentiometer = line.series->entry().program == SeriesKind::kPotentiometer;
  const auto shown = [&](float value) {
    return ShownValue(value, request.quantity, potentiometer, utf8);
  };
  const SeriesInUse::Answer& answer = line.answer;
  Cells cells;
  cells.name = line.seriesName;
  cells.standard = shown(answer.standard);
  cells.standardError = ShownError(ErrorPercent(answer.standard, request.value));
  cells.below = answer.below ? shown(*answer.below) : "none";
  cells.belowError = answer.below ? ShownError(ErrorPercent(*answer.below, request.value)) : "";
  cells.above = answer.above ? shown(*answer.above) : "none";
  cells.aboveError = answer.above ? ShownError(ErrorPercent(*answer.above, request.value)) : "";
  if (!answer.inRange) {
    cells.range = "outside " + shown(line.series->lower()) + " to " + shown(line.series->upper());
  }
  return cells;
}

}  // namespace

void AppendReadable(std::string& out, const Request& request, std::span<const SeriesLine> lines,
                    bool utf8) {
  // What the user typed may hold blanks such as tabs or carriage returns
  // around the value, which are shown as escapes rather than obeyed.
  out += VisibleText(request.input);
  out += " = ";
  out += ShownRequest(request, utf8);
  out += '\n';
  std::vector<Cells> rows;
  for (const SeriesLine& line : lines) rows.push_back(CellsOf(request, line, utf8));
  const auto widest = [&](std::string Cells::*cell) {
    std::size_t width = 0;
    for (const Cells& row : rows) width = std::max(width, Width(row.*cell));
    return width;
  };
  const std::size_t name = widest(&Cells::name);
  const std::size_t standard = widest(&Cells::standard);
  const std::size_t standardError = widest(&Cells::standardError);
  const std::size_t below = widest(&Cells::below);
  const std::size_t belowError = widest(&Cells::belowError);
  const std::size_t above = widest(&Cells::above);
  const std::size_t aboveError = widest(&Cells::aboveError);
  for (const Cells& row : rows) {
    std::string text = "  ";
    AppendPadded(text, row.name, name + 2);
    AppendPadded(text, row.standard, standard + 1);
    AppendRightAligned(text, row.standardError, standardError + 1);
    text += "   below ";
    AppendPadded(text, row.below, below + 1);
    AppendRightAligned(text, row.belowError, belowError + 1);
    text += "   above ";
    AppendPadded(text, row.above, above + 1);
    AppendRightAligned(text, row.aboveError, aboveError + 1);
    text += "   ";
    text += row.range;
    text.erase(text.find_last_not_of(' ') + 1);
    out += text;
    out += '\n';
  }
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
