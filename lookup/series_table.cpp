// The series table.
#include "lookup/series_table.hpp"

#include <array>

namespace partseek {

namespace {

// Keeps the fixed facts of each series as constant data and hands them out whole or, for a menu
// code, one row at a time. The rows have static storage, so the returned span and references stay
// valid throughout the run. Checks at compile time tie the rows to what the lookups rely on.
constexpr int kValueRecord = 8;
// A capacitor record holds four zero bytes after its value.
constexpr int kCapacitorRecord = 12;

constexpr SeriesFacts Iec(std::string_view name, const char* fileName, double tolerancePercent) {
  return {.name = name,
          .fileName = fileName,
          .recordLength = kValueRecord,
          .program = std::nullopt,
          .bounds = std::nullopt,
          .rule = SeriesRule::kNearest,
          .tolerancePercent = tolerancePercent};
}

// Change the size together with the rows: with too few, the array would end in a zeroed row whose
// file name is null.
constexpr std::array<SeriesFacts, 12> kSeries{{
    Iec("E3", "E3.DAT", 20),
    Iec("E6", "E6.DAT", 20),
    Iec("E12", "E12.DAT", 10),
    Iec("E24", "E24.DAT", 5),
    Iec("E48", "E48.DAT", 2),
    Iec("E96", "E96.DAT", 1),
    Iec("E192", "E192.DAT", 0.5),
    {"1%", "1RESARY.DAT", kValueRecord, SeriesKind::kOnePercentResistor,
     SeriesBounds{1.0f, 22100000.0f}, SeriesRule::kNearest, 1},
    {"5%", "5RESARY.DAT", kValueRecord, SeriesKind::kFivePercentResistor,
     SeriesBounds{2.7f, 22000000.0f}, SeriesRule::kNearest, 5},
    {"10%", "10RESARY.DAT", kValueRecord, SeriesKind::kTenPercentResistor,
     SeriesBounds{2.7f, 22000000.0f}, SeriesRule::kNearest, 10},
    {"pot", "POTARRAY.DAT", kValueRecord, SeriesKind::kPotentiometer,
     SeriesBounds{10.0f, 2000000.0f}, SeriesRule::kNextHigher, 20},
    {"cap", "CAPTRARY.DAT", kCapacitorRecord, SeriesKind::kCapacitor, SeriesBounds{5e-12f, 0.01f},
     SeriesRule::kNearest, 10},
}};

// An empty optional equals no series, so the IEC rows are passed over without a test of their own;
// kCapacitor matches only at the last row.
constexpr const SeriesFacts* RowOf(SeriesKind series) {
  for (const SeriesFacts& facts : kSeries) {
    if (facts.program == series) return &facts;
  }
  return nullptr;
}

// Every one of partseek's series has its row, and only partseek's have bounds.
static_assert(RowOf(SeriesKind::kOnePercentResistor) && RowOf(SeriesKind::kFivePercentResistor) &&
              RowOf(SeriesKind::kTenPercentResistor) && RowOf(SeriesKind::kPotentiometer) &&
              RowOf(SeriesKind::kCapacitor));
// BoundsOf dereferences the bounds unchecked and relies on this pairing.
static_assert([] {
  for (const SeriesFacts& facts : kSeries) {
    if (facts.program.has_value() != facts.bounds.has_value()) return false;
  }
  return true;
}());

}  // namespace

std::span<const SeriesFacts> AllSeriesFacts() { return kSeries; }

// The dereference relies on the check of RowOf above, so a new enumerator needs both a row and a
// term there.
const SeriesFacts& SeriesFactsOf(SeriesKind series) { return *RowOf(series); }

}  // namespace partseek
