// BestCombination on any small set of singles, however far apart, and any
// request: its answer is exactly the brute force's, value bit for bit. Sets
// ten decades wide and more are where rounding makes values of different
// combinations equal and the search's bounds tightest.
//
// The input: a byte whose low bits give the most parts (1 + byte % 3), four
// bytes for the request, then four bytes for each of at most 9 values.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_check.hpp"
#include "tests/fuzz/search_values.hpp"
#include "tests/search_brute_force.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  partseek::fuzz::ByteReader bytes(data, size);
  const int mostParts = 1 + bytes.Next() % 3;
  const auto request = partseek::fuzz::PositiveSingle(bytes);
  const std::vector<float> values = partseek::fuzz::ValueSet(bytes, 9);
  if (!request || values.empty()) return 0;
  const partseek::find::Combination answer =
      partseek::find::BestCombination(partseek::find::Parts(values), *request, mostParts);
  const partseek::find::Combination expected = partseek::testing::BruteBestCombination(
      partseek::testing::EveryCombination(values), *request, mostParts);
  partseek::fuzz::Check(partseek::testing::Same(answer, expected),
                        "a combination other than the brute force's best");
  return 0;
}
