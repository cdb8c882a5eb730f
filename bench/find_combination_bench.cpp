// Time of one answer of partseek-find's combination and divider searches,
// in process, on the series files the build writes, each series cut to the
// values a resistance is answered from (1 ohm to 22.1 Mohm), and on a stock
// list of 5,000 resistors. Each figure is the median of 100 answers timed
// one by one, the maximum beside it; the requests are drawn with a fixed
// seed, log-uniform between 1 ohm and 22.1 Mohm for a combination, uniform
// in (0.01, 0.99) for a divider with the default totals of 1 kOhm to
// 1 MOhm. One answer before the timed ones warms the caches. A series'
// parts (its values with the decimals they stand for) are made once
// beforehand, as the command makes them once for a batch. Goals: three
// parts of E96 at most 10 ms, of E192 at most 50 ms; two parts of either at
// most 1 ms; a divider of either at most 1 ms, a goal of this program's
// own; the first ten of three E96 parts at most twice the time of the
// first one, each request answered both ways in turn; three parts of the
// stock list at most 50 ms. The stock: every E192 value, and values of four
// significant digits drawn log-uniform over the same range, 5,000 in all,
// each held one to three times, all drawn with a fixed seed.
// For scale, a plain enumeration of every combination of one E24 decade
// (1 kOhm to 9.1 kOhm) for requests log-uniform over the values those
// reach, and from its time per combination the time the same enumeration
// would take over the three-part combinations of E96.
// Every answer is checked, so that a broken search cannot make a fast
// figure: its parts are of the series and in formula order, used no more
// often than stocked, and its value is theirs; its error is the least
// there is, found by a binary search for the last part beside every choice
// of the others (of three parts, for every tenth answer of a series and
// every twenty-fifth of the stock, the other answers being no worse than
// the least of one or two parts); the first ten are in order and the first
// of them is the first alone; a divider's likewise, for the top beside
// every bottom; and for the E24 decade the enumeration's best is the
// search's answer, tie-breaks included.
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
#include <set>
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
using partseek::find::FormulaValue;
using partseek::find::NominalValue;
using partseek::find::Parts;
using partseek::find::Quantity;
using partseek::find::Snapped;
using partseek::find::Topology;

constexpr std::uint64_t kSeed = 0x636f6d62'696e6521;
constexpr int kRequests = 100;
constexpr int kExactThreePartEvery = 10;
constexpr int kExactStockThreePartEvery = 25;
constexpr int kFirstFew = 10;
constexpr double kFirstFewGoal = 2.0;
constexpr std::size_t kStockParts = 5000;
constexpr int kMostStocked = 3;
constexpr std::uint64_t kStockSeed = 0x73746f636b6c6973;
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
  explicit Draw(std::uint64_t seed = kSeed) : engine_(seed) {}
  double Unit() { return static_cast<double>(engine_() >> 11) * 0x1p-53; }  // in [0, 1)
  float LogUniform(float lowest, float highest) {
    const double low = std::log(static_cast<double>(lowest));
    const double high = std::log(static_cast<double>(highest));
    return std::clamp(static_cast<float>(std::exp(low + Unit() * (high - low))), lowest, highest);
  }

 private:
  std::mt19937_64 engine_;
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

// A stock list: its values and how many times each is held.
struct Stock {
  std::vector<float> values;
  std::vector<int> most;
};

// Every E192 value, then values of four significant digits log-uniform
// over the same range until there are kStockParts, each held one to
// kMostStocked times.
Stock MakeStock(const std::vector<float>& e192) {
  Draw draw(kStockSeed);
  std::set<float> values(e192.begin(), e192.end());
  while (values.size() < kStockParts) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3e",
                  static_cast<double>(draw.LogUniform(e192.front(), e192.back())));
    values.insert(std::strtof(text, nullptr));
  }
  Stock stock{{values.begin(), values.end()}, {}};
  for (std::size_t i = 0; i < stock.values.size(); ++i) {
    stock.most.push_back(1 + static_cast<int>(draw.Unit() * kMostStocked));
  }
  std::printf("stock: %zu values from %g to %g ohms, each held 1 to %d times\n",
              stock.values.size(), stock.values.front(), stock.values.back(), kMostStocked);
  return stock;
}

// Values compared as the searches compare them: snapped, against the
// request as the decimal it stands for, snapped.
double Target(float request) { return Snapped(NominalValue(request)); }
double ErrorOf(double value, double target) { return std::abs(Snapped(value) - target); }
bool Below(double value, double target) { return Snapped(value) < target; }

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

// The position of a part among the values.
std::size_t PositionOf(std::span<const float> values, float part) {
  return static_cast<std::size_t>(std::lower_bound(values.begin(), values.end(), part) -
                                  values.begin());
}

// The combination is one of `parts` in formula order, of at most
// `mostParts` parts, none used more often than stocked, and its value is
// that of its parts.
void CheckShape(const Parts& stock, const Combination& combination, int mostParts, float request) {
  const auto fail = [&](const char* what) {
    Fail("for " + std::to_string(request) + " the answer " + Text(combination) + " " + what);
  };
  const std::span<const float> values = stock.singles;
  const std::span<const float> parts = Used(combination);
  const int count = combination.count;
  if (count < 1 || count > mostParts) fail("has a wrong number of parts");
  std::array<std::size_t, 3> at{};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (!std::binary_search(values.begin(), values.end(), parts[i])) fail("has a part of no value");
    at[i] = PositionOf(values, parts[i]);
  }
  if (!stock.Stocked(std::span(at.data(), parts.size()))) fail("uses a part too often");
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
// last are those at `at` and whose last part runs over the positions
// [first, last), of those that use no part more often than stocked: as the
// value never decreases when a part grows, the nearest are the first
// allowed at or above the request and the last allowed before it.
double NearestByLastPart(const Parts& stock, Topology topology, std::array<std::size_t, 3> at,
                         int count, std::size_t first, std::size_t last, double target) {
  const auto used = std::span(at.data(), static_cast<std::size_t>(count));
  const auto place = [&](std::size_t position) {
    at[static_cast<std::size_t>(count - 1)] = position;
  };
  const auto valueAt = [&](std::size_t position) {
    place(position);
    std::array<double, 3> nominals{};
    for (int i = 0; i < count; ++i) nominals[i] = stock.nominals[at[i]];
    return FormulaValue(topology, Quantity::kResistance, std::span(nominals.data(), used.size()));
  };
  const auto allowed = [&](std::size_t position) {
    place(position);
    return stock.Stocked(used);
  };
  std::size_t low = first;
  std::size_t high = last;
  while (low < high) {
    const std::size_t middle = low + (high - low) / 2;
    if (Below(valueAt(middle), target)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  double least = kInfinity;
  for (std::size_t above = low; above < last; ++above) {
    if (!allowed(above)) continue;
    least = ErrorOf(valueAt(above), target);
    break;
  }
  for (std::size_t below = low; below > first; --below) {
    if (!allowed(below - 1)) continue;
    least = std::min(least, ErrorOf(valueAt(below - 1), target));
    break;
  }
  return least;
}

// The least error of every combination of at most `mostParts` parts, each
// in formula order, that uses no part more often than stocked.
double LeastError(const Parts& stock, float request, int mostParts) {
  const double target = Target(request);
  const std::size_t n = stock.singles.size();
  double least = NearestByLastPart(stock, Topology::kSingle, {}, 1, 0, n, target);
  if (mostParts < 2) return least;
  for (std::size_t i = 0; i < n; ++i) {
    const std::array<std::size_t, 3> at{i};
    least = std::min(least, NearestByLastPart(stock, Topology::kSeries, at, 2, 0, i + 1, target));
    least = std::min(least, NearestByLastPart(stock, Topology::kParallel, at, 2, i, n, target));
  }
  if (mostParts < 3) return least;
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = 0; j < n; ++j) {
      const std::array<std::size_t, 3> at{i, j};
      if (!stock.Stocked(std::span(at.data(), 2))) continue;
      if (j <= i) {
        least =
            std::min(least, NearestByLastPart(stock, Topology::kSeries, at, 3, 0, j + 1, target));
      }
      if (j >= i) {
        least = std::min(least, NearestByLastPart(stock, Topology::kParallel, at, 3, j, n, target));
      }
      least =
          std::min(least, NearestByLastPart(stock, Topology::kSeriesParallel, at, 3, j, n, target));
      least = std::min(
          least, NearestByLastPart(stock, Topology::kParallelSeries, at, 3, 0, j + 1, target));
    }
  }
  return least;
}

// The search's order after the error, for combinations of equal error.
bool BeforeAtEqualError(const Combination& x, const Combination& y) {
  if (x.count != y.count) return x.count < y.count;
  const float xLargest = *std::max_element(Used(x).begin(), Used(x).end());
  const float yLargest = *std::max_element(Used(y).begin(), Used(y).end());
  if (xLargest != yLargest) return xLargest < yLargest;
  if (x.value != y.value) return x.value < y.value;
  if (x.topology != y.topology) return x.topology < y.topology;
  return std::lexicographical_compare(Used(x).begin(), Used(x).end(), Used(y).begin(),
                                      Used(y).end());
}

// The search's order.
bool Precedes(const Combination& x, const Combination& y, float request) {
  const double xError = ErrorOf(x.value, Target(request));
  const double yError = ErrorOf(y.value, Target(request));
  if (xError != yError) return xError < yError;
  return BeforeAtEqualError(x, y);
}

// Every combination of at most three parts of `values`, each multiset once
// in each topology: the answer by the search's order, and how many there
// were.
class Enumeration {
 public:
  Enumeration(std::span<const float> values, float request) : target_(Target(request)) {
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
    if (error < bestError_ || (error == bestError_ && BeforeAtEqualError(candidate, best_))) {
      best_ = candidate;
      bestError_ = error;
    }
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

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times `answer` once for each request, after one answer not timed, and
// hands each result to `check` afterwards.
template <typename Request, typename Answer, typename Check>
Times TimeEach(const std::vector<Request>& requests, Answer&& answer, Check&& check) {
  check(requests.front(), answer(requests.front()));
  std::vector<double> seconds;
  for (const Request& request : requests) {
    const auto start = std::chrono::steady_clock::now();
    const auto result = answer(request);
    seconds.push_back(SecondsSince(start));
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

// The answer is of the right shape, and its error the least there is, or,
// where that is not worked out for three parts, no worse than the least of
// one or two.
void CheckAnswer(const Parts& parts, const Combination& got, int mostParts, float request,
                 bool exact) {
  CheckShape(parts, got, mostParts, request);
  const double least = LeastError(parts, request, exact ? mostParts : 2);
  const double error = ErrorOf(got.value, Target(request));
  if (exact ? error != least : error > least) {
    char text[200];
    std::snprintf(text, sizeof text, "for %.9g the answer %s has error %.17g, the least is %.17g",
                  request, Text(got).c_str(), error, least);
    Fail(text);
  }
}

std::vector<Combination> First(const Parts& parts, float request, int mostParts, int count) {
  return BestCombinations(parts, Quantity::kResistance, request, mostParts, count);
}

// Of three parts, every `exactEvery`-th answer's error is worked out.
void CombinationRow(const char* report, const std::string& name, const Parts& parts, int mostParts,
                    const std::vector<float>& requests, int goalMs, int exactEvery) {
  const double goalSeconds = goalMs * 1e-3;
  int answered = 0;
  const Times times = TimeEach(
      requests, [&](float request) { return First(parts, request, mostParts, 1); },
      [&](float request, const std::vector<Combination>& got) {
        if (got.size() != 1) Fail("for " + std::to_string(request) + " not one answer");
        CheckAnswer(parts, got.front(), mostParts, request,
                    mostParts < 3 || answered++ % exactEvery == 0);
      });
  const std::string count = mostParts == 3 ? "three" : "two";
  bench::ReportRow(report, "Best of " + count + " " + name + ", median of 100", Measured(times),
                   "<= " + std::to_string(goalMs) + " ms",
                   bench::Verdict(times.median <= goalSeconds));
}

// The first ten of three parts against the first one, each request asked
// both ways in turn, after one request not timed.
void FirstFewRow(const char* report, const Parts& parts, const std::vector<float>& requests) {
  First(parts, requests.front(), 3, 1);
  First(parts, requests.front(), 3, kFirstFew);
  std::vector<double> one;
  std::vector<double> few;
  int answered = 0;
  const auto timed = [&](float request, int count, std::vector<double>& seconds) {
    const auto start = std::chrono::steady_clock::now();
    std::vector<Combination> answers = First(parts, request, 3, count);
    seconds.push_back(SecondsSince(start));
    return answers;
  };
  for (const float request : requests) {
    // Each first every other time, so that neither finds the caches warmed
    // by the other throughout.
    std::vector<Combination> first;
    std::vector<Combination> firstFew;
    if (answered % 2 == 0) {
      first = timed(request, 1, one);
      firstFew = timed(request, kFirstFew, few);
    } else {
      firstFew = timed(request, kFirstFew, few);
      first = timed(request, 1, one);
    }

    const auto fail = [&](const std::string& what) {
      Fail("for " + std::to_string(request) + " the first ten " + what);
    };
    if (first.size() != 1 || firstFew.size() != static_cast<std::size_t>(kFirstFew)) {
      fail("are not ten, or the first not one");
    }
    CheckAnswer(parts, first.front(), 3, request, answered++ % kExactThreePartEvery == 0);
    if (!Same(firstFew.front(), first.front())) fail("begin with another: " + Text(firstFew[0]));
    for (std::size_t k = 0; k < firstFew.size(); ++k) {
      CheckShape(parts, firstFew[k], 3, request);
      if (k > 0 && !Precedes(firstFew[k - 1], firstFew[k], request)) {
        fail("are out of order at " + Text(firstFew[k]));
      }
    }
  }
  const double oneMedian = bench::Median(one);
  const double fewMedian = bench::Median(few);
  const double ratio = fewMedian / oneMedian;
  char measured[96];
  std::snprintf(measured, sizeof measured, "%.2fx (%s against %s)", ratio,
                Duration(fewMedian).c_str(), Duration(oneMedian).c_str());
  char goal[32];
  std::snprintf(goal, sizeof goal, "<= %gx", kFirstFewGoal);
  bench::ReportRow(report, "First ten of three E96 resistors to the first, median of 100", measured,
                   goal, bench::Verdict(ratio <= kFirstFewGoal));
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
        const Combination searched = First(Parts(decade), request, 3, 1).front();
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

    const Parts e96Parts(e96);
    const Parts e192Parts(e192);
    const Stock stock = MakeStock(e192);
    const Parts stockParts(stock.values, stock.most);
    CombinationRow(report, "E96 resistors", e96Parts, 3, requests, 10, kExactThreePartEvery);
    CombinationRow(report, "E192 resistors", e192Parts, 3, requests, 50, kExactThreePartEvery);
    CombinationRow(report, "E96 resistors", e96Parts, 2, requests, 1, kExactThreePartEvery);
    CombinationRow(report, "E192 resistors", e192Parts, 2, requests, 1, kExactThreePartEvery);
    FirstFewRow(report, e96Parts, requests);
    CombinationRow(report, "5,000 stocked resistors", stockParts, 3, requests, 50,
                   kExactStockThreePartEvery);
    DividerRow(report, "E96", e96, ratios);
    DividerRow(report, "E192", e192, ratios);
    BruteForceRows(report, decade, e96.size());
  } catch (const partseek::RunTimeFailure& failure) {
    Fail(std::string(failure.what()) + " in " + failure.operation());
  }
  return 0;
}
