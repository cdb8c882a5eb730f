// The answer forms of --combine: the combination as a formula a person
// reads, its parts for scripts (-q), and one JSON object a series (--json).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "find/answer_text.hpp"
#include "find/combination_search.hpp"
#include "find/decimal_text.hpp"
#include "find/part_marking.hpp"

namespace partseek::find {

struct CombinationLine {
  std::string_view seriesName;  // as given to --series, or the default's name
  Combination combination;
  int rank;                 // 1 for the series' best, 2 for the next...
  double tolerancePercent;  // the widest of its parts'
  Range range;              // its value with its parts at their tolerances
  // With --marking, how each part is marked, in formula order.
  std::vector<PartMarking> markings = {};
};

// The parts in formula order with their wiring, + in series and ∥ in
// parallel: "4.7 kΩ + (1.2 kΩ ∥ 3.3 kΩ)", "100 nF ∥ 47 nF"; outside UTF-8
// "4.7 kohm + (1.2 kohm || 3.3 kohm)".
std::string Formula(const Combination& combination, Quantity quantity, bool utf8);

// The request, then a line for each answer: its rank where there are
// alternatives, its formula, the value, the error, the tolerance and the
// range.
void AppendCombinationReadable(std::string& out, DecimalTexts& texts, const Request& request,
                               std::span<const CombinationLine> lines, bool ranked, bool utf8);

// The topology and the parts in ohms in formula order, one series a line:
// "series-parallel 4700 1200 3300", capacitors in farads.
void AppendCombinationQuiet(std::string& out, DecimalTexts& texts, const Request& request,
                            const CombinationLine& line);

// {"input":...,"value":...,"series":...,"rank":...,"combination":...,
//  "topology":...,"parts":[...],"result":...,"error_percent":...,
//  "tolerance_percent":...,"low":...,"high":...}, a line for each answer.
void AppendCombinationJson(std::string& out, DecimalTexts& texts, const Request& request,
                           std::span<const CombinationLine> lines);

}  // namespace partseek::find
