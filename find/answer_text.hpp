// The three forms of an answer: lines a person reads at a glance, the
// standard value alone for scripts (-q), and one JSON object a line
// (--json). Each appends to a buffer the caller writes out.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "find/decimal_text.hpp"
#include "find/find_types.hpp"
#include "find/part_marking.hpp"
#include "find/series_answer.hpp"

namespace partseek::find {

// One series' answer to a request.
struct SeriesLine {
  std::string_view seriesName;  // as given to --series, or the default's name
  const SeriesInUse* series;
  SeriesInUse::Answer answer;
  double tolerancePercent;                            // of the standard value
  Range range;                                        // the standard value at its tolerance
  std::optional<PartMarking> marking = std::nullopt;  // of the standard value, with --marking
};

// The request, then a line for each series: its standard value, the
// neighbours below and above, each with its error, the standard value's
// tolerance and range, and the series' range where the request lies
// outside it. Values in engineering form, the ohm sign as
// such in UTF-8 and as "ohm" otherwise.
void AppendReadable(std::string& out, DecimalTexts& texts, const Request& request,
                    std::span<const SeriesLine> lines, bool utf8);

// The standard value as the shortest decimal that reads back, one line.
void AppendQuiet(std::string& out, DecimalTexts& texts, const Request& request,
                 const SeriesLine& line);

// {"input":...,"quantity":...,"value":...,"series":...,"standard":...,
//  "standard_error_percent":...,"below":...,"below_error_percent":...,
//  "above":...,"above_error_percent":...,"tolerance_percent":...,
//  "low":...,"high":...,"in_range":...}, a line for each series.
void AppendJson(std::string& out, DecimalTexts& texts, const Request& request,
                std::span<const SeriesLine> lines);

// What -q says of an answer outside its series' range:
// "outside E96 (1 mΩ to 1 TΩ); answered with 1 mΩ".
std::string OutsideNote(const Request& request, const SeriesLine& line, bool utf8);

}  // namespace partseek::find
