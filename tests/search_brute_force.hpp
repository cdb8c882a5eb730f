// The combination and divider searches' rules written out as plain
// enumerations, apart from the searches: every combination of up to three
// resistors or capacitors and every pair, each valued by its formula from
// the decimals its singles stand for, those that use a part more often than
// stocked dropped, and sorted as the searches' headers state, the first
// few taken. Slow and obviously right, for the tests and fuzz targets that
// hold the searches to them. Only the exact distance of two doubles is
// taken from the searches' own code; it is checked on its own.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "find/combination_search.hpp"
#include "find/compared_values.hpp"
#include "find/divider_search.hpp"

namespace partseek::testing {

using find::Combination;
using find::DistanceBetween;
using find::Divider;
using find::Quantity;
using find::Topology;

inline constexpr Topology kTopologies[] = {Topology::kSingle, Topology::kSeries,
                                           Topology::kParallel, Topology::kSeriesParallel,
                                           Topology::kParallelSeries};

// --- How values are compared, written apart from compared_values.hpp ---

// The decimal a single stands for: of the decimals with the fewest
// significant digits that read back as the same single, the nearest to it,
// read as a double. For each count of digits the single's own decimal
// rounded to that many is the nearest, if it reads back; otherwise the
// nearer of the two beside it that does.
// Each single's decimal is remembered, as an enumeration asks for the same
// few again and again.
inline double Decimal(float value) {
  thread_local std::unordered_map<std::uint32_t, double> known;
  const auto [entry, added] = known.try_emplace(std::bit_cast<std::uint32_t>(value), 0.0);
  if (!added) return entry->second;
  for (int digits = 1;; ++digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    std::string mantissa(text, std::strchr(text, 'e'));
    mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
    const int exponent = std::atoi(std::strchr(text, 'e') + 1) - (digits - 1);
    // The decimal `step` last places from the rounded one, if it reads back.
    const auto readingBack = [&](long long step) -> std::optional<double> {
      const std::string candidate =
          std::to_string(std::stoll(mantissa) + step) + "e" + std::to_string(exponent);
      if (std::strtof(candidate.c_str(), nullptr) != value) return std::nullopt;
      return std::strtod(candidate.c_str(), nullptr);
    };
    if (const auto own = readingBack(0)) return entry->second = *own;
    const auto below = readingBack(-1);
    const auto above = readingBack(1);
    if (below && above) {
      return entry->second =
                 std::fabs(*below - value) <= std::fabs(*above - value) ? *below : *above;
    }
    if (below || above) return entry->second = below ? *below : *above;
  }
}

// Rounded to 40 significant bits, a half away from zero.
inline double Snap(double value) {
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);  // in [0.5, 1)
  return std::ldexp(std::round(std::ldexp(fraction, 40)), exponent - 40);
}

// How many times each value may be used in one combination or divider;
// a value not in it, as often as wanted.
using Limits = std::map<float, int>;

// Whether no part is used more often than `limits` allows.
inline bool WithinLimits(std::span<const float> parts, const Limits& limits) {
  for (float part : parts) {
    const auto limit = limits.find(part);
    if (limit != limits.end() && std::count(parts.begin(), parts.end(), part) > limit->second) {
      return false;
    }
  }
  return true;
}

// --- Combinations ---

inline double Reciprocal(double a, double b) { return 1.0 / (1.0 / a + 1.0 / b); }
inline double Reciprocal(double a, double b, double c) {
  return 1.0 / (1.0 / a + 1.0 / b + 1.0 / c);
}

// The value of parts in formula order, from their decimals: sums left to
// right, reciprocals as one over the reciprocals summed left to right.
// Resistors in series add and in parallel combine as reciprocals,
// capacitors the other way round.
inline double FormulaValue(Topology topology, Quantity quantity, int count,
                           const std::array<float, 3>& parts) {
  const double a = Decimal(parts[0]);
  const double b = count > 1 ? Decimal(parts[1]) : 0;
  const double c = count > 2 ? Decimal(parts[2]) : 0;
  const auto sum = [&] { return count == 2 ? a + b : a + b + c; };
  const auto reciprocal = [&] { return count == 2 ? Reciprocal(a, b) : Reciprocal(a, b, c); };
  if (quantity == Quantity::kResistance) {
    switch (topology) {
      case Topology::kSingle: return a;
      case Topology::kSeries: return sum();
      case Topology::kParallel: return reciprocal();
      case Topology::kSeriesParallel: return a + Reciprocal(b, c);
      case Topology::kParallelSeries: return Reciprocal(a, b + c);
    }
  }
  switch (topology) {
    case Topology::kSingle: return a;
    case Topology::kSeries: return reciprocal();
    case Topology::kParallel: return sum();
    // a in series with the pair in parallel, b + c.
    case Topology::kSeriesParallel: return Reciprocal(a, b + c);
    // a beside the pair in series.
    case Topology::kParallelSeries: return a + Reciprocal(b, c);
  }
  return 0.0;
}

// The parts a topology of `count` parts can take.
inline bool Takes(Topology topology, int count) {
  switch (topology) {
    case Topology::kSingle: return count == 1;
    case Topology::kSeries:
    case Topology::kParallel: return count == 2 || count == 3;
    case Topology::kSeriesParallel:
    case Topology::kParallelSeries: return count == 3;
  }
  return false;
}

// The parts put in formula order, the unused ones zero, and valued. A group
// of parts that adds is written largest first, one of reciprocals smallest
// first: for resistors a series largest first, a parallel smallest first,
// the pair of series-parallel ascending and that of parallel-series
// descending; for capacitors the other way round.
inline Combination Arranged(Topology topology, Quantity quantity, int count,
                            std::array<float, 3> parts) {
  for (int i = count; i < 3; ++i) parts[i] = 0.0f;
  const auto used = parts.begin() + count;
  const bool resistors = quantity == Quantity::kResistance;
  // At most three parts, put in order by swapping neighbours: the
  // library's sort makes the compiler warn of bounds it never reaches.
  const auto ordered = [&](auto from, auto before) {
    for (auto i = from; i != used; ++i) {
      for (auto j = i; j != from && before(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
    }
  };
  const auto largestFirst = [&](auto from) { ordered(from, std::greater<>()); };
  const auto smallestFirst = [&](auto from) { ordered(from, std::less<>()); };
  switch (topology) {
    case Topology::kSingle: break;
    case Topology::kSeries:
      resistors ? largestFirst(parts.begin()) : smallestFirst(parts.begin());
      break;
    case Topology::kParallel:
      resistors ? smallestFirst(parts.begin()) : largestFirst(parts.begin());
      break;
    case Topology::kSeriesParallel:
      resistors ? smallestFirst(parts.begin() + 1) : largestFirst(parts.begin() + 1);
      break;
    case Topology::kParallelSeries:
      resistors ? largestFirst(parts.begin() + 1) : smallestFirst(parts.begin() + 1);
      break;
  }
  return {topology, count, parts, FormulaValue(topology, quantity, count, parts)};
}

inline float Largest(const Combination& c) {
  return *std::max_element(c.parts.begin(), c.parts.begin() + c.count);
}

// Whether x comes before y for the request: the smaller error (compared
// exactly, the distance itself being checked on its own), fewer parts, the
// smaller largest part, the smaller value, the earlier topology, then the
// parts in formula order one by one.
inline bool Precedes(const Combination& x, const Combination& y, float request) {
  const double target = Snap(Decimal(request));
  const find::Distance xError = DistanceBetween(Snap(x.value), target);
  const find::Distance yError = DistanceBetween(Snap(y.value), target);
  if (xError != yError) return xError < yError;
  if (x.count != y.count) return x.count < y.count;
  if (Largest(x) != Largest(y)) return Largest(x) < Largest(y);
  if (x.value != y.value) return x.value < y.value;
  if (x.topology != y.topology) return x.topology < y.topology;
  for (int i = 0; i < x.count; ++i) {
    if (x.parts[i] != y.parts[i]) return x.parts[i] < y.parts[i];
  }
  return false;
}

inline bool Same(const Combination& x, const Combination& y) {
  return x.topology == y.topology && x.count == y.count &&
         std::equal(x.parts.begin(), x.parts.begin() + x.count, y.parts.begin()) &&
         std::bit_cast<std::uint64_t>(x.value) == std::bit_cast<std::uint64_t>(y.value);
}

// Every combination of one to `mostParts` parts of the values, each
// multiset once per topology, those of one part first, then two, then three.
inline std::vector<Combination> EveryCombination(const std::vector<float>& values,
                                                 Quantity quantity, int mostParts = 3) {
  std::vector<Combination> all;
  const int n = static_cast<int>(values.size());
  for (int i = 0; i < n; ++i) all.push_back(Arranged(Topology::kSingle, quantity, 1, {values[i]}));
  for (int count = 2; count <= mostParts; ++count) {
    for (Topology topology : kTopologies) {
      if (!Takes(topology, count)) continue;
      for (int i = 0; i < n; ++i) {
        for (int j = count == 2 ? i : 0; j < n; ++j) {
          if (count == 2) {
            all.push_back(Arranged(topology, quantity, 2, {values[i], values[j]}));
            continue;
          }
          // The first part stands alone in a mixed topology; the other two
          // and the parts of a series or parallel form a multiset.
          const bool mixed =
              topology == Topology::kSeriesParallel || topology == Topology::kParallelSeries;
          if (!mixed && j < i) continue;
          for (int k = j; k < n; ++k) {
            all.push_back(Arranged(topology, quantity, 3, {values[i], values[j], values[k]}));
          }
        }
      }
    }
  }
  return all;
}

// The first `count` of the candidates sorted by `before`, a total order.
template <class T, class Before>
std::vector<T> FirstInOrder(const std::vector<T>& candidates, int count, const Before& before) {
  std::vector<const T*> order;
  for (const T& candidate : candidates) order.push_back(&candidate);
  const auto end = order.begin() + std::min<std::ptrdiff_t>(count, order.size());
  std::partial_sort(order.begin(), end, order.end(),
                    [&](const T* x, const T* y) { return before(*x, *y); });
  std::vector<T> first;
  for (auto at = order.begin(); at != end; ++at) first.push_back(**at);
  return first;
}

// The first `count` combinations of `all` (EveryCombination) of at most
// `mostParts` parts within the limits, best first.
inline std::vector<Combination> BruteBestCombinations(const std::vector<Combination>& all,
                                                      float request, int mostParts, int count,
                                                      const Limits& limits = {}) {
  std::vector<Combination> allowed;
  for (const Combination& c : all) {
    if (c.count <= mostParts && WithinLimits(std::span(c.parts.data(), c.count), limits)) {
      allowed.push_back(c);
    }
  }
  return FirstInOrder(allowed, count, [&](const Combination& x, const Combination& y) {
    return Precedes(x, y, request);
  });
}

inline bool Same(const std::vector<Combination>& x, const std::vector<Combination>& y) {
  return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                    [](const Combination& a, const Combination& b) { return Same(a, b); });
}

// --- Dividers ---

inline double Total(const Divider& d) { return Decimal(d.top) + Decimal(d.bottom); }
inline double Achieved(float top, float bottom) {
  return Decimal(bottom) / (Decimal(top) + Decimal(bottom));
}

// How far the total lies from the middle of the bounds on a log scale.
inline double Spread(const Divider& d, double middle) {
  return std::max(Total(d) / middle, middle / Total(d));
}

// What a pair is measured by: a divider's ratio, or the gain 1 + top /
// bottom of a regulator's feedback pair.
enum class PairMeasure { kRatio, kGain };

inline double Measured(const Divider& d, PairMeasure measure) {
  if (measure == PairMeasure::kRatio) return d.achieved;
  return 1.0 + Decimal(d.top) / Decimal(d.bottom);
}

// Whether x comes before y: the smaller error of the measure against the
// wanted one (snapped, compared exactly, the distance itself being checked
// on its own), the total nearer the middle, the smaller achieved ratio, the
// smaller total, the smaller top.
inline bool Precedes(const Divider& x, const Divider& y, double wanted, double middle,
                     PairMeasure measure) {
  const auto xError = DistanceBetween(Snap(Measured(x, measure)), Snap(wanted));
  const auto yError = DistanceBetween(Snap(Measured(y, measure)), Snap(wanted));
  if (xError != yError) return xError < yError;
  if (Spread(x, middle) != Spread(y, middle)) return Spread(x, middle) < Spread(y, middle);
  if (x.achieved != y.achieved) return x.achieved < y.achieved;
  if (Total(x) != Total(y)) return Total(x) < Total(y);
  return x.top < y.top;
}

// The first `count` pairs of the values with a total within the bounds
// and within the limits, best first, for the ratio or the gain `wanted`.
inline std::vector<Divider> BruteBestDividers(const std::vector<float>& values, double wanted,
                                              float totalMin, float totalMax, int count,
                                              const Limits& limits = {},
                                              PairMeasure measure = PairMeasure::kRatio) {
  const double low = Decimal(totalMin);
  const double high = Decimal(totalMax);
  const double middle = std::sqrt(low * high);
  std::vector<Divider> allowed;
  for (float top : values) {
    for (float bottom : values) {
      const Divider d{top, bottom, Achieved(top, bottom)};
      if (Total(d) < low || Total(d) > high) continue;
      if (!WithinLimits(std::array{top, bottom}, limits)) continue;
      allowed.push_back(d);
    }
  }
  return FirstInOrder(allowed, count, [&](const Divider& x, const Divider& y) {
    return Precedes(x, y, wanted, middle, measure);
  });
}

inline bool Same(const Divider& x, const Divider& y) {
  return x.top == y.top && x.bottom == y.bottom &&
         std::bit_cast<std::uint64_t>(x.achieved) == std::bit_cast<std::uint64_t>(y.achieved);
}

inline bool Same(const std::vector<Divider>& x, const std::vector<Divider>& y) {
  return std::equal(x.begin(), x.end(), y.begin(), y.end(),
                    [](const Divider& a, const Divider& b) { return Same(a, b); });
}

}  // namespace partseek::testing
