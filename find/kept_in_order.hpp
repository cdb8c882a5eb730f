// The first few of whatever a search offers, in order, as the searches for
// the best combinations and dividers keep them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace partseek::find {

// Keeps `offered` among the first `count` of `kept` (in the order `before`,
// which tells any two apart), the last dropped when that makes one too
// many; whether it was kept.
template <class T, class Before>
bool KeepInOrder(std::vector<T>& kept, std::size_t count, const T& offered, const Before& before) {
  const auto place = std::upper_bound(kept.begin(), kept.end(), offered, before);
  const auto index = place - kept.begin();
  if (kept.size() == count) {
    if (place == kept.end()) return false;
    kept.pop_back();
  }
  kept.insert(kept.begin() + index, offered);
  return true;
}

}  // namespace partseek::find
