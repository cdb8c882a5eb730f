// Runs the program in a real terminal: a private tmux server with one
// session whose pane starts the program through a wrapper shell. The
// wrapper records the terminal settings before and after the program, the
// pane title before it and its exit status, then keeps the pane alive so
// the last picture can still be captured. Every wait polls with a bound and
// fails with the last capture.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/screen_capture.hpp"
#include "tests/poll_and_read.hpp"

namespace partseek::e2e {

using namespace std::chrono_literals;

// The bound of every wait below that is not given one.
using testing::kWaitBound;

// A wait that ran out, or a tmux command that failed; the message holds the
// last capture.
class SessionFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct SessionOptions {
  std::string program;
  std::string term = "xterm-256color";
  int width = 80;
  int height = 25;
  // NAME=value settings for the program alone, after the session's own
  // (LANG=C.UTF-8, TERM), so that they can override them.
  std::vector<std::string> programEnvironment{};
};

class TmuxSession {
 public:
  // True when a tmux executable is found on PATH. Without one it throws
  // SessionFailure where PARTSEEK_REQUIRE_TMUX is set, so that the test fails
  // instead of skipping.
  static bool TmuxAvailable();

  // Starts the servers, the session and the program in its pane.
  explicit TmuxSession(SessionOptions options);
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;
  // Kills the servers (and with them the program, if it still runs) and
  // removes the temporary directory.
  ~TmuxSession();

  const SessionOptions& options() const { return options_; }

  // Named keys as tmux spells them: Enter, C-c, BSpace, Left, Home, DC, ...
  void SendKeys(const std::vector<std::string>& keys);
  // Text typed character by character, never read as key names.
  void SendText(std::string_view text);
  // Exactly these bytes, all in one tmux command, as a terminal sends a
  // report or a key sequence of its own.
  void SendBytes(std::string_view bytes);

  // The terminal's cells and cursor, taken in one step so both belong
  // together.
  Screen Capture();

  // Captures until `mismatch` finds nothing wrong (returns no text) and
  // returns that capture. Throws SessionFailure naming `what`, with the last
  // mismatch and capture, when the bound runs out or the program ended with
  // the mismatch still there.
  Screen WaitUntil(const std::function<std::optional<std::string>(const Screen&)>& mismatch,
                   std::string_view what, std::chrono::milliseconds bound = kWaitBound);
  // The same for a plain condition.
  Screen WaitFor(const std::function<bool(const Screen&)>& condition, std::string_view what,
                 std::chrono::milliseconds bound = kWaitBound);

  // The program's exit status once it has ended, without waiting.
  std::optional<int> ExitStatus() const;
  // Waits for the program to end and returns its exit status.
  int WaitForExit(std::chrono::milliseconds bound = kWaitBound);
  // Presses a key until the program ends, for a final key wait that throws
  // away keys typed before it is ready: no picture tells when it is ready, so
  // the key is pressed again each time the program lets `retry` pass without
  // ending. Returns the exit status.
  int PressKeyUntilExit(const std::string& key, std::chrono::milliseconds retry = 1s,
                        std::chrono::milliseconds bound = kWaitBound);

  // Resizes the terminal; the program gets SIGWINCH.
  void Resize(int width, int height);

  // Copies everything the program writes to the terminal from now on into
  // a file, byte for byte.
  void StartRecordingOutput();
  // The recorded output before the first `marker`, once the marker has
  // arrived: what the program wrote before some later, known output.
  std::string RecordedOutputUpTo(std::string_view marker,
                                 std::chrono::milliseconds bound = kWaitBound);

  // `stty -g` in the pane right before the program started and right after
  // it ended.
  std::string TerminalSettingsBefore();
  std::string TerminalSettingsAfter();

  // The pane's title right before the program started, and now: a program
  // can set it with an escape sequence.
  std::string PaneTitleBefore();
  std::string PaneTitle();

 private:
  void Stop();
  std::string Tmux(const std::filesystem::path& socket, const std::vector<std::string>& arguments);
  std::string ReadFileWhenPresent(const std::filesystem::path& path, std::string_view what);
  [[noreturn]] void Fail(std::string_view what, const std::optional<Screen>& last);

  SessionOptions options_;
  std::filesystem::path directory_;
  std::filesystem::path programSocket_;
  std::filesystem::path viewerSocket_;
  std::vector<std::string> environment_;
  bool programServerStarted_ = false;
  bool viewerServerStarted_ = false;
};

}  // namespace partseek::e2e
