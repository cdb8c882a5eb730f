// Reading one part of a stock list.
#include "find/stock_part.hpp"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "find/stock_quantity.hpp"
#include "find/stock_tolerance.hpp"
#include "find/stock_words.hpp"
#include "find/value_notation.hpp"

namespace partseek::find {

namespace {

// "4.7 k Ω" is the most words a value is written in.
constexpr std::size_t kMostValueWords = 3;
// How ReadValue's refusal of a text that is no value at all begins.
constexpr std::string_view kNotAValue = "not a value";

constexpr std::string_view kOhmSign = "\xE2\x84\xA6";
constexpr std::string_view kGreekOmega = "\xCE\xA9";

// Whether the word ends with an ohm or farad unit, as a description writes
// a value among other figures (75V, 100mW, ±100ppm/°C).
bool EndsWithUnit(std::string_view word) {
  if (word.ends_with(kOhmSign) || word.ends_with(kGreekOmega)) return true;
  for (const std::string_view unit : {"ohm", "ohms", "f", "farad", "farads"}) {
    if (EndsWithAnyCase(word, unit)) return true;
  }
  return false;
}

}  // namespace

std::string_view SkipReasonText(SkipReason reason) {
  switch (reason) {
    case SkipReason::kNoValue: return "not a resistance or capacitance";
    case SkipReason::kNotAQuantity: return "not a quantity";
    case SkipReason::kNotATolerance: return "not a tolerance";
    case SkipReason::kNoneInStock: return "none in stock";
  }
  return {};
}

void PartReader::ReadWords(std::string_view text) {
  const std::vector<std::string_view> words = SplitWords(text);
  std::size_t run = 0;
  while (run < std::min(words.size(), kMostValueWords) && !IsToleranceLetter(words[run])) ++run;
  for (; run > 0; --run) {
    const auto read = ReadValue(Spanning(words.front(), words[run - 1]), capacitance_);
    if (const auto* value = std::get_if<Value>(&read)) {
      value_ = *value;
      break;
    }
    // A value refused for what it is ("4.7 kΩ" with --capacitance, "0 ohm")
    // is not read again without its unit, which would make it another one.
    if (!std::get<Refusal>(read).reason.starts_with(kNotAValue)) return;
  }
  if (!value_) return;
  const std::span<const std::string_view> rest = std::span(words).subspan(run);
  for (std::size_t at = 0; at < rest.size();) {
    if (const auto quantity = QuantityAt(rest.subspan(at))) {
      Count(quantity->count);
      at += quantity->words;
      continue;
    }
    if (IsLetterWord(rest[at]) || IsPercentageWord(rest[at])) {
      Tolerate(ReadTolerance(rest[at], *value_, false));
    }
    ++at;
  }
}

void PartReader::ReadDescription(std::string_view text) {
  std::string_view tolerance;
  for (const std::string_view word : SplitWords(text)) {
    if (!value_ && EndsWithUnit(word)) {
      const auto read = ReadValue(word, capacitance_);
      if (const auto* value = std::get_if<Value>(&read)) value_ = *value;
    }
    if (tolerance.empty() && IsSignedPercentageWord(word)) tolerance = word;
  }
  if (value_ && !tolerance.empty()) Tolerate(ReadTolerance(tolerance, *value_, false));
}

void PartReader::ReadToleranceCell(std::string_view text) {
  text = TrimmedBlanks(text);
  if (value_ && !text.empty()) Tolerate(ReadTolerance(text, *value_, true));
}

void PartReader::ReadQuantityCell(std::string_view text) {
  text = TrimmedBlanks(text);
  if (!text.empty()) Count(find::ReadQuantityCell(text));
}

std::variant<StockPart, SkipReason> PartReader::Part() const {
  if (!value_) return SkipReason::kNoValue;
  if (badQuantity_) return SkipReason::kNotAQuantity;
  if (badTolerance_) return SkipReason::kNotATolerance;
  if (count_ == 0) return SkipReason::kNoneInStock;
  return StockPart{*value_, count_, tolerance_};
}

void PartReader::Count(std::optional<long long> count) {
  if (!count || counted_) badQuantity_ = true;
  counted_ = true;
  count_ = count;
}

void PartReader::Tolerate(std::optional<double> percent) {
  if (!percent) {
    badTolerance_ = true;
  } else if (!tolerance_ || *percent > *tolerance_) {
    tolerance_ = percent;
  }
}

}  // namespace partseek::find
