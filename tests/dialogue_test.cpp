// Whole dialogues through the program on the screen model, driven by
// scripted keys: the title screen, the main menu, parameter entry, the
// search on the generated series files, the result screen and the next main
// menu. Each script starts with the reply to the title screen.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/screens.hpp"
#include "tests/model_picture.hpp"
#include "tests/program_run.hpp"
#include "tests/report_line.hpp"
#include "tests/screen_goldens.hpp"
#include "tests/scripted_keyboard.hpp"

namespace partseek {
namespace {

using testing::Cells;
using testing::MainMenu;
using testing::PictureOf;
using testing::ProgramRun;
using testing::ScreenPicture;
using testing::ScriptedKeyboard;
using testing::Shows;

// A number text followed by the ohm sign.
std::string WithOhm(std::string_view number) { return std::string(number) + "\u03a9"; }

// A program run whose script is given line by line.
struct Dialogue {
  Dialogue& Lines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) run.keyboard.Line(line);
    return *this;
  }
  ProgramEnd Start() { return run.Start(); }
  const std::vector<TextScreen>& waits() const { return run.keyboard.waits(); }

  ProgramRun run;
};

// The text shown in the result field, from the number's column on, and
// that it is in the field's colours.
void ExpectShown(const TextScreen& screen, int numberColumn, std::string_view shown) {
  const ScreenPicture picture = PictureOf(screen);
  const int cells = Cells(shown);
  EXPECT_EQ(picture.Text(14, numberColumn, cells), shown);
  EXPECT_EQ(picture.ColourRow(14).substr(static_cast<std::size_t>(numberColumn - 1),
                                         static_cast<std::size_t>(cells)),
            std::string(static_cast<std::size_t>(cells), 'W'));
  EXPECT_EQ(picture.Text(kRows, 22, 41), "Press <ENTER> to return to the MAIN MENU.");
}

int NumberColumn(std::string_view menuReply) {
  if (menuReply == "4") return 50;
  if (menuReply == "5") return 43;
  return 45;
}

TEST(Dialogue, ProgramOpensWithTheTitleScreenThenTheMainMenu) {
  // What the title screen draws by itself on a fresh screen.
  TextScreen title;
  ScriptedKeyboard titleKeys(title);
  titleKeys.Line("");
  Console titleConsole{title, titleKeys};
  ShowTitleScreen(titleConsole);
  const TextScreen& alone = titleKeys.waits().at(0);

  // The reply to the title screen is never used, 6 included.
  for (const char* reply : {"", "6", "m", "1", "abc"}) {
    SCOPED_TRACE(reply);
    Dialogue d;
    d.Lines({reply, "6"});
    const ProgramEnd end = d.Start();
    EXPECT_EQ(end.status, 0);
    ASSERT_EQ(d.waits().size(), 2u);
    const TextScreen& first = d.waits()[0];
    for (int row = 1; row <= kRows; ++row) {
      for (int column = 1; column <= kColumns; ++column) {
        ASSERT_EQ(first.cell(row, column), alone.cell(row, column)) << row << ", " << column;
      }
    }
    EXPECT_EQ(first.cursorRow(), 25);
    EXPECT_EQ(first.cursorColumn(), 55);
    EXPECT_TRUE(Shows(d.waits()[1], MainMenu()));
    EXPECT_EQ(d.waits()[1].cursorRow(), 16);
    EXPECT_EQ(d.waits()[1].cursorColumn(), 41);
  }
}

// The title screen comes once: later passes start at the main menu.
TEST(Dialogue, TitleScreenIsShownOnce) {
  Dialogue d;
  d.Lines({"", "7", "", "1", "m", "6"});
  EXPECT_EQ(d.Start().status, 0);
  ASSERT_EQ(d.waits().size(), 6u);
  EXPECT_TRUE(Shows(d.waits()[3], MainMenu()));
  EXPECT_TRUE(Shows(d.waits()[5], MainMenu()));
}

struct Lookup {
  const char* menuReply;
  std::vector<std::string> entry;  // the replies at parameter entry
  std::string shown;
};

// A search of each series from the menu reply to the next main menu, with
// the standard value the series gives for the request.
TEST(Dialogue, FullLookupShowsTheStandardValueThenTheMainMenu) {
  const Lookup lookups[] = {
      {"1", {"4700"}, WithOhm(" 4.75 K")},
      {"1", {"110"}, WithOhm(" 110 ")},
      {"1", {"1E3"}, WithOhm(" 1 K")},
      {"1", {"4.7K"}, WithOhm(" 4.75 ")},
      {"1", {"30000000"}, WithOhm(" 22.1 M")},
      {"2", {"5000"}, WithOhm(" 5.1 K")},
      {"2", {"0.5"}, WithOhm(" 2.7 ")},
      {"3", {"5200"}, WithOhm(" 5.6 K")},
      {"3", {"4.7K"}, WithOhm(" 4.7 ")},
      {"3", {"1500000"}, WithOhm(" 1.5 M")},
      {"4", {"30000"}, WithOhm(" 50 K")},
      {"4", {"100"}, WithOhm(" 200 ")},
      {"4", {"3000000"}, WithOhm(" 2 M")},
      {"5", {"u", "4.5"}, " 4.7 uf "},
      {"5", {"p", "100"}, " 100 pf "},
      {"5", {"U", "100"}, " 100 uf "},
      {"5", {"p", "1"}, " 5 pf "},
      {"5", {"p", "1E39"}, " 10000 uf "},  // 1E27 farads, above the upper bound
  };
  for (const Lookup& lookup : lookups) {
    SCOPED_TRACE(std::string(lookup.menuReply) + ": " + lookup.entry.back());
    Dialogue d;
    d.Lines({"", lookup.menuReply}).Lines(lookup.entry).Lines({"", "6"});
    const ProgramEnd end = d.Start();
    EXPECT_EQ(end.status, 0);
    const std::size_t result = 2 + lookup.entry.size();
    ASSERT_EQ(d.waits().size(), result + 2);
    ExpectShown(d.waits()[result], NumberColumn(lookup.menuReply), lookup.shown);
    EXPECT_TRUE(Shows(d.waits()[result + 1], MainMenu()));
  }
}

// m, M and words beginning with them go back to a fresh main menu: no
// search and no result screen in that pass.
TEST(Dialogue, MainMenuRequestAtParameterEntryGivesTheNextMainMenu) {
  const Lookup requests[] = {
      {"1", {"m"}, ""},         {"2", {"M"}, ""},         {"3", {"Menu"}, ""},
      {"4", {"mega"}, ""},      {"5", {"p", "m"}, ""},    {"5", {"u", "M"}, ""},
      {"5", {"p", "Menu"}, ""}, {"5", {"u", "mega"}, ""}, {"5", {"m"}, ""},
      {"5", {"M"}, ""},         {"5", {"micro"}, ""},
  };
  for (const Lookup& request : requests) {
    SCOPED_TRACE(std::string(request.menuReply) + ": " + request.entry.back());
    Dialogue d;
    d.Lines({"", request.menuReply}).Lines(request.entry).Lines({"6"});
    EXPECT_EQ(d.Start().status, 0);
    const std::size_t next = 2 + request.entry.size();
    ASSERT_EQ(d.waits().size(), next + 1);
    EXPECT_TRUE(Shows(d.waits()[next], MainMenu()));
  }
}

struct Retry {
  const char* name;
  const char* menuReply;
  std::vector<std::string> entry;  // a wrong answer, ENTER at its wait, then a good one
  std::size_t wrongReply;          // where the wrong answer stands in `entry`
  int messageColumn;
  std::string_view message;
  std::string shown;
};

// Wrong answers bring their message and the question again; the value
// accepted after them is the one searched for.
TEST(Dialogue, WrongAnswersAreAskedAgainUntilAValueIsAccepted) {
  const Retry retries[] = {
      {"empty picofarads",
       "5",
       {"p", "", "", "100"},
       1,
       19,
       " Can't be 0.                             ",
       " 100 pf "},
      {"abc picofarads",
       "5",
       {"p", "abc", "", "100"},
       1,
       19,
       " Can't be 0.                             ",
       " 100 pf "},
      {"1E-40 picofarads",
       "5",
       {"p", "1E-40", "", "100"},
       1,
       19,
       " Can't be 0.                             ",
       " 100 pf "},
      {"negative microfarads",
       "5",
       {"u", "-1", "", "100"},
       1,
       19,
       " Must be a positive value.               ",
       " 100 uf "},
      {"empty unit",
       "5",
       {"", "", "P", "100"},
       0,
       19,
       " You must type a <p> or an <u>.       ",
       " 100 pf "},
      {"unit f",
       "5",
       {"f", "", "pico", "100"},
       0,
       19,
       " You must type a <p> or an <u>.       ",
       " 100 pf "},
      {"unit 3",
       "5",
       {"3", "", "pF", "100"},
       0,
       19,
       " You must type a <p> or an <u>.       ",
       " 100 pf "},
      {"minus zero ohms",
       "1",
       {"-0", "", "4700"},
       0,
       22,
       " Resistance can't be 0.            ",
       WithOhm(" 4.75 K")},
      {"minus five ohms",
       "2",
       {"-5", "", "4700"},
       0,
       22,
       " Resistance must be a positive.     ",
       WithOhm(" 4.7 K")},
      {"m at the wait",
       "3",
       {"0", "m", "4700"},
       0,
       22,
       " Resistance can't be 0.            ",
       WithOhm(" 4.7 K")},
  };
  for (const Retry& retry : retries) {
    SCOPED_TRACE(retry.name);
    Dialogue d;
    d.Lines({"", retry.menuReply}).Lines(retry.entry).Lines({"", "6"});
    EXPECT_EQ(d.Start().status, 0);
    // The message stands at the wait after the wrong answer: the title and
    // the menu take waits 0 and 1.
    const std::size_t wrong = 3 + retry.wrongReply;
    ASSERT_EQ(d.waits().size(), 2 + retry.entry.size() + 2);
    EXPECT_EQ(PictureOf(d.waits()[wrong])
                  .Text(11, retry.messageColumn, static_cast<int>(retry.message.size())),
              retry.message);
    const std::size_t result = 2 + retry.entry.size();
    ExpectShown(d.waits()[result], NumberColumn(retry.menuReply), retry.shown);
    EXPECT_TRUE(Shows(d.waits()[result + 1], MainMenu()));
  }
}

// Every pass starts from a cleared RunState: going back from one pass does
// not stop the next search, and each search shows its own value.
TEST(Dialogue, SearchesInARowDoNotSeeEachOther) {
  Dialogue d;
  d.Lines({"", "1", "4700", "", "2", "m", "2", "4700", "", "5", "p", "100", "", "6"});
  EXPECT_EQ(d.Start().status, 0);
  ASSERT_EQ(d.waits().size(), 14u);
  ExpectShown(d.waits()[3], 45, WithOhm(" 4.75 K"));
  EXPECT_TRUE(Shows(d.waits()[6], MainMenu()));
  ExpectShown(d.waits()[8], 45, WithOhm(" 4.7 K"));
  ExpectShown(d.waits()[12], 43, " 100 pf ");
}

// A record left over from before the loop is cleared by the first pass:
// the return flag no longer stops the search, and the values are gone.
TEST(Dialogue, MenuPassClearsWhatTheRecordHeld) {
  TextScreen screen;
  ScriptedKeyboard keyboard(screen);
  keyboard.Line("4").Line("30000").Line("").Line("6");
  Console console{screen, keyboard};
  RunState state;
  state.returnFlag = "TRUE";
  state.requestedResistance = 7;
  state.standardResistance = 7;
  state.requestedCapacitance = 7e-9f;
  state.standardCapacitance = 7e-9f;
  RunMenuLoop(console, state);
  ASSERT_EQ(keyboard.waits().size(), 4u);
  ExpectShown(keyboard.waits()[2], 50, WithOhm(" 50 K"));
  EXPECT_EQ(state.selection, "6");
  EXPECT_EQ(state.menuCode, 6);
  EXPECT_EQ(state.returnFlag, "");
  EXPECT_EQ(state.requestedResistance, 0.0f);
  EXPECT_EQ(state.standardResistance, 0.0f);
  EXPECT_EQ(state.requestedCapacitance, 0.0f);
  EXPECT_EQ(state.standardCapacitance, 0.0f);
}

// The reply at the final prompt is dropped, even one that would end the
// program at the main menu.
TEST(Dialogue, ReplyAtTheFinalPromptIsDropped) {
  Dialogue d;
  d.Lines({"", "3", "4700", "6", "6"});
  EXPECT_EQ(d.Start().status, 0);
  ASSERT_EQ(d.waits().size(), 5u);
  EXPECT_TRUE(Shows(d.waits()[4], MainMenu()));
}

// 1E39 fits a double but not a single: storing it as the resistance ends
// the program with the failure report.
TEST(Dialogue, ResistanceBeyondTheSingleRangeEndsWithOverflow) {
  Dialogue d;
  d.Lines({"", "1", "1E39"});
  d.run.keyboard.Type("k");
  const ProgramEnd end = d.Start();
  EXPECT_EQ(end.status, 255);
  EXPECT_EQ(testing::FailureLineMessage(end.reportLine), "Overflow") << end.reportLine;
  // The reply ended on row 11, so the report starts on row 13.
  const ScreenPicture picture = PictureOf(d.run.screen);
  EXPECT_EQ(picture.Text(13, 1, static_cast<int>(end.reportLine.size())), end.reportLine);
  EXPECT_EQ(picture.Text(15, 1, 31), "Hit any key to return to system");
  EXPECT_TRUE(d.run.keyboard.finished());
}

TEST(Dialogue, CtrlCAtParameterEntryBreaksOff) {
  Dialogue d;
  d.Lines({"", "5", "u"});
  d.run.keyboard.Type("47").Press({ControlKey('C')}).Type("k");
  const ProgramEnd end = d.Start();
  EXPECT_EQ(end.status, 0);
  EXPECT_TRUE(end.reportLine.empty());
  EXPECT_EQ(PictureOf(d.run.screen).Text(11, 50, 9), "47*Break*");
  EXPECT_TRUE(d.run.keyboard.finished());
}

}  // namespace
}  // namespace partseek
