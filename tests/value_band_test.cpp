// The display bands: the examples of the header and the edges of each band,
// the products written as the singles they must be.
#include "console/value_band.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace partseek {
namespace {

TEST(ValueBand, Resistances) {
  struct Case {
    float ohms;
    float megaBandEnd;
    float number;
    std::string_view prefix;
  };
  const Case cases[] = {
      {470.0f, kResistorMegaBandEnd, 470.0f, ""},
      {998.0f, kResistorMegaBandEnd, 998.0f, ""},
      // The K band starts at 999, and the factor is the single nearest
      // 0.001, so the product is not .999.
      {999.0f, kResistorMegaBandEnd, 999.0f * 0.001f, "K"},
      // 4700 times the single nearest 0.001 is 4.7000002232..., nearer the
      // single above 4.7 than the single nearest 4.7 itself.
      {4700.0f, kResistorMegaBandEnd, std::nextafter(4.7f, 5.0f), "K"},
      {999999.0f, kResistorMegaBandEnd, 999999.0f * 0.001f, "K"},
      {1e6f, kResistorMegaBandEnd, 1.0f, "M"},
      {2.2e6f, kResistorMegaBandEnd, 2.2f, "M"},
      {22100000.0f, kResistorMegaBandEnd, 22.1f, "M"},
      {22100000.0f, kPotentiometerMegaBandEnd, 22100000.0f, ""},
      {23100000.0f, kResistorMegaBandEnd, 23100000.0f, ""},
      {3e7f, kResistorMegaBandEnd, 3e7f, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ohms);
    const ValueBand band = ResistanceBand(c.ohms, c.megaBandEnd);
    EXPECT_EQ(band.number, c.number);
    EXPECT_EQ(band.prefix, c.prefix);
    EXPECT_EQ(band.unit, ShownUnit::kOhm);
  }
  EXPECT_NE(999.0f * 0.001f, 0.999f);
}

TEST(ValueBand, Capacitances) {
  struct Case {
    float farads;
    float number;
    ShownUnit unit;
  };
  const Case cases[] = {
      {5e-12f, 5.0f, ShownUnit::kPicofarad},     {4.7e-9f, 4700.0f, ShownUnit::kPicofarad},
      {9e-9f, 9000.0f, ShownUnit::kPicofarad},   {1e-8f, 0.01f, ShownUnit::kMicrofarad},
      {0.01f, 10000.0f, ShownUnit::kMicrofarad}, {0.1f, 0.1f, ShownUnit::kFarad},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.farads);
    const ValueBand band = CapacitanceBand(c.farads);
    EXPECT_EQ(band.number, c.number);
    EXPECT_EQ(band.prefix, "");
    EXPECT_EQ(band.unit, c.unit);
  }
}

}  // namespace
}  // namespace partseek
