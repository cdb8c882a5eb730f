// ReadValue on any bytes. An accepted value is finite and above zero and so
// is its single; with --capacitance it is a capacitance. A refusal gives one
// of the reasons the notation defines. Blanks around the text change nothing,
// and --capacitance changes only the quantity, or refuses a named resistance
// (before any other reason).
//
// The input: the first byte's low bit is --capacitance, the rest the text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "find/value_notation.hpp"
#include "tests/fuzz/fuzz_check.hpp"

namespace {

using partseek::find::Quantity;
using partseek::find::ReadValue;
using partseek::find::Refusal;
using partseek::find::Value;
using partseek::fuzz::Check;

using Result = std::variant<Value, Refusal>;

constexpr std::string_view kReasons[] = {
    "no value given",
    "use a point for the decimal mark",
    "the value must be above zero",
    "too large: the most is 3.4e38",
    "too small: the least is 1.4e-45",
    "a resistance, but --capacitance was given",
    "not a value (examples: 4700, 4.7k, 4k7, 100n, 4.7uF)",
};

bool Same(const Result& a, const Result& b) {
  if (a.index() != b.index()) return false;
  if (const auto* value = std::get_if<Value>(&a)) {
    const Value& other = std::get<Value>(b);
    return value->quantity == other.quantity && value->amount == other.amount;
  }
  return std::get<Refusal>(a).reason == std::get<Refusal>(b).reason;
}

void CheckResult(const Result& result, bool capacitance) {
  if (const auto* refusal = std::get_if<Refusal>(&result)) {
    bool known = false;
    for (const std::string_view reason : kReasons) known = known || refusal->reason == reason;
    Check(known, "a refusal with a reason the notation does not define");
    return;
  }
  const Value& value = std::get<Value>(result);
  Check(std::isfinite(value.amount) && value.amount > 0, "an amount not finite or not above zero");
  const auto single = static_cast<float>(value.amount);
  Check(std::isfinite(single) && single > 0, "an amount whose single is not finite or is zero");
  Check(!capacitance || value.quantity == Quantity::kCapacitance,
        "a resistance accepted with --capacitance");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool capacitance = (data[0] & 1) != 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  const Result result = ReadValue(text, capacitance);
  CheckResult(result, capacitance);
  Check(Same(ReadValue(" \t" + std::string(text) + "\r ", capacitance), result),
        "blanks around the text changed the result");

  const Result other = ReadValue(text, !capacitance);
  CheckResult(other, !capacitance);
  // With the flag, a named resistance is refused before anything else.
  const Result& plain = capacitance ? other : result;
  const Result& asCapacitance = capacitance ? result : other;
  const auto* refusal = std::get_if<Refusal>(&asCapacitance);
  if (refusal != nullptr && refusal->reason == "a resistance, but --capacitance was given") {
    return 0;
  }
  if (const auto* value = std::get_if<Value>(&plain)) {
    const auto* withFlag = std::get_if<Value>(&asCapacitance);
    Check(withFlag != nullptr && withFlag->amount == value->amount,
          "--capacitance changed more than the quantity");
  } else {
    Check(Same(plain, asCapacitance), "--capacitance changed a refusal");
  }
  return 0;
}
