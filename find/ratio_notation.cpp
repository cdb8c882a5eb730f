// Reading a divider's ratio.
#include "find/ratio_notation.hpp"

#include <string>

#include "find/decimal_reading.hpp"

namespace partseek::find {

namespace {

constexpr std::string_view kNotARatio =
    "not a ratio (examples: 0.5, 0.275, 12:3.3 for 12 V to 3.3 V)";
constexpr std::string_view kOutsideRatio = "a ratio lies between 0 and 1, both excluded";
constexpr std::string_view kNotAboveZero = "the voltages must be above zero";
constexpr std::string_view kOutNotBelowIn = "the output voltage must be below the input voltage";
constexpr std::string_view kNotFeedback =
    "not a regulator's output and reference (examples: 5:1.25, 3V3:0V8)";
constexpr std::string_view kOutNotAboveReference =
    "the output voltage must be above the reference voltage";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Numbers are whole texts (ReadPlainNumber): no sign other than a leading
// minus, which the callers refuse as not above zero, and no blanks inside.

// A voltage: 12, 12V, 3.3v, or 3V3 with the V for the point.
std::optional<double> Voltage(std::string_view text) {
  text = Trimmed(text);
  const std::size_t v = text.find_first_of("Vv");
  if (v == std::string_view::npos) return ReadPlainNumber(text);
  if (v + 1 == text.size()) return ReadPlainNumber(Trimmed(text.substr(0, v)));
  if (text.find('.') != std::string_view::npos ||
      text.find_first_of("Vv", v + 1) != std::string_view::npos) {
    return std::nullopt;
  }
  std::string pointed(text);
  pointed[v] = '.';
  return ReadPlainNumber(pointed);
}

// The two voltages either side of the colon.
struct VoltagePair {
  std::optional<double> first;
  std::optional<double> second;
};

VoltagePair BothVoltages(std::string_view text, std::size_t colon) {
  return {Voltage(text.substr(0, colon)), Voltage(text.substr(colon + 1))};
}

}  // namespace

std::variant<Ratio, Refusal> ReadRatio(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    const auto ratio = ReadPlainNumber(Trimmed(text));
    if (!ratio) return Refusal{std::string(kNotARatio)};
    if (!(*ratio > 0 && *ratio < 1)) return Refusal{std::string(kOutsideRatio)};
    return Ratio{*ratio, std::nullopt};
  }
  const auto [in, out] = BothVoltages(text, colon);
  if (!in || !out) return Refusal{std::string(kNotARatio)};
  if (!(*in > 0 && *out > 0)) return Refusal{std::string(kNotAboveZero)};
  if (!(*out < *in)) return Refusal{std::string(kOutNotBelowIn)};
  // Voltages far apart, or all but equal, can give a quotient that rounds
  // to 0 or to 1.
  const double ratio = *out / *in;
  if (!(ratio > 0 && ratio < 1)) return Refusal{std::string(kOutsideRatio)};
  return Ratio{ratio, Voltages{*in, *out}};
}

std::variant<Feedback, Refusal> ReadFeedback(std::string_view text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return Refusal{std::string(kNotFeedback)};
  const auto [out, reference] = BothVoltages(text, colon);
  if (!out || !reference) return Refusal{std::string(kNotFeedback)};
  if (!(*out > 0 && *reference > 0)) return Refusal{std::string(kNotAboveZero)};
  if (!(*out > *reference)) return Refusal{std::string(kOutNotAboveReference)};
  // As for a divider: voltages far apart, or all but equal, can give a
  // ratio that rounds to 0 or to 1.
  const double ratio = *reference / *out;
  if (!(ratio > 0 && ratio < 1)) return Refusal{std::string(kOutsideRatio)};
  return Feedback{*out, *reference};
}

}  // namespace partseek::find
