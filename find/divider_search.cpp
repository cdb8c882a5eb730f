// The divider search: for each bottom part, the tops whose total is within
// the bounds are a run of the sorted values, over which the ratio falls
// (and a feedback pair's gain rises) as the top grows, so a binary search
// finds the tops either side of the wanted ratio or gain, and from there
// the error grows (or stays) on either side.
// Values are the decimals the singles stand for, ratios are compared
// snapped (see compared_values.hpp).
#include "find/divider_search.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "find/compared_values.hpp"
#include "find/first_position.hpp"
#include "find/kept_in_order.hpp"

namespace partseek::find {

namespace {

// What the pairs are measured by: their ratio, or their gain.
enum class Measure { kRatio, kGain };

class Search {
 public:
  Search(const Parts& parts, Measure measure, double wanted, float totalMin, float totalMax,
         int count)
      : parts_(parts),
        values_(parts.singles),
        nominals_(parts.nominals),
        measure_(measure),
        wanted_(Snapped(wanted)),
        totalMin_(NominalValue(totalMin)),
        totalMax_(NominalValue(totalMax)),
        middle_(std::sqrt(totalMin_ * totalMax_)),
        count_(static_cast<std::size_t>(count)) {}

  std::vector<Divider> Best() {
    for (std::size_t bottom = 0; bottom < nominals_.size(); ++bottom) ForBottom(bottom);
    std::vector<Divider> best;
    for (const Kept& kept : kept_) best.push_back(kept.divider);
    return best;
  }

 private:
  double Total(std::size_t top, std::size_t bottom) const {
    return nominals_[top] + nominals_[bottom];
  }
  double Achieved(std::size_t top, std::size_t bottom) const {
    return nominals_[bottom] / Total(top, bottom);
  }
  // The ratio, or the gain 1 + top / bottom as the output is worked out.
  double Measured(std::size_t top, std::size_t bottom) const {
    if (measure_ == Measure::kRatio) return Achieved(top, bottom);
    return 1.0 + nominals_[top] / nominals_[bottom];
  }
  Distance Error(std::size_t top, std::size_t bottom) const {
    return DistanceBetween(Snapped(Measured(top, bottom)), wanted_);
  }

  // Whether the pair lies farther from the ratio than the last one kept,
  // once as many as asked for are kept (until then nothing is left out).
  bool FartherThanKept(std::size_t top, std::size_t bottom) const {
    return kept_.size() == count_ && Error(top, bottom) > kept_.back().error;
  }

  void ForBottom(std::size_t bottom) {
    const std::size_t count = nominals_.size();
    const std::size_t first = FirstPositionAfter(
        0, count, [&](std::size_t top) { return Total(top, bottom) < totalMin_; });
    const std::size_t end = FirstPositionAfter(
        first, count, [&](std::size_t top) { return Total(top, bottom) <= totalMax_; });
    if (first == end) return;
    // The first top whose ratio is at or below the wanted one, or whose
    // gain is at or above it.
    const std::size_t below = FirstPositionAfter(first, end, [&](std::size_t top) {
      const double measured = Snapped(Measured(top, bottom));
      return measure_ == Measure::kRatio ? measured > wanted_ : measured < wanted_;
    });
    // The error does not fall away from `below` on either side, but of tops
    // as near the rest of the order can prefer any, so each side is
    // offered until its error exceeds the last one kept.
    for (std::size_t top = below; top != end && !FartherThanKept(top, bottom); ++top) {
      Offer(top, bottom);
    }
    for (std::size_t top = below; top != first && !FartherThanKept(top - 1, bottom); --top) {
      Offer(top - 1, bottom);
    }
  }

  struct Kept {
    Divider divider;
    Distance error;
    double spread;  // max(total / middle, middle / total)
    double total;
  };

  // The order of the header.
  static bool Before(const Kept& x, const Kept& y) {
    if (x.error != y.error) return x.error < y.error;
    if (x.spread != y.spread) return x.spread < y.spread;
    if (x.divider.achieved != y.divider.achieved) return x.divider.achieved < y.divider.achieved;
    if (x.total != y.total) return x.total < y.total;
    return x.divider.top < y.divider.top;
  }

  // Keeps the pair among the first `count_` so far, unless it uses its
  // part more often than allowed.
  void Offer(std::size_t top, std::size_t bottom) {
    const std::array<std::size_t, 2> at{top, bottom};
    if (!parts_.Stocked(at)) return;
    const double total = Total(top, bottom);
    const Kept offered{{values_[top], values_[bottom], Achieved(top, bottom)},
                       Error(top, bottom),
                       std::max(total / middle_, middle_ / total),
                       total};
    KeepInOrder(kept_, count_, offered, Before);
  }

  const Parts& parts_;
  std::span<const float> values_;
  std::span<const double> nominals_;  // the values the singles stand for
  Measure measure_;
  double wanted_;  // the ratio or the gain, snapped
  double totalMin_;
  double totalMax_;
  double middle_;
  std::size_t count_;       // how many to keep
  std::vector<Kept> kept_;  // the first so far, in order
};

}  // namespace

std::vector<Divider> BestDividers(const Parts& parts, double ratio, float totalMin, float totalMax,
                                  int count) {
  assert(count >= 1 && count <= 20);
  return Search(parts, Measure::kRatio, ratio, totalMin, totalMax, count).Best();
}

std::vector<Divider> BestFeedbackPairs(const Parts& parts, double gain, float totalMin,
                                       float totalMax, int count) {
  assert(count >= 1 && count <= 20);
  return Search(parts, Measure::kGain, gain, totalMin, totalMax, count).Best();
}

}  // namespace partseek::find
