// DecodeSmd and DecodeCapacitor on any bytes. A refusal gives a reason; a
// code gives at least one reading, each of a finite value, above zero but
// for the zero-ohm link. Letter case changes nothing. Every reading
// re-encodes: a resistance to a four-digit code (and to the three-digit
// and EIA-96 codes where they show it), a capacitance with its tolerance
// to a capacitor code, and each of those codes reads back as the same
// value (and tolerance) alone.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "find/capacitor_code.hpp"
#include "find/smd_code.hpp"
#include "tests/fuzz/fuzz_check.hpp"

namespace {

using partseek::find::CapacitorCode;
using partseek::find::DecodeCapacitor;
using partseek::find::DecodeSmd;
using partseek::find::Eia96Code;
using partseek::find::MarkingDecoded;
using partseek::find::MarkingReading;
using partseek::find::SmdCode;
using partseek::fuzz::Check;

using Decoded = std::variant<MarkingDecoded, std::string>;

// A tolerance so wide that a capacitor of any value has a letter for it.
constexpr double kAnyTolerance = 1e6;

bool SameReading(const MarkingReading& a, const MarkingReading& b) {
  return a.value == b.value && a.tolerancePercent == b.tolerancePercent &&
         a.tolerancePicofarads == b.tolerancePicofarads && a.voltage == b.voltage;
}

bool Same(const Decoded& a, const Decoded& b) {
  if (a.index() != b.index()) return false;
  if (const auto* why = std::get_if<std::string>(&a)) return *why == std::get<std::string>(b);
  const MarkingDecoded& first = std::get<MarkingDecoded>(a);
  const MarkingDecoded& second = std::get<MarkingDecoded>(b);
  if (first.kind != second.kind || first.readings.size() != second.readings.size()) return false;
  for (std::size_t i = 0; i < first.readings.size(); ++i) {
    if (!SameReading(first.readings[i], second.readings[i])) return false;
  }
  return true;
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The one reading a code made from a value has.
MarkingReading OnlyReading(const Decoded& decoded) {
  const auto* marking = std::get_if<MarkingDecoded>(&decoded);
  Check(marking != nullptr, "a code made from a reading is refused");
  Check(marking->readings.size() == 1, "a code made from a reading has more than one reading");
  return marking->readings.front();
}

void CheckResistance(const MarkingReading& reading) {
  Check(std::isfinite(reading.value) && reading.value >= 0, "a resistance below zero or infinite");
  const std::optional<std::string> fourDigits = SmdCode(reading.value, 1);
  Check(fourDigits.has_value(), "a resistance read from a code has no four-digit code");
  for (const auto& code : {fourDigits, SmdCode(reading.value, 5), Eia96Code(reading.value)}) {
    if (code) {
      Check(OnlyReading(DecodeSmd(*code)).value == reading.value,
            "a resistance's code reads as another value");
    }
  }
}

void CheckCapacitance(const MarkingReading& reading) {
  Check(std::isfinite(reading.value) && reading.value > 0, "a capacitance not above zero");
  double tolerance = kAnyTolerance;
  if (reading.tolerancePercent) tolerance = *reading.tolerancePercent;
  if (reading.tolerancePicofarads) {
    tolerance = *reading.tolerancePicofarads / (reading.value * 1e12) * 100;
  }
  const std::optional<std::string> code = CapacitorCode(reading.value, tolerance);
  Check(code.has_value(), "a capacitance read from a code has no code");
  const MarkingReading again = OnlyReading(DecodeCapacitor(*code));
  Check(again.value == reading.value, "a capacitance's code reads as another value");
  if (reading.tolerancePercent || reading.tolerancePicofarads) {
    Check(again.tolerancePercent == reading.tolerancePercent &&
              again.tolerancePicofarads == reading.tolerancePicofarads,
          "a capacitance's code reads with another tolerance");
  }
}

void CheckDecoded(const Decoded& decoded, void (*check)(const MarkingReading&)) {
  if (const auto* why = std::get_if<std::string>(&decoded)) {
    Check(!why->empty(), "a refusal without a reason");
    return;
  }
  const MarkingDecoded& marking = std::get<MarkingDecoded>(decoded);
  Check(!marking.readings.empty(), "a code without a reading");
  for (const MarkingReading& reading : marking.readings) check(reading);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string lower = LowerCase(text);

  const Decoded resistor = DecodeSmd(text);
  CheckDecoded(resistor, CheckResistance);
  Check(Same(DecodeSmd(lower), resistor), "letter case changed a resistor code's reading");

  const Decoded capacitor = DecodeCapacitor(text);
  CheckDecoded(capacitor, CheckCapacitance);
  Check(Same(DecodeCapacitor(lower), capacitor), "letter case changed a capacitor code's reading");
  return 0;
}
