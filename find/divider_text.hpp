// The answer forms of --divider: the pair as a person reads it, the two
// parts for scripts (-q), and one JSON object a series (--json).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "find/decimal_text.hpp"
#include "find/divider_search.hpp"
#include "find/find_types.hpp"
#include "find/part_marking.hpp"
#include "find/tolerance_envelope.hpp"

namespace partseek::find {

// One answer of --divider or --feedback.
struct DividerLine {
  std::string_view seriesName;  // as given to --series, or the default's name
  Divider divider;
  int rank;                 // 1 for the series' best, 2 for the next...
  double tolerancePercent;  // the wider of the top's and the bottom's
  DividerRanges ranges;     // of the total and the ratio at the parts' tolerances
  // The output voltage where voltages were given, and a regulator's, with
  // its range.
  struct Output {
    double volts;
    Range range;
  };
  std::optional<Output> output;
  // With --marking, how the top and the bottom are marked.
  std::vector<PartMarking> markings = {};
};

// With --marking, each series' tops and bottoms once, in the order they
// first stand.
std::vector<MarkedPart> DividerMarkedParts(std::span<const DividerLine> lines, bool utf8);

// The JSON of the parts' markings, top then bottom: "bands", "smd" and
// "eia96" as arrays of two.
void AppendDividerBandsJson(std::string& out, const DividerLine& line);
void AppendDividerSmdJson(std::string& out, const DividerLine& line);
void AppendDividerEia96Json(std::string& out, const DividerLine& line);

// The ratio as understood, with its voltages and the bounds of the total,
// then a line for each answer: its rank where there are alternatives, top,
// bottom, the ratio they give, its error, the output voltage where
// voltages were given, the tolerance, and the range of the output voltage
// or else of the ratio.
void AppendDividerReadable(std::string& out, DecimalTexts& texts, const DividerRequest& request,
                           std::span<const DividerLine> lines, bool ranked, bool utf8);

// "<top> <bottom>" in ohms, one series a line.
void AppendDividerQuiet(std::string& out, DecimalTexts& texts, const DividerRequest& request,
                        const DividerLine& line);

// {"input":...,"series":...,"rank":...,"ratio":...,"top":...,"bottom":...,
//  "achieved":...,"error_percent":...,"tolerance_percent":...,"low":...,
//  "high":...,"ratio_low":...,"ratio_high":...,"vout":...,"vout_low":...,
//  "vout_high":...}, a line for each answer: low and high of the total, the
// output voltages null where no voltages were given.
void AppendDividerJson(std::string& out, DecimalTexts& texts, const DividerRequest& request,
                       std::span<const DividerLine> lines);

}  // namespace partseek::find
