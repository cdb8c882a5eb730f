// The --combine answers, from one table of their fields.
#include "find/combination_text.hpp"

#include <vector>

#include "console/visible_text.hpp"
#include "find/answer_fields.hpp"
#include "find/compared_values.hpp"
#include "find/engineering_text.hpp"
#include "find/json_writer.hpp"

namespace partseek::find {

namespace {

// A combination's value is worked out in double from its parts' decimals:
// seven significant digits are as many as a single resolves, and more than
// the parts' tolerance leaves meaningful.
constexpr int kResultDigits = 7;

// Prints the combinations found for a request in three forms, all driven by the table kFields:
// aligned lines for reading, a bare line for scripts, and JSON. Each entry point bundles the
// request, one answer and its formatting choices into a row, then hands the rows and the table to
// a shared writer. A row holds references, so the request, the answers and the DecimalTexts must
// outlive it. Parts are read by index in formula order throughout, and a marking belongs to the
// part at the same index.
struct CombinationRow {
  const Request& request;
  const CombinationLine& line;
  DecimalTexts& texts;
  bool ranked;  // whether the readable line shows the rank
  bool utf8;
};

// Against the decimal the request stands for, as the combination's value is
// worked out from its parts' decimals.
double Error(const CombinationRow& row) {
  // The single 4.7 is really 4.69999981 in binary, so measuring against it directly would show an
  // error of about 0.000004 % for an exact 4.7.
  return FoundErrorPercentOf(row.line.combination.value, row.texts.Of(row.request.value).value);
}

// Chooses between the resistor fields (bands, smd, eia96) and the capacitor field (code) at the
// end of kFields. Without markings both conditions are false and none of the four is written.
bool MarksResistors(const CombinationRow& row) {
  return !row.line.markings.empty() && row.request.quantity == Quantity::kResistance;
}

// Each entry gives a name, a readable column, then the functions for readable, JSON and quiet
// text, and last a condition for the field to appear. A null function leaves the field out of that
// form, so only topology and parts reach the quiet line. The order here is the order of the
// output.
const Field<CombinationRow> kFields[] = {
    {"input",
     {},
     nullptr,
     [](std::string& out, const CombinationRow& row) { AppendJsonString(out, row.request.input); },
     nullptr},
    {"value",
     {},
     nullptr,
     [](std::string& out, const CombinationRow& row) {
       out += row.texts.Shortest(row.request.value);
     },
     nullptr},
    {"series", Column{false, 2},
     [](const CombinationRow& row) { return std::string(row.line.seriesName); },
     [](std::string& out, const CombinationRow& row) {
       AppendJsonString(out, row.line.seriesName);
     },
     nullptr},
    {"rank", Column{true, 2, true},
     [](const CombinationRow& row) { return row.ranked ? RankText(row.line.rank) : std::string(); },
     [](std::string& out, const CombinationRow& row) { out += std::to_string(row.line.rank); },
     nullptr},
    {"combination", Column{false, 2},
     [](const CombinationRow& row) {
       return Formula(row.line.combination, row.request.quantity, row.utf8);
     },
     [](std::string& out, const CombinationRow& row) {
       // JSON takes the ∥ form whatever the row's utf8 says.
       AppendJsonString(out, Formula(row.line.combination, row.request.quantity, true));
     },
     nullptr},
    {"topology",
     {},
     nullptr,
     [](std::string& out, const CombinationRow& row) {
       AppendJsonString(out, TopologyName(row.line.combination.topology));
     },
     [](std::string& out, const CombinationRow& row) {
       out += TopologyName(row.line.combination.topology);
     }},
    {"parts",
     {},
     nullptr,
     [](std::string& out, const CombinationRow& row) {
       out += '[';
       // The array has three slots whatever the topology, so the loop must stop at count: a pair
       // leaves the third unused.
       for (int i = 0; i < row.line.combination.count; ++i) {
         if (i > 0) out += ',';
         out += row.texts.Shortest(row.line.combination.parts[i]);
       }
       out += ']';
     },
     [](std::string& out, const CombinationRow& row) {
       for (int i = 0; i < row.line.combination.count; ++i) {
         if (i > 0) out += ' ';
         out += row.texts.Shortest(row.line.combination.parts[i]);
       }
     }},
    {"result", Column{false, 2},
     [](const CombinationRow& row) {
       // The seven digits limit the shown text only. The error column works from the full double,
       // as does the JSON result.
       return "= " +
              ValueText(row.line.combination.value, row.request.quantity, row.utf8, kResultDigits);
     },
     [](std::string& out, const CombinationRow& row) {
       AppendFigure(out, row.line.combination.value);
     },
     nullptr},
    {"error_percent", Column{true, 3},
     [](const CombinationRow& row) { return ShownFineError(Error(row)); },
     [](std::string& out, const CombinationRow& row) { AppendFigure(out, Error(row)); }, nullptr},
    {"tolerance_percent", Column{false, 2},
     [](const CombinationRow& row) { return ToleranceText(row.line.tolerancePercent, row.utf8); },
     [](std::string& out, const CombinationRow& row) {
       AppendFigure(out, row.line.tolerancePercent);
     },
     nullptr},
    {"low", Column{false, 0},
     [](const CombinationRow& row) {
       // This one column shows both ends of the range, which is why "high" below has no column of
       // its own.
       return RangeText(row.line.range, row.request.quantity, row.utf8);
     },
     [](std::string& out, const CombinationRow& row) { AppendFigure(out, row.line.range.low); },
     nullptr},
    {"high",
     {},
     nullptr,
     [](std::string& out, const CombinationRow& row) { AppendFigure(out, row.line.range.high); },
     nullptr},
    // With --marking, an item for each part in formula order.
    {"bands",
     {},
     nullptr,
     [](std::string& out, const CombinationRow& row) {
       AppendEachJson(out, row.line.markings, AppendBandsJson);
     },
     nullptr,
     &MarksResistors},
    {"smd",
     {},
     nullptr,
     [](std::string& out, const CombinationRow& row) {
       AppendEachJson(out, row.line.markings, [](std::string& to, const PartMarking& part) {
         AppendCodeJson(to, part.smd);
       });
     },
     nullptr,
     &MarksResistors},
    {"eia96",
     {},
     nullptr,
     [](std::string& out, const CombinationRow& row) {
       AppendEachJson(out, row.line.markings, [](std::string& to, const PartMarking& part) {
         AppendCodeJson(to, part.eia96);
       });
     },
     nullptr,
     &MarksResistors},
    {"code",
     {},
     nullptr,
     [](std::string& out, const CombinationRow& row) {
       AppendEachJson(out, row.line.markings, [](std::string& to, const PartMarking& part) {
         AppendCodeJson(to, part.code);
       });
     },
     nullptr,
     [](const CombinationRow& row) { return !row.line.markings.empty() && !MarksResistors(row); }},
};

}  // namespace

std::string Formula(const Combination& combination, Quantity quantity, bool utf8) {
  // The index is not checked: callers keep it below the combination's count.
  const auto part = [&](int i) { return SingleText(combination.parts[i], quantity, utf8); };
  const std::string plus = " + ";
  const std::string parallel = utf8 ? " \u2225 " : " || ";
  switch (combination.topology) {
    case Topology::kSingle: return part(0);
    case Topology::kSeries:
    case Topology::kParallel: {
      const std::string& join = combination.topology == Topology::kSeries ? plus : parallel;
      std::string text = part(0);
      for (int i = 1; i < combination.count; ++i) text += join + part(i);
      return text;
    }
    // Mixed topologies have exactly three parts, so indexes 1 and 2 are read without looking at
    // count. They are the inner pair, hence the brackets.
    case Topology::kSeriesParallel:
      return part(0) + plus + "(" + part(1) + parallel + part(2) + ")";
    case Topology::kParallelSeries:
      return part(0) + parallel + "(" + part(1) + plus + part(2) + ")";
  }
  return "";
}

// With --marking, each part of each series' answers once, in the order
// they first stand.
std::vector<MarkedPart> MarkedParts(std::span<const CombinationLine> lines, Quantity quantity,
                                    bool utf8) {
  std::vector<MarkedPart> marked;
  for (const CombinationLine& line : lines) {
    // Counting markings rather than parts makes an answer without markings add nothing. There must
    // be no more markings than parts, since the same index reads both.
    for (std::size_t i = 0; i < line.markings.size(); ++i) {
      AddMarkedPart(marked, line.seriesName, SingleText(line.combination.parts[i], quantity, utf8),
                    line.markings[i]);
    }
  }
  return marked;
}

void AppendCombinationReadable(std::string& out, DecimalTexts& texts, const Request& request,
                               std::span<const CombinationLine> lines, bool ranked, bool utf8) {
  out += VisibleText(request.input);
  out += " = ";
  out += SingleText(request.value, request.quantity, utf8);
  out += '\n';
  // The rows are gathered first because the column writer takes them all in one call.
  std::vector<CombinationRow> rows;
  for (const CombinationLine& line : lines) rows.push_back({request, line, texts, ranked, utf8});
  AppendReadableLines<CombinationRow>(out, kFields, rows);
  AppendMarkedLines(out, MarkedParts(lines, request.quantity, utf8));
}

void AppendCombinationQuiet(std::string& out, DecimalTexts& texts, const Request& request,
                            const CombinationLine& line) {
  // The two flags are placeholders: neither quiet function in kFields reads ranked or utf8.
  AppendQuietLine<CombinationRow>(out, kFields, {request, line, texts, false, false});
}

void AppendCombinationJson(std::string& out, DecimalTexts& texts, const Request& request,
                           std::span<const CombinationLine> lines) {
  for (const CombinationLine& line : lines) {
    // Passing false for ranked does not drop the rank here. It blanks the readable column only,
    // and the JSON function writes the number regardless.
    AppendJsonLine<CombinationRow>(out, kFields, {request, line, texts, false, true});
  }
}

}  // namespace partseek::find
