// Numbers drawn with a fixed seed and written in the notations people type
// (4700, 4.7k, 4k7, 2M2, 4R7, 4.7 kΩ, 4.7e3), for the benches that feed
// partseek-find a batch of values.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace bench {

inline constexpr std::string_view kOhmSign = "\xE2\x84\xA6";

// Draws by the generator's own sequence, which the standard fixes, so the
// values are the same on every build.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : engine_(seed) {}

  unsigned Below(unsigned n) { return static_cast<unsigned>(engine_() % n); }
  bool Percent(unsigned p) { return Below(100) < p; }

 private:
  std::mt19937_64 engine_;
};

// The digits as a number whose first digit stands for 10^lead: the whole
// part (zeros added as needed) and the fraction without trailing zeros.
struct Decimal {
  std::string whole;
  std::string fraction;
};

inline Decimal Place(const std::string& digits, int lead) {
  const auto wholeCount = static_cast<std::size_t>(lead + 1);
  Decimal decimal;
  decimal.whole = digits.substr(0, wholeCount);
  if (digits.size() < wholeCount) decimal.whole.append(wholeCount - digits.size(), '0');
  if (digits.size() > wholeCount) decimal.fraction = digits.substr(wholeCount);
  while (!decimal.fraction.empty() && decimal.fraction.back() == '0') decimal.fraction.pop_back();
  return decimal;
}

inline std::string Joined(const Decimal& decimal, std::string_view mark) {
  return decimal.fraction.empty() ? decimal.whole
                                  : decimal.whole + std::string(mark) + decimal.fraction;
}

inline std::string WithExponent(const std::string& digits, int lead, Draw& draw) {
  return Joined(Place(digits, 0), ".") + (draw.Percent(50) ? "e" : "E") + std::to_string(lead);
}

// A resistance of the significant digits whose first stands for 10^lead
// ohms, in one of the notations drawn.
inline std::string ResistanceText(const std::string& digits, int lead, Draw& draw) {
  const int power = lead >= 6 ? 6 : lead >= 3 ? 3 : 0;
  const std::string prefix = power == 6 ? "M" : power == 3 ? (draw.Percent(20) ? "K" : "k") : "";
  const Decimal scaled = Place(digits, lead - power);
  const unsigned form = draw.Below(100);
  if (form < 25) return Joined(Place(digits, lead), ".");  // 4700, 47.5, 1234.567
  if (form < 55) return Joined(scaled, ".") + prefix;      // 4.7k, 470k, 2.2M, 47
  if (form < 80) {                                         // 4k7, 2M2, 4R7, 470k, 47R
    const std::string letter = power == 0 ? "R" : prefix;
    return scaled.fraction.empty() ? scaled.whole + letter : Joined(scaled, letter);
  }
  if (form < 92) {  // 4.7kΩ, 4.7 kΩ, 4.7k ohm, 470 Ohms
    static constexpr std::string_view kUnits[] = {kOhmSign, "ohm", "Ohms"};
    const std::string_view unit = kUnits[draw.Below(3)];
    const unsigned blank = draw.Below(3);
    return Joined(scaled, ".") + (blank == 1 ? " " : "") + prefix + (blank == 2 ? " " : "") +
           std::string(unit);
  }
  return WithExponent(digits, lead, draw);  // 4.7e3, 1E6
}

}  // namespace bench
