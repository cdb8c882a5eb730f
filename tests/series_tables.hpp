// The standard value tables as the tests know them, apart from the tables
// in data/ and in lookup/: each series' file, record length and search
// bounds; IEC 60063 mantissas as integers, so that no value is the product
// of two rounded numbers, their decimal texts over a range of decades, and
// the values of a series file decoded byte by byte rather than through
// SeriesFile, so that a file is checked on its own.
#pragma once

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "lookup/series_kind.hpp"
#include "tests/poll_and_read.hpp"

namespace partseek::testing {

// Where each series lives and where its search stops: the file and its
// record length, and the bounds as their decimal texts, each bound being
// the single nearest its text.
struct SeriesFileFacts {
  SeriesKind kind;
  const char* file;
  int recordLength;
  const char* lower;
  const char* upper;
};

inline constexpr SeriesFileFacts kSeriesFiles[] = {
    {SeriesKind::kOnePercentResistor, "1RESARY.DAT", 8, "1", "22100000"},
    {SeriesKind::kFivePercentResistor, "5RESARY.DAT", 8, "2.7", "22000000"},
    {SeriesKind::kTenPercentResistor, "10RESARY.DAT", 8, "2.7", "22000000"},
    {SeriesKind::kPotentiometer, "POTARRAY.DAT", 8, "10", "2000000"},
    {SeriesKind::kCapacitor, "CAPTRARY.DAT", 12, "5e-12", "0.01"},
};

inline const SeriesFileFacts& FactsOf(SeriesKind kind) {
  for (const SeriesFileFacts& facts : kSeriesFiles) {
    if (facts.kind == kind) return facts;
  }
  throw std::invalid_argument("no such series");
}

// The bounds of a series as the singles nearest their decimals.
struct DesignedBounds {
  float lower;
  float upper;
};

inline DesignedBounds BoundsAsDesigned(SeriesKind kind) {
  const SeriesFileFacts& facts = FactsOf(kind);
  return {std::strtof(facts.lower, nullptr), std::strtof(facts.upper, nullptr)};
}

// E6, E12 and E24 with two digits, E96 with three.
inline constexpr int kE6[] = {10, 15, 22, 33, 47, 68};
inline constexpr int kE12[] = {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
inline constexpr int kE24[] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                               33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
inline constexpr int kE96[] = {
    100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
    147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
    215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
    316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
    464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
    681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976,
};

// Every `step`-th mantissa, from the first.
inline std::vector<int> EveryNth(std::span<const int> mantissas, std::size_t step) {
  std::vector<int> taken;
  for (std::size_t i = 0; i < mantissas.size(); i += step) taken.push_back(mantissas[i]);
  return taken;
}

// 10^(i/N) rounded to three figures, as integers from 100 to 999. Nowhere
// is 100 x 10^(i/N) closer than 0.001 to a half, so double arithmetic
// rounds every one as exact arithmetic would.
inline std::vector<int> RoundedFormula(int n) {
  std::vector<int> mantissas;
  for (int i = 0; i < n; ++i) {
    mantissas.push_back(
        static_cast<int>(std::lround(std::pow(10.0, static_cast<double>(i) / n) * 100)));
  }
  return mantissas;
}

// E192 has 9.20 where the formula gives 9.19.
inline std::vector<int> E192() {
  std::vector<int> mantissas = RoundedFormula(192);
  std::replace(mantissas.begin(), mantissas.end(), 919, 920);
  return mantissas;
}

// The decimal text of every mantissa times 10^decade, decade by decade from
// `firstDecade` to `lastDecade`, where the last decade stops at
// `lastMantissa`. A decade is the power of ten of the leading digit, so
// mantissa 221 (three digits) in decade 7 is 221e5 = 22.1 M.
inline std::vector<std::string> DecadeTexts(std::span<const int> mantissas, int digits,
                                            int firstDecade, int lastDecade, int lastMantissa) {
  std::vector<std::string> texts;
  for (int decade = firstDecade; decade <= lastDecade; ++decade) {
    for (int mantissa : mantissas) {
      if (decade == lastDecade && mantissa > lastMantissa) break;
      texts.push_back(std::to_string(mantissa) + "e" + std::to_string(decade - (digits - 1)));
    }
  }
  return texts;
}

// The singles nearest the values of two-digit mantissas (E3 to E24) in
// whole decades, from 10^firstDecade to 10^lastDecade and its last mantissa.
inline std::vector<float> DecadeSingles(std::span<const int> mantissas, int firstDecade,
                                        int lastDecade) {
  std::vector<float> values;
  for (const std::string& text : DecadeTexts(mantissas, 2, firstDecade, lastDecade, 99)) {
    values.push_back(std::strtof(text.c_str(), nullptr));
  }
  return values;
}

inline std::vector<double> Doubles(const std::vector<std::string>& texts) {
  std::vector<double> values;
  for (const std::string& text : texts) values.push_back(std::strtod(text.c_str(), nullptr));
  return values;
}

inline std::string FileBytes(const std::filesystem::path& path) {
  std::optional<std::string> bytes = ReadFile(path);
  if (!bytes) throw std::runtime_error("cannot read " + path.string());
  return std::move(*bytes);
}

// The value at the start of every whole record, least significant byte
// first.
inline std::vector<double> RecordValues(const std::string& bytes, int recordLength) {
  std::vector<double> values;
  const auto length = static_cast<std::size_t>(recordLength);
  for (std::size_t at = 0; at + length <= bytes.size(); at += length) {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | static_cast<unsigned char>(bytes[at + i]);
    values.push_back(std::bit_cast<double>(bits));
  }
  return values;
}

// A double with all its digits and its bits, for failure messages.
inline std::string Describe(double value) {
  std::ostringstream out;
  out.precision(17);
  out << value << " (0x" << std::hex << std::bit_cast<std::uint64_t>(value) << ")";
  return out.str();
}

}  // namespace partseek::testing
