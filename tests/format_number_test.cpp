// FormatNumber on chosen values: the documented edge cases and the edges of
// each form, checked against hand-worked texts (and the reference with them).
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>

#include "console/number_text.hpp"
#include "tests/format_oracle.hpp"

namespace partseek {
namespace {

float FromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

std::string Hex(float value) {
  std::ostringstream out;
  out << "0x" << std::hex << std::setw(8) << std::setfill('0')
      << std::bit_cast<std::uint32_t>(value);
  return out.str();
}

struct Row {
  const char* what;
  float value;
  const char* text;  // sign position included
};

// Products and quotients are worked out in single precision, as the program
// does before it shows them.
const Row kRows[] = {
    {"4700", 4700.0f, " 4700"},
    {"0.47", 0.47f, " .47"},
    {"22.1", 22.1f, " 22.1"},
    {"8200", 8200.0f, " 8200"},
    {"10000", 10000.0f, " 10000"},
    {"4700 * 0.001 in single precision", 4700.0f * 0.001f, " 4.7"},
    {"zero", 0.0f, " 0"},
    {"negative zero", -0.0f, " 0"},
    {"-2.5", -2.5f, "-2.5"},
    {"1000000", 1000000.0f, " 1000000"},
    {"10000000", 10000000.0f, " 1E+07"},
    {"12345678", 12345678.0f, " 1.234568E+07"},
    {"22000000", 22000000.0f, " 2.2E+07"},
    {"1/3", 1.0f / 3.0f, " .3333333"},
    {"2/3", 2.0f / 3.0f, " .6666667"},
    {"0.001", 0.001f, " .001"},
    {"0.0000033", 0.0000033f, " .0000033"},
    {"0.0000001", 0.0000001f, " .0000001"},
    {"0.00000015", 0.00000015f, " 1.5E-07"},
    {"0.01234567", 0.01234567f, " 1.234567E-02"},
    {"4.7E-12", 4.7E-12f, " 4.7E-12"},
    {"1E-38", 1E-38f, " 9.999999E-39"},
    {"3.4E+38", 3.4E+38f, " 3.4E+38"},

    // Whole numbers: 9999999 is the largest shown plainly; the next single
    // up is 10^7.
    {"9999999", FromBits(0x4b18967f), " 9999999"},
    {"9999999 + 1 ulp", FromBits(0x4b189680), " 1E+07"},
    {"-9999999", FromBits(0xcb18967f), "-9999999"},
    {"-10000000", FromBits(0xcb189680), "-1E+07"},
    {"1234567.5: first cut digit 5 rounds up", FromBits(0x4996b43c), " 1234568"},
    {"999999.9375: cut digit 3 leaves 999999.9", FromBits(0x497423ff), " 999999.9"},
    {"99999.9921875: cut digit 2 leaves 99999.99", FromBits(0x47c34fff), " 99999.99"},
    {"single nearest 0.01: 9999999|7 rounds up to 1", FromBits(0x3c23d70a), " .01"},
    {"single nearest 1E+11: 9999999|7 rounds up to 1", FromBits(0x51ba43b7), " 1E+11"},

    // Small fractions: .0000001 is the last plain one; one digit further
    // right, or a second significant digit there, needs the exponent form.
    {"single nearest 1E-7", FromBits(0x33d6bf95), " .0000001"},
    {"single nearest 1E-7 + 1 ulp", FromBits(0x33d6bf96), " .0000001"},
    {"single nearest 1E-7 - 1 ulp", FromBits(0x33d6bf94), " 9.999999E-08"},
    {"1.1E-7", FromBits(0x33ec3924), " 1.1E-07"},
    {"9E-7: 8999999|7 carries to 9", FromBits(0x35719787), " .0000009"},
    {"0.12345678: seven places, e = -7", FromBits(0x3dfcd6e9), " .1234568"},
    {"0.012345678: e = -8", FromBits(0x3c4a4587), " 1.234568E-02"},
    {"-0.47", -0.47f, "-.47"},

    // The ends of the single range.
    {"smallest subnormal", FromBits(0x00000001), " 1.401298E-45"},
    {"0x1p-149", 0x1p-149f, " 1.401298E-45"},
    {"-smallest subnormal", FromBits(0x80000001), "-1.401298E-45"},
    {"largest subnormal", FromBits(0x007fffff), " 1.175494E-38"},
    {"smallest normal", FromBits(0x00800000), " 1.175494E-38"},
    {"largest single", FromBits(0x7f7fffff), " 3.402823E+38"},
    {"-largest single", FromBits(0xff7fffff), "-3.402823E+38"},
};

TEST(FormatNumber, EdgeCasesAndFormBoundaries) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(std::string(row.what) + " (" + Hex(row.value) + ")");
    EXPECT_EQ(FormatNumber(row.value), row.text);
    // The reference must agree with the worked texts too, or the
    // differential tests would prove nothing.
    EXPECT_EQ(testing::ReferenceFormatNumber(row.value), row.text);
  }
}

}  // namespace
}  // namespace partseek
