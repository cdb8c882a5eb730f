// Time of one answer of partseek-find's combination and divider searches,
// in process, on the series files the build writes, each series cut to the
// values a resistance is answered from (1 ohm to 22.1 Mohm). Each figure is
// the median of 100 answers timed one by one, the maximum beside it; the
// requests are drawn with a fixed seed, log-uniform between 1 ohm and
// 22.1 Mohm for a combination, uniform in (0.01, 0.99) for a divider with
// the default totals of 1 kOhm to 1 MOhm. One answer before the timed ones
// warms the caches. A series' parts (its values with the decimals they
// stand for) are made once beforehand, as the command makes them once for
// a batch. Goals: three parts of E96 at most 10 ms, of E192 at
// most 50 ms; two parts of either at most 1 ms; a divider of either at
// most 1 ms, a goal of this program's own.
// For scale, a plain enumeration of every combination of one E24 decade
// (1 kOhm to 9.1 kOhm) for requests log-uniform over the values those
// reach, and from its time per combination the time the same enumeration
// would take over the three-part combinations of E96.
// Every answer is checked, so that a broken search cannot make a fast
// figure: its parts are of the series and in formula order and its value
// is theirs; its error is the least there is, found by a binary search for
// the last part beside every choice of the others (of three parts, for
// every tenth answer, the other answers being no worse than the least of
// one or two parts); a divider's likewise, for the top beside every bottom;
// and for the E24 decade the enumeration's best is the search's answer,
// tie-breaks included.
// Usage: find_combination_bench [REPORT.md]
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "console/run_time_failure.hpp"
#include "find/combination_search.hpp"
#include "find/compared_values.hpp"
#include "find/divider_search.hpp"
#include "find/series_answer.hpp"
#include "find/series_catalogue.hpp"
#include "lookup/loaded_series.hpp"
#include "pty_session.hpp"

#ifndef PARTSEEK_SERIES_DIRECTORY
#error "PARTSEEK_SERIES_DIRECTORY names the directory the build writes the series files to"
#endif

namespace {

using partseek::find::BestCombinations;
using partseek::find::BestDividers;
using partseek::find::Combination;
using partseek::find::CombinationValue;
using partseek::find::Divider;
using partseek::find::NominalValue;
using partseek::find::Parts;
using partseek::find::Quantity;
using partseek::find::Snapped;
using partseek::find::Topology;

constexpr std::uint64_t kSeed = 0x636f6d62'696e6521;
constexpr int kRequests = 100;
constexpr int kExactThreePartEvery = 10;
constexpr float kLowest = 1.0f;
constexpr float kHighest = 22100000.0f;
constexpr double kLowestRatio = 0.01;
constexpr double kHighestRatio = 0.99;
constexpr float kTotalMin = 1000.0f;
constexpr float kTotalMax = 1000000.0f;
constexpr float kDecadeFirst = 1000.0f;
constexpr float kDecadeEnd = 10000.0f;
constexpr std::size_t kE24PerDecade = 24;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Draws by the generator's own sequence, which the standard fixes, so the
// requests are the same on every build.
class Draw {
 public:
  double Unit() { return static_cast<double>(engine_() >> 11) * 0x1p-53; }  // in [0, 1)
  float LogUniform(float lowest, float highest) {
    const double low = std::log(static_cast<double>(lowest));
    const double high = std::log(static_cast<double>(highest));
    return std::clamp(static_cast<float>(std::exp(low + Unit() * (high - low))), lowest, highest);
  }

 private:
  std::mt19937_64 engine_{kSeed};
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "find_combination_bench: %s\n", what.c_str());
  std::exit(2);
}

// The values of a series that combinations are made of.
std::vector<float> ResistanceValues(const char* name) {
  const partseek::find::SeriesEntry* entry = partseek::find::FindSeries(name);
  if (entry == nullptr) Fail(std::string("no series ") + name);
  const std::vector<float> all =
      partseek::LoadSeries(PARTSEEK_SERIES_DIRECTORY, entry->fileName, entry->recordLength);
  const partseek::find::SeriesInUse series(*entry, partseek::find::Quantity::kResistance, all);
  const std::span<const float> parts = series.partValues();
  std::printf("%s: %zu values from %g to %g ohms\n", name, parts.size(), parts.front(),
              parts.back());
  return {parts.begin(), parts.end()};
}

// Values compared as the searches compare them: snapped, the request as
// the decimal it stands for.
double ErrorOf(double value, float request) {
  return std::abs(Snapped(value) - Snapped(NominalValue(request)));
}
bool BelowRequest(double value, float request) {
  return Snapped(value) < Snapped(NominalValue(request));
}

std::span<const float> Used(const Combination& combination) {
  return std::span<const float>(combination.parts.data(),
                                static_cast<std::size_t>(combination.count));
}

// "series 3000 2000 = 5000": the parts as singles, the value in full.
std::string Text(const Combination& combination) {
  std::string text(partseek::find::TopologyName(combination.topology));
  char number[32];
  for (const float part : Used(combination)) {
    std::snprintf(number, sizeof number, " %.9g", part);
    text += number;
  }
  std::snprintf(number, sizeof number, " = %.17g", combination.value);
  return text + number;
}

// The combination is one of `values` in formula order, of at most
// `mostParts` parts, and its value is that of its parts.
void CheckShape(std::span<const float> values, const Combination& combination, int mostParts,
                float request) {
  const auto fail = [&](const char* what) {
    Fail("for " + std::to_string(request) + " the answer " + Text(combination) + " " + what);
  };
  const std::span<const float> parts = Used(combination);
  const int count = combination.count;
  if (count < 1 || count > mostParts) fail("has a wrong number of parts");
  for (const float part : parts) {
    if (!std::binary_search(values.begin(), values.end(), part)) fail("has a part of no value");
  }
  bool ordered = false;
  switch (combination.topology) {
    case Topology::kSingle: ordered = count == 1; break;
    case Topology::kSeries:
      ordered = count >= 2 && std::is_sorted(parts.rbegin(), parts.rend());
      break;
    case Topology::kParallel:
      ordered = count >= 2 && std::is_sorted(parts.begin(), parts.end());
      break;
    case Topology::kSeriesParallel: ordered = count == 3 && parts[1] <= parts[2]; break;
    case Topology::kParallelSeries: ordered = count == 3 && parts[1] >= parts[2]; break;
  }
  if (!ordered) fail("is not in formula order");
  if (combination.value != CombinationValue(combination.topology, Quantity::kResistance, parts)) {
    fail("has not the value of its parts");
  }
}

// The least error of the combinations of one topology whose parts but the
// last are `parts` and whose last part runs over values[first, last): as
// the value never decreases when a part grows, the nearest is the first at
// or above the request or the one before it.
double NearestByLastPart(std::span<const float> values, Topology topology,
                         std::array<float, 3> parts, int count, std::size_t first, std::size_t last,
                         float request) {
  const auto valueAt = [&](std::size_t at) {
    parts[static_cast<std::size_t>(count - 1)] = values[at];
    return CombinationValue(topology, Quantity::kResistance,
                            std::span<const float>(parts.data(), count));
  };
  std::size_t low = first;
  std::size_t high = last;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (BelowRequest(valueAt(middle), request)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  double least = kInfinity;
  if (low < last) least = ErrorOf(valueAt(low), request);
  if (low > first) least = std::min(least, ErrorOf(valueAt(low - 1), request));
  return least;
}

// The least error of every combination of at most `mostParts` parts, each
// in formula order.
double LeastError(std::span<const float> values, float request, int mostParts) {
  const std::size_t n = values.size();
  double least = NearestByLastPart(values, Topology::kSingle, {}, 1, 0, n, request);
  if (mostParts < 2) return least;
  for (std::size_t i = 0; i < n; ++i) {
    const std::array<float, 3> parts{values[i]};
    least =
        std::min(least, NearestByLastPart(values, Topology::kSeries, parts, 2, 0, i + 1, request));
    least =
        std::min(least, NearestByLastPart(values, Topology::kParallel, parts, 2, i, n, request));
  }
  if (mostParts < 3) return least;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      const std::array<float, 3> parts{values[i], values[j]};
      if (j <= i) {
        least = std::min(least,
                         NearestByLastPart(values, Topology::kSeries, parts, 3, 0, j + 1, request));
      }
      if (j >= i) {
        least = std::min(least,
                         NearestByLastPart(values, Topology::kParallel, parts, 3, j, n, request));
      }
      least = std::min(
          least, NearestByLastPart(values, Topology::kSeriesParallel, parts, 3, j, n, request));
      least = std::min(
          least, NearestByLastPart(values, Topology::kParallelSeries, parts, 3, 0, j + 1, request));
    }
  }
  return least;
}

// Every combination of at most three parts of `values`, each multiset once
// in each topology: the answer by the search's order, and how many there
// were.
class Enumeration {
 public:
  Enumeration(std::span<const float> values, float request)
      : target_(Snapped(NominalValue(request))) {
    const std::size_t n = values.size();
    // The decimals the singles stand for, made once, as a plain
    // enumeration would, so that the time is that of the combinations.
    std::vector<double> nominals;
    for (const float value : values) nominals.push_back(NominalValue(value));
    for (std::size_t i = 0; i < n; ++i) {
      const float a = values[i];
      const double na = nominals[i];
      Consider(Topology::kSingle, 1, {a}, na);
      for (std::size_t j = 0; j < n; ++j) {
        const float b = values[j];
        const double nb = nominals[j];
        if (j <= i) Consider(Topology::kSeries, 2, {a, b}, na + nb);
        if (j >= i) Consider(Topology::kParallel, 2, {a, b}, 1 / (1 / na + 1 / nb));
        for (std::size_t k = 0; k < n; ++k) {
          const float c = values[k];
          const double nc = nominals[k];
          if (j <= i && k <= j) Consider(Topology::kSeries, 3, {a, b, c}, na + nb + nc);
          if (j >= i && k >= j) {
            Consider(Topology::kParallel, 3, {a, b, c}, 1 / (1 / na + 1 / nb + 1 / nc));
          }
          if (j <= k) Consider(Topology::kSeriesParallel, 3, {a, b, c}, na + 1 / (1 / nb + 1 / nc));
          if (j >= k)
            Consider(Topology::kParallelSeries, 3, {a, b, c}, 1 / (1 / na + 1 / (nb + nc)));
        }
      }
    }
  }

  const Combination& best() const { return best_; }
  std::uint64_t combinations() const { return combinations_; }

 private:
  void Consider(Topology topology, int count, std::array<float, 3> parts, double value) {
    ++combinations_;
    const Combination candidate{topology, count, parts, value};
    const double error = std::abs(Snapped(candidate.value) - target_);
    if (error < bestError_ || (error == bestError_ && Before(candidate, best_))) {
      best_ = candidate;
      bestError_ = error;
    }
  }

  // The order after the error, for combinations of equal error.
  static bool Before(const Combination& x, const Combination& y) {
    if (x.count != y.count) return x.count < y.count;
    const float xLargest = *std::max_element(Used(x).begin(), Used(x).end());
    const float yLargest = *std::max_element(Used(y).begin(), Used(y).end());
    if (xLargest != yLargest) return xLargest < yLargest;
    if (x.value != y.value) return x.value < y.value;
    if (x.topology != y.topology) return x.topology < y.topology;
    return std::lexicographical_compare(Used(x).begin(), Used(x).end(), Used(y).begin(),
                                        Used(y).end());
  }

  double target_;  // the request as the search compares it
  Combination best_{};
  double bestError_ = kInfinity;
  std::uint64_t combinations_ = 0;
};

// The enumeration's count for n values: the singles, the pairs in series
// and in parallel, the triples in series and in parallel, and one part
// beside every pair in the two mixed topologies.
std::uint64_t CombinationCount(std::uint64_t n) {
  const std::uint64_t pairs = n * (n + 1) / 2;
  const std::uint64_t triples = n * (n + 1) * (n + 2) / 6;
  return n + 2 * pairs + 2 * triples + 2 * n * pairs;
}

bool Same(const Combination& x, const Combination& y) {
  return x.topology == y.topology && x.count == y.count && x.value == y.value &&
         std::equal(Used(x).begin(), Used(x).end(), Used(y).begin(), Used(y).end());
}

// The divider is of two values with a total within the bounds, its ratio
// is theirs, and its error the least of every such pair: for each bottom
// the tops within the bounds are a run of values whose ratio never grows.
void CheckDivider(std::span<const float> values, double ratio,
                  const std::vector<Divider>& answers) {
  const auto fail = [&](const std::string& what) {
    Fail("divider for " + std::to_string(ratio) + ": " + what);
  };
  if (answers.size() != 1) fail("not one answer");
  const Divider* got = &answers.front();
  const auto total = [](float top, float bottom) {
    return NominalValue(top) + NominalValue(bottom);
  };
  const auto achieved = [&](float top, float bottom) {
    return NominalValue(bottom) / total(top, bottom);
  };
  const auto error = [&](double value) { return std::abs(Snapped(value) - Snapped(ratio)); };
  if (!std::binary_search(values.begin(), values.end(), got->top) ||
      !std::binary_search(values.begin(), values.end(), got->bottom)) {
    fail("a part of no value");
  }
  if (total(got->top, got->bottom) < kTotalMin || total(got->top, got->bottom) > kTotalMax) {
    fail("a total out of bounds");
  }
  if (got->achieved != achieved(got->top, got->bottom)) fail("not the ratio of its parts");
  double least = kInfinity;
  for (const float bottom : values) {
    const auto first = std::partition_point(
        values.begin(), values.end(), [&](float top) { return total(top, bottom) < kTotalMin; });
    const auto last = std::partition_point(
        first, values.end(), [&](float top) { return total(top, bottom) <= kTotalMax; });
    const auto at = std::partition_point(
        first, last, [&](float top) { return Snapped(achieved(top, bottom)) > Snapped(ratio); });
    if (at != last) least = std::min(least, error(achieved(*at, bottom)));
    if (at != first) least = std::min(least, error(achieved(*(at - 1), bottom)));
  }
  if (error(got->achieved) != least) {
    char text[160];
    std::snprintf(text, sizeof text, "top %.9g bottom %.9g, error %.17g, the least is %.17g",
                  got->top, got->bottom, error(got->achieved), least);
    fail(text);
  }
}

struct Times {
  double median;
  double most;
};

// Times `answer` once for each request, after one answer not timed, and
// hands each result to `check` afterwards.
template <typename Request, typename Answer, typename Check>
Times TimeEach(const std::vector<Request>& requests, Answer&& answer, Check&& check) {
  check(requests.front(), answer(requests.front()));
  std::vector<double> seconds;
  for (const Request& request : requests) {
    const auto start = std::chrono::steady_clock::now();
    const auto result = answer(request);
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    check(request, result);
  }
  return {bench::Median(seconds), *std::max_element(seconds.begin(), seconds.end())};
}

std::string Duration(double seconds) {
  char text[32];
  if (seconds >= 1) {
    std::snprintf(text, sizeof text, "%.2f s", seconds);
  } else if (seconds >= 1e-3) {
    std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
  } else {
    std::snprintf(text, sizeof text, "%.1f µs", seconds * 1e6);
  }
  return text;
}

std::string Measured(const Times& times) {
  return Duration(times.median) + " (max " + Duration(times.most) + ")";
}

void CombinationRow(const char* report, const char* name, std::span<const float> values,
                    int mostParts, const std::vector<float>& requests, int goalMs) {
  const double goalSeconds = goalMs * 1e-3;
  int answered = 0;
  const Parts parts(values);
  const Times times = TimeEach(
      requests,
      [&](float request) {
        return BestCombinations(parts, Quantity::kResistance, request, mostParts, 1).front();
      },
      [&](float request, const Combination& got) {
        CheckShape(values, got, mostParts, request);
        const bool exact = mostParts < 3 || answered++ % kExactThreePartEvery == 0;
        const double least = LeastError(values, request, exact ? mostParts : 2);
        const double error = ErrorOf(got.value, request);
        if (exact ? error != least : error > least) {
          char text[200];
          std::snprintf(text, sizeof text,
                        "for %.9g the answer %s has error %.17g, the least is %.17g", request,
                        Text(got).c_str(), error, least);
          Fail(text);
        }
      });
  const std::string count = mostParts == 3 ? "three" : "two";
  bench::ReportRow(report, "Best of " + count + " " + name + " resistors, median of 100",
                   Measured(times), "<= " + std::to_string(goalMs) + " ms",
                   bench::Verdict(times.median <= goalSeconds));
}

void DividerRow(const char* report, const char* name, std::span<const float> values,
                const std::vector<double>& ratios) {
  constexpr double kGoalSeconds = 1e-3;
  const Parts parts(values);
  const Times times = TimeEach(
      ratios, [&](double ratio) { return BestDividers(parts, ratio, kTotalMin, kTotalMax, 1); },
      [&](double ratio, const std::vector<Divider>& got) { CheckDivider(values, ratio, got); });
  bench::ReportRow(report, std::string("Best ") + name + " divider, median of 100", Measured(times),
                   "<= 1 ms (own goal)", bench::Verdict(times.median <= kGoalSeconds));
}

void BruteForceRows(const char* report, std::span<const float> decade, std::size_t e96Count) {
  const std::uint64_t combinations = CombinationCount(decade.size());
  Draw draw;
  std::vector<float> requests;
  for (int i = 0; i < kRequests; ++i) {
    requests.push_back(draw.LogUniform(decade.front() / 3, decade.back() * 3));
  }
  const Times times = TimeEach(
      requests, [&](float request) { return Enumeration(decade, request); },
      [&](float request, const Enumeration& enumeration) {
        if (enumeration.combinations() != combinations) Fail("the enumeration's count is off");
        const Combination searched =
            BestCombinations(Parts(decade), Quantity::kResistance, request, 3, 1).front();
        if (!Same(searched, enumeration.best())) {
          Fail("for " + std::to_string(request) + " of the E24 decade the search answers " +
               Text(searched) + ", the enumeration " + Text(enumeration.best()));
        }
      });
  const std::uint64_t e96Combinations = CombinationCount(e96Count);
  const double perCombination = times.median / static_cast<double>(combinations);
  char figure[128];
  std::snprintf(figure, sizeof figure,
                "Brute force of one E24 decade (%llu combinations), median of 100",
                static_cast<unsigned long long>(combinations));
  bench::ReportRow(report, figure, Measured(times), "-", "");
  std::snprintf(figure, sizeof figure,
                "Brute force of three E96 resistors (%llu combinations), estimated",
                static_cast<unsigned long long>(e96Combinations));
  char measured[64];
  std::snprintf(measured, sizeof measured, "%s (%.2f ns a combination, as for E24)",
                Duration(perCombination * static_cast<double>(e96Combinations)).c_str(),
                perCombination * 1e9);
  bench::ReportRow(report, figure, measured, "-", "");
}

}  // namespace

int main(int argc, char** argv) {
  const char* report = argc > 1 ? argv[1] : nullptr;
  try {
    const std::vector<float> e96 = ResistanceValues("E96");
    const std::vector<float> e192 = ResistanceValues("E192");
    const std::vector<float> e24 = ResistanceValues("E24");
    const auto decadeFirst = std::lower_bound(e24.begin(), e24.end(), kDecadeFirst);
    const std::vector<float> decade(decadeFirst,
                                    std::lower_bound(decadeFirst, e24.end(), kDecadeEnd));
    if (decade.size() != kE24PerDecade) Fail("the E24 decade has not 24 values");
    std::fflush(stdout);

    Draw draw;
    std::vector<float> requests;
    for (int i = 0; i < kRequests; ++i) requests.push_back(draw.LogUniform(kLowest, kHighest));
    std::vector<double> ratios;
    for (int i = 0; i < kRequests; ++i) {
      ratios.push_back(kLowestRatio + draw.Unit() * (kHighestRatio - kLowestRatio));
    }

    CombinationRow(report, "E96", e96, 3, requests, 10);
    CombinationRow(report, "E192", e192, 3, requests, 50);
    CombinationRow(report, "E96", e96, 2, requests, 1);
    CombinationRow(report, "E192", e192, 2, requests, 1);
    DividerRow(report, "E96", e96, ratios);
    DividerRow(report, "E192", e192, ratios);
    BruteForceRows(report, decade, e96.size());
  } catch (const partseek::RunTimeFailure& failure) {
    Fail(std::string(failure.what()) + " in " + failure.operation());
  }
  return 0;
}
