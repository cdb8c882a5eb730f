// BestDivider on any small set of singles, any ratio strictly between 0
// and 1 and any bounds of the total: exactly the brute force's pair, or
// nothing where it finds none.
//
// The input: eight bytes for the ratio (53 bits of a fraction), four bytes
// for each bound (in either order), then four bytes for each of at most 16
// values.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "tests/fuzz/fuzz_check.hpp"
#include "tests/fuzz/search_values.hpp"
#include "tests/search_brute_force.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  partseek::fuzz::ByteReader bytes(data, size);
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits = bits << 8 | bytes.Next();
  const double ratio = static_cast<double>(bits >> 11) * 0x1p-53;
  auto totalMin = partseek::fuzz::PositiveSingle(bytes);
  auto totalMax = partseek::fuzz::PositiveSingle(bytes);
  const std::vector<float> values = partseek::fuzz::ValueSet(bytes, 16);
  if (ratio == 0 || !totalMin || !totalMax || values.empty()) return 0;
  if (*totalMin > *totalMax) std::swap(totalMin, totalMax);
  const auto answer =
      partseek::find::BestDivider(partseek::find::Parts(values), ratio, *totalMin, *totalMax);
  const auto expected = partseek::testing::BruteBestDivider(values, ratio, *totalMin, *totalMax);
  partseek::fuzz::Check(partseek::testing::Same(answer, expected),
                        "a divider other than the brute force's best");
  return 0;
}
