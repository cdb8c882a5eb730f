// Wrong answers at parameter entry: the bell, the message over the field,
// the wait for ENTER below it, whose reply is dropped, and the question
// drawn again; after that the dialogue goes on as before.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/lookup_steps.hpp"
#include "tests/e2e/program_screens.hpp"

namespace partseek::e2e {
namespace {

constexpr std::string_view kWaitPrompt = " Press <ENTER> to try agian.";
// The unit question's wait prompt is padded to its message's length.
constexpr std::string_view kUnitWaitPrompt = " Press <ENTER> to try agian.          ";

struct WrongAnswer {
  const char* name;
  Entry before;  // the series and the replies accepted before the wrong one
  Field field;
  std::string_view wrong;
  std::string_view message;
  int column;  // of the message on row 11 and the prompt on row 12
  std::string_view prompt;
  std::string_view waitReply;  // typed at the wait, and ignored
};

void PrintTo(const WrongAnswer& value, std::ostream* out) { *out << value.name; }

class EntryErrorTest : public EndToEndTestWithParam<WrongAnswer> {};

TEST_P(EntryErrorTest, BeepsWaitsAndAsksAgain) {
  const WrongAnswer& answer = GetParam();
  auto session = StartProgram();
  ReachMainMenu(*session);
  GiveReplies(*session, answer.before);
  const Field field = answer.field;
  const ScreenPicture typed = QuestionScreen(answer.before, field, answer.wrong);
  AwaitScreen(*session, QuestionScreen(answer.before, field, ""), QuestionCursor(field),
              "the question");
  session->SendText(answer.wrong);
  AwaitScreen(*session, typed, After(QuestionCursor(field), answer.wrong), "the wrong reply");
  session->StartRecordingOutput();
  session->SendKeys({"Enter"});

  // Message and prompt in the box's colours, over the field and the row
  // below it; the reply is typed after the prompt.
  ScreenPicture waiting = typed;
  waiting.Paint(11, answer.column, answer.message, 'w');
  waiting.Paint(12, answer.column, answer.prompt, 'w');
  const Cursor wait{12, answer.column + static_cast<int>(answer.prompt.size()), true};
  AwaitScreen(*session, waiting, wait, "the error wait");

  session->SendText(answer.waitReply);
  waiting.Paint(wait.row, wait.column, answer.waitReply, 'w');
  AwaitScreen(*session, waiting, After(wait, answer.waitReply), "the reply at the wait");
  session->SendKeys({"Enter"});
  AwaitScreen(*session, QuestionScreen(answer.before, field, ""), QuestionCursor(field),
              "the question asked again");

  // A break-off at the question asked again marks the end of the recorded
  // episode, which held one bell.
  session->SendKeys({"C-c"});
  const std::string output = session->RecordedOutputUpTo("*Break*");
  EXPECT_EQ(std::count(output.begin(), output.end(), '\a'), 1);
}

Entry Series(int series) { return Entry{series, {}, ""}; }

Entry UnitChosen(std::string unit, std::string unitWord) {
  return Entry{5, {{Field::kUnit, std::move(unit)}}, std::move(unitWord)};
}

std::vector<WrongAnswer> WrongAnswers() {
  return {
      {"ZeroResistance", Series(1), Field::kResistance, "0", " Resistance can't be 0.            ",
       22, kWaitPrompt, ""},
      // No number reads as 0.
      {"EmptyResistance", Series(2), Field::kResistance, "", " Resistance can't be 0.            ",
       22, kWaitPrompt, "x"},
      {"NegativeZeroResistance", Series(4), Field::kResistance, "-0",
       " Resistance can't be 0.            ", 22, kWaitPrompt, ""},
      // An m at the wait is no request for the main menu.
      {"NegativeResistance", Series(3), Field::kResistance, "-5",
       " Resistance must be a positive.     ", 22, kWaitPrompt, "m"},
      {"LetterThatIsNoUnit", Series(5), Field::kUnit, "f", " You must type a <p> or an <u>.       ",
       19, kUnitWaitPrompt, "p"},
      {"EmptyUnit", Series(5), Field::kUnit, "", " You must type a <p> or an <u>.       ", 19,
       kUnitWaitPrompt, ""},
      // The unit stays chosen: the value question comes again with its word.
      {"ZeroCapacitance", UnitChosen("p", "picofarads"), Field::kCapacitance, "0",
       " Can't be 0.                             ", 19, kWaitPrompt, "m"},
      // Too small for a single once in farads.
      {"VanishingCapacitance", UnitChosen("p", "picofarads"), Field::kCapacitance, "1E-40",
       " Can't be 0.                             ", 19, kWaitPrompt, ""},
      {"NegativeCapacitance", UnitChosen("u", "microfarads"), Field::kCapacitance, "-1",
       " Must be a positive value.               ", 19, kWaitPrompt, ""},
  };
}

INSTANTIATE_TEST_SUITE_P(Replies, EntryErrorTest, ::testing::ValuesIn(WrongAnswers()),
                         [](const auto& info) { return std::string(info.param.name); });

// After the wait the same dialogue takes the next reply: a wrong resistance
// first, then a lookup to its end.
TEST_F(EndToEndTest, LookupGoesOnAfterTheErrorWait) {
  auto session = StartProgram();
  ReachMainMenu(*session);
  ScreenPicture typed = GiveReplies(*session, Resistance(1, "0"));
  typed.Paint(11, 22, " Resistance can't be 0.            ", 'w');
  typed.Paint(12, 22, kWaitPrompt, 'w');
  AwaitScreen(*session, typed, Cursor{12, 50, true}, "the error wait");
  session->SendKeys({"Enter"});
  Answer(*session, ResistanceQuestion(1), kResistanceCursor, ResistanceQuestion(1, "4700"), "4700",
         "the question asked again");
  AwaitScreen(*session, ResultScreen(ResistanceQuestion(1, "4700"), 1, " 4.75 K\u03a9"),
              kResultCursor, "the result");
  session->SendKeys({"Enter"});
  AwaitScreen(*session, MainMenu(), kMainMenuCursor, "the next main menu");
}

}  // namespace
}  // namespace partseek::e2e
