// Colour band names as the tests know them, apart from the colour table:
// the colours of the digits and of the multipliers by their power of ten,
// and bands written as one text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace partseek::testing {

inline constexpr std::string_view kDigitNames[] = {
    "black", "brown", "red", "orange", "yellow", "green", "blue", "violet", "grey", "white",
};

// Pink, silver and gold for 10^-3 to 10^-1, the digit colours for 10^0 to
// 10^9.
inline std::string_view MultiplierName(int exponent) {
  constexpr std::string_view kBelowOne[] = {"pink", "silver", "gold"};
  return exponent < 0 ? kBelowOne[exponent + 3] : kDigitNames[exponent];
}

inline std::string Joined(const std::vector<std::string_view>& names) {
  std::string text;
  for (const std::string_view name : names) {
    if (!text.empty()) text += ' ';
    text += name;
  }
  return text;
}

// The bands of a value's digits, its multiplier's power of ten and a
// tolerance colour, as one text: "470", -2, "brown" is
// "yellow violet black silver brown".
inline std::string BandsText(std::string_view digits, int exponent, std::string_view tolerance) {
  std::vector<std::string_view> names;
  for (const char digit : digits)
    names.push_back(kDigitNames[static_cast<std::size_t>(digit - '0')]);
  names.push_back(MultiplierName(exponent));
  names.push_back(tolerance);
  return Joined(names);
}

}  // namespace partseek::testing
