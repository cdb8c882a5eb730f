// BestDividers on any small set of singles, any ratio strictly between 0
// and 1 and any bounds of the total, with or without limits on how often
// each part may be used, and BestFeedbackPairs on the same for the gain
// 1 / ratio: exactly the brute force's first pairs, or none where it finds
// none.
//
// The input: a byte whose lowest bit asks for limits, the rest the count
// (1 + rest % 20); two bytes whose bits one by one give the limits of the
// values in ascending order (1 or 2 uses, 2 being as many as a divider
// has); eight bytes for the ratio (53 bits of a fraction); four bytes for
// each bound (in either order); then four bytes for each of at most 16
// values.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "tests/fuzz/fuzz_check.hpp"
#include "tests/fuzz/search_values.hpp"
#include "tests/search_brute_force.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  partseek::fuzz::ByteReader bytes(data, size);
  const std::uint8_t choices = bytes.Next();
  const bool limited = choices & 1;
  const int count = 1 + (choices >> 1) % 20;
  const unsigned limitBits = bytes.Next() << 8 | bytes.Next();
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = bits << 8 | bytes.Next();
  const double ratio = static_cast<double>(bits >> 11) * 0x1p-53;
  auto totalMin = partseek::fuzz::PositiveSingle(bytes);
  auto totalMax = partseek::fuzz::PositiveSingle(bytes);
  const std::vector<float> values = partseek::fuzz::ValueSet(bytes, 16);
  if (ratio == 0 || !totalMin || !totalMax || values.empty()) return 0;
  if (*totalMin > *totalMax) std::swap(totalMin, totalMax);
  std::vector<int> most;
  partseek::testing::Limits limits;
  if (limited) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      most.push_back(1 + (limitBits >> i & 1));
      limits[values[i]] = most.back();
    }
  }
  const auto answers = partseek::find::BestDividers(partseek::find::Parts(values, most), ratio,
                                                    *totalMin, *totalMax, count);
  const auto expected =
      partseek::testing::BruteBestDividers(values, ratio, *totalMin, *totalMax, count, limits);
  partseek::fuzz::Check(partseek::testing::Same(answers, expected),
                        "dividers other than the brute force's first");
  const auto pairs = partseek::find::BestFeedbackPairs(partseek::find::Parts(values, most),
                                                       1 / ratio, *totalMin, *totalMax, count);
  const auto expectedPairs =
      partseek::testing::BruteBestDividers(values, 1 / ratio, *totalMin, *totalMax, count, limits,
                                           partseek::testing::PairMeasure::kGain);
  partseek::fuzz::Check(partseek::testing::Same(pairs, expectedPairs),
                        "feedback pairs other than the brute force's first");
  return 0;
}
