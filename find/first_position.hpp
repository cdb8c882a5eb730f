// A binary search over positions rather than values, for searches whose
// order is that of a value worked out at each position.
#pragma once

#include <cstddef>

namespace partseek::find {

// The first position in [first, end) where `before(i)`, true for a run of
// positions from `first` and false from there on, is false; `end` where it
// is true throughout.
template <class Before>
std::size_t FirstPositionAfter(std::size_t first, std::size_t end, const Before& before) {
  while (first < end) {
    const std::size_t middle = first + (end - first) / 2;
    if (before(middle)) {
      first = middle + 1;
    } else {
      end = middle;
    }
  }
  return first;
}

}  // namespace partseek::find
