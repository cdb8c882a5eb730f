// Value sets and singles for the combination and divider fuzz targets: any
// four bytes as the bits of a single, made positive; NaNs, infinities and
// zeros are dropped, so every set meets the searches' terms however far
// apart its values lie.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "tests/fuzz/byte_reader.hpp"

namespace partseek::fuzz {

// Four bytes, the first the most significant.
inline std::uint32_t Word(ByteReader& bytes) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits = bits << 8 | bytes.Next();
  return bits;
}

inline std::optional<float> PositiveSingle(ByteReader& bytes) {
  const float value = std::fabs(std::bit_cast<float>(Word(bytes)));
  if (!std::isfinite(value) || value == 0) return std::nullopt;
  return value;
}

// At most `most` values from the rest of the input, strictly ascending.
inline std::vector<float> ValueSet(ByteReader& bytes, std::size_t most) {
  std::vector<float> values;
  while (!bytes.empty() && values.size() < most) {
    if (const auto value = PositiveSingle(bytes)) values.push_back(*value);
  }
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  return values;
}

}  // namespace partseek::fuzz
