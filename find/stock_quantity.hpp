// How many of a part a stock list has: on a line x20, ×20, qty 20, qty:20
// or qty=20 (qty in any letter case); in a CSV quantity cell a whole number
// whose digits may be grouped in threes by commas or blanks (5,000 or
// 5 000).
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace partseek::find {

struct QuantityWords {
  std::optional<long long> count;  // nothing: not a whole number
  std::size_t words;               // how many of the words it is written in
};

// The quantity the first of the words, and the one after "qty" alone,
// give, or nothing when the first word does not give one. An x, X or ×
// gives one only when digits, and nothing else, follow it, so that a
// dielectric such as X7R is no quantity.
std::optional<QuantityWords> QuantityAt(std::span<const std::string_view> words);

// A quantity cell, without its blanks around; nothing when it is not a
// whole number.
std::optional<long long> ReadQuantityCell(std::string_view text);

}  // namespace partseek::find
