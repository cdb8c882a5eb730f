// Two tmux servers per session. The program's server runs the program in a
// pane. capture-pane cannot show the background of erased cells past the
// last character written on a row, and the program erases with background
// colour (xterm-256color has bce), so the picture is read through a second,
// viewer server: its pane runs a read-only tmux client attached to the
// program's session on a terminal type without bce, so that client redraws
// every erased cell as a coloured blank that capture-pane does show.
//
// The program's pane runs a small wrapper script, not the program itself:
// tmux does not always reap a pane's process, so the script writes the exit
// status to a file, and it stays in `tmux wait-for` afterwards so the pane,
// and the program's last picture, remain. All files, the sockets included,
// live in one short temporary directory (sockets have a short path limit).
#include "tests/e2e/tmux_session.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "tests/e2e/process.hpp"

namespace partseek::e2e {
namespace {

using Clock = std::chrono::steady_clock;
using testing::PollUntil;
using testing::ReadFile;

constexpr std::chrono::milliseconds kGraceAfterEnd = 2s;
constexpr const char* kProgramSession = "program";
constexpr const char* kViewerSession = "viewer";
// A terminal type with 256 colours and no bce, for the viewer's client.
constexpr const char* kViewerTerm = "tmux-256color";
constexpr const char* kCursorFormat =
    "#{cursor_x} #{cursor_y} #{cursor_flag} #{pane_width} #{pane_height}";

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path);
  out << text;
  if (!out) throw SessionFailure("cannot write " + path.string());
}

std::string WithoutTrailingNewline(std::string text) {
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::filesystem::path MakeTemporaryDirectory() {
  // /tmp rather than TMPDIR: the socket paths must stay short.
  std::string pattern = "/tmp/partseek-e2e-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    throw SessionFailure("cannot make a temporary directory under /tmp");
  }
  return pattern;
}

// window-size manual is set only once a server's session exists (see the
// constructor); the status line is off so the window keeps every row.
constexpr const char* kConfiguration =
    "set-option -g default-terminal tmux-256color\n"
    "set-option -g status off\n";

std::string WrapperScript(const std::filesystem::path& directory, const SessionOptions& options) {
  const std::string dir = ShellQuoted(directory.string());
  // Each file is written under a temporary name and renamed, so a reader
  // never sees it half written.
  auto record = [&](const std::string& command, const std::string& name) {
    return command + " > " + dir + "/" + name + ".new && mv " + dir + "/" + name + ".new " + dir +
           "/" + name + "\n";
  };
  std::string settings = "LANG=C.UTF-8 TERM=";
  settings += ShellQuoted(options.term);
  for (const std::string& setting : options.programEnvironment) {
    settings += ' ';
    settings += ShellQuoted(setting);
  }
  return record("stty -g", "stty-before") +
         record("tmux -S " + dir + "/program display-message -p -t \"$TMUX_PANE\" '#{pane_title}'",
                "title-before") +
         "env -u LC_ALL -u LC_CTYPE " + settings + " " + ShellQuoted(options.program) + "\n" +
         "status=$?\n" + record("stty -g", "stty-after") + record("echo \"$status\"", "status") +
         "exec tmux -S " + dir + "/program wait-for partseek-e2e-never\n";
}

std::string ViewerCommand(const std::filesystem::path& programSocket) {
  return std::string("env -u TMUX TERM=") + kViewerTerm + " tmux -u -S " +
         ShellQuoted(programSocket.string()) + " attach-session -r -t " + kProgramSession;
}

}  // namespace

bool TmuxSession::TmuxAvailable() {
  const char* path = std::getenv("PATH");
  std::stringstream directories(path != nullptr ? path : "");
  std::string directory;
  while (std::getline(directories, directory, ':')) {
    if (directory.empty()) continue;
    const std::string candidate = directory + "/tmux";
    if (access(candidate.c_str(), X_OK) == 0) return true;
  }
  // CI sets it: there the end-to-end tests must run, not skip.
  const char* required = std::getenv("PARTSEEK_REQUIRE_TMUX");
  if (required != nullptr && *required != '\0') {
    throw SessionFailure("tmux is not on PATH, and PARTSEEK_REQUIRE_TMUX requires it");
  }
  return false;
}

TmuxSession::TmuxSession(SessionOptions options)
    : options_(std::move(options)),
      directory_(MakeTemporaryDirectory()),
      programSocket_(directory_ / "program"),
      viewerSocket_(directory_ / "viewer"),
      environment_(EnvironmentWithout(CurrentEnvironment(),
                                      {"TMUX", "TMUX_PANE", "LANG", "LC_ALL", "LC_CTYPE"})) {
  // Panes inherit their server's environment; with no UTF-8 locale there
  // the glyphs would not come through.
  environment_.push_back("LANG=C.UTF-8");
  try {
    WriteFile(directory_ / "tmux.conf", kConfiguration);
    WriteFile(directory_ / "run.sh", WrapperScript(directory_, options_));
    const std::string width = std::to_string(options_.width);
    const std::string height = std::to_string(options_.height);
    programServerStarted_ = true;
    Tmux(programSocket_, {"new-session", "-d", "-s", kProgramSession, "-x", width, "-y", height,
                          "sh " + ShellQuoted((directory_ / "run.sh").string())});
    // Fixed window sizes: only Resize changes them, never a client.
    Tmux(programSocket_, {"set-option", "-g", "window-size", "manual"});
    viewerServerStarted_ = true;
    Tmux(viewerSocket_, {"new-session", "-d", "-s", kViewerSession, "-x", width, "-y", height,
                         ViewerCommand(programSocket_)});
    Tmux(viewerSocket_, {"set-option", "-g", "window-size", "manual"});
  } catch (...) {
    Stop();
    throw;
  }
}

TmuxSession::~TmuxSession() { Stop(); }

void TmuxSession::Stop() {
  for (auto [socket, started] : {std::pair{&programSocket_, &programServerStarted_},
                                 std::pair{&viewerSocket_, &viewerServerStarted_}}) {
    if (!*started) continue;
    try {
      Tmux(*socket, {"kill-server"});
    } catch (const std::exception&) {
      // The server may already be gone (the viewer's ends with its client).
    }
    *started = false;
  }
  std::error_code ignored;
  std::filesystem::remove_all(directory_, ignored);
}

std::string TmuxSession::Tmux(const std::filesystem::path& socket,
                              const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{"tmux", "-S", socket.string(), "-f",
                                (directory_ / "tmux.conf").string()};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  ProcessResult result = RunProcess(argv, environment_);
  if (result.exitStatus != 0) {
    std::string command;
    for (const std::string& argument : arguments) command += " " + argument;
    throw SessionFailure("tmux" + command + " failed with status " +
                         std::to_string(result.exitStatus) + ": " + result.errors);
  }
  return std::move(result.output);
}

void TmuxSession::SendKeys(const std::vector<std::string>& keys) {
  std::vector<std::string> arguments{"send-keys", "-t", kProgramSession};
  arguments.insert(arguments.end(), keys.begin(), keys.end());
  Tmux(programSocket_, arguments);
}

void TmuxSession::SendText(std::string_view text) {
  // tmux takes an argument that ends in ';' as a command separator even
  // with -l, so such a character goes on its own, escaped.
  std::string run;
  auto flush = [&] {
    if (!run.empty()) Tmux(programSocket_, {"send-keys", "-t", kProgramSession, "-l", "--", run});
    run.clear();
  };
  for (char c : text) {
    if (c == ';') {
      flush();
      Tmux(programSocket_, {"send-keys", "-t", kProgramSession, "\\;"});
    } else {
      run += c;
    }
  }
  flush();
}

void TmuxSession::SendBytes(std::string_view bytes) {
  std::vector<std::string> arguments{"send-keys", "-t", kProgramSession, "-H"};
  for (const char byte : bytes) {
    char hex[3];
    std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(byte));
    arguments.emplace_back(hex);
  }
  Tmux(programSocket_, arguments);
}

Screen TmuxSession::Capture() {
  const std::string output =
      Tmux(viewerSocket_, {"capture-pane", "-p", "-e", "-N", "-t", kViewerSession, ";",
                           "display-message", "-p", "-t", kViewerSession, kCursorFormat});
  const std::string trimmed = WithoutTrailingNewline(output);
  const std::size_t split = trimmed.rfind('\n');
  if (split == std::string::npos) throw SessionFailure("capture without rows: " + output);
  std::istringstream info(trimmed.substr(split + 1));
  int x = 0;
  int y = 0;
  int flag = 0;
  int width = 0;
  int height = 0;
  if (!(info >> x >> y >> flag >> width >> height)) {
    throw SessionFailure("unreadable cursor line: " + trimmed.substr(split + 1));
  }
  return ParseCapture(std::string_view(trimmed).substr(0, split + 1), width, height,
                      Cursor{y + 1, x + 1, flag != 0});
}

Screen TmuxSession::WaitUntil(
    const std::function<std::optional<std::string>(const Screen&)>& mismatch, std::string_view what,
    std::chrono::milliseconds bound) {
  Screen screen;
  std::optional<std::string> wrong;
  std::optional<Clock::time_point> ended;
  const ::testing::AssertionResult waited = PollUntil(
      [&] {
        // Once the program has ended the picture changes only while the
        // viewer catches up, so a short grace replaces the rest of the bound.
        if (!ended && ExitStatus().has_value()) ended = Clock::now();
        screen = Capture();
        wrong = mismatch(screen);
        return !wrong || (ended && Clock::now() >= *ended + kGraceAfterEnd);
      },
      what, bound);
  if (!wrong) return screen;
  std::string message = ended ? "waiting for " + std::string(what) +
                                    " timed out (the program ended with status " +
                                    std::to_string(*ExitStatus()) + ")"
                              : std::string(waited.message());
  if (!wrong->empty()) message += "\n" + *wrong;
  Fail(message, screen);
}

Screen TmuxSession::WaitFor(const std::function<bool(const Screen&)>& condition,
                            std::string_view what, std::chrono::milliseconds bound) {
  return WaitUntil(
      [&](const Screen& screen) {
        return condition(screen) ? std::nullopt : std::optional<std::string>("");
      },
      what, bound);
}

std::optional<int> TmuxSession::ExitStatus() const {
  const std::optional<std::string> text = ReadFile(directory_ / "status");
  if (!text) return std::nullopt;
  return std::stoi(*text);
}

int TmuxSession::WaitForExit(std::chrono::milliseconds bound) {
  std::optional<int> status;
  const ::testing::AssertionResult waited =
      PollUntil([&] { return (status = ExitStatus()).has_value(); }, "the program's end", bound);
  if (!waited) Fail(waited.message(), Capture());
  return *status;
}

int TmuxSession::PressKeyUntilExit(const std::string& key, std::chrono::milliseconds retry,
                                   std::chrono::milliseconds bound) {
  std::optional<int> status;
  std::optional<Clock::time_point> pressed;
  const ::testing::AssertionResult waited = PollUntil(
      [&] {
        if (!pressed || Clock::now() >= *pressed + retry) {
          SendKeys({key});
          pressed = Clock::now();
        }
        return (status = ExitStatus()).has_value();
      },
      "the program's end on " + key, bound);
  if (!waited) Fail(waited.message(), Capture());
  return *status;
}

void TmuxSession::Resize(int width, int height) {
  const std::string x = std::to_string(width);
  const std::string y = std::to_string(height);
  Tmux(programSocket_, {"resize-window", "-t", kProgramSession, "-x", x, "-y", y});
  Tmux(viewerSocket_, {"resize-window", "-t", kViewerSession, "-x", x, "-y", y});
}

void TmuxSession::StartRecordingOutput() {
  Tmux(programSocket_, {"pipe-pane", "-o", "-t", kProgramSession,
                        "cat >> " + ShellQuoted((directory_ / "output").string())});
}

std::string TmuxSession::RecordedOutputUpTo(std::string_view marker,
                                            std::chrono::milliseconds bound) {
  std::string output;
  std::size_t at = std::string::npos;
  std::string what = "\"";
  what.append(marker).append("\" in the program's output");
  const ::testing::AssertionResult waited = PollUntil(
      [&] {
        output = ReadFile(directory_ / "output").value_or("");
        return (at = output.find(marker)) != std::string::npos;
      },
      what, bound);
  if (!waited) Fail(waited.message(), Capture());
  return output.substr(0, at);
}

std::string TmuxSession::TerminalSettingsBefore() {
  return ReadFileWhenPresent(directory_ / "stty-before", "the terminal settings before the run");
}

std::string TmuxSession::TerminalSettingsAfter() {
  WaitForExit();
  return ReadFileWhenPresent(directory_ / "stty-after", "the terminal settings after the run");
}

std::string TmuxSession::PaneTitleBefore() {
  return ReadFileWhenPresent(directory_ / "title-before", "the pane title before the run");
}

std::string TmuxSession::PaneTitle() {
  return WithoutTrailingNewline(
      Tmux(programSocket_, {"display-message", "-p", "-t", kProgramSession, "#{pane_title}"}));
}

std::string TmuxSession::ReadFileWhenPresent(const std::filesystem::path& path,
                                             std::string_view what) {
  std::optional<std::string> text;
  const ::testing::AssertionResult waited =
      PollUntil([&] { return (text = ReadFile(path)).has_value(); }, what);
  if (!waited) Fail(waited.message(), Capture());
  return WithoutTrailingNewline(*text);
}

void TmuxSession::Fail(std::string_view what, const std::optional<Screen>& last) {
  std::string message(what);
  if (last) message += "\nlast capture:\n" + last->Dump();
  throw SessionFailure(message);
}

}  // namespace partseek::e2e
