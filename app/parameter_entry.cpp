// EnterParameters: the parameter entry screen of the chosen series. A
// resistance, or a capacitance with its unit, is asked for until it is
// above zero; a reply beginning with M asks for the main menu instead.
#include <optional>
#include <string>

#include "app/frame_parts.hpp"
#include "app/screens.hpp"
#include "console/number_text.hpp"
#include "console/text_ops.hpp"

namespace partseek {

namespace {

constexpr std::string_view kFooter =
    "       Provide the required parameters then <ENTER>;     <M> for MAIN MENU      ";
constexpr std::string_view kTryAgain = " Press <ENTER> to try agian.";

struct Banner {
  double code;
  int column;
  std::string_view text;
};
constexpr Banner kBanners[] = {
    {1, 22, "        1% RESISTOR STANDARD        "},
    {2, 22, "        5% RESISTOR STANDARD        "},
    {3, 22, "       10% RESISTOR STANDARD        "},
    {4, 22, "       POTENTIOMETER STANDARD       "},
    {5, 19, "            CAPACITOR STANDARD           "},
};

bool AsksForMainMenu(std::string_view reply) {
  return TextEquals(LeftPart(UpperCase(reply), 1), "M");
}

// Beep, the message on row 11 and a wait for ENTER on row 12 whose reply is
// thrown away.
void ShowError(Console& console, int column, std::string_view message, std::string_view prompt) {
  console.screen.Beep();
  console.PrintLineAt(11, column, message);
  console.screen.MoveCursor(12, column);
  console.ReadLine(prompt);
}

void DrawFrame(Console& console, double code) {
  TextScreen& screen = console.screen;
  screen.SetTextMode();
  screen.SetColors(0, 3);
  screen.ClearScreen();
  screen.SetColors(15, 1);
  console.PrintLineAt(2, 1, kHeader);
  console.PrintLineAt(25, 1, kFooter);  // its line end scrolls the header up to row 1
  for (const Banner& banner : kBanners) {
    if (code == banner.code) {
      console.PrintLineAt(9, banner.column, banner.text);
      break;
    }
  }
}

void EnterResistance(Console& console, RunState& state) {
  TextScreen& screen = console.screen;
  for (;;) {
    screen.SetColors(0, 7);
    console.PrintLineAt(10, 22, RepeatChar(36, ' '));
    console.PrintLineAt(11, 22, " Resistance (in ohms)=              ");
    console.PrintLineAt(12, 22, RepeatChar(36, ' '));
    screen.SetColors(15, 1);
    console.PrintLineAt(11, 45, RepeatChar(11, ' '));
    screen.MoveCursor(11, 46);
    const std::string reply = console.ReadLine("");
    screen.SetColors(0, 7);
    if (AsksForMainMenu(reply)) {
      state.returnFlag = kReturnToMenu;
      return;
    }
    state.requestedResistance = ToSingle(ParseNumber(reply));
    if (state.requestedResistance == 0) {
      ShowError(console, 22, " Resistance can't be 0.            ", kTryAgain);
    } else if (state.requestedResistance < 0) {
      ShowError(console, 22, " Resistance must be a positive.     ", kTryAgain);
    } else {
      return;
    }
  }
}

// The unit letter, "p" or "u", or nothing when the user asked for the main
// menu.
std::optional<std::string> AskUnit(Console& console, RunState& state) {
  TextScreen& screen = console.screen;
  for (;;) {
    screen.SetColors(0, 7);
    console.PrintLineAt(10, 19, RepeatChar(41, ' '));
    console.PrintLineAt(11, 19, " Capacitance (in            )=           ");
    console.PrintLineAt(12, 19, " Select <p>icofarads or <u>microfarads.  ");
    screen.SetColors(15, 1);
    console.PrintLineAt(11, 36, RepeatChar(11, ' '));
    screen.MoveCursor(11, 37);
    const std::string reply = console.ReadLine("");
    screen.SetColors(0, 7);
    // A unit is chosen by its first letter alone: "micro" asks for the menu.
    const std::string letter = LeftPart(LowerCase(reply), 1);
    if (TextEquals(letter, "p") || TextEquals(letter, "u")) return letter;
    if (TextEquals(letter, "m")) {
      state.returnFlag = kReturnToMenu;
      return std::nullopt;
    }
    ShowError(console, 19, " You must type a <p> or an <u>.       ",
              " Press <ENTER> to try agian.          ");
  }
}

void EnterCapacitance(Console& console, RunState& state) {
  const std::optional<std::string> unit = AskUnit(console, state);
  if (!unit) return;
  const bool pico = TextEquals(*unit, "p");
  TextScreen& screen = console.screen;
  for (;;) {
    console.PrintLineAt(11, 19, " Capacitance (in            )=           ");
    console.PrintLineAt(12, 19, RepeatChar(41, ' '));
    console.PrintLineAt(11, 36, pico ? "picofarads" : "microfarads");
    screen.SetColors(15, 1);
    console.PrintLineAt(11, 49, RepeatChar(10, ' '));
    screen.MoveCursor(11, 50);
    const std::string reply = console.ReadLine("");
    if (AsksForMainMenu(reply)) {
      state.returnFlag = kReturnToMenu;
      return;
    }
    // The product is formed in double and rounded to a single once, when
    // stored: 1E39 picofarads is 1E27 farads and fits.
    state.requestedCapacitance = ToSingle(ParseNumber(reply) * (pico ? 1e-12 : 1e-6));
    screen.SetColors(0, 7);
    if (state.requestedCapacitance == 0) {
      ShowError(console, 19, " Can't be 0.                             ", kTryAgain);
    } else if (state.requestedCapacitance < 0) {
      ShowError(console, 19, " Must be a positive value.               ", kTryAgain);
    } else {
      return;
    }
  }
}

}  // namespace

void EnterParameters(Console& console, RunState& state) {
  const double code = ParseNumber(state.selection);
  DrawFrame(console, code);
  if (code >= 1 && code <= 4) {
    EnterResistance(console, state);
  } else if (code == 5) {
    EnterCapacitance(console, state);
  }
}

}  // namespace partseek
