// The series table.
#include "find/series_catalogue.hpp"

#include <array>

#include "lookup/series_file.hpp"

namespace partseek::find {

namespace {

constexpr int kIecRecordLength = 8;

const std::array<SeriesEntry, 12> kSeries{{
    {"E3", "E3.DAT", kIecRecordLength, std::nullopt},
    {"E6", "E6.DAT", kIecRecordLength, std::nullopt},
    {"E12", "E12.DAT", kIecRecordLength, std::nullopt},
    {"E24", "E24.DAT", kIecRecordLength, std::nullopt},
    {"E48", "E48.DAT", kIecRecordLength, std::nullopt},
    {"E96", "E96.DAT", kIecRecordLength, std::nullopt},
    {"E192", "E192.DAT", kIecRecordLength, std::nullopt},
    {"1%", SeriesFileName(SeriesKind::kOnePercentResistor),
     SeriesRecordLength(SeriesKind::kOnePercentResistor), SeriesKind::kOnePercentResistor},
    {"5%", SeriesFileName(SeriesKind::kFivePercentResistor),
     SeriesRecordLength(SeriesKind::kFivePercentResistor), SeriesKind::kFivePercentResistor},
    {"10%", SeriesFileName(SeriesKind::kTenPercentResistor),
     SeriesRecordLength(SeriesKind::kTenPercentResistor), SeriesKind::kTenPercentResistor},
    {"pot", SeriesFileName(SeriesKind::kPotentiometer),
     SeriesRecordLength(SeriesKind::kPotentiometer), SeriesKind::kPotentiometer},
    {"cap", SeriesFileName(SeriesKind::kCapacitor), SeriesRecordLength(SeriesKind::kCapacitor),
     SeriesKind::kCapacitor},
}};

const std::array<const SeriesEntry*, 3> kResistanceDefaults{&kSeries[5], &kSeries[3], &kSeries[2]};
const std::array<const SeriesEntry*, 1> kCapacitanceDefaults{&kSeries[11]};

char LowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerCase(a[i]) != LowerCase(b[i])) return false;
  }
  return true;
}

}  // namespace

const SeriesEntry* FindSeries(std::string_view name) {
  for (const SeriesEntry& series : kSeries) {
    if (SameName(series.name, name)) return &series;
  }
  return nullptr;
}

std::string_view SeriesNames() { return "E3, E6, E12, E24, E48, E96, E192, 1%, 5%, 10%, pot, cap"; }

bool Holds(const SeriesEntry& series, Quantity quantity) {
  if (!series.program) return true;
  return (*series.program == SeriesKind::kCapacitor) == (quantity == Quantity::kCapacitance);
}

std::span<const SeriesEntry* const> DefaultSeries(Quantity quantity) {
  if (quantity == Quantity::kCapacitance) return kCapacitanceDefaults;
  return kResistanceDefaults;
}

}  // namespace partseek::find
