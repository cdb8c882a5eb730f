// The answer forms of --combine: the combination as a formula a person
// reads, its parts for scripts (-q), and one JSON object a series (--json).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "find/answer_text.hpp"
#include "find/combination_search.hpp"
#include "find/decimal_text.hpp"

namespace partseek::find {

struct CombinationLine {
  std::string_view seriesName;  // as given to --series, or the default's name
  Combination combination;
};

// The parts in formula order with their topology: "4.7 kΩ + (1.2 kΩ ∥
// 3.3 kΩ)"; outside UTF-8 "4.7 kohm + (1.2 kohm || 3.3 kohm)".
std::string Formula(const Combination& combination, bool utf8);

// The request, then a line for each series: its formula, the value and the
// error.
void AppendCombinationReadable(std::string& out, DecimalTexts& texts, const Request& request,
                               std::span<const CombinationLine> lines, bool utf8);

// The topology and the parts in ohms in formula order, one series a line:
// "series-parallel 4700 1200 3300".
void AppendCombinationQuiet(std::string& out, DecimalTexts& texts, const Request& request,
                            const CombinationLine& line);

// {"input":...,"value":...,"series":...,"combination":...,"topology":...,
//  "parts":[...],"result":...,"error_percent":...}, a line for each series.
void AppendCombinationJson(std::string& out, DecimalTexts& texts, const Request& request,
                           std::span<const CombinationLine> lines);

}  // namespace partseek::find
