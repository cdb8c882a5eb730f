// What reaches the main menu's reply besides typed keys: the reports a
// terminal sends on its own (mouse, control strings, paste markers), a key
// sequence that arrives in two parts, and characters that arrive as the
// glyphs of control codes. None of them may type stray characters into the
// reply or act as a key it does not stand for.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <thread>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/program_screens.hpp"

namespace partseek::e2e {
namespace {

// The cursor after `reply` typed at the main menu.
Cursor AfterReply(const std::string& reply) {
  return Cursor{16, kMainMenuCursor.column + testing::Cells(reply), true};
}

// The bells the program wrote since the recording started, once every key
// sent before has been echoed: a refused key's bell may come out with the
// echo of a later key, so a '%' typed now marks the end of the count.
long BellsSoFar(TmuxSession& session) {
  session.SendText("%");
  const std::string output = session.RecordedOutputUpTo("%");
  return std::count(output.begin(), output.end(), '\a');
}

struct Report {
  std::string name;
  std::string bytes;
  std::string typed;  // what the bytes type into the reply
  long mostBells;
};

std::ostream& operator<<(std::ostream& out, const Report& report) { return out << report.name; }

const std::string kSgrPress = "\x1b[<0;10;20M";
const std::string kSgrRelease = "\x1b[<0;10;20m";
const std::string kX10Mouse = "\x1b[M\x20\x2a\x35";
const std::string kOscToBell = "\x1b]11;rgb:0000/0000/0000\a";
const std::string kOscToTerminator = "\x1b]11;rgb:0000/0000/0000\x1b\\";
const std::string kDcs = "\x1bP1$r0m\x1b\\";
const std::string kPaste = "\x1b[200~34\x1b[201~";

class TerminalReportTest : public EndToEndTestWithParam<Report> {};

TEST_P(TerminalReportTest, TypesNothingButPastedText) {
  const Report& report = GetParam();
  auto session = StartProgram();
  ReachMainMenu(*session);
  session->StartRecordingOutput();
  session->SendBytes(report.bytes);
  session->SendText("12");
  const std::string reply = report.typed + "12";
  AwaitScreen(*session, MainMenu(reply), AfterReply(reply), "the reply after the report");
  EXPECT_LE(BellsSoFar(*session), report.mostBells);
}

// Each report is one refused key at most; the paste markers are no key.
INSTANTIATE_TEST_SUITE_P(
    Reports, TerminalReportTest,
    ::testing::Values(
        Report{"SgrMousePress", kSgrPress, "", 1}, Report{"SgrMouseRelease", kSgrRelease, "", 1},
        Report{"X10Mouse", kX10Mouse, "", 1}, Report{"OscEndedByBell", kOscToBell, "", 1},
        Report{"OscEndedByStringTerminator", kOscToTerminator, "", 1},
        Report{"DeviceControlString", kDcs, "", 1}, Report{"BracketedPaste", kPaste, "34", 0},
        Report{"AllInARow",
               kSgrPress + kSgrRelease + kX10Mouse + kOscToBell + kOscToTerminator + kDcs + kPaste,
               "34", 6}),
    [](const ::testing::TestParamInfo<Report>& info) { return info.param.name; });

struct SplitSequence {
  std::string name;
  std::string first;  // the bytes before the gap
  std::string rest;
  int column;  // of the cursor in the reply 12 once the key has acted
};

std::ostream& operator<<(std::ostream& out, const SplitSequence& c) { return out << c.name; }

class SplitSequenceTest : public EndToEndTestWithParam<SplitSequence> {};

TEST_P(SplitSequenceTest, IsOneKeyWhileALoneEscapeStillClearsTheLine) {
  const SplitSequence& c = GetParam();
  auto session = StartProgram();
  ReachMainMenu(*session);
  session->SendText("12");
  AwaitScreen(*session, MainMenu("12"), AfterReply("12"), "the reply 12");
  session->SendBytes(c.first);
  // The gap is the stimulus, not a wait for the program: a slow link holds
  // back the rest of a begun sequence, here longer than a lone Escape waits.
  std::this_thread::sleep_for(100ms);
  session->SendBytes(c.rest);
  AwaitScreen(*session, MainMenu("12"), Cursor{16, c.column, true},
              "the key of the whole sequence");

  // Escape alone empties the line; the cells it held are blanked in the
  // field's colours.
  session->SendBytes("\x1b");
  AwaitScreen(*session, MainMenu("  "), kMainMenuCursor, "the line cleared by Escape");
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, SplitSequenceTest,
    ::testing::Values(SplitSequence{"LeftAfterTheBracket", "\x1b[", "D", 42},
                      SplitSequence{"ApplicationLeft", "\x1bO", "D", 42},
                      SplitSequence{"CtrlLeftInItsParameters", "\x1b[1;5", "D", 41}),
    [](const ::testing::TestParamInfo<SplitSequence>& info) { return info.param.name; });

struct Glyph {
  std::string utf8;
  std::string stored;  // what the reply shows of it, or nothing when it is refused
};

// Line input stores the codes 1, 4, 15 to 17, 19 and 22 to 26 as
// characters; the glyph of any other control code must not act as its key.
const Glyph kGlyphs[] = {
    {"\u2665", ""},        // code 3, Ctrl+C
    {"\u266a", ""},        // code 13, Enter
    {"\u2190", ""},        // code 27, Escape
    {"\u25d8", ""},        // code 8, Backspace
    {"\u00a7", ""},        // code 21, Ctrl+U
    {"\u263a", "\u263a"},  // code 1
    {"\u2666", "\u2666"},  // code 4
};

// One session through every glyph: a '#' typed behind each shows that it
// has been taken, and would be deleted, cleared or accepted by a glyph that
// acted as a control key.
TEST_F(EndToEndTest, GlyphsOfControlCodesAreCharactersOrRefusedNeverControlKeys) {
  auto session = StartProgram();
  ReachMainMenu(*session);
  session->SendText("12");
  std::string reply = "12";
  AwaitScreen(*session, MainMenu(reply), AfterReply(reply), "the reply 12");
  session->StartRecordingOutput();
  long refused = 0;
  for (const Glyph& glyph : kGlyphs) {
    session->SendText(glyph.utf8);
    session->SendText("#");
    reply += glyph.stored + "#";
    if (glyph.stored.empty()) ++refused;
    AwaitScreen(*session, MainMenu(reply), AfterReply(reply), "the reply after " + glyph.utf8);
  }
  EXPECT_EQ(BellsSoFar(*session), refused);
  reply += "%";

  session->SendBytes("\x1b");
  AwaitScreen(*session, MainMenu(std::string(static_cast<std::size_t>(testing::Cells(reply)), ' ')),
              kMainMenuCursor, "the line cleared by Escape");
  session->SendText("6");
  session->SendKeys({"Enter"});
  EXPECT_EQ(session->WaitForExit(), 0);
}

}  // namespace
}  // namespace partseek::e2e
