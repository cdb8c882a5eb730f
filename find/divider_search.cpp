// The divider search: for each bottom part, the tops whose total is within
// the bounds are a run of the sorted values, over which the ratio falls as
// the top grows, so a binary search finds the tops either side of the
// wanted ratio.
#include "find/divider_search.hpp"

#include <algorithm>
#include <cmath>

#include "find/exact_distance.hpp"

namespace partseek::find {

namespace {

class Search {
 public:
  Search(double ratio, float totalMin, float totalMax)
      : ratio_(ratio), middle_(std::sqrt(static_cast<double>(totalMin) * totalMax)) {}

  void Offer(float top, float bottom) {
    const double total = static_cast<double>(top) + bottom;
    const double achieved = bottom / total;
    const Distance error = DistanceBetween(achieved, ratio_);
    const double spread = std::max(total / middle_, middle_ / total);
    if (best_) {
      if (error != error_) {
        if (error > error_) return;
      } else if (spread != spread_) {
        if (spread > spread_) return;
      } else if (achieved != best_->achieved) {
        if (achieved > best_->achieved) return;
      } else if (const double bestTotal = static_cast<double>(best_->top) + best_->bottom;
                 total != bestTotal) {
        if (total > bestTotal) return;
      } else if (top >= best_->top) {
        return;
      }
    }
    best_ = Divider{top, bottom, achieved};
    error_ = error;
    spread_ = spread;
  }

  Distance Error(float top, float bottom) const {
    return DistanceBetween(bottom / (static_cast<double>(top) + bottom), ratio_);
  }

  double ratio() const { return ratio_; }
  const std::optional<Divider>& best() const { return best_; }

 private:
  double ratio_;
  double middle_;
  std::optional<Divider> best_;
  Distance error_{};
  double spread_ = 0;
};

}  // namespace

std::optional<Divider> BestDivider(std::span<const float> values, double ratio, float totalMin,
                                   float totalMax) {
  Search search(ratio, totalMin, totalMax);
  for (const float bottom : values) {
    const auto total = [&](float top) { return static_cast<double>(top) + bottom; };
    const auto first = std::partition_point(values.begin(), values.end(),
                                            [&](float top) { return total(top) < totalMin; });
    const auto end = std::partition_point(first, values.end(),
                                          [&](float top) { return total(top) <= totalMax; });
    if (first == end) continue;
    // The first top whose ratio is at or below the wanted one.
    const auto below = std::partition_point(
        first, end, [&](float top) { return bottom / total(top) > search.ratio(); });
    // Where rounding gives the next tops the same ratio, they are offered
    // too, for the rest of the order to decide.
    if (below != end) {
      const Distance error = search.Error(*below, bottom);
      for (auto top = below; top != end && search.Error(*top, bottom) == error; ++top) {
        search.Offer(*top, bottom);
      }
    }
    if (below != first) {
      const Distance error = search.Error(*(below - 1), bottom);
      for (auto top = below; top != first && search.Error(*(top - 1), bottom) == error; --top) {
        search.Offer(*(top - 1), bottom);
      }
    }
  }
  return search.best();
}

}  // namespace partseek::find
