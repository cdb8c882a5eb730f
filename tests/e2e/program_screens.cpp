// Each screen is built in its drawing order, so a later step overwrites an
// earlier one just as on the program's screen (the frame corners over the
// last line character, the input field over the panel).
#include "tests/e2e/program_screens.hpp"

#include <string>
#include <utility>

namespace partseek::e2e {
namespace {

constexpr Colours kBlackOnCyan{0, 3};
constexpr Colours kYellowOnLightBlue{14, 9};
constexpr Colours kBlackOnWhite{0, 7};
constexpr Colours kShadow{0, 0};

constexpr char kTopLeft = '\xc9';      // 201
constexpr char kTopRight = '\xbb';     // 187
constexpr char kBottomLeft = '\xc8';   // 200
constexpr char kBottomRight = '\xbc';  // 188
constexpr char kHorizontal = '\xcd';   // 205
constexpr char kVertical = '\xba';     // 186

constexpr const char* kMenuChoices[] = {
    "   (1) Find a standard 1% resistor.     ", "   (2) Find a standard 5% resistor.     ",
    "   (3) Find a standard 10% resistor.    ", "   (4) Find a standard potenteometer.   ",
    "   (5) Find a standard capacitor.       ", "   (6) End this program.                ",
};

constexpr std::string_view kHeader =
    "                  VORK - FIND STANDARED RESISTOR or CAPACITOR                   ";

// Where the boxes of parameter entry and of the result stand: the resistor
// series share one width, the capacitor series has a wider one.
struct BoxColumns {
  int first;
  int width;
};

BoxColumns BoxOf(int series) { return series == 5 ? BoxColumns{19, 41} : BoxColumns{22, 36}; }

// The frame all parameter entry screens share: header, footer and banner.
ExpectedScreen EntryFrame(int series) {
  constexpr const char* kBanners[] = {
      "        1% RESISTOR STANDARD        ",      "        5% RESISTOR STANDARD        ",
      "       10% RESISTOR STANDARD        ",      "       POTENTIOMETER STANDARD       ",
      "            CAPACITOR STANDARD           ",
  };
  ExpectedScreen screen(kBlackOnCyan);
  // As on the main menu, the footer's line end on row 25 moved the header
  // from row 2 to row 1 and left row 24 blank in 15 on 1.
  screen.Put(1, 1, kHeader, kBrightWhiteOnBlue);
  screen.Fill(24, 1, 1, kColumns, kBrightWhiteOnBlue);
  screen.Put(25, 1,
             "       Provide the required parameters then <ENTER>;     <M> for MAIN MENU      ",
             kBrightWhiteOnBlue);
  screen.Put(9, BoxOf(series).first, kBanners[series - 1], kBrightWhiteOnBlue);
  return screen;
}

constexpr std::string_view kCapacitanceLabel = " Capacitance (in            )=           ";

}  // namespace

ExpectedScreen MainMenuScreen(std::string_view reply) {
  ExpectedScreen screen(kBlackOnCyan);
  // The hint line's line end on row 25 scrolled the header from row 2 to
  // row 1 and left row 24 blank in 15 on 1.
  screen.Put(1, 1, kHeader, kBrightWhiteOnBlue);
  screen.Fill(24, 1, 1, kColumns, kBrightWhiteOnBlue);
  screen.Put(25, 1,
             "                 Make a selection from the MAIN MENU then <ENTER>.              ",
             kBrightWhiteOnBlue);

  screen.Put(5, 21, std::string(39, kHorizontal), kYellowOnLightBlue);
  screen.Put(5, 20, std::string(1, kTopLeft), kYellowOnLightBlue);
  screen.Put(5, 59, std::string(1, kTopRight), kYellowOnLightBlue);
  screen.Put(6, 20, std::string(1, kVertical), kYellowOnLightBlue);
  screen.Put(6, 59, std::string(1, kVertical), kYellowOnLightBlue);
  screen.Put(6, 21, "               MAIN MENU              ", kYellowOnLightBlue);
  screen.Put(7, 21, std::string(39, kHorizontal), kYellowOnLightBlue);
  screen.Put(7, 20, std::string(1, kBottomLeft), kYellowOnLightBlue);
  screen.Put(7, 59, std::string(1, kBottomRight), kYellowOnLightBlue);

  screen.Fill(8, 20, 10, 40, kBlackOnWhite);
  screen.Fill(6, 60, 12, 2, kShadow);
  screen.Fill(18, 22, 1, 40, kShadow);
  int row = 9;
  for (const char* choice : kMenuChoices) screen.Put(row++, 20, choice, kBlackOnWhite);
  screen.Put(16, 20, "       Selection is                     ", kBlackOnWhite);
  screen.Fill(16, 40, 1, 3, kBrightWhiteOnBlue);
  screen.Put(16, 41, reply, kBrightWhiteOnBlue);
  return screen;
}

ExpectedScreen TitleScreen(std::string_view titleBar, std::string_view noticeLine) {
  constexpr Colours kBlueOnCyan{1, 3};
  constexpr const char* kDescription[] = {
      "       This program finds the standared  ", " value for any given resistance.  You    ",
      " select to search for 1%, 5%, or 10%     ", " tolerances. This program will also find ",
      " a standared value potentometer for a    ", " given resistance, and a standard        ",
      " capacitor for any capacitance.          ",
  };
  // Drawn one row higher than the steps give: the prompt's line end on row
  // 25 scrolled rows 1 to 24 up and left row 24 blank in 15 on 1.
  ExpectedScreen screen(kBlueOnCyan);
  screen.Put(1, 1, titleBar, kBrightWhiteOnBlue);
  screen.Put(5, 21, "   FIND STANDARED RESISTOR or CAPACITOR  ", kBrightWhiteOnBlue);
  screen.Put(6, 21, noticeLine, kBrightWhiteOnBlue);
  for (const auto& [top, bottom] : {std::pair{4, 7}, std::pair{10, 18}}) {
    screen.Put(top, 20, kTopLeft + std::string(41, kHorizontal) + kTopRight, kYellowOnLightBlue);
    for (int row = top + 1; row < bottom; ++row) {
      screen.Put(row, 20, std::string(1, kVertical), kYellowOnLightBlue);
      screen.Put(row, 62, std::string(1, kVertical), kYellowOnLightBlue);
    }
    screen.Put(bottom, 20, kBottomLeft + std::string(41, kHorizontal) + kBottomRight,
               kYellowOnLightBlue);
    // The shadow: one row down and two columns right of the box.
    screen.Fill(top + 1, 63, bottom - top + 1, 2, kShadow);
    screen.Fill(bottom + 1, 22, 1, 43, kShadow);
  }
  int row = 11;
  for (const char* line : kDescription) screen.Put(row++, 21, line, kBrightWhiteOnBlue);
  screen.Fill(24, 1, 1, kColumns, kBrightWhiteOnBlue);
  screen.Put(25, 1, kTitlePrompt, kBrightWhiteOnBlue);
  return screen;
}

ExpectedScreen InvalidSelectionScreen() {
  ExpectedScreen screen(kBrightWhiteOnBlue);
  screen.Put(11, 18, "You must select 1, to 6 from the MAIN MENU", kBrightWhiteOnBlue);
  screen.Put(13, 18, "Press <ENTER> to return to the MAIN MENU.", kBrightWhiteOnBlue);
  return screen;
}

ExpectedScreen ClearedScreen() { return ExpectedScreen(kBrightWhiteOnBlue); }

std::string FunctionKeyLine() {
  std::string line;
  for (int key = 1; key <= 10; ++key) {
    std::string field = std::to_string(key);
    field.resize(8, ' ');
    line += field;
  }
  return line;
}

ExpectedScreen ResistanceQuestionScreen(int series, std::string_view reply) {
  ExpectedScreen screen = EntryFrame(series);
  screen.Fill(10, 22, 1, 36, kBlackOnWhite);
  screen.Put(11, 22, " Resistance (in ohms)=              ", kBlackOnWhite);
  screen.Fill(12, 22, 1, 36, kBlackOnWhite);
  screen.Fill(11, 45, 1, 11, kBrightWhiteOnBlue);
  screen.Put(11, 46, reply, kBrightWhiteOnBlue);
  return screen;
}

ExpectedScreen UnitQuestionScreen(std::string_view reply) {
  ExpectedScreen screen = EntryFrame(5);
  screen.Fill(10, 19, 1, 41, kBlackOnWhite);
  screen.Put(11, 19, kCapacitanceLabel, kBlackOnWhite);
  screen.Put(12, 19, " Select <p>icofarads or <u>microfarads.  ", kBlackOnWhite);
  screen.Fill(11, 36, 1, 11, kBrightWhiteOnBlue);
  screen.Put(11, 37, reply, kBrightWhiteOnBlue);
  return screen;
}

ExpectedScreen CapacitanceValueScreen(std::string_view unitWord, std::string_view reply) {
  // Drawn over the unit question, whose row 10 it keeps.
  ExpectedScreen screen = UnitQuestionScreen();
  screen.Put(11, 19, kCapacitanceLabel, kBlackOnWhite);
  screen.Fill(12, 19, 1, 41, kBlackOnWhite);
  screen.Put(11, 36, unitWord, kBlackOnWhite);
  screen.Fill(11, 49, 1, 10, kBrightWhiteOnBlue);
  screen.Put(11, 50, reply, kBrightWhiteOnBlue);
  return screen;
}

ExpectedScreen ResultScreen(const ExpectedScreen& entry, int series, std::string_view shown) {
  // Resistor series, potentiometer series, capacitor series.
  constexpr const char* kLabels[] = {
      " Resistor Standard is               ",
      " Standard Potentiometer is          ",
      " Capacitor Standard is                   ",
  };
  constexpr int kFieldColumns[] = {44, 49, 42};
  const std::size_t kind = series <= 3 ? 0 : static_cast<std::size_t>(series - 3);
  const BoxColumns box = BoxOf(series);
  ExpectedScreen screen = entry;
  screen.Fill(13, box.first, 1, box.width, kBlackOnWhite);
  screen.Put(14, box.first, kLabels[kind], kBlackOnWhite);
  screen.Fill(15, box.first, 1, box.width, kBlackOnWhite);
  screen.Fill(14, kFieldColumns[kind], 1, 8, kBrightWhiteOnBlue);
  screen.Put(14, kFieldColumns[kind] + 1, shown, kBrightWhiteOnBlue);
  // 79 columns: column 80 keeps the footer's last blank.
  screen.Put(25, 1,
             "                     Press <ENTER> to return to the MAIN MENU.                 ",
             kBrightWhiteOnBlue);
  return screen;
}

ExpectedScreen ScrolledUp(const ExpectedScreen& screen, Colours colours) {
  ExpectedScreen scrolled = screen;
  for (int row = 1; row < kRows - 1; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const ExpectedScreen::Cell& below = screen.At(row + 1, column);
      scrolled.Put(row, column, std::string(1, static_cast<char>(below.character)), below.colours);
    }
  }
  scrolled.Fill(kRows - 1, 1, 1, kColumns, colours);
  return scrolled;
}

bool AsksForRoom(const Screen& pane) {
  const std::string lines[] = {"Make the terminal at least 80 x 25 (now " +
                                   std::to_string(pane.width()) + " x " +
                                   std::to_string(pane.height()) + ")",
                               "Ctrl+C ends the program"};
  for (int row = 1; row <= pane.height(); ++row) {
    // Each line cut at the terminal's width; the rows below it blank.
    std::string expected = row <= 2 ? lines[row - 1] : std::string();
    expected.resize(static_cast<std::size_t>(pane.width()), ' ');
    if (pane.Row(row) != expected) return false;
  }
  return true;
}

}  // namespace partseek::e2e
