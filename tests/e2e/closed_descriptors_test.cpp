// The program started with standard input, output or error closed runs as
// if that descriptor were /dev/null: nothing it opens itself (the signal
// pipe, a series file) takes the free number and is read as the keyboard or
// written as the screen. Through pipes each run is compared with the same
// run on /dev/null; in a tmux pane a closed standard input is an input that
// has ended, which breaks off at the title screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/process.hpp"
#include "tests/e2e/program_launcher.hpp"
#include "tests/e2e/program_screens.hpp"

namespace partseek::e2e {
namespace {

// The shell that starts the program with `redirection`, as a prefix of the
// program's path.
std::vector<std::string> ThroughShell(const std::string& redirection) {
  return {"sh", "-c", "exec \"$0\" " + redirection};
}

ProcessResult RunRedirected(const std::string& redirection, const std::string& input) {
  std::vector<std::string> argv = ThroughShell(redirection);
  argv.push_back(PARTSEEK_BINARY);
  // No terminal is needed, so none is named.
  return RunProcessWithInput(argv, EnvironmentWithout(CurrentEnvironment(), {"TERM"}), input);
}

struct ClosedDescriptor {
  const char* name;
  int descriptor;
  std::string input;
  int status;
};

void PrintTo(const ClosedDescriptor& value, std::ostream* out) { *out << value.name; }

const ClosedDescriptor kClosedDescriptors[] = {
    // The end of the input at once: the title screen breaks off.
    {"StandardInput", 0, "", 0},
    {"StandardOutput", 1, "\r6\r", 0},
    // A failure, whose line goes to standard error when that is no terminal.
    {"StandardError", 2, "\r1E309\r", 255},
};

class ClosedDescriptorTest : public ::testing::TestWithParam<ClosedDescriptor> {};

TEST_P(ClosedDescriptorTest, RunsAsOnDevNull) {
  const ClosedDescriptor& closed = GetParam();
  const std::string number = std::to_string(closed.descriptor);
  const char* direction = closed.descriptor == 0 ? "<" : ">";
  const ProcessResult onDevNull = RunRedirected(number + direction + "/dev/null", closed.input);
  const ProcessResult result = RunRedirected(number + direction + "&-", closed.input);
  EXPECT_EQ(onDevNull.exitStatus, closed.status) << onDevNull.errors;
  EXPECT_EQ(result.exitStatus, closed.status) << result.errors;
  EXPECT_EQ(result.output, onDevNull.output);
  EXPECT_EQ(result.errors, onDevNull.errors);
  if (closed.descriptor != 2) {
    EXPECT_EQ(result.errors, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Descriptors, ClosedDescriptorTest, ::testing::ValuesIn(kClosedDescriptors),
                         [](const auto& info) { return std::string(info.param.name); });

class ClosedInputOnATerminalTest : public EndToEndTest {};

// The screen on the terminal, no keys at all.
TEST_F(ClosedInputOnATerminalTest, BreaksOffAtTheTitleScreen) {
  ProgramLauncher launcher(LaunchOptions{.prefix = ThroughShell("0<&-")});
  TmuxSession session(SessionOptions{launcher.script()});
  EXPECT_EQ(session.WaitForExit(), 0);
  const ScreenPicture first = PictureOf(session.WaitFor(
      [&](const Screen& pane) { return PictureOf(pane).Row(kRows).starts_with(kTitlePrompt); },
      "the title screen"));
  ScreenPicture title = TitleScreen(first.Row(1), first.Text(6, 21, 41));
  constexpr std::string_view kBreak = "*Break*";
  title.Write(kTitleCursor.row, kTitleCursor.column, kBreak);
  AwaitScreen(session, title,
              Cursor{kTitleCursor.row, kTitleCursor.column + static_cast<int>(kBreak.size()), true},
              "the title screen broken off");
  EXPECT_TRUE(RestoredTerminal(session));
}

}  // namespace
}  // namespace partseek::e2e
