// The divider search: for each bottom part, the tops whose total is within
// the bounds are a run of the sorted values, over which the ratio falls as
// the top grows, so a binary search finds the tops either side of the
// wanted ratio. Values are the decimals the singles stand for, ratios are
// compared snapped (see compared_values.hpp).
#include "find/divider_search.hpp"

#include <algorithm>
#include <cmath>

#include "find/compared_values.hpp"
#include "find/first_position.hpp"

namespace partseek::find {

namespace {

class Search {
 public:
  Search(const Parts& parts, double ratio, float totalMin, float totalMax)
      : values_(parts.singles),
        nominals_(parts.nominals),
        ratio_(Snapped(ratio)),
        totalMin_(NominalValue(totalMin)),
        totalMax_(NominalValue(totalMax)),
        middle_(std::sqrt(totalMin_ * totalMax_)) {}

  std::optional<Divider> Best() {
    for (std::size_t bottom = 0; bottom < nominals_.size(); ++bottom) ForBottom(bottom);
    return best_;
  }

 private:
  double Total(std::size_t top, std::size_t bottom) const {
    return nominals_[top] + nominals_[bottom];
  }
  double Achieved(std::size_t top, std::size_t bottom) const {
    return nominals_[bottom] / Total(top, bottom);
  }
  Distance Error(std::size_t top, std::size_t bottom) const {
    return DistanceBetween(Snapped(Achieved(top, bottom)), ratio_);
  }

  void ForBottom(std::size_t bottom) {
    const std::size_t count = nominals_.size();
    const std::size_t first = FirstPositionAfter(
        0, count, [&](std::size_t top) { return Total(top, bottom) < totalMin_; });
    const std::size_t end = FirstPositionAfter(
        first, count, [&](std::size_t top) { return Total(top, bottom) <= totalMax_; });
    if (first == end) return;
    // The first top whose ratio is at or below the wanted one.
    const std::size_t below = FirstPositionAfter(
        first, end, [&](std::size_t top) { return Snapped(Achieved(top, bottom)) > ratio_; });
    // The tops beside them as near are offered too, for the rest of the
    // order to decide.
    if (below != end) {
      const Distance error = Error(below, bottom);
      for (std::size_t top = below; top != end && Error(top, bottom) == error; ++top) {
        Offer(top, bottom);
      }
    }
    if (below != first) {
      const Distance error = Error(below - 1, bottom);
      for (std::size_t top = below; top != first && Error(top - 1, bottom) == error; --top) {
        Offer(top - 1, bottom);
      }
    }
  }

  void Offer(std::size_t top, std::size_t bottom) {
    const double total = Total(top, bottom);
    const double achieved = Achieved(top, bottom);
    const Distance error = Error(top, bottom);
    const double spread = std::max(total / middle_, middle_ / total);
    if (best_) {
      if (error != error_) {
        if (error > error_) return;
      } else if (spread != spread_) {
        if (spread > spread_) return;
      } else if (achieved != best_->achieved) {
        if (achieved > best_->achieved) return;
      } else if (total != bestTotal_) {
        if (total > bestTotal_) return;
      } else if (values_[top] >= best_->top) {
        return;
      }
    }
    best_ = Divider{values_[top], values_[bottom], achieved};
    error_ = error;
    spread_ = spread;
    bestTotal_ = total;
  }

  std::span<const float> values_;
  std::span<const double> nominals_;  // the values the singles stand for
  double ratio_;                      // snapped
  double totalMin_;
  double totalMax_;
  double middle_;
  std::optional<Divider> best_;
  Distance error_{};
  double spread_ = 0;
  double bestTotal_ = 0;
};

}  // namespace

std::optional<Divider> BestDivider(const Parts& parts, double ratio, float totalMin,
                                   float totalMax) {
  return Search(parts, ratio, totalMin, totalMax).Best();
}

}  // namespace partseek::find
