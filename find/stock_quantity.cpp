// Quantities of a stock list.
#include "find/stock_quantity.hpp"

#include <charconv>
#include <string>

#include "find/stock_words.hpp"

namespace partseek::find {

namespace {

// Reads a part count from the words of a stock line or from a CSV cell. Both readers check the
// shape first and leave the number to WholeNumber, so a count too large for a long long gives
// nothing. QuantityAt has two kinds of nothing: an empty result means the words are no quantity,
// an empty count means they are one that can't be read.
constexpr std::string_view kTimesSign = "\xC3\x97";
constexpr std::size_t kGroup = 3;

bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

std::optional<long long> WholeNumber(std::string_view text) {
  // std::from_chars would take a leading minus, so this check is what keeps "-5" out.
  if (!AllDigits(text)) return std::nullopt;
  long long number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// The digits after an x, X or ×, or nothing for another word.
std::optional<std::string_view> AfterTimes(std::string_view word) {
  std::string_view rest;
  if (word.starts_with('x') || word.starts_with('X')) {
    rest = word.substr(1);
  } else if (word.starts_with(kTimesSign)) {
    rest = word.substr(kTimesSign.size());
  } else {
    return std::nullopt;
  }
  if (!AllDigits(rest)) return std::nullopt;
  return rest;
}

}  // namespace

std::optional<QuantityWords> QuantityAt(std::span<const std::string_view> words) {
  if (words.empty()) return std::nullopt;
  const std::string_view word = words.front();
  if (const auto digits = AfterTimes(word)) return QuantityWords{WholeNumber(*digits), 1};
  if (word.size() < 3 || !IsWordAnyCase(word.substr(0, 3), "qty")) return std::nullopt;
  std::string_view rest = word.substr(3);
  // One mark at most is dropped: "qty:=20" leaves "=20", which gives an empty count.
  if (rest.starts_with(':') || rest.starts_with('=')) rest.remove_prefix(1);
  if (!rest.empty()) return QuantityWords{WholeNumber(rest), 1};
  if (words.size() < 2) return QuantityWords{std::nullopt, 1};
  // The second word is counted as used even when it is no number.
  return QuantityWords{WholeNumber(words[1]), 2};
}

std::optional<long long> ReadQuantityCell(std::string_view text) {
  const std::size_t firstGroup = text.find_first_not_of("0123456789");
  if (firstGroup == std::string_view::npos) return WholeNumber(text);
  const char separator = text[firstGroup];
  if ((separator != ',' && separator != ' ') || firstGroup == 0 || firstGroup > kGroup) {
    return std::nullopt;
  }
  std::string digits(text.substr(0, firstGroup));
  // `at` stands on a separator each round: in "12,345,678" it is 2, then 6, then 10, the end.
  // "1,234,56" fails on its short last group.
  for (std::size_t at = firstGroup; at < text.size(); at += kGroup + 1) {
    const std::string_view group = text.substr(at + 1, kGroup);
    if (text[at] != separator || group.size() != kGroup || !AllDigits(group)) return std::nullopt;
    digits += group;
  }
  return WholeNumber(digits);
}

}  // namespace partseek::find
