// The IEC 60063 series files the build generates for standard value
// look-ups from the shell, E3 to E192: each holds its series in every
// decade from 1e-13 up to and including 1e12 and nothing else, so that one
// file serves resistances (1 mohm to 1 Tohm) and capacitances (0.1 pF to
// 1 F). The expected values are built here, apart from the tables in
// data/: E3 and E6 from E24, E48 and E192 from the rounding formula, E12,
// E24 and E96 from the tables of the tests; and the files of E12, E24 and
// E96 agree with the program's own files of those series where both run.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "tests/built_series_directory.hpp"
#include "tests/series_tables.hpp"

namespace partseek {
namespace {

namespace fs = std::filesystem;
using testing::DecadeTexts;
using testing::Describe;
using testing::Doubles;
using testing::E192;
using testing::EveryNth;
using testing::FileBytes;
using testing::kE12;
using testing::kE24;
using testing::kE96;
using testing::kSeriesDirectory;
using testing::RecordValues;
using testing::RoundedFormula;
constexpr int kRecordLength = 8;
constexpr int kReportedMismatches = 5;
// The decades of the files' leading digits: 10^-13 to 10^11 whole, and of
// 10^12 only 1e12 itself.
constexpr int kFirstDecade = -13;
constexpr int kLastDecade = 12;
constexpr int kWholeDecades = 25;

std::vector<int> Mantissas(std::span<const int> mantissas) {
  return {mantissas.begin(), mantissas.end()};
}

struct IecFile {
  const char* file;
  std::vector<int> mantissas;  // one decade
  int digits;                  // of each mantissa
  const char* first;           // the first and last record as decimal texts
  const char* last;
};

const std::vector<IecFile>& IecFiles() {
  static const std::vector<IecFile> files = {
      {"E3.DAT", EveryNth(kE24, 8), 2, "1e-13", "1e12"},
      {"E6.DAT", EveryNth(kE24, 4), 2, "1e-13", "1e12"},
      {"E12.DAT", Mantissas(kE12), 2, "1e-13", "1e12"},
      {"E24.DAT", Mantissas(kE24), 2, "1e-13", "1e12"},
      {"E48.DAT", RoundedFormula(48), 3, "1e-13", "1e12"},
      {"E96.DAT", Mantissas(kE96), 3, "1e-13", "1e12"},
      {"E192.DAT", E192(), 3, "1e-13", "1e12"},
  };
  return files;
}

// The series' values from 10^-13 up to and including 10^12, each the
// double nearest its decimal text: the last decade stops at its first
// mantissa, 10 or 100.
std::vector<double> ExpectedValues(const IecFile& file) {
  const int firstMantissa = file.digits == 2 ? 10 : 100;
  return Doubles(
      DecadeTexts(file.mantissas, file.digits, kFirstDecade, kLastDecade, firstMantissa));
}

std::vector<double> FileValues(const char* file, int recordLength = kRecordLength) {
  return RecordValues(FileBytes(kSeriesDirectory / file), recordLength);
}

std::uint64_t Bits(double value) { return std::bit_cast<std::uint64_t>(value); }

// The formula the E48 and E192 expectations come from gives the E96 table
// exactly, and E48 is every second value of E96; E3, E6 and E12 are every
// eighth, fourth and second value of E24, as E6 is 1.0 1.5 2.2 3.3 4.7 6.8.
TEST(IecSeriesTables, TheDerivationsHoldOnTheKnownTables) {
  EXPECT_EQ(RoundedFormula(96), Mantissas(kE96));
  EXPECT_EQ(RoundedFormula(48), EveryNth(kE96, 2));
  EXPECT_EQ(EveryNth(kE24, 2), Mantissas(kE12));
  EXPECT_EQ(EveryNth(kE24, 4), (std::vector<int>{10, 15, 22, 33, 47, 68}));
  EXPECT_EQ(EveryNth(kE24, 8), (std::vector<int>{10, 22, 47}));
  const std::vector<int> e192 = E192();
  EXPECT_EQ(e192.size(), 192u);
  EXPECT_EQ(std::count(e192.begin(), e192.end(), 920), 1);
  EXPECT_EQ(EveryNth(e192, 2), Mantissas(kE96));
}

TEST(IecSeriesFiles, HoldEveryValueOfTheSeriesInTheRange) {
  for (const IecFile& file : IecFiles()) {
    SCOPED_TRACE(file.file);
    const std::vector<double> actual = FileValues(file.file);
    const std::vector<double> expected = ExpectedValues(file);
    EXPECT_EQ(expected.size(), kWholeDecades * file.mantissas.size() + 1);
    EXPECT_EQ(actual.size(), expected.size());
    int wrong = 0;
    for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
      if (Bits(actual[i]) != Bits(expected[i]) && ++wrong <= kReportedMismatches) {
        ADD_FAILURE() << "record " << i + 1 << " holds " << Describe(actual[i]) << ", expected "
                      << Describe(expected[i]);
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(IecSeriesFiles, WholeRecordsFromTheFirstToTheLastValue) {
  for (const IecFile& file : IecFiles()) {
    SCOPED_TRACE(file.file);
    const std::uintmax_t size = fs::file_size(kSeriesDirectory / file.file);
    EXPECT_EQ(size % kRecordLength, 0u) << "size " << size;
    const std::vector<double> values = FileValues(file.file);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(Bits(values.front()), Bits(std::strtod(file.first, nullptr)))
        << Describe(values.front());
    EXPECT_EQ(Bits(values.back()), Bits(std::strtod(file.last, nullptr)))
        << Describe(values.back());
  }
}

// A search on singles needs the rounded values apart, 0.1 pF and 1e12 alike.
TEST(IecSeriesFiles, ValuesAscendStrictlyAsSingles) {
  for (const IecFile& file : IecFiles()) {
    SCOPED_TRACE(file.file);
    const std::vector<double> values = FileValues(file.file);
    for (std::size_t i = 0; i < values.size(); ++i) {
      SCOPED_TRACE("record " + std::to_string(i + 1) + ": " + Describe(values[i]));
      const auto single = static_cast<float>(values[i]);
      EXPECT_TRUE(std::isfinite(single));
      EXPECT_GT(single, 0.0f);
      if (i > 0) {
        EXPECT_LT(static_cast<float>(values[i - 1]), single);
      }
    }
  }
}

// Where the program's file of a series runs, the IEC file of that series
// holds exactly its values: the same doubles, none missing, none more.
TEST(IecSeriesFiles, AgreeWithTheProgramsFilesOfTheSameSeries) {
  struct Row {
    const char* file;
    const char* programFile;
    int programRecordLength;
  };
  const Row rows[] = {
      {"E12.DAT", "10RESARY.DAT", 8},
      {"E12.DAT", "CAPTRARY.DAT", 12},
      {"E24.DAT", "5RESARY.DAT", 8},
      {"E96.DAT", "1RESARY.DAT", 8},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.file) + " and " + row.programFile);
    const std::vector<double> program = FileValues(row.programFile, row.programRecordLength);
    ASSERT_FALSE(program.empty());
    std::vector<double> within;
    for (double value : FileValues(row.file)) {
      if (value >= program.front() && value <= program.back()) within.push_back(value);
    }
    ASSERT_EQ(within.size(), program.size());
    for (std::size_t i = 0; i < program.size(); ++i) {
      EXPECT_EQ(Bits(within[i]), Bits(program[i]))
          << Describe(within[i]) << " vs " << Describe(program[i]);
    }
  }
}

}  // namespace
}  // namespace partseek
