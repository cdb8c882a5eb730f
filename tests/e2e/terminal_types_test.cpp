// The program on the terminal types it meets: each usable one shows the
// main menu in every cell, in colour where the type has colour (bright
// foregrounds in bold where it has only eight), in bold and reverse video
// where it has none, and ends normally. A type that cannot drive a screen
// gets one line on standard error and status 1, with nothing written to the
// terminal and its settings untouched: that is run on a pseudo-terminal of
// the test's own, where every byte the program sends can be seen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/process.hpp"
#include "tests/e2e/program_screens.hpp"

namespace partseek::e2e {
namespace {

struct UsableType {
  const char* term;
  ColourDepth depth;
};

std::ostream& operator<<(std::ostream& out, const UsableType& type) { return out << type.term; }

class UsableTypeTest : public EndToEndTestWithParam<UsableType> {};

TEST_P(UsableTypeTest, ShowsTheMainMenuAndEndsWithSix) {
  const UsableType& type = GetParam();
  auto session = StartProgram(type.term);
  ReachMainMenu(*session);
  AwaitScreen(*session, MainMenu(), kMainMenuCursor, "the main menu", type.depth);
  session->SendText("6");
  AwaitScreen(*session, MainMenu("6"), Cursor{16, 42, true}, "6 typed at the main menu",
              type.depth);
  session->SendKeys({"Enter"});
  EXPECT_EQ(session->WaitForExit(), 0);
  AwaitScreen(*session, ClearedScreen(), Cursor{1, 1, true}, "the screen cleared at the end",
              type.depth);
  EXPECT_TRUE(RestoredTerminal(*session));
}

INSTANTIATE_TEST_SUITE_P(Types, UsableTypeTest,
                         ::testing::Values(UsableType{"xterm-256color", ColourDepth::kSixteen},
                                           UsableType{"tmux-256color", ColourDepth::kSixteen},
                                           UsableType{"screen", ColourDepth::kEight},
                                           UsableType{"xterm", ColourDepth::kEight},
                                           UsableType{"linux", ColourDepth::kEight},
                                           UsableType{"vt100", ColourDepth::kNone}),
                         [](const auto& info) {
                           std::string name = info.param.term;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// One run of the program on a new pseudo-terminal of 80 x 25, standard
// error to a pipe.
struct PtyRun {
  bool ended = false;  // false: still running when the bound ran out, then killed
  int waitStatus = 0;
  std::string terminalOutput;
  std::string errors;
  termios before{};
  termios after{};
};

bool SameSettings(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

// Reads what is there without blocking; false once the descriptor has
// nothing more to give.
bool DrainInto(int fd, std::string& text) {
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
      text.append(buffer, static_cast<std::size_t>(got));
      continue;
    }
    return got < 0 && (errno == EAGAIN || errno == EINTR);
  }
}

PtyRun RunOnPty(const std::vector<std::string>& environment) {
  PtyRun run;
  int master = -1;
  int slave = -1;
  winsize size{};
  size.ws_row = kRows;
  size.ws_col = kColumns;
  if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) {
    ADD_FAILURE() << "openpty: " << std::strerror(errno);
    return run;
  }
  int errors[2];
  if (pipe2(errors, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe2: " << std::strerror(errno);
    return run;
  }
  tcgetattr(slave, &run.before);

  // Everything the child needs is made before the fork: after it only
  // async-signal-safe calls.
  std::vector<std::string> texts = environment;
  std::vector<char*> envp;
  for (std::string& text : texts) envp.push_back(text.data());
  envp.push_back(nullptr);
  std::string program = PARTSEEK_BINARY;
  char* argv[] = {program.data(), nullptr};

  const pid_t pid = fork();
  if (pid == 0) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(errors[1], STDERR_FILENO);
    close(master);
    if (slave > STDERR_FILENO) close(slave);
    execve(program.c_str(), argv, envp.data());
    _exit(127);
  }
  close(errors[1]);
  fcntl(master, F_SETFL, O_NONBLOCK);
  fcntl(errors[0], F_SETFL, O_NONBLOCK);

  const auto deadline = std::chrono::steady_clock::now() + kWaitBound;
  bool errorsOpen = true;
  for (;;) {
    DrainInto(master, run.terminalOutput);
    if (errorsOpen) errorsOpen = DrainInto(errors[0], run.errors);
    if (waitpid(pid, &run.waitStatus, WNOHANG) == pid) {
      run.ended = true;
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      waitpid(pid, &run.waitStatus, 0);
      break;
    }
    pollfd watched[] = {{master, POLLIN, 0},
                        {errors[0], static_cast<short>(errorsOpen ? POLLIN : 0), 0}};
    poll(watched, 2, 10);
  }
  // The slave stayed open here, so what the program wrote is still to be
  // read and the settings are still those it left.
  DrainInto(master, run.terminalOutput);
  while (errorsOpen) errorsOpen = DrainInto(errors[0], run.errors);
  tcgetattr(slave, &run.after);
  close(errors[0]);
  close(slave);
  close(master);
  return run;
}

struct UnusableType {
  const char* name;
  std::optional<std::string> term;  // nothing: TERM unset
  std::string named;                // what the message has to name
};

void PrintTo(const UnusableType& value, std::ostream* out) { *out << value.name; }

class UnusableTypeTest : public ::testing::TestWithParam<UnusableType> {};

TEST_P(UnusableTypeTest, EndsWithOneLineOnStandardErrorAndStatusOne) {
  const UnusableType& type = GetParam();
  std::vector<std::string> environment =
      EnvironmentWithout(CurrentEnvironment(), {"TERM", "LANG", "LC_ALL", "LC_CTYPE"});
  environment.push_back("LANG=C.UTF-8");
  if (type.term) environment.push_back("TERM=" + *type.term);

  const PtyRun run = RunOnPty(environment);
  ASSERT_TRUE(run.ended) << "still running after " << kWaitBound.count() << " ms";
  ASSERT_TRUE(WIFEXITED(run.waitStatus)) << "ended by signal " << WTERMSIG(run.waitStatus);
  EXPECT_EQ(WEXITSTATUS(run.waitStatus), 1);

  // One line: text, then its line end, and nothing after.
  const std::size_t end = run.errors.find('\n');
  EXPECT_NE(end, std::string::npos) << run.errors;
  EXPECT_EQ(end + 1, run.errors.size()) << run.errors;
  EXPECT_TRUE(run.errors.starts_with("partseek: ")) << run.errors;
  EXPECT_NE(run.errors.find(type.named), std::string::npos) << run.errors;

  EXPECT_EQ(run.terminalOutput, "") << "written to the terminal";
  EXPECT_TRUE(SameSettings(run.before, run.after)) << "the terminal settings changed";
}

INSTANTIATE_TEST_SUITE_P(Types, UnusableTypeTest,
                         ::testing::Values(UnusableType{"Unknown", "nosuchterminal",
                                                        "nosuchterminal"},
                                           UnusableType{"Dumb", "dumb", "dumb"},
                                           UnusableType{"Unset", std::nullopt, "TERM"},
                                           UnusableType{"Empty", "", "TERM"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace partseek::e2e
