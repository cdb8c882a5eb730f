// How one part is marked, for --marking: a resistor's colour bands (or why
// it has none in the bands asked for), its SMD code and its EIA-96 code; a
// capacitor's printed code with its tolerance letter. Each is missing
// where no code of its kind shows the value exactly.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "find/find_types.hpp"

namespace partseek::find {

struct MarkingAsked {
  std::optional<int> bands;  // --bands; none: as the tolerance has it
  double tempcoPpm;          // --tempco, for six bands
};

struct PartMarking {
  std::vector<std::string_view> bands;  // empty: none, for `bandsWhyNot`
  std::string bandsWhyNot;
  std::optional<std::string> smd;
  std::optional<std::string> eia96;
  std::optional<std::string> code;  // a capacitor's
};

// `value`: the decimal the part stands for.
PartMarking MarkPart(double value, Quantity quantity, double tolerancePercent,
                     const MarkingAsked& asked);

// "yellow violet red gold, 472", "yellow violet green brown brown, 4751,
// 66B", "no bands: 1.02 kohm has 3 significant digits, 4 bands hold 2,
// 1021", "104K"; "not markable" where nothing shows it.
std::string MarkingText(const PartMarking& marking);

// One line under an answer's table: a series, one of its parts as shown,
// and how that part is marked.
struct MarkedPart {
  std::string_view series;
  std::string part;
  std::string marking;
};

// Adds a part's line, unless the series has had that part already: a part
// used twice, or by two answers, is marked once.
void AddMarkedPart(std::vector<MarkedPart>& parts, std::string_view series, std::string part,
                   const PartMarking& marking);

// The lines, the first headed "marked", their cells in columns.
void AppendMarkedLines(std::string& out, const std::vector<MarkedPart>& parts);

// A JSON value of the markings: a resistor's bands as an array of names,
// or null; a code as a string, or null.
void AppendBandsJson(std::string& out, const PartMarking& marking);
void AppendCodeJson(std::string& out, const std::optional<std::string>& code);

// Of the parts of an answer, an array with each part's value in turn.
template <class Each>
void AppendEachJson(std::string& out, const std::vector<PartMarking>& markings, const Each& each) {
  out += '[';
  for (std::size_t i = 0; i < markings.size(); ++i) {
    if (i > 0) out += ',';
    each(out, markings[i]);
  }
  out += ']';
}

}  // namespace partseek::find
