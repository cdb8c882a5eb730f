// Prints where the running program looks for the series files and the 1%
// resistor for 4700 ohms found there, so a test can run it from an
// installed tree.
#include <cstdio>

#include "console/number_text.hpp"
#include "console/run_time_failure.hpp"
#include "lookup/series_directory.hpp"
#include "lookup/standard_value_search.hpp"

int main() {
  using namespace partseek;
  const auto directory = SeriesDirectory();
  try {
    const float value = StandardValue(SeriesKind::kOnePercentResistor, 4700, directory);
    std::printf("%s%s\n", directory.c_str(), FormatNumber(value).c_str());
  } catch (const RunTimeFailure& failure) {
    std::printf("%s %s\n", directory.c_str(), failure.what());
    return 1;
  }
  return 0;
}
