// The combination search. Each formula is walked over its parts, the last
// part found by a binary search over the sorted values, or, as the middle
// part grows, by a gallop down from where it was found for the one
// before. The parts are taken in an order in which, the ones before
// chosen, only a short run of the middle one can reach the request: of
// three that add or three reciprocals, the part that bounds the value most
// closely (the largest, the smallest) first; of a pair, the part that
// bounds the pair most closely (the larger of two that add, the smaller of
// two reciprocals) before the other. Every formula's value grows (or
// stays) when one of its parts grows, so the value at a family's smallest
// and largest parts bounds every combination in the family, and a family
// that cannot reach the error of the last combination kept so far is
// skipped whole or ends the walk, once as many as asked for are kept. Only
// strictly worse families are left out, so ties are still met and decided
// by the full order. The walks are those of the resistor formulas; a
// capacitor combination is the other wiring of the same formula.
#include "find/combination_search.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "find/compared_values.hpp"
#include "find/first_position.hpp"
#include "find/kept_in_order.hpp"

namespace partseek::find {

namespace {

// Two values combined as reciprocals: resistors in parallel.
double Reciprocally(double a, double b) { return 1.0 / (1.0 / a + 1.0 / b); }

// The wiring whose resistor formula is that of `topology` for `quantity`:
// for capacitors, series and parallel change places, and so do the mixed
// topologies. Taken twice it gives the topology back.
Topology ResistorWiring(Topology topology, Quantity quantity) {
  if (quantity == Quantity::kResistance) return topology;
  switch (topology) {
    case Topology::kSingle: return Topology::kSingle;
    case Topology::kSeries: return Topology::kParallel;
    case Topology::kParallel: return Topology::kSeries;
    case Topology::kSeriesParallel: return Topology::kParallelSeries;
    case Topology::kParallelSeries: return Topology::kSeriesParallel;
  }
  return topology;
}

class Search {
 public:
  Search(const Parts& parts, Quantity quantity, float request, int count)
      : parts_(parts),
        values_(parts.singles),
        nominals_(parts.nominals),
        quantity_(quantity),
        request_(Snapped(NominalValue(request))),
        count_(static_cast<std::size_t>(count)),
        reciprocals_(parts.nominals.size()) {
    for (std::size_t i = 0; i < nominals_.size(); ++i) reciprocals_[i] = 1.0 / nominals_[i];
  }

  std::vector<Combination> Best(int mostParts) {
    Singles();
    if (mostParts >= 2) {
      SumPairs();
      ReciprocalPairs();
    }
    if (mostParts >= 3) {
      SumTriples();
      ReciprocalTriples();
      SumWithReciprocalPair();
      ReciprocalWithSumPair();
    }
    std::vector<Combination> best;
    for (const Kept& kept : kept_) best.push_back(kept.combination);
    return best;
  }

 private:
  // Values are compared snapped, against the snapped request.
  Distance Error(double value) const { return DistanceBetween(Snapped(value), request_); }
  bool Below(double value) const { return Snapped(value) < request_; }

  // Whether a value lies farther from the request than the last
  // combination kept, once as many as asked for are kept (until then
  // nothing is left out), the exact distances worked out only where the
  // rounded ones are equal.
  bool FartherThanKept(double value) const {
    if (kept_.size() < count_) return false;
    const Distance& last = kept_.back().error;
    const double rounded = std::fabs(Snapped(value) - request_);
    if (rounded != last.rounded) return rounded > last.rounded;
    return Error(value) > last;
  }

  // Every combination of a family has a value at or above `lowest`: when
  // that is already above the request by more than the last error kept, so
  // is every one of them.
  bool AllAbove(double lowest) const { return !Below(lowest) && FartherThanKept(lowest); }
  // Every combination of a family has a value at or below `highest`.
  bool AllBelow(double highest) const { return Below(highest) && FartherThanKept(highest); }

  // The first position from `first` whose family can reach the last error
  // kept from below: `highest(i)`, the largest value of the family at i, does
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
  // middle part raises every value, so the position can only move down,
  // mostly by none or a few, otherwise by as far as a gallop of doubling
  // steps and a binary search over the last find.
  template <class Value>
  std::size_t MovedDown(std::size_t position, const Value& value) const {
    for (std::size_t step = 1; position > 0; step *= 2) {
      const std::size_t probe = position - std::min(step, position);
      if (Below(value(probe))) {
        return FirstPositionAfter(probe + 1, position,
                                  [&](std::size_t i) { return Below(value(i)); });
      }
      position = probe;
    }
    return 0;
  }

  // Whether a family whose last part runs from `first`, `reach` being the
  // first position whose value reaches the request, lies wholly above it
  // by more than the last error kept: then, as the families to come have
  // a larger middle part, so does every one of them.
  template <class Value>
  bool EveryLastPartTooHigh(std::size_t first, std::size_t reach, const Value& value) const {
    return reach <= first && AllAbove(value(first));
  }

  // Offers the combinations for the positions [first, end) of the last
  // part that can be kept, `reach` being the first of them whose value
  // reaches the request (`end` if none). value(i) does not decrease with
  // i, and of two positions as near the smaller comes first (its largest
  // part and its value are no larger), so the order runs outward from
  // `reach` on either side: above it position by position; below it run
  // by run of positions with the same snapped value, each from its
  // smallest last part. A side ends where it is farther than the last
  // combination kept or at the first combination not kept, as every one
  // after it there comes later in the order; those that use a part more
  // often than allowed are passed over.
  template <class Value, class Make>
  void OfferAround(std::size_t first, std::size_t end, std::size_t reach, const Value& value,
                   const Make& make) {
    for (std::size_t i = reach; i < end; ++i) {
      const double above = value(i);
      if (FartherThanKept(above) || !OfferStocked(make(i), above)) break;
    }
    OfferBelow(first, reach, value, make);
  }

  template <class Value, class Make>
  void OfferBelow(std::size_t first, std::size_t reach, const Value& value, const Make& make) {
    for (std::size_t end = reach; end > first;) {
      const double nearest = value(end - 1);
      if (FartherThanKept(nearest)) return;
      const double snapped = Snapped(nearest);
      std::size_t start = end - 1;
      // Mostly the value before differs already.
      if (start > first && Snapped(value(start - 1)) == snapped) {
        start = FirstPositionAfter(first, end - 1,
                                   [&](std::size_t i) { return Snapped(value(i)) < snapped; });
      }
      for (std::size_t i = start; i < end; ++i) {
        if (!OfferStocked(make(i), value(i))) return;
      }
      end = start;
    }
  }

  // Of a last part from `first` to the last value.
  template <class Value, class Make>
  void OfferNearest(std::size_t first, const Value& value, const Make& make) {
    OfferAround(first, values_.size(), FirstAtOrAbove(first, value), value, make);
  }

  // A combination as the walks make it: the resistor formula of its parts
  // and their positions in formula order.
  struct Candidate {
    Topology formula;
    int count;
    std::array<std::size_t, 3> at;
  };

  struct Kept {
    Combination combination;
    Distance error;
  };

  // Offers a combination unless it uses a part more often than allowed,
  // which counts as kept for the walk to go on past it.
  bool OfferStocked(const Candidate& candidate, double value) {
    const auto at = std::span(candidate.at.data(), static_cast<std::size_t>(candidate.count));
    return !parts_.Stocked(at) || Offer(candidate, value);
  }

  // Keeps the combination, no farther than the last one kept, among the
  // first `count_` so far; whether it was.
  bool Offer(const Candidate& candidate, double value) {
    Kept offered{{ResistorWiring(candidate.formula, quantity_), candidate.count, {}, value},
                 Error(value)};
    for (int i = 0; i < candidate.count; ++i) {
      offered.combination.parts[static_cast<std::size_t>(i)] = values_[candidate.at[i]];
    }
    return KeepInOrder(kept_, count_, offered, Before);
  }

  // The order of the header.
  static bool Before(const Kept& x, const Kept& y) {
    if (x.error != y.error) return x.error < y.error;
    const Combination& a = x.combination;
    const Combination& b = y.combination;
    if (a.count != b.count) return a.count < b.count;
    const float largest = Largest(a);
    const float otherLargest = Largest(b);
    if (largest != otherLargest) return largest < otherLargest;
    if (a.value != b.value) return a.value < b.value;
    if (a.topology != b.topology) return a.topology < b.topology;
    return std::lexicographical_compare(a.parts.begin(), a.parts.begin() + a.count, b.parts.begin(),
                                        b.parts.begin() + b.count);
  }

  static float Largest(const Combination& combination) {
    return *std::max_element(combination.parts.begin(),
                             combination.parts.begin() + combination.count);
  }

  double Value(std::size_t i) const { return nominals_[i]; }
  double Reciprocal(std::size_t i) const { return reciprocals_[i]; }
  std::size_t Last() const { return values_.size() - 1; }

  void Singles() {
    OfferNearest(
        0, [&](std::size_t i) { return Value(i); },
        [&](std::size_t i) {
          return Candidate{Topology::kSingle, 1, {i}};
        });
  }

  // a + b, a <= b; written b + a.
  void SumPairs() {
    for (std::size_t a = FirstReaching(0, [&](std::size_t i) { return Value(i) + Value(Last()); });
         a < values_.size(); ++a) {
      if (AllAbove(Value(a) + Value(a))) break;
      OfferNearest(
          a, [&](std::size_t b) { return Value(b) + Value(a); },
          [&](std::size_t b) {
            return Candidate{Topology::kSeries, 2, {b, a}};
          });
    }
  }

  // 1 / (1/a + 1/b), a <= b.
  void ReciprocalPairs() {
    for (std::size_t a = FirstReaching(
             0, [&](std::size_t i) { return 1.0 / (Reciprocal(i) + Reciprocal(Last())); });
         a < values_.size(); ++a) {
      if (AllAbove(1.0 / (Reciprocal(a) + Reciprocal(a)))) break;
      OfferNearest(
          a, [&](std::size_t b) { return 1.0 / (Reciprocal(a) + Reciprocal(b)); },
          [&](std::size_t b) {
            return Candidate{Topology::kParallel, 2, {a, b}};
          });
    }
  }

  // a + b + c, a <= b <= c; written c + b + a and summed in that order,
  // which for parts far apart in size can round otherwise than another.
  // The largest part first: a sum lies between it and three times it, so
  // for each c only a short run of b can reach the request, and a is found
  // for each where it was for the b before, or below.
  void SumTriples() {
    const auto sum = [&](std::size_t a, std::size_t b, std::size_t c) {
      return Value(c) + Value(b) + Value(a);
    };
    for (std::size_t c = FirstReaching(0, [&](std::size_t i) { return sum(i, i, i); });
         c < values_.size(); ++c) {
      if (AllAbove(sum(0, 0, c))) break;
      const auto highest = [&](std::size_t b) { return sum(b, b, c); };
      std::optional<std::size_t> reach;
      for (std::size_t b = FirstReaching(0, highest); b <= c; ++b) {
        const auto value = [&](std::size_t a) { return sum(a, b, c); };
        reach = reach ? MovedDown(*reach, value) : FirstAtOrAbove(0, value);
        if (EveryLastPartTooHigh(0, *reach, value)) break;
        OfferAround(0, b + 1, std::min(*reach, b + 1), value, [&](std::size_t a) {
          return Candidate{Topology::kSeries, 3, {c, b, a}};
        });
      }
    }
  }

  // 1 / (1/a + 1/b + 1/c), a <= b <= c.
  void ReciprocalTriples() {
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
        const auto value = [&](std::size_t c) { return 1.0 / (ab + Reciprocal(c)); };
        reach = reach ? MovedDown(*reach, value) : FirstAtOrAbove(0, value);
        if (EveryLastPartTooHigh(b, *reach, value)) break;
        OfferAround(b, values_.size(), std::max(*reach, b), value, [&](std::size_t c) {
          return Candidate{Topology::kParallel, 3, {a, b, c}};
        });
      }
    }
  }

  // a + 1 / (1/b + 1/c), b <= c, a any. A reciprocal pair lies between
  // half its smaller part and that part, so for each a only a short run of
  // b can reach the request, and c is found for each where it was for the
  // b before, or below.
  void SumWithReciprocalPair() {
    const double lowestPair = 1.0 / (Reciprocal(0) + Reciprocal(0));
    const double highestPair = 1.0 / (Reciprocal(Last()) + Reciprocal(Last()));
    for (std::size_t a = FirstReaching(0, [&](std::size_t i) { return Value(i) + highestPair; });
         a < values_.size(); ++a) {
      if (AllAbove(Value(a) + lowestPair)) break;
      std::optional<std::size_t> reach;
      for (std::size_t b = FirstReaching(0,
                                         [&](std::size_t i) {
                                           return Value(a) +
                                                  1.0 / (Reciprocal(i) + Reciprocal(Last()));
                                         });
           b < values_.size(); ++b) {
        const auto value = [&](std::size_t c) {
          return Value(a) + 1.0 / (Reciprocal(b) + Reciprocal(c));
        };
        reach = reach ? MovedDown(*reach, value) : FirstAtOrAbove(0, value);
        if (EveryLastPartTooHigh(b, *reach, value)) break;
        OfferAround(b, values_.size(), std::max(*reach, b), value, [&](std::size_t c) {
          return Candidate{Topology::kSeriesParallel, 3, {a, b, c}};
        });
      }
    }
  }

  // 1 / (1/a + 1/(b + c)), c <= b, a any. Of the pair b is at least half
  // the sum, so for each a only a short run of b can reach the request, and
  // c is found for each where it was for the b before, or below.
  void ReciprocalWithSumPair() {
    const auto value = [&](std::size_t a, double sum) { return 1.0 / (Reciprocal(a) + 1.0 / sum); };
    for (std::size_t a = FirstReaching(
             0, [&](std::size_t i) { return value(i, Value(Last()) + Value(Last())); });
         a < values_.size(); ++a) {
      if (AllAbove(value(a, Value(0) + Value(0)))) break;
      const auto highest = [&](std::size_t b) { return value(a, Value(b) + Value(b)); };
      std::optional<std::size_t> reach;
      for (std::size_t b = FirstReaching(0, highest); b < values_.size(); ++b) {
        const auto withB = [&](std::size_t c) { return value(a, Value(b) + Value(c)); };
        reach = reach ? MovedDown(*reach, withB) : FirstAtOrAbove(0, withB);
        if (EveryLastPartTooHigh(0, *reach, withB)) break;
        OfferAround(0, b + 1, std::min(*reach, b + 1), withB, [&](std::size_t c) {
          return Candidate{Topology::kParallelSeries, 3, {a, b, c}};
        });
      }
    }
  }

  const Parts& parts_;
  std::span<const float> values_;
  std::span<const double> nominals_;  // the values the singles stand for
  Quantity quantity_;
  double request_;                   // snapped
  std::size_t count_;                // how many to keep
  std::vector<double> reciprocals_;  // of the nominal values
  std::vector<Kept> kept_;           // the first so far, in order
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

double FormulaValue(Topology topology, Quantity quantity, std::span<const double> values) {
  switch (ResistorWiring(topology, quantity)) {
    case Topology::kSingle: return values[0];
    case Topology::kSeries: {
      double sum = values[0];
      for (std::size_t i = 1; i < values.size(); ++i) sum += values[i];
      return sum;
    }
    case Topology::kParallel: {
      double conductance = 1.0 / values[0];
      for (std::size_t i = 1; i < values.size(); ++i) conductance += 1.0 / values[i];
      return 1.0 / conductance;
    }
    case Topology::kSeriesParallel: return values[0] + Reciprocally(values[1], values[2]);
    case Topology::kParallelSeries: return Reciprocally(values[0], values[1] + values[2]);
  }
  return 0;
}

double CombinationValue(Topology topology, Quantity quantity, std::span<const float> parts) {
  std::array<double, 3> nominals{};
  for (std::size_t i = 0; i < parts.size(); ++i) nominals[i] = NominalValue(parts[i]);
  return FormulaValue(topology, quantity, std::span(nominals.data(), parts.size()));
}

std::vector<Combination> BestCombinations(const Parts& parts, Quantity quantity, float request,
                                          int mostParts, int count) {
  assert(!parts.singles.empty() && mostParts >= 1 && mostParts <= 3 && count >= 1 && count <= 20);
  return Search(parts, quantity, request, count).Best(mostParts);
}

}  // namespace partseek::find
