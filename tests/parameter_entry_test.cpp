// Parameter entry on the screen model: the frame and banner of each series,
// the resistance field, the capacitor's unit question and value field, the
// beep-and-wait answers to wrong values, the way back to the main menu, and
// what each accepted reply leaves in RunState.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "app/screens.hpp"
#include "console/run_time_failure.hpp"
#include "tests/model_picture.hpp"
#include "tests/screen_goldens.hpp"
#include "tests/scripted_keyboard.hpp"

namespace partseek {
namespace {

using testing::CapacitanceQuestion;
using testing::EntryFrame;
using testing::PictureOf;
using testing::ResistanceQuestion;
using testing::ScreenPicture;
using testing::ScriptedKeyboard;
using testing::Shows;
using testing::UnitQuestion;

constexpr std::string_view kTryAgain = " Press <ENTER> to try agian.";
constexpr std::string_view kUnitTryAgain = " Press <ENTER> to try agian.          ";

constexpr std::string_view kResistanceZero = " Resistance can't be 0.            ";
constexpr std::string_view kResistanceNegative = " Resistance must be a positive.     ";
constexpr std::string_view kWrongUnit = " You must type a <p> or an <u>.       ";
constexpr std::string_view kCapacitanceZero = " Can't be 0.                             ";
constexpr std::string_view kCapacitanceNegative = " Must be a positive value.               ";

// One call of EnterParameters on the model for the reply typed at the main
// menu.
struct EntryRun {
  explicit EntryRun(std::string_view selection) { state.selection = selection; }
  EntryRun(const EntryRun&) = delete;
  EntryRun& operator=(const EntryRun&) = delete;

  EntryRun& Replies(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) keyboard.Line(line);
    return *this;
  }
  void Enter() {
    Console console{screen, keyboard};
    EnterParameters(console, state);
  }
  // Bells rung up to the given wait.
  int BellsAt(std::size_t wait) const {
    TextScreen copy = keyboard.waits().at(wait);
    return copy.TakeBells();
  }

  TextScreen screen;
  ScriptedKeyboard keyboard{screen};
  RunState state;
};

void ExpectCursorAt(const TextScreen& screen, int row, int column) {
  EXPECT_TRUE(screen.cursorVisible());
  EXPECT_EQ(screen.cursorRow(), row);
  EXPECT_EQ(screen.cursorColumn(), column);
}

TEST(ParameterEntry, ResistanceFieldOfEachResistorSeries) {
  for (const int series : {1, 2, 3, 4}) {
    SCOPED_TRACE(series);
    EntryRun run(std::to_string(series));
    run.Replies({"100"}).Enter();
    ASSERT_EQ(run.keyboard.waits().size(), 1u);
    const TextScreen& waiting = run.keyboard.waits()[0];
    EXPECT_TRUE(Shows(waiting, ResistanceQuestion(series)));
    ExpectCursorAt(waiting, 11, 46);
    EXPECT_EQ(run.BellsAt(0), 0);
  }
}

// The series code is the number of the menu reply, not its text.
TEST(ParameterEntry, SeriesCodeIsTheNumberOfTheMenuReply) {
  const struct {
    const char* selection;
    int series;
  } cases[] = {{"1.0", 1}, {" 2", 2}, {"&H3", 3}, {"4abc", 4}, {"2e0", 2}, {"3#", 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.selection);
    EntryRun run(c.selection);
    run.Replies({"100"}).Enter();
    EXPECT_TRUE(Shows(run.keyboard.waits().at(0), ResistanceQuestion(c.series)));
  }
}

// A code between 1 and 4 that is no series still asks for a resistance, but
// no banner matches it.
TEST(ParameterEntry, FractionalCodeUpToFourAsksForAResistanceWithoutBanner) {
  for (const char* selection : {"1.5", "3.99"}) {
    SCOPED_TRACE(selection);
    EntryRun run(selection);
    run.Replies({"100"}).Enter();
    EXPECT_TRUE(Shows(run.keyboard.waits().at(0), ResistanceQuestion(1).SetRow(9, "", "c")));
    EXPECT_EQ(run.state.requestedResistance, 100.0f);
  }
}

TEST(ParameterEntry, OtherCodesDrawTheFrameAndReturnWithoutAsking) {
  for (const char* selection : {"", "0", "0.5", "4.5", "5.5", "6", "7", "-1"}) {
    SCOPED_TRACE(selection);
    EntryRun run(selection);
    EXPECT_NO_THROW(run.Enter());  // the script is empty: any wait would throw
    EXPECT_TRUE(run.keyboard.waits().empty());
    EXPECT_TRUE(Shows(run.screen, EntryFrame()));
    EXPECT_EQ(run.state.returnFlag, "");
    EXPECT_EQ(run.state.requestedResistance, 0.0f);
    EXPECT_EQ(run.state.requestedCapacitance, 0.0f);
  }
}

TEST(ParameterEntry, CapacitorUnitQuestion) {
  EntryRun run("5");
  run.Replies({"p", "100"}).Enter();
  ASSERT_EQ(run.keyboard.waits().size(), 2u);
  const TextScreen& waiting = run.keyboard.waits()[0];
  EXPECT_TRUE(Shows(waiting, UnitQuestion()));
  ExpectCursorAt(waiting, 11, 37);
}

struct UnitAnswer {
  const char* reply;
  std::string_view word;
  float farads;  // what 100 in that unit stores
};
constexpr UnitAnswer kUnitAnswers[] = {
    {"p", "picofarads", 1e-10f},  {"P", "picofarads", 1e-10f},   {"pico", "picofarads", 1e-10f},
    {"pF", "picofarads", 1e-10f}, {"u", "microfarads", 1e-4f},   {"U", "microfarads", 1e-4f},
    {"uF", "microfarads", 1e-4f}, {"  u", "microfarads", 1e-4f},
};

// The unit is chosen by its first letter in either case; the value field
// then shows the unit word inside the label's parentheses.
TEST(ParameterEntry, UnitAnswerChoosesTheUnitWordAndThePowerOfTen) {
  for (const UnitAnswer& answer : kUnitAnswers) {
    SCOPED_TRACE(answer.reply);
    EntryRun run("5");
    run.Replies({answer.reply, "100"}).Enter();
    ASSERT_EQ(run.keyboard.waits().size(), 2u);
    const TextScreen& waiting = run.keyboard.waits()[1];
    EXPECT_TRUE(Shows(waiting, CapacitanceQuestion(answer.word)));
    ExpectCursorAt(waiting, 11, 50);
    EXPECT_EQ(run.state.requestedCapacitance, answer.farads);
    EXPECT_EQ(run.state.returnFlag, "");
  }
}

// The screen that parameter entry leaves for the result box, and the
// colours it leaves in force.
TEST(ParameterEntry, AcceptedResistanceStaysOnScreen) {
  EntryRun run("2");
  run.Replies({"4700"}).Enter();
  EXPECT_TRUE(Shows(run.screen, ResistanceQuestion(2, "4700")));
  EXPECT_EQ(run.screen.foreground(), 0);
  EXPECT_EQ(run.screen.background(), 7);
  EXPECT_EQ(run.screen.cursorRow(), 12);
  EXPECT_EQ(run.screen.cursorColumn(), 1);
}

TEST(ParameterEntry, AcceptedCapacitanceStaysOnScreen) {
  EntryRun run("5");
  run.Replies({"u", "4.7"}).Enter();
  EXPECT_TRUE(Shows(run.screen, CapacitanceQuestion("microfarads", "4.7")));
  EXPECT_EQ(run.screen.foreground(), 0);
  EXPECT_EQ(run.screen.background(), 7);
}

// One wrong answer: the screen at its wait, and the question asked again
// after ENTER there.
struct WrongAnswer {
  const char* name;
  const char* selection;
  std::vector<std::string> replies;  // up to and including the wrong one
  ScreenPicture (*question)();       // the screen that asks
  std::string_view typedText;
  int typedColumn;
  std::string_view message;
  int column;  // of the message and of the wait prompt
  std::string_view prompt;
};

ScreenPicture OnePercentEntry() { return ResistanceQuestion(1); }
ScreenPicture PicofaradEntry() { return CapacitanceQuestion("picofarads"); }
ScreenPicture MicrofaradEntry() { return CapacitanceQuestion("microfarads"); }
ScreenPicture UnitEntry() { return UnitQuestion(); }

const WrongAnswer kWrongAnswers[] = {
    {"resistance zero", "1", {"0"}, OnePercentEntry, "0", 46, kResistanceZero, 22, kTryAgain},
    {"resistance negative",
     "1",
     {"-5"},
     OnePercentEntry,
     "-5",
     46,
     kResistanceNegative,
     22,
     kTryAgain},
    {"unit wrong", "5", {"f"}, UnitEntry, "f", 37, kWrongUnit, 19, kUnitTryAgain},
    {"capacitance zero", "5", {"p", "0"}, PicofaradEntry, "0", 50, kCapacitanceZero, 19, kTryAgain},
    {"capacitance negative",
     "5",
     {"u", "-3"},
     MicrofaradEntry,
     "-3",
     50,
     kCapacitanceNegative,
     19,
     kTryAgain},
};

TEST(ParameterEntry, WrongAnswerBeepsShowsItsMessageAndWaitsForEnter) {
  for (const WrongAnswer& wrong : kWrongAnswers) {
    SCOPED_TRACE(wrong.name);
    EntryRun run(wrong.selection);
    // After the wait, one more wrong answer so the dialogue can be seen to
    // ask again, then m to leave.
    run.Replies(wrong.replies).Replies({"", "m"}).Enter();
    const std::size_t atError = wrong.replies.size();
    ASSERT_EQ(run.keyboard.waits().size(), atError + 2);

    const TextScreen& error = run.keyboard.waits()[atError];
    ScreenPicture expected = wrong.question();
    expected.Paint(11, wrong.typedColumn, wrong.typedText, 'W')
        .Paint(11, wrong.column, wrong.message, 'w')
        .Paint(12, wrong.column, wrong.prompt, 'w');
    EXPECT_TRUE(Shows(error, expected));
    ExpectCursorAt(error, 12, wrong.column + static_cast<int>(wrong.prompt.size()));
    EXPECT_EQ(run.BellsAt(atError - 1), 0);
    EXPECT_EQ(run.BellsAt(atError), 1);

    // ENTER there asks the same question again, drawn afresh.
    EXPECT_TRUE(Shows(run.keyboard.waits()[atError + 1], wrong.question()));
    EXPECT_EQ(run.BellsAt(atError + 1), 1);
  }
}

// Typing at the wait starts right after the prompt, and nothing typed there
// counts, m included.
TEST(ParameterEntry, ReplyAtTheErrorWaitIsEchoedAfterThePromptAndIgnored) {
  EntryRun run("3");
  run.keyboard.Line("0").Type("menu").Press({Key::kEnter}).Line("82");
  run.Enter();
  ASSERT_EQ(run.keyboard.waits().size(), 4u);
  const TextScreen& typed = run.keyboard.waits()[2];
  const ScreenPicture picture = PictureOf(typed);
  EXPECT_EQ(picture.Text(12, 22, 32), std::string(kTryAgain) + "menu");
  EXPECT_EQ(picture.ColourRow(12).substr(49, 4), "wwww");
  EXPECT_EQ(run.state.returnFlag, "");
  EXPECT_EQ(run.state.requestedResistance, 82.0f);
}

// After a value error the unit is kept and only the value is asked again;
// after a unit error the whole unit question comes back.
TEST(ParameterEntry, ValueErrorKeepsTheUnitAndUnitErrorAsksItAgain) {
  EntryRun run("5");
  run.Replies({"u", "0", "", "-1", "", "2.2"}).Enter();
  ASSERT_EQ(run.keyboard.waits().size(), 6u);
  for (std::size_t wait : {1u, 3u, 5u}) {
    EXPECT_TRUE(Shows(run.keyboard.waits()[wait], MicrofaradEntry())) << "wait " << wait;
  }
  EXPECT_EQ(run.state.requestedCapacitance, 2.2e-6f);

  EntryRun again("5");
  again.Replies({"x", "", "p", "22"}).Enter();
  ASSERT_EQ(again.keyboard.waits().size(), 4u);
  EXPECT_TRUE(Shows(again.keyboard.waits()[2], UnitQuestion()));
  EXPECT_EQ(again.state.requestedCapacitance, 22e-12f);
}

struct MessageCase {
  const char* selection;
  std::vector<std::string> replies;  // the last one brings the message
  std::string_view message;
  int column;
};

// Which message each wrong reply brings. A text without a number is 0, and
// so is a number too small for a single, of either sign.
TEST(ParameterEntry, WhichMessageEachWrongReplyBrings) {
  const MessageCase cases[] = {
      {"1", {""}, kResistanceZero, 22},
      {"1", {"abc"}, kResistanceZero, 22},
      {"2", {"-0"}, kResistanceZero, 22},
      {"3", {"0.0"}, kResistanceZero, 22},
      {"4", {"1E-50"}, kResistanceZero, 22},
      {"4", {"-1E-50"}, kResistanceZero, 22},
      {"1", {"am"}, kResistanceZero, 22},
      {"1", {"-5"}, kResistanceNegative, 22},
      {"2", {"-.001"}, kResistanceNegative, 22},
      {"5", {""}, kWrongUnit, 19},
      {"5", {"f"}, kWrongUnit, 19},
      {"5", {"3"}, kWrongUnit, 19},
      {"5", {" "}, kWrongUnit, 19},
      {"5", {"n"}, kWrongUnit, 19},
      {"5", {"p", ""}, kCapacitanceZero, 19},
      {"5", {"p", "abc"}, kCapacitanceZero, 19},
      {"5", {"p", "1E-40"}, kCapacitanceZero, 19},
      {"5", {"p", "-1E-40"}, kCapacitanceZero, 19},
      {"5", {"u", "-0"}, kCapacitanceZero, 19},
      {"5", {"u", "-4.7"}, kCapacitanceNegative, 19},
      {"5", {"p", "-1"}, kCapacitanceNegative, 19},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE(c.selection + (": " + c.replies.back()));
    EntryRun run(c.selection);
    run.Replies(c.replies).Replies({"", "m"}).Enter();
    const TextScreen& error = run.keyboard.waits().at(c.replies.size());
    EXPECT_EQ(PictureOf(error).Text(11, c.column, static_cast<int>(c.message.size())), c.message);
    EXPECT_EQ(run.BellsAt(c.replies.size()), 1);
  }
}

struct StoredCase {
  const char* selection;
  std::vector<std::string> replies;
  float resistance;
  float capacitance;
};

// What the accepted reply leaves in RunState; the other value field is not
// touched.
TEST(ParameterEntry, AcceptedReplyIsStoredAsASingle) {
  const StoredCase cases[] = {
      {"1", {"4700"}, 4700.0f, 0},      {"2", {"4.7K"}, 4.7f, 0},  // the letter is no multiplier
      {"3", {"1E3"}, 1000.0f, 0},       {"4", {"  47  "}, 47.0f, 0},
      {"1", {"4 7"}, 47.0f, 0},         {"1", {"0.1"}, 0.1f, 0},
      {"1", {"3.4E38"}, 3.4e38f, 0},    {"1", {"0", "", "-2", "", "10"}, 10.0f, 0},
      {"5", {"p", "100"}, 0, 1e-10f},   {"5", {"u", "4.7"}, 0, 4.7e-6f},
      {"5", {"p", "1E39"}, 0, 1e27f},  // fits once the power of ten is applied
      {"5", {"u", "1E-30"}, 0, 1e-36f}, {"5", {"p", "4.7K"}, 0, 4.7e-12f},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.selection + (": " + c.replies.back()));
    EntryRun run(c.selection);
    run.Replies(c.replies).Enter();
    EXPECT_TRUE(run.keyboard.finished());
    EXPECT_EQ(run.state.requestedResistance, c.resistance);
    EXPECT_EQ(run.state.requestedCapacitance, c.capacitance);
    EXPECT_EQ(run.state.returnFlag, "");
    EXPECT_EQ(run.state.standardResistance, 0.0f);
    EXPECT_EQ(run.state.standardCapacitance, 0.0f);
  }
}

struct MenuRequest {
  const char* selection;
  std::vector<std::string> replies;  // the last one asks for the main menu
};

TEST(ParameterEntry, ReplyBeginningWithMAsksForTheMainMenu) {
  const MenuRequest cases[] = {
      {"1", {"m"}},         {"2", {"M"}},         {"3", {"Menu"}},       {"4", {"mega"}},
      {"1", {"   m"}},      {"1", {"m47"}},       {"5", {"p", "m"}},     {"5", {"u", "M"}},
      {"5", {"p", "Menu"}}, {"5", {"u", "mega"}}, {"5", {"m"}},          {"5", {"M"}},
      {"5", {"micro"}},     {"5", {"Mp"}},        {"5", {"f", "", "m"}}, {"5", {"p", "0", "", "m"}},
  };
  for (const MenuRequest& c : cases) {
    SCOPED_TRACE(c.selection + (": " + c.replies.back()));
    EntryRun run(c.selection);
    run.Replies(c.replies).Enter();
    EXPECT_TRUE(run.keyboard.finished());
    EXPECT_EQ(run.keyboard.waits().size(), c.replies.size());
    EXPECT_EQ(run.state.returnFlag, "TRUE");
    EXPECT_EQ(run.state.requestedResistance, 0.0f);
    EXPECT_EQ(run.state.requestedCapacitance, 0.0f);
  }
}

// A rejected value stays in its field when the user then leaves.
TEST(ParameterEntry, MenuRequestAfterARejectedValueLeavesItStored) {
  EntryRun resistance("1");
  resistance.Replies({"-5", "", "m"}).Enter();
  EXPECT_EQ(resistance.state.returnFlag, "TRUE");
  EXPECT_EQ(resistance.state.requestedResistance, -5.0f);

  EntryRun capacitance("5");
  capacitance.Replies({"p", "-3", "", "M"}).Enter();
  EXPECT_EQ(capacitance.state.returnFlag, "TRUE");
  EXPECT_EQ(capacitance.state.requestedCapacitance, -3e-12f);
}

// Going back leaves the screen as it stood, with the request echoed.
TEST(ParameterEntry, MenuRequestLeavesTheScreenAsItStood) {
  EntryRun run("4");
  run.Replies({"Menu"}).Enter();
  EXPECT_TRUE(Shows(run.screen, ResistanceQuestion(4, "Menu")));

  EntryRun unit("5");
  unit.Replies({"micro"}).Enter();
  EXPECT_TRUE(Shows(unit.screen, UnitQuestion("micro")));
}

TEST(ParameterEntry, LongReplyRunsOnPastTheField) {
  EntryRun run("1");
  run.keyboard.Type("12345678901234").Press({Key::kEnter});
  run.Enter();
  // Columns 46 to 59.
  EXPECT_TRUE(Shows(run.keyboard.waits().at(1), ResistanceQuestion(1, "12345678901234")));
}

// A comma is refused by the line input itself; the dialogue sees only the
// line accepted after it.
TEST(ParameterEntry, RefusedLineIsReadAgainBelowTheBox) {
  EntryRun run("1");
  run.Replies({"1,000", "47"}).Enter();
  ASSERT_EQ(run.keyboard.waits().size(), 2u);
  const TextScreen& redo = run.keyboard.waits()[1];
  EXPECT_EQ(PictureOf(redo).Row(13), "Redo from start");
  ExpectCursorAt(redo, 14, 1);
  EXPECT_EQ(run.state.requestedResistance, 47.0f);
  EXPECT_EQ(run.BellsAt(1), 0);
}

struct OverflowCase {
  const char* selection;
  std::vector<std::string> replies;
};

// Too large for a single once stored (or for a double while read): the
// failure ends the dialogue.
TEST(ParameterEntry, NumberBeyondTheSingleRangeIsAnOverflow) {
  const OverflowCase cases[] = {
      {"1", {"1E39"}},      {"4", {"-1E39"}},     {"2", {"1E309"}},
      {"5", {"p", "1E51"}}, {"5", {"u", "1E45"}}, {"5", {"p", "-1E51"}},
  };
  for (const OverflowCase& c : cases) {
    SCOPED_TRACE(c.selection + (": " + c.replies.back()));
    EntryRun run(c.selection);
    run.Replies(c.replies);
    try {
      run.Enter();
      ADD_FAILURE() << "no failure";
    } catch (const RunTimeFailure& failure) {
      EXPECT_EQ(failure.number(), kOverflow);
    }
    EXPECT_TRUE(run.keyboard.finished());
  }
}

}  // namespace
}  // namespace partseek
