// ShowResult: the standard value in a handy unit, in a box drawn below the
// entry box that parameter entry left standing, and a wait for ENTER on the
// bottom row.
#include "app/screens.hpp"
#include "console/number_text.hpp"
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

struct Layout {
  int boxColumn;
  int boxWidth;
  std::string_view label;
  int fieldColumn;
};

constexpr Layout kResistorLayout{22, 36, " Resistor Standard is               ", 44};
constexpr Layout kPotentiometerLayout{22, 36, " Standard Potentiometer is          ", 49};
constexpr Layout kCapacitorLayout{19, 41, " Capacitor Standard is                   ", 42};

}  // namespace

void ShowResult(Console& console, RunState& state) {
  if (state.returnFlag == kReturnToMenu) return;
  const double code = ParseNumber(state.selection);

  Layout layout = kResistorLayout;
  ValueBand shown{};
  if (code == 5) {
    layout = kCapacitorLayout;
    shown = CapacitanceBand(state.standardCapacitance);
  } else if (code == 4) {
    layout = kPotentiometerLayout;
    shown = ResistanceBand(state.standardResistance, kPotentiometerMegaBandEnd);
  } else {
    shown = ResistanceBand(state.standardResistance, kResistorMegaBandEnd);
  }

  TextScreen& screen = console.screen;
  screen.SetColors(0, 7);
  console.PrintLineAt(13, layout.boxColumn, RepeatChar(layout.boxWidth, ' '));
  console.PrintLineAt(14, layout.boxColumn, layout.label);
  console.PrintLineAt(15, layout.boxColumn, RepeatChar(layout.boxWidth, ' '));
  screen.SetColors(15, 1);
  console.PrintLineAt(14, layout.fieldColumn, RepeatChar(8, ' '));
  screen.MoveCursor(14, layout.fieldColumn + 1);
  screen.PrintNumber(shown.number);
  if (!shown.prefix.empty()) screen.PrintText(shown.prefix, false);
  screen.PrintText(UnitText(shown.unit), true);

  // The prompt fills row 25 to column 79: the first typed character scrolls
  // rows 1 to 24, and so does ENTER.
  screen.MoveCursor(25, 1);
  console.ReadLine(kFinalPrompt);
}

}  // namespace partseek
