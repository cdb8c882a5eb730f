// The answer forms of --feedback: the pair of an adjustable regulator's
// feedback divider as a person reads it, the two parts for scripts (-q),
// and one JSON object an answer (--json).
#pragma once

#include <span>
#include <string>

#include "find/decimal_text.hpp"
#include "find/divider_text.hpp"
#include "find/find_types.hpp"

namespace partseek::find {

// The voltages as understood and the bounds of the total, then a line for
// each answer (its output set): its rank where there are alternatives, top,
// bottom, the output voltage they give, its error against the one asked
// for, the tolerance and the output's range.
void AppendFeedbackReadable(std::string& out, DecimalTexts& texts, const DividerRequest& request,
                            std::span<const DividerLine> lines, bool ranked, bool utf8);

// "<top> <bottom>" in ohms, one answer a line.
void AppendFeedbackQuiet(std::string& out, DecimalTexts& texts, const DividerRequest& request,
                         const DividerLine& line);

// {"input":...,"series":...,"rank":...,"vout":...,"vref":...,"top":...,
//  "bottom":...,"achieved_vout":...,"error_percent":...,
//  "tolerance_percent":...,"low":...,"high":...,"vout_low":...,
//  "vout_high":...}, a line for each answer; low and high of the total.
void AppendFeedbackJson(std::string& out, DecimalTexts& texts, const DividerRequest& request,
                        std::span<const DividerLine> lines);

}  // namespace partseek::find
