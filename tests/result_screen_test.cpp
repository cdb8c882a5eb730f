// The result screen on the screen model: the result box drawn below the
// entry box that parameter entry left, the value of each series in each of
// its display bands, the final prompt on row 25 and the scrolls that typing
// there and ENTER cause. The standard values are set directly, so no search
// runs here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/screens.hpp"
#include "tests/model_picture.hpp"
#include "tests/screen_goldens.hpp"
#include "tests/scripted_keyboard.hpp"

namespace partseek {
namespace {

using testing::CapacitanceQuestion;
using testing::ResistanceQuestion;
using testing::ScreenPicture;
using testing::ScriptedKeyboard;
using testing::Shows;

constexpr std::string_view kOhm = "\u03a9";

int SeriesOf(std::string_view selection) { return selection.front() - '0'; }

// The result screen over what parameter entry leaves once it accepted 4700
// ohms, or 100 picofarads for the capacitor, with `shown` from the number's
// column on.
ScreenPicture ResultScreen(std::string_view selection, std::string_view shown) {
  const int series = SeriesOf(selection);
  const ScreenPicture entry =
      series == 5 ? CapacitanceQuestion("picofarads", "100") : ResistanceQuestion(series, "4700");
  return testing::ResultScreen(entry, series, shown);
}

// Parameter entry with the usual reply, then the result screen for a
// standard value set by hand.
struct ResultRun {
  explicit ResultRun(std::string_view selection) {
    state.selection = selection;
    if (selection == "5") {
      keyboard.Line("p").Line("100");
    } else {
      keyboard.Line("4700");
    }
    entryWaits = selection == "5" ? 2 : 1;
  }
  ResultRun(const ResultRun&) = delete;
  ResultRun& operator=(const ResultRun&) = delete;

  void Enter() {
    Console console{screen, keyboard};
    EnterParameters(console, state);
  }
  void Show() {
    Console console{screen, keyboard};
    ShowResult(console, state);
  }
  const TextScreen& ResultWait() const { return keyboard.waits().at(entryWaits); }

  TextScreen screen;
  ScriptedKeyboard keyboard{screen};
  RunState state;
  std::size_t entryWaits;
};

struct Band {
  const char* selection;
  float value;  // standardResistance, or standardCapacitance for 5
  std::string shown;
};

std::string Text(std::string_view number, std::string_view suffix) {
  return std::string(number) + std::string(suffix);
}

const Band kBands[] = {
    // Resistor series: ohms below 999, K from 999 to 999,999, M below
    // 23,100,000, ohms again above.
    {"1", 470.0f, Text(" 470 ", kOhm)},
    {"2", 470.0f, Text(" 470 ", kOhm)},
    {"3", 470.0f, Text(" 470 ", kOhm)},
    {"1", 1.0f, Text(" 1 ", kOhm)},
    {"3", 2.7f, Text(" 2.7 ", kOhm)},
    {"1", 998.0f, Text(" 998 ", kOhm)},
    {"1", 999.0f, Text(" .9990001 K", kOhm)},
    {"1", 4700.0f, Text(" 4.7 K", kOhm)},
    {"2", 4700.0f, Text(" 4.7 K", kOhm)},
    {"3", 4700.0f, Text(" 4.7 K", kOhm)},
    {"1", 4750.0f, Text(" 4.75 K", kOhm)},
    {"2", 999999.0f, Text(" 999.999 K", kOhm)},
    {"1", 1000000.0f, Text(" 1 M", kOhm)},
    {"1", 2200000.0f, Text(" 2.2 M", kOhm)},
    {"2", 2200000.0f, Text(" 2.2 M", kOhm)},
    {"3", 2200000.0f, Text(" 2.2 M", kOhm)},
    {"2", 22000000.0f, Text(" 22 M", kOhm)},
    {"1", 22100000.0f, Text(" 22.1 M", kOhm)},
    {"1", 23100000.0f, Text(" 2.31E+07 ", kOhm)},
    // Potentiometer series: the M band ends below 22,100,000.
    {"4", 10.0f, Text(" 10 ", kOhm)},
    {"4", 999.0f, Text(" .9990001 K", kOhm)},
    {"4", 50000.0f, Text(" 50 K", kOhm)},
    {"4", 2000000.0f, Text(" 2 M", kOhm)},
    {"4", 22099998.0f, Text(" 22.1 M", kOhm)},  // the single below 22,100,000
    {"4", 22100000.0f, Text(" 2.21E+07 ", kOhm)},
    // Capacitor series: pf up to 9e-9, uf up to 0.01, farads above.
    {"5", 5e-12f, " 5 pf "},
    {"5", 1e-10f, " 100 pf "},
    {"5", 9e-9f, " 9000 pf "},
    {"5", 1e-8f, " .01 uf "},
    {"5", 4.7e-6f, " 4.7 uf "},
    {"5", 0.01f, " 10000 uf "},
    {"5", 0.02f, " .02 farads "},
    {"5", 1e27f, " 1E+27 farads "},
};

TEST(ResultScreen, ValueOfEachSeriesInEachBand) {
  for (const Band& band : kBands) {
    SCOPED_TRACE(std::string(band.selection) + ": " + std::string(band.shown));
    ResultRun run(band.selection);
    run.keyboard.Line("");
    run.Enter();
    if (std::string_view(band.selection) == "5") {
      run.state.standardCapacitance = band.value;
    } else {
      run.state.standardResistance = band.value;
    }
    run.Show();
    ASSERT_EQ(run.keyboard.waits().size(), run.entryWaits + 1);
    const TextScreen& result = run.ResultWait();
    EXPECT_TRUE(Shows(result, ResultScreen(band.selection, band.shown)));
    EXPECT_TRUE(result.cursorVisible());
    EXPECT_EQ(result.cursorRow(), 25);
    EXPECT_EQ(result.cursorColumn(), 80);
    EXPECT_TRUE(run.keyboard.finished());
  }
}

// The neighbouring singles on either side of a band limit.
TEST(ResultScreen, SinglesNextToTheLimitsFallIntoTheirBands) {
  const Band cases[] = {
      {"1", std::nextafter(999999.0f, 1e9f), Text(" .999999 M", kOhm)},
      {"1", std::nextafter(998.0f, 1e9f), Text(" 998.0001 ", kOhm)},
      {"1", std::nextafter(999.0f, 0.0f), Text(" 998.9999 ", kOhm)},
      {"1", std::nextafter(23100000.0f, 0.0f), Text(" 23.1 M", kOhm)},
      {"5", std::nextafter(9e-9f, 1.0f), " 9.000001E-03 uf "},
      {"5", std::nextafter(0.01f, 1.0f), " .01 farads "},
  };
  for (const Band& band : cases) {
    SCOPED_TRACE(std::string(band.selection) + ": " + std::string(band.shown));
    ResultRun run(band.selection);
    run.keyboard.Line("");
    run.Enter();
    (std::string_view(band.selection) == "5" ? run.state.standardCapacitance
                                             : run.state.standardResistance) = band.value;
    run.Show();
    EXPECT_TRUE(Shows(run.ResultWait(), ResultScreen(band.selection, band.shown)));
  }
}

// The series code decides which field is shown: the other one is ignored.
TEST(ResultScreen, ShowsOnlyTheFieldOfItsSeries) {
  ResultRun resistor("2");
  resistor.keyboard.Line("");
  resistor.Enter();
  resistor.state.standardResistance = 4700.0f;
  resistor.state.standardCapacitance = 1e-10f;
  resistor.Show();
  EXPECT_TRUE(Shows(resistor.ResultWait(), ResultScreen("2", Text(" 4.7 K", kOhm))));

  ResultRun capacitor("5");
  capacitor.keyboard.Line("");
  capacitor.Enter();
  capacitor.state.standardResistance = 4700.0f;
  capacitor.state.standardCapacitance = 1e-10f;
  capacitor.Show();
  EXPECT_TRUE(Shows(capacitor.ResultWait(), ResultScreen("5", " 100 pf ")));
}

// The prompt ends at column 79, so the first typed character lands in
// column 80 and pushes the typing on to row 24 with a scroll; ENTER there
// scrolls once more.
TEST(ResultScreen, TypingAtThePromptScrollsAndEnterScrollsAgain) {
  ResultRun run("1");
  run.keyboard.Type("xyz").Press({Key::kEnter});
  run.Enter();
  run.state.standardResistance = 4750.0f;
  run.Show();
  ASSERT_EQ(run.keyboard.waits().size(), 3u);
  const std::string shown = Text(" 4.75 K", kOhm);

  ScreenPicture typed = ResultScreen("1", shown).Scroll(1, 'W');
  typed.Paint(kRows, 80, "x", 'W').Paint(kScrollBottom, 1, "yz", 'W');
  EXPECT_TRUE(Shows(run.keyboard.waits()[2], typed));
  EXPECT_EQ(run.keyboard.waits()[2].cursorRow(), kScrollBottom);
  EXPECT_EQ(run.keyboard.waits()[2].cursorColumn(), 3);

  EXPECT_TRUE(Shows(run.screen, typed.Scroll(1, 'W')));
  EXPECT_EQ(run.screen.cursorRow(), kScrollBottom);
  EXPECT_EQ(run.screen.cursorColumn(), 1);
  EXPECT_FALSE(run.screen.cursorVisible());
}

TEST(ResultScreen, OneCharacterScrollsAtOnceAndTypingGoesOnAtRow24) {
  ResultRun run("5");
  run.keyboard.Type("q").Press({Key::kEnter});
  run.Enter();
  run.state.standardCapacitance = 1e-10f;
  run.Show();
  ASSERT_EQ(run.keyboard.waits().size(), 4u);
  EXPECT_TRUE(Shows(run.keyboard.waits()[3],
                    ResultScreen("5", " 100 pf ").Scroll(1, 'W').Paint(kRows, 80, "q", 'W')));
  EXPECT_EQ(run.keyboard.waits()[3].cursorRow(), kScrollBottom);
  EXPECT_EQ(run.keyboard.waits()[3].cursorColumn(), 1);
}

TEST(ResultScreen, EnterAloneScrollsOnce) {
  ResultRun run("4");
  run.keyboard.Line("");
  run.Enter();
  run.state.standardResistance = 50000.0f;
  run.Show();
  EXPECT_TRUE(Shows(run.screen, ResultScreen("4", Text(" 50 K", kOhm)).Scroll(1, 'W')));
  EXPECT_EQ(run.screen.cursorRow(), kScrollBottom);
  EXPECT_EQ(run.screen.cursorColumn(), 1);
  EXPECT_EQ(run.screen.foreground(), 15);
  EXPECT_EQ(run.screen.background(), 1);
}

// Every field of the record, to compare two of them at once.
auto Fields(const RunState& state) {
  return std::tie(state.selection, state.menuCode, state.returnFlag, state.requestedResistance,
                  state.standardResistance, state.requestedCapacitance, state.standardCapacitance);
}

// Whatever is typed at the prompt is dropped: RunState is as before.
TEST(ResultScreen, ChangesNothingInRunState) {
  for (const char* reply : {"", "m", "1", "6"}) {
    SCOPED_TRACE(reply);
    ResultRun run("3");
    run.keyboard.Line(reply);
    run.Enter();
    run.state.standardResistance = 5600.0f;
    run.state.standardCapacitance = 2e-9f;
    run.state.menuCode = 3;
    const RunState before = run.state;
    run.Show();
    EXPECT_TRUE(run.keyboard.finished());
    EXPECT_EQ(Fields(run.state), Fields(before));
  }
}

// After a main-menu request the screen stays exactly as parameter entry
// left it and no key is awaited (the script is empty).
TEST(ResultScreen, ReturnFlagShowsNothingAndWaitsForNoKey) {
  for (const char* selection : {"1", "4", "5"}) {
    SCOPED_TRACE(selection);
    TextScreen screen;
    ScriptedKeyboard keyboard(screen);
    keyboard.Line(std::string_view(selection) == "5" ? "M" : "m");
    Console console{screen, keyboard};
    RunState state;
    state.selection = selection;
    EnterParameters(console, state);
    ASSERT_EQ(state.returnFlag, "TRUE");
    state.standardResistance = 4700.0f;
    state.standardCapacitance = 1e-10f;
    const int row = screen.cursorRow(), column = screen.cursorColumn();
    screen.MarkAllUnchanged();
    EXPECT_NO_THROW(ShowResult(console, state));
    EXPECT_FALSE(screen.anyChanged());
    EXPECT_EQ(screen.cursorRow(), row);
    EXPECT_EQ(screen.cursorColumn(), column);
    EXPECT_EQ(keyboard.waits().size(), 1u);
  }
}

// Only the exact text TRUE skips the result.
TEST(ResultScreen, ReturnFlagMustBeExactlyTrue) {
  for (const char* flag : {"true", "TRUE ", "TRU", "T"}) {
    SCOPED_TRACE(flag);
    ResultRun run("1");
    run.keyboard.Line("");
    run.Enter();
    run.state.returnFlag = flag;
    run.state.standardResistance = 470.0f;
    run.Show();
    EXPECT_TRUE(Shows(run.ResultWait(), ResultScreen("1", Text(" 470 ", kOhm))));
  }
}

}  // namespace
}  // namespace partseek
