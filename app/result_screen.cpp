// ShowResult: the standard value in a handy unit, in a box drawn below the
// entry box that parameter entry left standing, and a wait for ENTER on the
// bottom row.
#include "app/menu_code.hpp"
#include "app/screens.hpp"
#include "app/series_layout.hpp"
#include "console/text_ops.hpp"
#include "console/value_band.hpp"

namespace partseek {

namespace {

constexpr int kOhmSign = 234;
constexpr std::string_view kFinalPrompt =
    "                     Press <ENTER> to return to the MAIN MENU.                 ";

// What follows the shown number: the ohm sign or the capacitance unit.
std::string UnitText(ShownUnit unit) {
  switch (unit) {
    case ShownUnit::kOhm: return RepeatChar(1, kOhmSign);
    case ShownUnit::kPicofarad: return "pf ";
    case ShownUnit::kMicrofarad: return "uf ";
    case ShownUnit::kFarad: return "farads ";
  }
  return "";
}

}  // namespace

void ShowResult(Console& console, RunState& state) {
  if (state.returnFlag == kReturnToMenu) return;
  // Codes 1 to 3, and any that is no series, show a resistor.
  const SeriesLayout& layout =
      LayoutOf(SeriesOfCode(SelectionCode(state)).value_or(SeriesKind::kOnePercentResistor));
  ValueBand shown{};
  switch (layout.series) {
    case SeriesKind::kCapacitor: shown = CapacitanceBand(state.standardCapacitance); break;
    case SeriesKind::kPotentiometer:
      shown = ResistanceBand(state.standardResistance, kPotentiometerMegaBandEnd);
      break;
    default: shown = ResistanceBand(state.standardResistance, kResistorMegaBandEnd);
  }

  TextScreen& screen = console.screen;
  screen.SetColors(0, 7);
  console.PrintLineAt(13, layout.box.column, RepeatChar(layout.box.width, ' '));
  console.PrintLineAt(14, layout.box.column, layout.resultLabel);
  console.PrintLineAt(15, layout.box.column, RepeatChar(layout.box.width, ' '));
  screen.SetColors(15, 1);
  console.PrintLineAt(14, layout.resultFieldColumn, RepeatChar(8, ' '));
  screen.MoveCursor(14, layout.resultFieldColumn + 1);
  screen.PrintNumber(shown.number);
  if (!shown.prefix.empty()) screen.PrintText(shown.prefix, false);
  screen.PrintText(UnitText(shown.unit), true);

  // The prompt fills row 25 to column 79: the first typed character scrolls
  // rows 1 to 24, and so does ENTER.
  screen.MoveCursor(25, 1);
  console.ReadLine(kFinalPrompt);
}

}  // namespace partseek
