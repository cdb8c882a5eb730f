// What the tests of partseek-find --combine and --divider check each --json
// line against: the part values of the series file, decoded byte by byte,
// and the fields a line must hold, in order, each figure to twelve
// significant digits and each value the shortest decimal of its single.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/built_series_directory.hpp"
#include "tests/find_program.hpp"
#include "tests/flat_json.hpp"
#include "tests/search_brute_force.hpp"
#include "tests/series_tables.hpp"

namespace partseek::testing {

// The resistances an IEC series gives parts from.
inline constexpr float kLowestPart = 1.0f;
inline constexpr float kHighestPart = 22100000.0f;

// The values of an IEC series' file that give parts, decoded byte by byte,
// ascending.
inline std::vector<float> PartValues(const std::string& series) {
  std::vector<float> values;
  for (const double value :
       RecordValues(FileBytes(kSeriesDirectory / (series + ".DAT")), /*recordLength=*/8)) {
    const auto single = static_cast<float>(value);
    if (single >= kLowestPart && single <= kHighestPart) values.push_back(single);
  }
  std::sort(values.begin(), values.end());
  return values;
}

// A figure worked out from the decimals, to twelve significant digits.
// `slack`: for an error, what the rounding of a result next to the request
// can leave of it.
inline bool FigureField(const JsonValue& field, double exact, double slack = 0) {
  return field.kind == JsonValue::Kind::kNumber && FigureMatches(field.text, exact, slack);
}

// A series value or a request: the shortest decimal of its single.
inline std::optional<float> SingleField(const JsonValue& field) {
  if (field.kind != JsonValue::Kind::kNumber) return std::nullopt;
  const std::optional<float> read = ParsedSingle(field.text);
  if (!read || field.text != ShortestText(*read)) return std::nullopt;
  return read;
}

// A percent error of a combination or a divider against its request: next to zero, the
// results' rounding in double is all there is of it.
inline constexpr double kErrorSlack = 1e-12;

// What each line of an answer must hold: the names of its fields in order.
inline std::string FieldFault(const std::vector<JsonField>& fields,
                              const std::vector<std::string_view>& keys) {
  if (fields.size() != keys.size()) return "fields: " + std::to_string(fields.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (fields[i].key != keys[i])
      return "field " + fields[i].key + " in place of " + std::string(keys[i]);
  }
  return "";
}

// The tolerance an IEC series' parts are sold at, in percent, by the
// series' name in capitals.
inline double CustomaryTolerance(const std::string& series) {
  static const std::pair<const char*, double> kTolerances[] = {
      {"E3", 20}, {"E6", 20}, {"E12", 10}, {"E24", 5}, {"E48", 2}, {"E96", 1}, {"E192", 0.5}};
  for (const auto& [name, tolerance] : kTolerances) {
    if (series == name) return tolerance;
  }
  ADD_FAILURE() << "no tolerance known for " << series;
  return 0;
}

// A series as such a test reads it.
struct SeriesUnderTest {
  std::string name;  // as given to -s
  std::vector<float> values;
  std::vector<Combination> everyCombination;  // of --combine's most parts, where asked
};

}  // namespace partseek::testing
