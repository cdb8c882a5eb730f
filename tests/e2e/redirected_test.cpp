// The program with standard input or output redirected. Both redirected: a
// pipe in and a pipe out, no terminal anywhere; every screen the program
// waits on comes out as text, whatever the line ends of the input, and its
// end (6, the end of the input, Ctrl+C, a failure) gives the status and the
// report line. One side alone, in a tmux pane: keys typed on the terminal
// with the screens going to a file, and keys from a pipe with the screen
// drawn on the terminal.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/process.hpp"
#include "tests/e2e/program_screens.hpp"
#include "tests/e2e/redirection_files.hpp"

namespace partseek::e2e {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kPictureEnd = "\f\n";
constexpr std::string_view kFailureStart = "Overflow in module PARTSEEK at address ";

// The pictures in the program's output, which must be nothing but pictures,
// each its 25 rows without trailing blanks.
std::vector<ScreenPicture> PicturesIn(std::string_view output) {
  std::vector<ScreenPicture> pictures;
  while (!output.empty()) {
    const std::size_t end = output.find(kPictureEnd);
    if (end == std::string_view::npos) {
      ADD_FAILURE() << "output after the last picture: " << ::testing::PrintToString(output);
      break;
    }
    try {
      pictures.push_back(ScreenPicture::OfText(output.substr(0, end)));
    } catch (const std::invalid_argument& error) {
      ADD_FAILURE() << "picture " << pictures.size() + 1 << ": " << error.what();
    }
    output.remove_prefix(end + kPictureEnd.size());
  }
  return pictures;
}

// What a redirected screen shows of the expected ones: their texts.
void ExpectPictures(const std::vector<ScreenPicture>& pictures,
                    const std::vector<ScreenPicture>& expected) {
  ASSERT_EQ(pictures.size(), expected.size()) << "pictures written";
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(testing::SameScreen(expected[i], pictures[i], ColourCheck::kNone))
        << "picture " << i + 1;
  }
}

// The title text and the notice line are the program's own; only their
// place is fixed: the title from column 26 of an otherwise blank bar, the
// notice filling the upper box. Takes them from the first picture.
ScreenPicture TitleFrom(const std::vector<ScreenPicture>& pictures) {
  if (pictures.empty()) {
    ADD_FAILURE() << "no title screen came";
    return TitleScreen("", "");
  }
  const std::string bar = pictures.front().Row(1);
  EXPECT_EQ(bar.substr(0, 25), std::string(25, ' '));
  EXPECT_GT(bar.size(), 25u);
  return TitleScreen(bar, pictures.front().Text(6, 21, 41));
}

ProcessResult RunWithInput(std::string_view input) {
  // No terminal is needed, so none is named.
  return RunProcessWithInput({PARTSEEK_BINARY}, EnvironmentWithout(CurrentEnvironment(), {"TERM"}),
                             input);
}

// Each reply followed by the line end.
std::string Typed(const std::vector<std::string>& replies, std::string_view lineEnd) {
  std::string typed;
  for (const std::string& reply : replies) typed += reply + std::string(lineEnd);
  return typed;
}

// Nothing for a terminal and no bell: only glyphs, line ends and form feeds.
void ExpectPlainText(const std::string& output) {
  EXPECT_EQ(output.find('\x1b'), std::string::npos) << "an escape sequence in the output";
  EXPECT_EQ(output.find('\a'), std::string::npos) << "a bell in the output";
  EXPECT_EQ(output.find('\r'), std::string::npos) << "a carriage return in the output";
}

const std::string kResult4700 = " 4.75 K\u03a9";

struct Session {
  const char* name;
  std::vector<std::string> replies;
  // The pictures after the title screen's, each as the program waits on it,
  // and the last one at the end.
  std::function<std::vector<ScreenPicture>()> pictures;
};

void PrintTo(const Session& value, std::ostream* out) { *out << value.name; }

const Session kSessions[] = {
    {"Lookup",
     {"", "1", "4700", "", "6"},
     [] {
       return std::vector<ScreenPicture>{
           MainMenu(), ResistanceQuestion(1),
           ResultScreen(ResistanceQuestion(1, "4700"), 1, kResult4700), MainMenu(),
           ClearedScreen()};
     }},
    // The notice sounds a bell, which is not written.
    {"InvalidSelection",
     {"", "7", "", "6"},
     [] {
       return std::vector<ScreenPicture>{MainMenu(), InvalidSelectionNotice(), MainMenu(),
                                         ClearedScreen()};
     }},
};

struct LineEnd {
  const char* name;
  std::string_view bytes;
};

void PrintTo(const LineEnd& value, std::ostream* out) { *out << value.name; }

const LineEnd kLineEnds[] = {{"CR", "\r"}, {"LF", "\n"}, {"CRLF", "\r\n"}};

class RedirectedSessionTest : public ::testing::TestWithParam<std::tuple<Session, LineEnd>> {};

TEST_P(RedirectedSessionTest, WritesEveryScreenItWaitsOnAndTheLast) {
  const auto& [session, lineEnd] = GetParam();
  const ProcessResult result = RunWithInput(Typed(session.replies, lineEnd.bytes));
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.errors, "");
  ExpectPlainText(result.output);
  const std::vector<ScreenPicture> pictures = PicturesIn(result.output);
  std::vector<ScreenPicture> expected{TitleFrom(pictures)};
  for (ScreenPicture& screen : session.pictures()) expected.push_back(std::move(screen));
  ExpectPictures(pictures, expected);
}

INSTANTIATE_TEST_SUITE_P(Sessions, RedirectedSessionTest,
                         ::testing::Combine(::testing::ValuesIn(kSessions),
                                            ::testing::ValuesIn(kLineEnds)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  std::get<1>(info.param).name;
                         });

// What a script does with the output: pick the result line by its label.
TEST(RedirectedTest, AScriptFindsTheResultByItsLabel) {
  const ProcessResult result = RunWithInput("\r1\r4700\r\r6\r");
  constexpr std::string_view kLabel = "Resistor Standard is";
  std::vector<std::string> found;
  std::istringstream lines(result.output);
  for (std::string line; std::getline(lines, line);) {
    if (const std::size_t at = line.find(kLabel); at != std::string::npos) {
      const std::string rest = line.substr(at + kLabel.size());
      found.push_back(rest.substr(rest.find_first_not_of(' ')));
    }
  }
  EXPECT_EQ(found, std::vector<std::string>{"4.75 K\u03a9"});
}

// Where the input runs out, or gives Ctrl+C, the reply breaks off: "*Break*"
// after its text, no closing text and no wait, status 0.
struct BreakOff {
  const char* name;
  std::string_view input;
  std::function<std::vector<ScreenPicture>()> waits;  // after the title screen's
  std::function<ScreenPicture(const ScreenPicture& title)> last;
};

void PrintTo(const BreakOff& value, std::ostream* out) { *out << value.name; }

ScreenPicture WithBreak(ScreenPicture screen, int row, int column) {
  return screen.Write(row, column, "*Break*");
}

const BreakOff kBreakOffs[] = {
    {"NoInputAtAll", "", [] { return std::vector<ScreenPicture>{}; },
     [](const ScreenPicture& title) { return WithBreak(title, 25, 55); }},
    {"InputEndsInAReply", "\r1\r47",
     [] {
       return std::vector<ScreenPicture>{MainMenu(), ResistanceQuestion(1)};
     },
     [](const ScreenPicture&) { return WithBreak(ResistanceQuestion(1, "47"), 11, 48); }},
    // What follows Ctrl+C is never read.
    {"CtrlCInTheInput",
     "\r12\x03"
     "6\r",
     [] { return std::vector<ScreenPicture>{MainMenu()}; },
     [](const ScreenPicture&) { return WithBreak(MainMenu("12"), 16, 43); }},
};

class RedirectedBreakOffTest : public ::testing::TestWithParam<BreakOff> {};

TEST_P(RedirectedBreakOffTest, EndsWithBreakAndStatusZeroWithoutWaiting) {
  const BreakOff& breakOff = GetParam();
  const ProcessResult result = RunWithInput(breakOff.input);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.errors, "");
  ExpectPlainText(result.output);
  EXPECT_EQ(result.output.find(kHitAnyKey), std::string::npos);
  const std::vector<ScreenPicture> pictures = PicturesIn(result.output);
  const ScreenPicture title = TitleFrom(pictures);
  std::vector<ScreenPicture> expected{title};
  for (ScreenPicture& screen : breakOff.waits()) expected.push_back(std::move(screen));
  expected.push_back(breakOff.last(title));
  ExpectPictures(pictures, expected);
}

INSTANTIATE_TEST_SUITE_P(Ends, RedirectedBreakOffTest, ::testing::ValuesIn(kBreakOffs),
                         [](const auto& info) { return std::string(info.param.name); });

// A number too large at the main menu ends the run with the report: its line
// in the last picture, below the reply, and on standard error, which is no
// terminal here; nothing waits for a key.
TEST(RedirectedTest, AFailureWritesItsLineToTheScreenAndToStandardError) {
  const ProcessResult result = RunWithInput("\r1E309\r");
  EXPECT_EQ(result.exitStatus, 255);
  ExpectPlainText(result.output);
  EXPECT_EQ(result.output.find(kHitAnyKey), std::string::npos);
  const std::vector<ScreenPicture> pictures = PicturesIn(result.output);
  ASSERT_EQ(pictures.size(), 3u);

  // The reply's line end left the cursor on row 17, the report's first
  // line end puts the failure line on row 18.
  constexpr int kFailureRow = 18;
  const std::string line = pictures[2].Row(kFailureRow);
  ASSERT_EQ(line.substr(0, kFailureStart.size()), kFailureStart);
  const std::string address = line.substr(kFailureStart.size());
  ASSERT_EQ(address.size(), 9u) << line;
  for (std::size_t i = 0; i < address.size(); ++i) {
    if (i == 4) {
      EXPECT_EQ(address[i], ':') << line;
    } else {
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(address[i])) ||
                  (address[i] >= 'A' && address[i] <= 'F'))
          << line;
    }
  }
  EXPECT_EQ(result.errors, line + "\n");

  ScreenPicture last = MainMenu("1E309");
  last.Write(kFailureRow, 1, line);
  ExpectPictures(pictures, {TitleFrom(pictures), MainMenu(), last});
}

// Waits until the file holds `count` whole pictures and returns them.
std::vector<ScreenPicture> AwaitPictures(const std::filesystem::path& path, std::size_t count,
                                         std::string_view what) {
  std::string text;
  const auto whole = [&] {
    text = testing::ReadFile(path).value_or("");
    std::size_t ends = 0;
    for (std::size_t at = text.find(kPictureEnd); at != std::string::npos;
         at = text.find(kPictureEnd, at + 1)) {
      ++ends;
    }
    return ends >= count && text.ends_with(kPictureEnd);
  };
  if (testing::PollUntil(whole, what)) return PicturesIn(text);
  ADD_FAILURE() << "waited in vain for " << what << "; the output so far:\n" << text;
  return PicturesIn(text.substr(0, text.rfind(kPictureEnd) + kPictureEnd.size()));
}

// One side redirected, the other a terminal in a tmux pane.
class OneSideRedirectedTest : public EndToEndTest {};

// Keys typed on the terminal, the screens written to a file: the terminal
// in raw mode shows nothing, escape sequences decode to editing keys, and
// the terminal is as it was after the end.
TEST_F(OneSideRedirectedTest, KeysFromTheTerminalScreensToAFile) {
  WorkDirectory directory;
  const std::filesystem::path output = directory / "screens.txt";
  TmuxSession session(SessionOptions{directory.LaunchScript("> '" + output.string() + "'")});
  AwaitPictures(output, 1, "the title screen");
  session.SendKeys({"Enter"});
  AwaitPictures(output, 2, "the main menu");
  session.SendText("1");
  session.SendKeys({"Enter"});
  AwaitPictures(output, 3, "the resistance question");
  // 700, then 4 put in front of it.
  session.SendText("700");
  session.SendKeys({"Home", "IC"});
  session.SendText("4");
  session.SendKeys({"End", "Enter"});
  AwaitPictures(output, 4, "the result");
  session.SendKeys({"Enter"});
  AwaitPictures(output, 5, "the main menu again");
  session.SendText("6");
  session.SendKeys({"Enter"});
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_TRUE(RestoredTerminal(session));

  const std::string text = testing::ReadFile(output).value_or("");
  ExpectPlainText(text);
  const std::vector<ScreenPicture> pictures = PicturesIn(text);
  ExpectPictures(pictures, {TitleFrom(pictures), MainMenu(), ResistanceQuestion(1),
                            ResultScreen(ResistanceQuestion(1, "4700"), 1, kResult4700), MainMenu(),
                            ClearedScreen()});
  // Not one cell of the terminal was written.
  const Screen pane = session.Capture();
  for (int row = 1; row <= pane.height(); ++row) {
    EXPECT_EQ(pane.Row(row), std::string(static_cast<std::size_t>(pane.width()), ' '))
        << "terminal row " << row;
  }
}

// Keys from a pipe, the screen on the terminal: drawn full-screen as when
// typed, centred again after a resize, and the end of the pipe breaking off
// the reply without a wait.
TEST_F(OneSideRedirectedTest, KeysFromAPipeScreenOnTheTerminal) {
  WorkDirectory directory;
  KeysPipe keys(directory / "keys");
  TmuxSession session(SessionOptions{directory.LaunchScript("< '" + keys.path().string() + "'")});
  AwaitScreen(session, AwaitTitleScreen(session), kTitleCursor, "the title screen");
  keys.Type("\r");
  AwaitScreen(session, MainMenu(), kMainMenuCursor, "the main menu");
  keys.Type("1\r");
  AwaitScreen(session, ResistanceQuestion(1), kResistanceCursor, "the resistance question");
  session.Resize(100, 30);
  AwaitScreen(session, ResistanceQuestion(1), kResistanceCursor,
              "the question centred on the larger terminal");
  keys.Type("47");
  AwaitScreen(session, ResistanceQuestion(1, "47"), Cursor{11, 48, true}, "the reply");
  keys.End();
  EXPECT_EQ(session.WaitForExit(), 0);
  AwaitScreen(session, WithBreak(ResistanceQuestion(1, "47"), 11, 48), Cursor{11, 55, true},
              "the break-off without the closing text");
  EXPECT_TRUE(RestoredTerminal(session));
}

}  // namespace
}  // namespace partseek::e2e
