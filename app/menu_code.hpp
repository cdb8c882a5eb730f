// The menu codes: 1 to 5 are the five series by their SeriesKind, 6 ends
// the program. Codes are compared exactly, as doubles: 1.0 is 1, while 1.5,
// 0 and -1 are no code.
#pragma once

#include <optional>

#include "app/run_state.hpp"
#include "console/number_text.hpp"
#include "lookup/series_kind.hpp"

namespace partseek {

inline constexpr double kEndProgramCode = 6;

constexpr double MenuCode(SeriesKind series) { return static_cast<int>(series); }

// The series whose code `code` is.
constexpr std::optional<SeriesKind> SeriesOfCode(double code) {
  for (SeriesKind series :
       {SeriesKind::kOnePercentResistor, SeriesKind::kFivePercentResistor,
        SeriesKind::kTenPercentResistor, SeriesKind::kPotentiometer, SeriesKind::kCapacitor}) {
    if (code == MenuCode(series)) return series;
  }
  return std::nullopt;
}

// The series code formed again from selection: no screen is handed it, and menuCode is the loop's.
inline double SelectionCode(const RunState& state) { return ParseNumber(state.selection); }

}  // namespace partseek
