// ReadRatio on any bytes. An accepted ratio lies strictly between 0 and 1;
// it comes from voltages exactly when the text holds a colon, and is then
// their quotient. A refusal gives one of the reasons the notation defines.
// Blanks around the text change nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "find/ratio_notation.hpp"
#include "tests/fuzz/fuzz_check.hpp"

namespace {

using partseek::find::Ratio;
using partseek::find::ReadRatio;
using partseek::find::Refusal;
using partseek::fuzz::Check;

constexpr std::string_view kReasons[] = {
    "not a ratio (examples: 0.5, 0.275, 12:3.3 for 12 V to 3.3 V)",
    "a ratio lies between 0 and 1, both excluded",
    "the voltages must be above zero",
    "the output voltage must be below the input voltage",
};

bool Same(const std::variant<Ratio, Refusal>& a, const std::variant<Ratio, Refusal>& b) {
  if (a.index() != b.index()) return false;
  if (const auto* ratio = std::get_if<Ratio>(&a)) {
    const Ratio& other = std::get<Ratio>(b);
    return ratio->ratio == other.ratio && ratio->voltages.has_value() == other.voltages.has_value();
  }
  return std::get<Refusal>(a).reason == std::get<Refusal>(b).reason;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto result = ReadRatio(text);
  if (const auto* refusal = std::get_if<Refusal>(&result)) {
    bool known = false;
    for (const std::string_view reason : kReasons) known = known || refusal->reason == reason;
    Check(known, "a refusal with a reason the notation does not define");
  } else {
    const Ratio& ratio = std::get<Ratio>(result);
    Check(ratio.ratio > 0 && ratio.ratio < 1, "a ratio not strictly between 0 and 1");
    const bool colon = text.find(':') != std::string_view::npos;
    Check(ratio.voltages.has_value() == colon, "voltages without a colon, or a colon without");
    if (ratio.voltages) {
      Check(ratio.voltages->out > 0 && ratio.voltages->out < ratio.voltages->in,
            "voltages out of order");
      Check(ratio.ratio == ratio.voltages->out / ratio.voltages->in,
            "a ratio other than the voltages' quotient");
    }
  }
  Check(Same(ReadRatio(" \t" + std::string(text) + "\r "), result),
        "blanks around the text changed the result");
  return 0;
}
