// ShowResult: the standard value in a handy unit, in a box drawn below the
// entry box that parameter entry left standing, and a wait for ENTER on the
// bottom row.
#include "app/screens.hpp"
#include "console/number_text.hpp"
#include "console/text_ops.hpp"

namespace partseek {

namespace {

constexpr int kOhmSign = 234;
constexpr std::string_view kFinalPrompt =
    "                     Press <ENTER> to return to the MAIN MENU.                 ";

// The number shown and the texts after it.
struct Shown {
  float number;
  std::string_view prefix;  // "K" or "M", or empty
  std::string suffix;       // the ohm sign or the capacitance unit
};

// The band limits and factors are singles; each product is rounded to a
// single, so 999 shows as .9990001 K.
Shown ResistanceBand(float v, float megaBandEnd) {
  const std::string ohm = RepeatChar(1, kOhmSign);
  if (v < 999.0f) return {v, "", ohm};
  if (v <= 999999.0f) return {v * 0.001f, "K", ohm};
  if (v < megaBandEnd) return {v * 0.000001f, "M", ohm};
  return {v, "", ohm};
}

Shown CapacitanceBand(float v) {
  // 10^12 and 10^6 are exact in double, and so are their products with a
  // single; the one rounding is the store into a single.
  if (v <= 9e-9f) return {ToSingle(static_cast<double>(v) * 1e12), "", "pf "};
  if (v <= 0.01f) return {ToSingle(static_cast<double>(v) * 1e6), "", "uf "};
  return {v, "", "farads "};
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
  Shown shown{};
  if (code == 5) {
    layout = kCapacitorLayout;
    shown = CapacitanceBand(state.standardCapacitance);
  } else if (code == 4) {
    layout = kPotentiometerLayout;
    shown = ResistanceBand(state.standardResistance, 22100000.0f);
  } else {
    shown = ResistanceBand(state.standardResistance, 23100000.0f);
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
  screen.PrintText(shown.suffix, true);

  // The prompt fills row 25 to column 79: the first typed character scrolls
  // rows 1 to 24, and so does ENTER.
  screen.MoveCursor(25, 1);
  console.ReadLine(kFinalPrompt);
}

}  // namespace partseek
