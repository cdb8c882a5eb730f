// The answer forms of --divider: the pair as a person reads it, the two
// parts for scripts (-q), and one JSON object a series (--json).
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "find/decimal_text.hpp"
#include "find/divider_search.hpp"
#include "find/find_types.hpp"

namespace partseek::find {

struct DividerLine {
  std::string_view seriesName;  // as given to --series, or the default's name
  Divider divider;
};

// The ratio as understood, with its voltages and the bounds of the total,
// then a line for each series: top, bottom, the ratio they give, its
// error, and the output voltage where voltages were given.
void AppendDividerReadable(std::string& out, DecimalTexts& texts, const DividerRequest& request,
                           std::span<const DividerLine> lines, bool utf8);

// "<top> <bottom>" in ohms, one series a line.
void AppendDividerQuiet(std::string& out, DecimalTexts& texts, const DividerRequest& request,
                        const DividerLine& line);

// {"input":...,"series":...,"ratio":...,"top":...,"bottom":...,
//  "achieved":...,"error_percent":...}, a line for each series.
void AppendDividerJson(std::string& out, DecimalTexts& texts, const DividerRequest& request,
                       std::span<const DividerLine> lines);

}  // namespace partseek::find
