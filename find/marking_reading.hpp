// What a marking code reads as: the value and tolerance it stands for,
// its temperature coefficient or voltage where it gives one, and whether
// it was read from the other end. A code may have more than one reading.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace partseek::find {

enum class MarkingKind { kBands, kSmd, kEia96, kCapacitor };

struct MarkingReading {
  double value;                               // ohms or farads
  std::optional<double> tolerancePercent;     // where the code gives one
  std::optional<double> tolerancePicofarads;  // a capacitor below 10 pF: absolute
  std::optional<double> tempcoPpm;            // 6 bands
  std::optional<double> voltage;              // a capacitor code with its voltage code
  bool reversed = false;                      // bands read from the other end
  // Where a tolerance colour's meaning changed in IEC 60062:2016 (grey,
  // orange, yellow): the older meaning, e.g. "older charts read +-0.05 %".
  std::optional<std::string> olderMeaning;
};

struct MarkingDecoded {
  MarkingKind kind;
  std::vector<MarkingReading> readings;  // at least one; more when the code is ambiguous,
                                         // the likelier first
};

}  // namespace partseek::find
