// The answer forms of --decode: what a marking code reads as, for a person
// (every reading on a line of its own, the likelier first), for scripts
// (-q: the values), and as one JSON object a code (--json).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "find/marking_reading.hpp"

namespace partseek::find {

struct DecodedCode {
  std::string_view input;  // the code as given
  const MarkingDecoded& decoded;
  // For each reading, the IEC series that hold its value, smallest first.
  std::vector<std::vector<std::string_view>> series;
};

// "472 = SMD code" (", ambiguous" where it has two readings), then a line a
// reading: "  4.7 kΩ  ±5%  in E3 E6 E12 E24 E48 E96 E192".
void AppendDecodedReadable(std::string& out, const DecodedCode& code, bool utf8);

// The readings' values in ohms or farads, one blank between them.
void AppendDecodedQuiet(std::string& out, const DecodedCode& code);

// {"input":...,"kind":...,"ambiguous":...,"readings":[{"value":...,
//  "tolerance_percent":... or "tolerance_pf":...,"tempco_ppm":...,
//  "voltage":...,"reversed":...,"series":[...]},...]}, the tolerance,
// temperature coefficient and voltage where the code gives them.
void AppendDecodedJson(std::string& out, const DecodedCode& code);

}  // namespace partseek::find
