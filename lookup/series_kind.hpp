// The five series, by their menu codes.
#pragma once

namespace partseek {

enum class SeriesKind {
  kOnePercentResistor = 1,
  kFivePercentResistor = 2,
  kTenPercentResistor = 3,
  kPotentiometer = 4,
  kCapacitor = 5,
};

}  // namespace partseek
