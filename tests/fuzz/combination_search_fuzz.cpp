// BestCombinations on any small set of singles, however far apart, and any
// request, of resistors or capacitors, with or without limits on how often
// each part may be used: its answers are exactly the brute force's first,
// values bit for bit. Sets ten decades wide and more are where rounding
// makes values of different combinations equal and the search's bounds
// tightest.
//
// The input: a byte whose low bits give the most parts (1 + byte % 3); a
// byte whose lowest bit asks for capacitors, the next for limits, the rest
// the count (1 + rest % 20); four bytes whose bits two by two give the
// limits of the values in ascending order (1 + bits % 3 uses, 3 being as
// many as any combination has); four bytes for the request; then four
// bytes for each of at most 9 values.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_check.hpp"
#include "tests/fuzz/search_values.hpp"
#include "tests/search_brute_force.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  partseek::fuzz::ByteReader bytes(data, size);
  const int mostParts = 1 + bytes.Next() % 3;
  const std::uint8_t choices = bytes.Next();
  const auto quantity =
      choices & 1 ? partseek::find::Quantity::kCapacitance : partseek::find::Quantity::kResistance;
  const bool limited = choices & 2;
  const int count = 1 + (choices >> 2) % 20;
  const std::uint32_t limitBits = partseek::fuzz::Word(bytes);
  const auto request = partseek::fuzz::PositiveSingle(bytes);
  const std::vector<float> values = partseek::fuzz::ValueSet(bytes, 9);
  if (!request || values.empty()) return 0;
  std::vector<int> most;
  partseek::testing::Limits limits;
  if (limited) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      most.push_back(1 + (limitBits >> (2 * i) & 3) % 3);
      limits[values[i]] = most.back();
    }
  }
  const auto answers = partseek::find::BestCombinations(partseek::find::Parts(values, most),
                                                        quantity, *request, mostParts, count);
  const auto expected = partseek::testing::BruteBestCombinations(
      partseek::testing::EveryCombination(values, quantity), *request, mostParts, count, limits);
  partseek::fuzz::Check(partseek::testing::Same(answers, expected),
                        "combinations other than the brute force's first");
  return 0;
}
