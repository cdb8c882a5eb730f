// The --decode answers.
#include "find/decode_text.hpp"

#include "console/visible_text.hpp"
#include "find/answer_parts.hpp"
#include "find/decimal_text.hpp"
#include "find/engineering_text.hpp"
#include "find/json_writer.hpp"

namespace partseek::find {

namespace {

// Three of the four kinds are resistor markings, so a capacitor code alone is measured in farads.
// Only the readable form needs this, to choose the unit; the other two write the bare number.
Quantity QuantityOf(const MarkingDecoded& decoded) {
  return decoded.kind == MarkingKind::kCapacitor ? Quantity::kCapacitance : Quantity::kResistance;
}

std::string_view KindName(MarkingKind kind) {
  switch (kind) {
    case MarkingKind::kBands: return "colour bands";
    case MarkingKind::kSmd: return "SMD code";
    case MarkingKind::kEia96: return "EIA-96 code";
    case MarkingKind::kCapacitor: return "capacitor code";
  }
  // Reached only by a value that is none of the enumerators. The switch has no default, so a
  // compiler that checks switches over enumerations can point out a kind added later and not named
  // here.
  return "";
}

// Kept apart from KindName so that the wording shown to people can change without changing what
// scripts compare with.
std::string_view KindKey(MarkingKind kind) {
  switch (kind) {
    case MarkingKind::kBands: return "bands";
    case MarkingKind::kSmd: return "smd";
    case MarkingKind::kEia96: return "eia96";
    case MarkingKind::kCapacitor: return "capacitor";
  }
  return "";
}

}  // namespace

// Entry i of `code.series` belongs to reading i and is indexed without a check, so the caller must
// supply one entry, even if empty, for every reading. The JSON form relies on the same.
void AppendDecodedReadable(std::string& out, const DecodedCode& code, bool utf8) {
  const MarkingDecoded& decoded = code.decoded;
  out += VisibleText(code.input);
  out += " = ";
  out += KindName(decoded.kind);
  if (decoded.readings.size() > 1) out += ", ambiguous";
  out += '\n';
  const std::string plusMinus = utf8 ? "\u00b1" : "+-";
  for (std::size_t i = 0; i < decoded.readings.size(); ++i) {
    const MarkingReading& reading = decoded.readings[i];
    std::string line = "  " + ValueText(reading.value, QuantityOf(decoded), utf8);
    if (reading.tolerancePercent) line += "  " + ToleranceText(*reading.tolerancePercent, utf8);
    // An absolute tolerance, in picofarads whatever unit the value is shown in, so its text is put
    // together here and not by ToleranceText, which is given percentages.
    if (reading.tolerancePicofarads) {
      line += "  " + plusMinus + ShortFigure(*reading.tolerancePicofarads) + " pF";
    }
    if (reading.tempcoPpm) line += "  " + ShortFigure(*reading.tempcoPpm) + " ppm/K";
    if (reading.voltage) line += "  " + ShortFigure(*reading.voltage) + " V";
    if (reading.reversed) line += "  read from the other end";
    // Told in this form only; the JSON has no key for it.
    if (reading.olderMeaning) line += "  (" + *reading.olderMeaning + ")";
    if (code.series[i].empty()) {
      line += "  in no series";
    } else {
      line += "  in";
      for (const std::string_view name : code.series[i]) {
        line += ' ';
        line += name;
      }
    }
    out += line;
    out += '\n';
  }
}

// Each code gives exactly one line, even with several readings or none, so output lines can be
// matched to codes. AppendFigure writes 4700 as "4700" and 4.7e-9 as "4.7e-09".
void AppendDecodedQuiet(std::string& out, const DecodedCode& code) {
  bool first = true;
  for (const MarkingReading& reading : code.decoded.readings) {
    if (!first) out += ' ';
    first = false;
    AppendFigure(out, reading.value);
  }
  out += '\n';
}

void AppendDecodedJson(std::string& out, const DecodedCode& code) {
  JsonObject object(out);
  AppendJsonString(object.Key("input"), code.input);
  AppendJsonString(object.Key("kind"), KindKey(code.decoded.kind));
  object.Key("ambiguous") += code.decoded.readings.size() > 1 ? "true" : "false";
  // The value is built in place through this reference, so its closing bracket must be appended
  // before the outer object is ended.
  std::string& readings = object.Key("readings");
  readings += '[';
  for (std::size_t i = 0; i < code.decoded.readings.size(); ++i) {
    const MarkingReading& reading = code.decoded.readings[i];
    if (i > 0) readings += ',';
    JsonObject one(readings, JsonObject::kInline);
    AppendFigure(one.Key("value"), reading.value);
    if (reading.tolerancePercent)
      AppendFigure(one.Key("tolerance_percent"), *reading.tolerancePercent);
    if (reading.tolerancePicofarads) {
      AppendFigure(one.Key("tolerance_pf"), *reading.tolerancePicofarads);
    }
    if (reading.tempcoPpm) AppendFigure(one.Key("tempco_ppm"), *reading.tempcoPpm);
    if (reading.voltage) AppendFigure(one.Key("voltage"), *reading.voltage);
    one.Key("reversed") += reading.reversed ? "true" : "false";
    std::string& series = one.Key("series");
    series += '[';
    // A value in no series gives an empty array, not a missing key.
    for (std::size_t j = 0; j < code.series[i].size(); ++j) {
      if (j > 0) series += ',';
      AppendJsonString(series, code.series[i][j]);
    }
    series += ']';
    // Ended before the next comma or the closing bracket, which go into the same string.
    one.End();
  }
  readings += ']';
  object.End();
}

}  // namespace partseek::find
