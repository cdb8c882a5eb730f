// The combination search. Each topology is walked over its parts in
// ascending order, the last part found by a binary search over the sorted
// values, or, as a middle part grows, by moving down from where it was
// found for the one before. Every formula's value grows (or stays) when one
// of its parts grows, so the value at a family's smallest and largest parts
// bounds every combination in the family, and a family that cannot reach
// the best error so far is skipped whole or ends the walk. Only strictly
// worse families are left out, so ties are still met and decided by the
// full order.
#include "find/combination_search.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <optional>
#include <vector>

#include "find/compared_values.hpp"
#include "find/first_position.hpp"

namespace partseek::find {

namespace {

double Parallel(double a, double b) { return 1.0 / (1.0 / a + 1.0 / b); }

class Search {
 public:
  Search(const Parts& parts, float request)
      : values_(parts.singles),
        nominals_(parts.nominals),
        request_(Snapped(NominalValue(request))),
        reciprocals_(parts.nominals.size()) {
    for (std::size_t i = 0; i < nominals_.size(); ++i) reciprocals_[i] = 1.0 / nominals_[i];
  }

  Combination Best(int mostParts) {
    Singles();
    if (mostParts >= 2) {
      SeriesPairs();
      ParallelPairs();
    }
    if (mostParts >= 3) {
      SeriesTriples();
      ParallelTriples();
      SeriesParallel();
      ParallelSeries();
    }
    return best_.combination;
  }

 private:
  // Values are compared snapped, against the snapped request.
  Distance Error(double value) const { return DistanceBetween(Snapped(value), request_); }
  bool Below(double value) const { return Snapped(value) < request_; }

  // Whether a value lies farther from the request than the best so far,
  // the exact distances worked out only where the rounded ones are equal.
  bool FartherThanBest(double value) const {
    const double rounded = std::fabs(Snapped(value) - request_);
    if (rounded != best_.error.rounded) return rounded > best_.error.rounded;
    return Error(value) > best_.error;
  }

  // Every combination of a family has a value at or above `lowest`: when
  // that is already above the request by more than the best error, so is
  // every one of them.
  bool AllAbove(double lowest) const { return !Below(lowest) && FartherThanBest(lowest); }
  // Every combination of a family has a value at or below `highest`.
  bool AllBelow(double highest) const { return Below(highest) && FartherThanBest(highest); }

  // The first position from `first` whose family can reach the best error
  // from below: `highest(i)`, the largest value of the family at i, does
  // not decrease with i, so the families wholly below come first.
  template <class Highest>
  std::size_t FirstReaching(std::size_t first, const Highest& highest) const {
    return FirstPositionAfter(first, values_.size(),
                              [&](std::size_t i) { return AllBelow(highest(i)); });
  }

  // The first position from `first` whose value(i), which does not
  // decrease with i, reaches the request.
  template <class Value>
  std::size_t FirstAtOrAbove(std::size_t first, const Value& value) const {
    return FirstPositionAfter(first, values_.size(),
                              [&](std::size_t i) { return Below(value(i)); });
  }

  // The same from the position found for a smaller middle part: a larger
  // middle part raises every value, so the position can only move down.
  template <class Value>
  std::size_t MovedDown(std::size_t position, const Value& value) const {
    while (position > 0 && !Below(value(position - 1))) --position;
    return position;
  }

  // Offers the combinations for the positions [first, values_.size()) of
  // the last part that can win, `reach` being the first of them whose
  // value reaches the request: value(i) does not decrease with i, so the
  // nearest lie either side of it. Where positions beside them have the
  // same snapped value, the one of the smaller last part stands for them:
  // its largest part and its value are no larger.
  template <class Value, class Make>
  void OfferAround(std::size_t first, std::size_t reach, const Value& value, const Make& make) {
    if (reach < values_.size()) Offer(make(reach), value(reach));
    if (reach > first) {
      const double nearest = Snapped(value(reach - 1));
      std::size_t start = reach - 1;
      // Mostly the value before differs already.
      if (start > first && Snapped(value(start - 1)) == nearest) {
        start = FirstPositionAfter(first, values_.size(),
                                   [&](std::size_t i) { return Snapped(value(i)) < nearest; });
      }
      Offer(make(start), value(start));
    }
  }

  template <class Value, class Make>
  void OfferNearest(std::size_t first, const Value& value, const Make& make) {
    OfferAround(first, FirstAtOrAbove(first, value), value, make);
  }

  struct Candidate {
    Topology topology;
    int count;
    std::array<float, 3> parts;
  };

  void Offer(const Candidate& candidate, double value) {
    if (FartherThanBest(value)) return;
    const Distance error = Error(value);
    if (error == best_.error && !Before(candidate, value)) return;
    best_.error = error;
    best_.combination = {candidate.topology, candidate.count, candidate.parts, value};
  }

  // The order after the error, against the best so far.
  bool Before(const Candidate& candidate, double value) const {
    const Combination& best = best_.combination;
    if (candidate.count != best.count) return candidate.count < best.count;
    const float largest = Largest(candidate.parts, candidate.count);
    const float bestLargest = Largest(best.parts, best.count);
    if (largest != bestLargest) return largest < bestLargest;
    if (value != best.value) return value < best.value;
    if (candidate.topology != best.topology) return candidate.topology < best.topology;
    for (int i = 0; i < candidate.count; ++i) {
      if (candidate.parts[i] != best.parts[i]) return candidate.parts[i] < best.parts[i];
    }
    return false;
  }

  static float Largest(const std::array<float, 3>& parts, int count) {
    return *std::max_element(parts.begin(), parts.begin() + count);
  }

  double Value(std::size_t i) const { return nominals_[i]; }
  double Reciprocal(std::size_t i) const { return reciprocals_[i]; }
  std::size_t Last() const { return values_.size() - 1; }

  void Singles() {
    // The first value is a start for the best, and the search then offers
    // the nearest.
    best_.combination = {Topology::kSingle, 1, {values_[0], 0, 0}, Value(0)};
    best_.error = Error(Value(0));
    OfferNearest(
        0, [&](std::size_t i) { return Value(i); },
        [&](std::size_t i) {
          return Candidate{Topology::kSingle, 1, {values_[i], 0, 0}};
        });
  }

  // a + b, a <= b; written b + a.
  void SeriesPairs() {
    for (std::size_t a = FirstReaching(0, [&](std::size_t i) { return Value(i) + Value(Last()); });
         a < values_.size(); ++a) {
      if (AllAbove(Value(a) + Value(a))) break;
      OfferNearest(
          a, [&](std::size_t b) { return Value(b) + Value(a); },
          [&](std::size_t b) {
            return Candidate{Topology::kSeries, 2, {values_[b], values_[a], 0}};
          });
    }
  }

  // a ∥ b, a <= b.
  void ParallelPairs() {
    for (std::size_t a = FirstReaching(
             0, [&](std::size_t i) { return 1.0 / (Reciprocal(i) + Reciprocal(Last())); });
         a < values_.size(); ++a) {
      if (AllAbove(1.0 / (Reciprocal(a) + Reciprocal(a)))) break;
      OfferNearest(
          a, [&](std::size_t b) { return 1.0 / (Reciprocal(a) + Reciprocal(b)); },
          [&](std::size_t b) {
            return Candidate{Topology::kParallel, 2, {values_[a], values_[b], 0}};
          });
    }
  }

  // a + b + c, a <= b <= c; written c + b + a and summed in that order,
  // which for parts far apart in size can round otherwise than another.
  void SeriesTriples() {
    const auto sum = [&](std::size_t a, std::size_t b, std::size_t c) {
      return Value(c) + Value(b) + Value(a);
    };
    for (std::size_t a = FirstReaching(0, [&](std::size_t i) { return sum(i, Last(), Last()); });
         a < values_.size(); ++a) {
      if (AllAbove(sum(a, a, a))) break;
      const auto highest = [&](std::size_t b) { return sum(a, b, Last()); };
      std::optional<std::size_t> reach;
      for (std::size_t b = FirstReaching(a, highest); b < values_.size(); ++b) {
        if (AllAbove(sum(a, b, b))) break;
        const auto value = [&](std::size_t c) { return sum(a, b, c); };
        reach = reach ? MovedDown(*reach, value) : FirstAtOrAbove(0, value);
        OfferAround(b, std::max(*reach, b), value, [&](std::size_t c) {
          return Candidate{Topology::kSeries, 3, {values_[c], values_[b], values_[a]}};
        });
      }
    }
  }

  // a ∥ b ∥ c, a <= b <= c.
  void ParallelTriples() {
    for (std::size_t a =
             FirstReaching(0,
                           [&](std::size_t i) {
                             return 1.0 / (Reciprocal(i) + Reciprocal(Last()) + Reciprocal(Last()));
                           });
         a < values_.size(); ++a) {
      if (AllAbove(1.0 / (Reciprocal(a) + Reciprocal(a) + Reciprocal(a)))) break;
      const auto highest = [&](std::size_t b) {
        return 1.0 / (Reciprocal(a) + Reciprocal(b) + Reciprocal(Last()));
      };
      std::optional<std::size_t> reach;
      for (std::size_t b = FirstReaching(a, highest); b < values_.size(); ++b) {
        const double ab = Reciprocal(a) + Reciprocal(b);
        if (AllAbove(1.0 / (ab + Reciprocal(b)))) break;
        const auto value = [&](std::size_t c) { return 1.0 / (ab + Reciprocal(c)); };
        reach = reach ? MovedDown(*reach, value) : FirstAtOrAbove(0, value);
        OfferAround(b, std::max(*reach, b), value, [&](std::size_t c) {
          return Candidate{Topology::kParallel, 3, {values_[a], values_[b], values_[c]}};
        });
      }
    }
  }

  // a + (b ∥ c), b <= c, a any. A pair in parallel lies between half its
  // smaller part and that part, so for each a only a short run of b can
  // reach the request, and a binary search for each is cheaper than walking
  // c down from the top of the series as the other walks do.
  void SeriesParallel() {
    const double lowestPair = 1.0 / (Reciprocal(0) + Reciprocal(0));
    const double highestPair = 1.0 / (Reciprocal(Last()) + Reciprocal(Last()));
    for (std::size_t a = FirstReaching(0, [&](std::size_t i) { return Value(i) + highestPair; });
         a < values_.size(); ++a) {
      if (AllAbove(Value(a) + lowestPair)) break;
      for (std::size_t b = FirstReaching(0,
                                         [&](std::size_t i) {
                                           return Value(a) +
                                                  1.0 / (Reciprocal(i) + Reciprocal(Last()));
                                         });
           b < values_.size(); ++b) {
        if (AllAbove(Value(a) + 1.0 / (Reciprocal(b) + Reciprocal(b)))) break;
        OfferNearest(
            b, [&](std::size_t c) { return Value(a) + 1.0 / (Reciprocal(b) + Reciprocal(c)); },
            [&](std::size_t c) {
              return Candidate{Topology::kSeriesParallel, 3, {values_[a], values_[b], values_[c]}};
            });
      }
    }
  }

  // a ∥ (b + c), c <= b, a any.
  void ParallelSeries() {
    const auto value = [&](std::size_t a, double sum) { return 1.0 / (Reciprocal(a) + 1.0 / sum); };
    for (std::size_t a = FirstReaching(
             0, [&](std::size_t i) { return value(i, Value(Last()) + Value(Last())); });
         a < values_.size(); ++a) {
      if (AllAbove(value(a, Value(0) + Value(0)))) break;
      std::optional<std::size_t> reach;
      for (std::size_t c =
               FirstReaching(0, [&](std::size_t i) { return value(a, Value(Last()) + Value(i)); });
           c < values_.size(); ++c) {
        if (AllAbove(value(a, Value(c) + Value(c)))) break;
        const auto withC = [&](std::size_t b) { return value(a, Value(b) + Value(c)); };
        reach = reach ? MovedDown(*reach, withC) : FirstAtOrAbove(0, withC);
        OfferAround(c, std::max(*reach, c), withC, [&](std::size_t b) {
          return Candidate{Topology::kParallelSeries, 3, {values_[a], values_[b], values_[c]}};
        });
      }
    }
  }

  std::span<const float> values_;
  std::span<const double> nominals_;  // the values the singles stand for
  double request_;                    // snapped
  std::vector<double> reciprocals_;   // of the nominal values
  struct {
    Combination combination;
    Distance error;
  } best_{};
};

}  // namespace

std::string_view TopologyName(Topology topology) {
  switch (topology) {
    case Topology::kSingle: return "single";
    case Topology::kSeries: return "series";
    case Topology::kParallel: return "parallel";
    case Topology::kSeriesParallel: return "series-parallel";
    case Topology::kParallelSeries: return "parallel-series";
  }
  return "";
}

double CombinationValue(Topology topology, std::span<const float> parts) {
  const auto part = [&](std::size_t i) { return NominalValue(parts[i]); };
  switch (topology) {
    case Topology::kSingle: return part(0);
    case Topology::kSeries: {
      double sum = 0;
      for (std::size_t i = 0; i < parts.size(); ++i) sum += part(i);
      return sum;
    }
    case Topology::kParallel: {
      double conductance = 0;
      for (std::size_t i = 0; i < parts.size(); ++i) conductance += 1.0 / part(i);
      return 1.0 / conductance;
    }
    case Topology::kSeriesParallel: return part(0) + Parallel(part(1), part(2));
    case Topology::kParallelSeries: return Parallel(part(0), part(1) + part(2));
  }
  return 0;
}

Combination BestCombination(const Parts& parts, float request, int mostParts) {
  assert(!parts.singles.empty() && mostParts >= 1 && mostParts <= 3);
  return Search(parts, request).Best(mostParts);
}

}  // namespace partseek::find
