// Colour bands read both ways: each direction by the layout of its band
// count and the colour table, then the two readings weighed.
#include "find/colour_band_reading.hpp"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "find/colour_code_table.hpp"
#include "find/decimal_reading.hpp"
#include "find/iec_series_mantissas.hpp"

namespace partseek::find {

namespace {

constexpr std::size_t kMostBands = 6;
// In percent, and equal to what the table gives "none", so it serves both as the tolerance of 3
// bands and as the test for a typed "none"; the two must change together.
constexpr double kNoToleranceBand = 20;

// A band as typed: its colour and its place, counted from 1 at the left.
struct Band {
  // Points into the constant colour table and is not null, as ReadColours refuses an unknown word
  // before it makes a band.
  const BandColour* colour;
  // Stays the typed place when the bands are turned, so a refusal of the reversed reading still
  // names the band where the user sees it.
  std::size_t place;
};

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == ',' || c == '-'; }

std::string Named(const Band& band) {
  return std::string(band.colour->name) + " (band " + std::to_string(band.place) + ")";
}

// Stops at the first unknown word. Text that is empty or holds only separators gives an empty
// list, which DecodeBands refuses.
std::variant<std::vector<Band>, std::string> ReadColours(std::string_view text) {
  std::vector<Band> bands;
  std::size_t at = 0;
  while (true) {
    while (at < text.size() && IsSeparator(text[at])) ++at;
    if (at == text.size()) return bands;
    const std::size_t from = at;
    while (at < text.size() && !IsSeparator(text[at])) ++at;
    const std::string_view word = text.substr(from, at - from);
    const BandColour* colour = FindColour(word);
    if (colour == nullptr) {
      return "unknown colour \"" + std::string(word) + "\" (band " +
             std::to_string(bands.size() + 1) + ")";
    }
    bands.push_back({colour, bands.size() + 1});
  }
}

// A colour without a digit counts as 0 here, so gold fails just as black does.
bool CanLead(const Band& band) { return band.colour->digit.value_or(0) != 0; }

// One direction's reading and what makes it likely.
struct Candidate {
  MarkingReading reading;
  bool inSeries;
  bool toleranceSuits;
};

// The bands read first to last by the layout of their count, 3 to 6.
std::variant<Candidate, std::string> ReadDirection(const std::vector<Band>& bands, bool reversed) {
  const std::size_t count = bands.size();
  // Also the index of the multiplier, with the tolerance right after it: 2 and 3 for 4 bands, 3
  // and 4 for 5. Fewer than 3 bands would be indexed past their end, so the caller checks the
  // count first.
  const auto places = static_cast<std::size_t>(DigitBandsOf(static_cast<int>(count)));
  int digits = 0;
  for (std::size_t at = 0; at < places; ++at) {
    const std::optional<int> digit = bands[at].colour->digit;
    if (!digit) return Named(bands[at]) + " is no digit";
    if (at == 0 && *digit == 0) return Named(bands[at]) + " cannot be the first digit";
    // Yellow violet black runs 4, 47, 470.
    digits = digits * 10 + *digit;
  }
  const Band& multiplier = bands[places];
  if (!multiplier.colour->multiplierExponent) return Named(multiplier) + " is no multiplier";

  Candidate candidate{MarkingReading{}, false, false};
  MarkingReading& reading = candidate.reading;
  // The value is read from decimal text, as "47e-1" for yellow violet gold, because multiplying by
  // a power of ten could round to a neighbouring double, and SameReading compares exactly.
  reading.value = NearestDouble(std::to_string(digits) + "e" +
                                std::to_string(*multiplier.colour->multiplierExponent));
  reading.reversed = reversed;
  // Stands for 3 bands and is overwritten for more, so the tolerance is set by the time
  // toleranceSuits reads it.
  reading.tolerancePercent = kNoToleranceBand;
  if (count >= 4) {
    const Band& tolerance = bands[places + 1];
    if (!tolerance.colour->tolerancePercent) return Named(tolerance) + " is no tolerance colour";
    if (*tolerance.colour->tolerancePercent == kNoToleranceBand && count != 4) {
      return Named(tolerance) + " leaves the tolerance band out, which only 4 bands may";
    }
    reading.tolerancePercent = tolerance.colour->tolerancePercent;
    // Looks at the tolerance band alone: orange as a digit or multiplier has no older meaning to
    // report.
    if (tolerance.colour->olderTolerance) {
      reading.olderMeaning = std::string(*tolerance.colour->olderTolerance);
    }
  }
  if (count == 6) {
    const Band& tempco = bands[5];
    if (!tempco.colour->tempcoPpm) {
      return Named(tempco) + " is no temperature coefficient colour";
    }
    reading.tempcoPpm = tempco.colour->tempcoPpm;
  }

  // Two digits are scaled to three, 47 to 470, so both layouts are looked up in the range 100 to
  // 999. The multiplier plays no part.
  candidate.inSeries = IsIecSeriesMantissa(places == 2 ? digits * 10 : digits);
  candidate.toleranceSuits =
      count <= 4 ? *reading.tolerancePercent >= 2 : *reading.tolerancePercent <= 2;
  return candidate;
}

// The older meaning need not be compared, since no two colours share a tolerance. Brown black
// brown is 100 ohm from either end.
bool SameReading(const MarkingReading& a, const MarkingReading& b) {
  return a.value == b.value && a.tolerancePercent == b.tolerancePercent &&
         a.tempcoPpm == b.tempcoPpm;
}

// A value in a series is likelier than one in none, and then a tolerance
// that suits the band count.
int Likelihood(const Candidate& candidate) {
  // The series weighs 2 so that it outweighs the tolerance. For brown violet black brown brown,
  // 170 is in no series and scores 1, while the reversed 110 scores 3 and goes first.
  return (candidate.inSeries ? 2 : 0) + (candidate.toleranceSuits ? 1 : 0);
}

// The readings of the bands as typed and reversed that gave a value, the
// likelier first, the one as typed where they are alike; both ways of a
// marking that reads the same from either end are one reading.
std::vector<MarkingReading> Weighed(std::vector<Candidate> candidates) {
  // Relies on the typed reading being at index 0: pop_back then drops the reversed twin, and the
  // strict comparison leaves the typed one first on a tie.
  if (candidates.size() == 2) {
    if (SameReading(candidates[0].reading, candidates[1].reading)) {
      candidates.pop_back();
    } else if (Likelihood(candidates[1]) > Likelihood(candidates[0])) {
      std::swap(candidates[0], candidates[1]);
    }
  }
  std::vector<MarkingReading> readings;
  for (Candidate& candidate : candidates) readings.push_back(std::move(candidate.reading));
  return readings;
}

}  // namespace

std::variant<MarkingDecoded, std::string> DecodeBands(std::string_view text) {
  auto read = ReadColours(text);
  if (const auto* reason = std::get_if<std::string>(&read)) return *reason;
  std::vector<Band>& bands = std::get<std::vector<Band>>(read);
  if (bands.empty()) return "no bands given";
  if (bands.size() == 1) {
    // An empty digit also differs from 0, so gold is refused here like red.
    if (bands[0].colour->digit != 0) {
      return "one band marks a zero-ohm link and is black, not " +
             std::string(bands[0].colour->name);
    }
    MarkingReading link;
    link.value = 0;
    return MarkingDecoded{MarkingKind::kBands, {link}};
  }
  if (bands.size() == 2) return "too few bands: 2 (a marking has 1, 3, 4, 5 or 6)";
  // With the checks above, this leaves 3 to 6 bands, the counts ReadDirection can index.
  if (bands.size() > kMostBands) {
    return "too many bands: " + std::to_string(bands.size()) + " (a marking has at most 6)";
  }

  std::vector<Candidate> candidates;
  auto typed = ReadDirection(bands, false);
  std::vector<Band> turned(bands.rbegin(), bands.rend());
  auto reversed = ReadDirection(turned, true);
  for (auto* direction : {&typed, &reversed}) {
    if (auto* candidate = std::get_if<Candidate>(direction)) candidates.push_back(*candidate);
  }
  // Both directions hold a reason here. The one told is from an end that could be the first digit,
  // the typed one if both could: brown gold red gold is refused for its band 2, not for the gold
  // at its far end.
  if (candidates.empty()) {
    if (CanLead(bands.front())) return std::get<std::string>(typed);
    if (CanLead(bands.back())) return std::get<std::string>(reversed);
    return "neither end can be the first digit: " + Named(bands.front()) + " and " +
           Named(bands.back());
  }
  return MarkingDecoded{MarkingKind::kBands, Weighed(std::move(candidates))};
}

bool IsBandText(std::string_view text) {
  std::size_t words = 0;
  std::string_view first;
  for (std::size_t at = 0; at < text.size();) {
    while (at < text.size() && IsSeparator(text[at])) ++at;
    if (at == text.size()) break;
    const std::size_t from = at;
    while (at < text.size() && !IsSeparator(text[at])) ++at;
    // The count is tested before it is raised, so only the first word is kept.
    if (words++ == 0) first = text.substr(from, at - from);
  }
  // Several words are not looked up, so a misspelt colour among them still reaches DecodeBands and
  // its refusal.
  return words > 1 || (words == 1 && FindColour(first) != nullptr);
}

}  // namespace partseek::find
