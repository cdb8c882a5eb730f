// A part's markings, from the encoders of each family.
#include "find/part_marking.hpp"

#include <utility>

#include "find/answer_parts.hpp"
#include "find/capacitor_code.hpp"
#include "find/colour_band_encoding.hpp"
#include "find/json_writer.hpp"
#include "find/smd_code.hpp"

namespace partseek::find {

// Works out how a part is marked and writes the result as text, table lines or JSON. MarkPart
// fills a PartMarking from the encoders: a capacitor gets its code alone, a resistor the bands and
// the two printed codes. MarkingText joins what is there into one text, which AddMarkedPart stores
// for AppendMarkedLines, while the JSON functions write single fields and put null for a missing
// one.
PartMarking MarkPart(double value, Quantity quantity, double tolerancePercent,
                     const MarkingAsked& asked) {
  PartMarking marking;
  if (quantity == Quantity::kCapacitance) {
    marking.code = CapacitorCode(value, tolerancePercent);
    return marking;
  }
  auto bands = ColourBands(value, tolerancePercent, asked.bands, asked.tempcoPpm);
  // ColourBands returns either the names or the reason there are none, so only one of the two
  // fields is set. The codes below are asked for in both cases.
  if (auto* names = std::get_if<std::vector<std::string_view>>(&bands)) {
    marking.bands = std::move(*names);
  } else {
    marking.bandsWhyNot = std::get<std::string>(bands);
  }
  marking.smd = SmdCode(value, tolerancePercent);
  marking.eia96 = Eia96Code(value);
  return marking;
}

std::string MarkingText(const PartMarking& marking) {
  std::string text;
  const auto add = [&](std::string_view piece) {
    if (!text.empty()) text += ", ";
    text += piece;
  };
  if (marking.code) add(*marking.code);
  if (!marking.bands.empty()) {
    std::string bands;
    for (const std::string_view band : marking.bands) {
      if (!bands.empty()) bands += ' ';
      bands += band;
    }
    add(bands);
  } else if (!marking.bandsWhyNot.empty()) {
    // Said so, never rounded to bands that would show another value.
    add("no bands: " + marking.bandsWhyNot);
  }
  if (marking.smd) add(*marking.smd);
  if (marking.eia96) add(*marking.eia96);
  if (text.empty()) return "not markable";
  return text;
}

void AddMarkedPart(std::vector<MarkedPart>& parts, std::string_view series, std::string part,
                   const PartMarking& marking) {
  // The series is compared as well, so a part that two series share gets a line under each. The
  // first marking stored for a part stays.
  for (const MarkedPart& before : parts) {
    if (before.series == series && before.part == part) return;
  }
  parts.push_back({series, std::move(part), MarkingText(marking)});
}

void AppendMarkedLines(std::string& out, const std::vector<MarkedPart>& parts) {
  if (parts.empty()) return;
  std::vector<std::vector<std::string>> rows;
  for (const MarkedPart& part : parts) {
    // Only the first row carries the heading; later ones hold an empty cell there, so that the
    // other cells stay in their columns.
    rows.push_back(
        {rows.empty() ? "marked" : "", std::string(part.series), part.part, part.marking});
  }
  constexpr Column kColumns[] = {{false, 2}, {false, 2}, {false, 2}, {false, 0}};
  AppendTable(out, rows, kColumns);
}

void AppendBandsJson(std::string& out, const PartMarking& marking) {
  // Also the case for a capacitor, whose bands are never filled. The reason in bandsWhyNot is not
  // written.
  if (marking.bands.empty()) {
    out += "null";
    return;
  }
  out += '[';
  for (std::size_t i = 0; i < marking.bands.size(); ++i) {
    if (i > 0) out += ',';
    AppendJsonString(out, marking.bands[i]);
  }
  out += ']';
}

void AppendCodeJson(std::string& out, const std::optional<std::string>& code) {
  if (code) {
    AppendJsonString(out, *code);
  } else {
    out += "null";
  }
}

}  // namespace partseek::find
