// Where parameter entry and the result screen draw for each series: the
// banner on row 9, the entry box on rows 10 to 12 and the result box on rows
// 13 to 15 below it stand at the same columns, those of the series' part.
#pragma once

#include <cstddef>
#include <string_view>

#include "lookup/series_kind.hpp"

namespace partseek {

// The columns of the banner and both boxes.
struct BoxColumns {
  int column;  // the first
  int width;
};
inline constexpr BoxColumns kResistorBox{22, 36};   // columns 22 to 57
inline constexpr BoxColumns kCapacitorBox{19, 41};  // columns 19 to 59

struct SeriesLayout {
  SeriesKind series;
  BoxColumns box;
  std::string_view banner;       // row 9, as wide as the box
  std::string_view resultLabel;  // row 14 of the result box, as wide as the box
  int resultFieldColumn;         // the first of the result's 8-column field on row 14
};

// In the order of the codes.
inline constexpr SeriesLayout kSeriesLayouts[] = {
    {SeriesKind::kOnePercentResistor, kResistorBox, "        1% RESISTOR STANDARD        ",
     " Resistor Standard is               ", 44},
    {SeriesKind::kFivePercentResistor, kResistorBox, "        5% RESISTOR STANDARD        ",
     " Resistor Standard is               ", 44},
    {SeriesKind::kTenPercentResistor, kResistorBox, "       10% RESISTOR STANDARD        ",
     " Resistor Standard is               ", 44},
    {SeriesKind::kPotentiometer, kResistorBox, "       POTENTIOMETER STANDARD       ",
     " Standard Potentiometer is          ", 49},
    {SeriesKind::kCapacitor, kCapacitorBox, "            CAPACITOR STANDARD           ",
     " Capacitor Standard is                   ", 42},
};

constexpr const SeriesLayout& LayoutOf(SeriesKind series) {
  return kSeriesLayouts[static_cast<int>(series) - 1];
}

static_assert([] {
  for (const SeriesLayout& layout : kSeriesLayouts) {
    if (&LayoutOf(layout.series) != &layout) return false;
    if (layout.banner.size() != static_cast<std::size_t>(layout.box.width)) return false;
    if (layout.resultLabel.size() != static_cast<std::size_t>(layout.box.width)) return false;
  }
  return true;
}());

}  // namespace partseek
