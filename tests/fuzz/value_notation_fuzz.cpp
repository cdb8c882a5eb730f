// ReadValue on any bytes. An accepted value is finite and above zero and so
// is its single; with --capacitance it is a capacitance. A refusal gives one
// of the reasons the notation defines. Blanks around the text change nothing,
// and --capacitance changes only the quantity, or refuses a named resistance
// (before any other reason). Nor does the letter case where the notation
// ignores it: of a, d, e, f, h, k, o, r and s (the unit words, F, R, the
// exponent and kilo), of MEG, and of p, n and u before a farad unit. A plus
// sign before the text changes nothing but a comma's reason, and a minus
// sign refuses what was accepted as not above zero.
//
// The input: the first byte's low bit is --capacitance, the rest the text.
#include <algorithm>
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

constexpr std::string_view kComma = "use a point for the decimal mark";
constexpr std::string_view kNotAValue = "not a value (examples: 4700, 4.7k, 4k7, 100n, 4.7uF)";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsRefusal(const Result& result, std::string_view reason) {
  const auto* refusal = std::get_if<Refusal>(&result);
  return refusal != nullptr && refusal->reason == reason;
}

// Whether the text ends with the word in any letter case; the word is lower-case.
bool EndsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  text.remove_prefix(text.size() - word.size());
  return std::equal(text.begin(), text.end(), word.begin(),
                    [](char a, char b) { return Lower(a) == b; });
}

// The text with the case of each letter that the notation reads in any
// case turned over.
std::string CaseFlipped(std::string_view text) {
  std::string flipped(text);
  for (char& c : flipped) {
    const char lower = Lower(c);
    if (std::string_view("adefhkors").find(lower) == std::string_view::npos) continue;
    c = c == lower ? Upper(c) : lower;
  }
  return flipped;
}

// The text with every MEG, in whatever case, in upper case.
std::string MegInUpperCase(std::string_view text) {
  std::string upper(text);
  for (std::size_t at = 0; at + 3 <= upper.size(); ++at) {
    if (Lower(upper[at]) == 'm' && Lower(upper[at + 1]) == 'e' && Lower(upper[at + 2]) == 'g') {
      for (std::size_t i = at; i < at + 3; ++i) upper[i] = Upper(upper[i]);
      at += 2;
    }
  }
  return upper;
}

// Whether the text, without its blanks, ends with a farad unit.
bool EndsWithFarad(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return EndsWithWord(text, "f") || EndsWithWord(text, "farad") || EndsWithWord(text, "farads");
}

// The text with its p, n and u in upper case.
std::string PicoNanoMicroInUpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c == 'p' || c == 'n' || c == 'u') c = Upper(c);
  }
  return upper;
}

// The sign, then the text.
std::string Signed(char sign, std::string_view text) {
  std::string signedText(1, sign);
  signedText.append(text);
  return signedText;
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

  Check(Same(ReadValue(CaseFlipped(text), capacitance), result),
        "the case of a letter read in any case changed the result");
  Check(Same(ReadValue(MegInUpperCase(text), capacitance), result),
        "the case of MEG changed the result");
  if (EndsWithFarad(text)) {
    Check(Same(ReadValue(PicoNanoMicroInUpperCase(text), capacitance), result),
          "upper-case pico, nano or micro before a farad unit changed the result");
  }
  if (!text.empty() && !IsBlank(text.front()) && text.front() != '+' && text.front() != '-') {
    const Result plus = ReadValue(Signed('+', text), capacitance);
    if (IsRefusal(result, kComma)) {
      Check(IsRefusal(plus, kComma) || IsRefusal(plus, kNotAValue),
            "a plus sign turned a comma's refusal into another");
    } else {
      Check(Same(plus, result), "a plus sign changed the result");
    }
    if (std::holds_alternative<Value>(result)) {
      Check(IsRefusal(ReadValue(Signed('-', text), capacitance), "the value must be above zero"),
            "a minus sign did not refuse an accepted value as not above zero");
    }
  }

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
