// DecodeBands on any bytes. A marking gives one reading, or two that
// differ, one read as typed and one reversed; a refusal gives a reason.
// Each reading, encoded again in as many bands (3 where a missing
// tolerance band was typed as none), gives the same colours in the order
// it was read and reads back as the same value, tolerance, temperature
// coefficient and older meaning. The letter case of the text changes no
// reading.
//
// The input: the text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "find/colour_band_encoding.hpp"
#include "find/colour_band_reading.hpp"
#include "find/colour_code_table.hpp"
#include "tests/colour_band_names.hpp"
#include "tests/fuzz/fuzz_check.hpp"

namespace {

using partseek::find::BandColour;
using partseek::find::ColourBands;
using partseek::find::DecodeBands;
using partseek::find::FindColour;
using partseek::find::MarkingDecoded;
using partseek::find::MarkingReading;
using partseek::fuzz::Check;
using partseek::testing::Joined;

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == ',' || c == '-'; }

// The IEC names of the colours a decoded text typed, first to last.
std::vector<std::string_view> TypedColours(std::string_view text) {
  std::vector<std::string_view> names;
  std::size_t at = 0;
  while (at < text.size()) {
    if (IsSeparator(text[at])) {
      ++at;
      continue;
    }
    const std::size_t from = at;
    while (at < text.size() && !IsSeparator(text[at])) ++at;
    const BandColour* colour = FindColour(text.substr(from, at - from));
    Check(colour != nullptr, "a decoded text with a word of no colour");
    names.push_back(colour->name);
  }
  return names;
}

bool SameReading(const MarkingReading& a, const MarkingReading& b) {
  return a.value == b.value && a.tolerancePercent == b.tolerancePercent &&
         a.tempcoPpm == b.tempcoPpm && a.olderMeaning == b.olderMeaning;
}

bool SameResult(const std::variant<MarkingDecoded, std::string>& a,
                const std::variant<MarkingDecoded, std::string>& b) {
  if (a.index() != b.index()) return false;
  if (!std::holds_alternative<MarkingDecoded>(a)) return true;
  const auto& first = std::get<MarkingDecoded>(a).readings;
  const auto& second = std::get<MarkingDecoded>(b).readings;
  if (first.size() != second.size()) return false;
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (!SameReading(first[i], second[i]) || first[i].reversed != second[i].reversed) return false;
  }
  return true;
}

// The reading encoded again and read back in the order it was read.
void CheckEncodedAgain(const MarkingReading& reading, std::vector<std::string_view> colours) {
  if (reading.reversed) colours = std::vector<std::string_view>(colours.rbegin(), colours.rend());
  if (colours.size() == 4 && colours.back() == "none") colours.pop_back();
  const std::optional<int> count =
      colours.size() == 1 ? std::nullopt : std::optional<int>(static_cast<int>(colours.size()));
  const auto encoded = ColourBands(reading.value, reading.tolerancePercent.value_or(20), count,
                                   reading.tempcoPpm.value_or(100));
  Check(std::holds_alternative<std::vector<std::string_view>>(encoded),
        "a reading that cannot be encoded again");
  const auto& bands = std::get<std::vector<std::string_view>>(encoded);
  Check(bands == colours, "a reading encoded again in other colours");

  const auto again = DecodeBands(Joined(bands));
  Check(std::holds_alternative<MarkingDecoded>(again), "bands encoded again are refused");
  bool found = false;
  for (const MarkingReading& other : std::get<MarkingDecoded>(again).readings) {
    found = found || (!other.reversed && SameReading(other, reading));
  }
  Check(found, "bands encoded again read back as another value");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto decoded = DecodeBands(text);

  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  Check(SameResult(DecodeBands(upper), decoded), "the letter case changed a reading");

  if (const auto* reason = std::get_if<std::string>(&decoded)) {
    Check(!reason->empty(), "a refusal without a reason");
    return 0;
  }
  const auto& readings = std::get<MarkingDecoded>(decoded).readings;
  Check(readings.size() == 1 || readings.size() == 2, "not one or two readings");
  if (readings.size() == 2) {
    Check(readings[0].reversed != readings[1].reversed, "two readings from the same end");
    Check(!SameReading(readings[0], readings[1]), "the same reading twice");
  }
  const std::vector<std::string_view> colours = TypedColours(text);
  for (const MarkingReading& reading : readings) {
    Check(std::isfinite(reading.value) && reading.value >= 0, "a value not finite or below zero");
    CheckEncodedAgain(reading, colours);
  }
  return 0;
}
