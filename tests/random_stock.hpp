// Stock lists drawn at random for the tests of the combination and divider
// searches: a random subset of a series' values, each held, where limited,
// a random number of times.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace partseek::testing {

struct RandomStock {
  std::vector<float> values;  // ascending
  std::vector<int> most;      // how many times each is held; empty, unlimited
  std::string name;           // for failure messages
};

// `fewest` to `most` of the values (ascending), each held 1 to `mostUses`
// times where `limited`.
inline RandomStock DrawStock(const std::vector<float>& from, std::size_t fewest, std::size_t most,
                             int mostUses, bool limited, std::mt19937_64& random) {
  RandomStock stock;
  std::uniform_int_distribution<std::size_t> size(fewest, most);
  std::sample(from.begin(), from.end(), std::back_inserter(stock.values), size(random), random);
  if (limited) {
    std::uniform_int_distribution<int> uses(1, mostUses);
    for (std::size_t i = 0; i < stock.values.size(); ++i) stock.most.push_back(uses(random));
  }
  std::ostringstream name;
  name << stock.values.size() << " values from " << stock.values.front() << " to "
       << stock.values.back() << (limited ? ", limited" : ", no limits");
  stock.name = name.str();
  return stock;
}

}  // namespace partseek::testing
