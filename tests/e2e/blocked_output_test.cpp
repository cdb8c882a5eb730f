// An ending signal while the terminal takes no output: the program ends at
// once all the same, with the signal's status, and leaves the terminal's
// settings as they were, even though what it still had to write is lost.
//
// The terminal stops taking output when the tmux server that owns the pane
// is stopped: nothing reads the pane's terminal any more, and once its
// buffers are full a write to it sleeps. Changing the terminal's size
// behind the server's back (on the terminal device itself) makes the
// program repaint its whole screen on each change, which fills them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/process.hpp"
#include "tests/e2e/program_launcher.hpp"

namespace partseek::e2e {
namespace {

// The pid of the tmux server whose pane runs the program.
pid_t PaneServerPid(const ProgramLauncher& launcher) {
  const ProcessResult result =
      RunProcess({"tmux", "-S", launcher.TmuxSocket(), "display-message", "-p", "#{pid}"},
                 EnvironmentWithout(CurrentEnvironment(), {"TMUX", "TMUX_PANE"}));
  if (result.exitStatus != 0) throw std::runtime_error("no server pid: " + result.errors);
  return static_cast<pid_t>(std::stol(result.output));
}

// Keeps a tmux server stopped until Continue or the end of the scope, so
// that a failing test never leaves it stopped: the session's cleanup has to
// talk to it.
class StoppedServer {
 public:
  explicit StoppedServer(pid_t pid) : pid_(pid) {
    if (kill(pid_, SIGSTOP) != 0) {
      throw std::system_error(errno, std::generic_category(), "stopping the tmux server");
    }
    if (!PollUntil([&] { return ProcessStopped(pid_); })) {
      Continue();
      throw std::runtime_error("the tmux server did not stop");
    }
  }
  StoppedServer(const StoppedServer&) = delete;
  StoppedServer& operator=(const StoppedServer&) = delete;
  ~StoppedServer() { Continue(); }

  void Continue() {
    if (pid_ > 0) kill(pid_, SIGCONT);
    pid_ = -1;
  }

 private:
  pid_t pid_;
};

// Sets the size of the terminal on `device`, which sends its foreground
// process group SIGWINCH.
void SetTerminalSize(const std::string& device, int width, int height) {
  const int fd = open(device.c_str(), O_RDWR | O_NOCTTY);
  ASSERT_GE(fd, 0) << device;
  winsize size{};
  size.ws_col = static_cast<unsigned short>(width);
  size.ws_row = static_cast<unsigned short>(height);
  EXPECT_EQ(ioctl(fd, TIOCSWINSZ, &size), 0) << device;
  close(fd);
}

// The process sleeps in a write to `device`. While a process is blocked in
// a system call, /proc/<pid>/syscall gives the call's number and its
// arguments, the descriptor first, in hexadecimal.
bool BlockedWritingTo(pid_t pid, const std::string& device) {
  if (!ProcessSleeping(pid)) return false;
  const std::string proc = "/proc/" + std::to_string(pid);
  std::ifstream call(proc + "/syscall");
  long number = -1;
  std::string descriptor;
  if (!(call >> number >> descriptor)) return false;  // "running", or gone
  if (number != SYS_write && number != SYS_writev) return false;
  std::error_code error;
  const std::filesystem::path file = std::filesystem::read_symlink(
      proc + "/fd/" + std::to_string(std::stol(descriptor, nullptr, 16)), error);
  return !error && file == device;
}

TEST_F(EndToEndTest, TerminationWhileOutputIsBlockedEndsAtOnce) {
  ProgramLauncher launcher;
  auto session = std::make_unique<TmuxSession>(SessionOptions{launcher.script()});
  ReachMainMenu(*session);
  const pid_t pid = launcher.ProgramPid();
  const std::string device = launcher.TerminalDevice();
  StoppedServer server(PaneServerPid(launcher));

  // Two sizes in turn, both with room for the screen: every change is a
  // real one, and the program answers each with its whole screen drawn
  // afresh, centred on the larger one.
  bool larger = false;
  const bool blocked = PollUntil([&] {
    if (BlockedWritingTo(pid, device)) return true;
    larger = !larger;
    SetTerminalSize(device, larger ? 84 : 80, larger ? 27 : 25);
    return false;
  });
  ASSERT_TRUE(blocked) << "the program never blocked writing to " << device;

  ASSERT_EQ(kill(pid, SIGTERM), 0);
  // The program is to end within a second; the margin is for a loaded
  // machine.
  EXPECT_TRUE(PollUntil([&] { return ProcessEnded(pid); }, "the program's end", 3s))
      << "the program still runs 3 s after SIGTERM, blocked in its output";
  server.Continue();
  EXPECT_EQ(session->WaitForExit(), 128 + SIGTERM);
  EXPECT_TRUE(RestoredTerminal(*session));
}

}  // namespace
}  // namespace partseek::e2e
