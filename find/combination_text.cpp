// The --combine answers.
#include "find/combination_text.hpp"

#include <vector>

#include "console/visible_text.hpp"
#include "find/answer_parts.hpp"
#include "find/compared_values.hpp"

namespace partseek::find {

namespace {

// Against the decimal the request stands for, as the combination's value is
// worked out from its parts' decimals.
double CombinationErrorPercent(const Combination& combination, float request) {
  // The sign is kept, so a combination above the request gives a positive percent: 5100 for a
  // request of 5000 gives 100 / 5000 * 100 = 2. The division needs a request above zero, which
  // BestCombination also requires.
  const double nominal = NominalValue(request);
  return (combination.value - nominal) / nominal * 100.0;
}

}  // namespace

// The parts are printed in the order the search stored them, without sorting, so the topology
// alone decides where signs and brackets go.
std::string Formula(const Combination& combination, bool utf8) {
  const auto part = [&](int i) {
    return ShownValue(combination.parts[i], Quantity::kResistance, false, utf8);
  };
  const std::string plus = " + ";
  const std::string parallel = utf8 ? " \u2225 " : " || ";
  switch (combination.topology) {
    case Topology::kSingle: return part(0);
    case Topology::kSeries:
    case Topology::kParallel: {
      // Both plain forms differ only in the sign between parts. The loop stops at `count` because
      // the search fills unused places of the array with 0, which would otherwise print as a part.
      const std::string& join = combination.topology == Topology::kSeries ? plus : parallel;
      std::string text = part(0);
      for (int i = 1; i < combination.count; ++i) text += join + part(i);
      return text;
    }
    case Topology::kSeriesParallel:
      return part(0) + plus + "(" + part(1) + parallel + part(2) + ")";
    case Topology::kParallelSeries:
      return part(0) + parallel + "(" + part(1) + plus + part(2) + ")";
  }
  return "";
}

void AppendCombinationReadable(std::string& out, const Request& request,
                               std::span<const CombinationLine> lines, bool utf8) {
  out += VisibleText(request.input);
  out += " = ";
  out += ShownResistance(request.value, utf8);
  out += '\n';
  // One entry for each cell of a row below, in the same order: a cell added to one needs its match
  // in the other.
  static constexpr Column kColumns[] = {
      {false, 2},  // series
      {false, 2},  // formula
      {false, 2},  // = value
      {true, 0},   // error
  };
  std::vector<std::vector<std::string>> rows;
  for (const CombinationLine& line : lines) {
    const Combination& combination = line.combination;
    // The value is narrowed to float only to be shown; the error is worked out from the double.
    rows.push_back({std::string(line.seriesName), Formula(combination, utf8),
                    "= " + ShownResistance(static_cast<float>(combination.value), utf8),
                    ShownFineError(CombinationErrorPercent(combination, request.value))});
  }
  AppendTable(out, rows, kColumns);
}

void AppendCombinationQuiet(std::string& out, DecimalTexts& texts, const CombinationLine& line) {
  const Combination& combination = line.combination;
  // The topology names hold no blanks, so a script can split the line at spaces: the first word is
  // the topology, the others are parts.
  out += TopologyName(combination.topology);
  for (int i = 0; i < combination.count; ++i) {
    out += ' ';
    out += texts.PlainDecimal(combination.parts[i]);
  }
  out += '\n';
}

void AppendCombinationJson(std::string& out, DecimalTexts& texts, const Request& request,
                           std::span<const CombinationLine> lines) {
  for (const CombinationLine& line : lines) {
    const Combination& combination = line.combination;
    out += "{\"input\":";
    AppendJsonString(out, request.input);
    out += ",\"value\":";
    out += texts.PlainDecimal(request.value);
    out += ",\"series\":";
    AppendJsonString(out, line.seriesName);
    out += ",\"combination\":";
    // Always the UTF-8 signs, as this form has no `utf8` choice.
    AppendJsonString(out, Formula(combination, true));
    out += ",\"topology\":\"";
    out += TopologyName(combination.topology);
    out += "\",\"parts\":[";
    for (int i = 0; i < combination.count; ++i) {
      if (i > 0) out += ',';
      out += texts.PlainDecimal(combination.parts[i]);
    }
    out += "],\"result\":";
    // Written from the double itself, unlike the parts, which are floats.
    AppendPlainDecimal(out, combination.value);
    out += ",\"error_percent\":";
    AppendPercent(out, CombinationErrorPercent(combination, request.value));
    out += "}\n";
  }
}

}  // namespace partseek::find
