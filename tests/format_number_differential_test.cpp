// FormatNumber against the reference on many singles: random bit patterns,
// powers of two, the neighbours of powers of ten and a strided sweep of all
// patterns; and proof that the comparison went through the rare branches.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <iomanip>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "console/number_text.hpp"
#include "tests/format_oracle.hpp"

namespace partseek {
namespace {

using testing::FormatPaths;
using testing::ReferenceFormatBits;

constexpr std::uint64_t kDefaultSeed = 0x5eed'2026'1222'0001;
constexpr int kRandomPatterns = 1 << 20;
constexpr std::uint64_t kStride = 10007;  // prime, so the sweep meets every field value
constexpr std::uint64_t kPatternCount = std::uint64_t{1} << 32;
constexpr std::uint32_t kSignBit = 0x8000'0000;
constexpr int kReportedMismatches = 5;  // enough to see a pattern, not a flood

std::string Hex(std::uint64_t value) {
  std::ostringstream out;
  out << "0x" << std::hex << std::setw(8) << std::setfill('0') << value;
  return out.str();
}

// PARTSEEK_SEED replays another random run; the seed is in every failure.
std::uint64_t Seed() {
  const char* text = std::getenv("PARTSEEK_SEED");
  return text != nullptr ? std::strtoull(text, nullptr, 0) : kDefaultSeed;
}

// Compares one source of bit patterns, reporting the first few mismatches.
class Comparison {
 public:
  explicit Comparison(FormatPaths& paths) : paths_(paths) {}

  void Check(std::uint32_t bits) {
    ++checked_;
    const std::string actual = FormatNumber(std::bit_cast<float>(bits));
    const testing::NumberText expected = ReferenceFormatBits(bits, &paths_);
    if (actual == expected.View()) return;
    if (++mismatches_ <= kReportedMismatches) {
      ADD_FAILURE() << "bits " << Hex(bits) << ": FormatNumber gives \"" << actual
                    << "\", the reference \"" << expected.View() << "\"";
    }
  }

  void ExpectNoMismatch() const {
    EXPECT_GT(checked_, 0u);
    EXPECT_EQ(mismatches_, 0u) << "mismatches among " << checked_ << " patterns";
  }

 private:
  FormatPaths& paths_;
  std::uint64_t checked_ = 0;
  std::uint64_t mismatches_ = 0;
};

void CheckRandomPatterns(FormatPaths& paths) {
  const std::uint64_t seed = Seed();
  SCOPED_TRACE("random patterns, seed " + Hex(seed) + " (set PARTSEEK_SEED to replay)");
  std::mt19937_64 generator(seed);
  Comparison comparison(paths);
  for (int i = 0; i < kRandomPatterns; ++i) {
    comparison.Check(static_cast<std::uint32_t>(generator()));
  }
  comparison.ExpectNoMismatch();
}

void CheckPowersOfTwo(FormatPaths& paths) {
  SCOPED_TRACE("powers of two");
  Comparison comparison(paths);
  for (int exponent = -149; exponent <= 127; ++exponent) {
    // Below 2^-126 a power of two is a single fraction bit of a subnormal.
    const std::uint32_t bits = exponent < -126 ? std::uint32_t{1} << (exponent + 149)
                                               : static_cast<std::uint32_t>(exponent + 127) << 23;
    comparison.Check(bits);
    comparison.Check(bits | kSignBit);
  }
  comparison.ExpectNoMismatch();
}

// The single nearest 10^k and one ulp either side: where the rounding to
// seven digits carries through all nines, and where the forms meet.
void CheckPowerOfTenNeighbours(FormatPaths& paths) {
  SCOPED_TRACE("neighbours of powers of ten");
  Comparison comparison(paths);
  for (int k = -46; k <= 38; ++k) {
    const std::string text = "1e" + std::to_string(k);
    const auto nearest = std::bit_cast<std::uint32_t>(std::strtof(text.c_str(), nullptr));
    for (const std::uint32_t bits : {nearest - 1, nearest, nearest + 1}) {
      if (bits >= 0x7f80'0000) continue;  // below zero or beyond the largest single
      comparison.Check(bits);
      comparison.Check(bits | kSignBit);
    }
  }
  comparison.ExpectNoMismatch();
}

void CheckStridedSweep(FormatPaths& paths) {
  SCOPED_TRACE("every " + std::to_string(kStride) + "th pattern");
  Comparison comparison(paths);
  for (std::uint64_t bits = 0; bits < kPatternCount; bits += kStride) {
    comparison.Check(static_cast<std::uint32_t>(bits));
  }
  comparison.ExpectNoMismatch();
}

TEST(FormatNumberDifferential, AgreesWithReferenceAndReachesEveryRareBranch) {
  FormatPaths paths;
  CheckRandomPatterns(paths);
  CheckPowersOfTwo(paths);
  CheckPowerOfTenNeighbours(paths);
  CheckStridedSweep(paths);

  // Every branch of the rule that a single can reach was compared at least
  // once. (A rounding to 16 digits that reaches 10^16 needs a single within
  // 5E-17 of a power of ten, and no single is; that branch of the reference
  // is checked on decimal inputs below.)
  for (const FormatPaths::Branch& branch : paths.Branches()) {
    if (std::string_view(branch.name) == "16-digit round-up reaching 10^16") continue;
    EXPECT_GT(branch.count, 0u) << "never compared: " << branch.name;
  }
}

// The reference on decimal values between singles, for the branches no
// single reaches; the differential tests rely on these being right too.
TEST(FormatReference, DecimalInputsBeyondTheSingles) {
  const struct {
    const char* digits;  // the value is 0.digits * 10^integerDigits
    int integerDigits;
    bool negative;
    const char* text;
    bool reachesTenTo16;
  } kRows[] = {
      {"99999999999999995", 1, false, " 10", true},   // exactly half: upward
      {"99999999999999994", 1, false, " 10", false},  // 9999999|9 carries instead
      {"999999999999999950000", -3, false, " .001", true},
      {"99999999999999996", 8, true, "-1E+08", true},
      {"12345678901234565", 1, false, " 1.234568", false},
      // No single has digits 8 to 17 like these, so only here does the
      // rounding to sixteen digits change what is shown.
      {"12345674999999995", 1, false, " 1.234568", false},
      {"12345674999999994", 1, false, " 1.234567", false},
      {"1", 101, false, " 1E+100", false},  // three exponent digits
      {"1", -99, false, " 1E-100", false},
      {"000", 5, true, " 0", false},  // negative zero counts as zero
      {"00047", 1, false, " .0047", false},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(std::string(row.digits) + " E" + std::to_string(row.integerDigits));
    FormatPaths paths;
    const testing::NumberText text =
        testing::ReferenceFormatDecimal(row.negative, row.digits, row.integerDigits, &paths);
    EXPECT_EQ(text.View(), std::string_view(row.text));
    EXPECT_EQ(paths.sixteenOverflow, row.reachesTenTo16 ? 1u : 0u);
  }
}

}  // namespace
}  // namespace partseek
