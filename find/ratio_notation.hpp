// The ratio of a divider as a user types it: a number between 0 and 1, or
// the input and output voltages as VIN:VOUT, each a number with an
// optional V, or with the V for the decimal point (3V3).
//
//   ReadRatio("0.275")   == 0.275               ReadRatio("12:3.3") == 0.275 from 12 V to 3.3 V
//   ReadRatio("5V:3V3")  == 0.66 from 5 V       ReadRatio("1.5")    refused: outside (0, 1)
//
// A regulator's feedback as VOUT:VREF, the voltages written the same way:
//
//   ReadFeedback("5:1.25") == 5 V from 1.25 V   ReadFeedback("3V3:0V8") == 3.3 V from 0.8 V
//   ReadFeedback("1:1.25") refused: the output must be above the reference
#pragma once

#include <string_view>
#include <variant>

#include "find/find_types.hpp"

namespace partseek::find {

std::variant<Ratio, Refusal> ReadRatio(std::string_view text);

std::variant<Feedback, Refusal> ReadFeedback(std::string_view text);

}  // namespace partseek::find
