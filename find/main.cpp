// partseek-find: the standard value of a resistance or a capacitance from
// the command line or from standard input, one value a line.
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <ctime>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "console/visible_text.hpp"
#include "find/command_line.hpp"
#include "find/finder.hpp"
#include "find/help_text.hpp"
#include "find/line_splitter.hpp"
#include "find/stock_file.hpp"
#include "find/stock_list.hpp"
#include "lookup/series_directory.hpp"

namespace {

using partseek::find::CommandLine;
using partseek::find::Finder;
using partseek::find::InputLine;
using partseek::find::LineSplitter;
using partseek::find::Stock;

// Output is gathered and written in large pieces; a batch would otherwise
// cost a system call a line.
constexpr std::size_t kOutputPiece = 256 * 1024;
// A batch into a pipe waits less for its reader when the pipe holds more.
constexpr int kBatchPipeSize = 1024 * 1024;
constexpr std::size_t kInputPiece = 64 * 1024;

// Waits until `descriptor` is ready for `events`, for a read or a write
// that found it not ready: the caller may have left it non-blocking, and
// its flags are the caller's too, so they stay as they are. Returns the
// error number of a failed wait, or 0.
int WaitFor(int descriptor, short events) {
  pollfd ready{descriptor, events, 0};
  while (poll(&ready, 1, -1) < 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

bool NotReady(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

// Returns the error number of a write that failed, or 0 once all of `text`
// is written.
int WriteAll(int descriptor, std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = write(descriptor, text.data(), text.size());
    if (written >= 0) {
      text.remove_prefix(static_cast<std::size_t>(written));
    } else if (NotReady(errno)) {
      if (const int failure = WaitFor(descriptor, POLLOUT)) return failure;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

void WriteStandardOutput(std::string_view text) {
  if (const int failure = WriteAll(STDOUT_FILENO, text)) {
    throw std::system_error(failure, std::generic_category(), "standard output");
  }
}

// Whether all of `text` was written. Standard error into a pipe whose
// reader has gone must not end the program, as the signal that such a
// write raises would: the signal is held back for the write, and taken
// away when the write raised it.
bool WriteStandardError(std::string_view text) {
  sigset_t pipeSignal;
  sigset_t before;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigprocmask(SIG_BLOCK, &pipeSignal, &before);
  const int failure = WriteAll(STDERR_FILENO, text);
  if (failure == EPIPE) {
    const timespec now{};
    sigtimedwait(&pipeSignal, nullptr, &now);
  }
  sigprocmask(SIG_SETMASK, &before, nullptr);
  return failure == 0;
}

class Output {
 public:
  std::string& text() { return text_; }
  void FlushIfFull() {
    if (text_.size() >= kOutputPiece) Flush();
  }
  void Flush() {
    WriteStandardOutput(text_);
    text_.clear();
  }
  // Refusals go out at once, after the answers before them, so the two
  // streams keep their order on a terminal. Standard error that cannot be
  // written loses them and is not tried again, but the answers go on.
  void Note(std::string& notes) {
    if (notes.empty()) return;
    if (!notesLost_) {
      Flush();
      notesLost_ = !WriteStandardError(notes);
    }
    notes.clear();
  }
  bool notesLost() const { return notesLost_; }

 private:
  std::string text_;
  bool notesLost_ = false;
};

// Only a help: a pipe that stays small still works.
void WidenOutputPipe() {
  struct stat output {};
  if (fstat(STDOUT_FILENO, &output) == 0 && S_ISFIFO(output.st_mode)) {
    fcntl(STDOUT_FILENO, F_SETPIPE_SZ, kBatchPipeSize);
  }
}

class Answering {
 public:
  Answering(Finder& finder, Output& output) : finder_(finder), output_(output) {}

  // `line`: of standard input, or 0 for an argument.
  void Answer(std::string_view text, long line) {
    if (!finder_.Answer(text, line, output_.text(), notes_)) refused_ = true;
    Written();
  }

  // Values one a line, each answered as it arrives: whatever has been
  // answered is written before the next wait for input. Once the input
  // has ended, there is nothing more to read.
  void AnswerStandardInput() {
    if (inputEnded_) return;
    inputEnded_ = true;
    WidenOutputPipe();
    LineSplitter splitter;
    std::string piece(kInputPiece, '\0');
    for (;;) {
      output_.Flush();
      const ssize_t got = read(STDIN_FILENO, piece.data(), piece.size());
      if (got == 0) break;
      if (got < 0) {
        if (errno == EINTR) continue;
        int failure = errno;
        if (NotReady(failure)) failure = WaitFor(STDIN_FILENO, POLLIN);
        if (failure != 0) {
          throw std::system_error(failure, std::generic_category(), "standard input");
        }
        continue;
      }
      splitter.Feed(std::string_view(piece.data(), static_cast<std::size_t>(got)));
      while (const auto line = splitter.Next()) Take(*line);
    }
    if (const auto line = splitter.Finish()) Take(*line);
  }

  bool refused() const { return refused_; }

 private:
  void Take(const InputLine& line) {
    if (line.overlong) {
      finder_.Refuse(std::string(line.text) + "...", line.number,
                     "not a value (a line of more than " +
                         std::to_string(partseek::find::kLongestLine) + " bytes)",
                     output_.text(), notes_);
      refused_ = true;
      Written();
      return;
    }
    // Blank lines and comments lay out and explain a file of values.
    const std::size_t first = line.text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line.text[first] == '#') return;
    Answer(line.text, line.number);
  }

  // What a value has made goes on its way.
  void Written() {
    output_.Note(notes_);
    output_.FlushIfFull();
  }

  Finder& finder_;
  Output& output_;
  std::string notes_;
  bool refused_ = false;
  bool inputEnded_ = false;
};

int Fail(std::string_view message) {
  // Nothing more can be done when even this cannot be written.
  WriteStandardError("partseek-find: " + partseek::VisibleText(message) + "\n");
  return 1;
}

int Run(const CommandLine& line) {
  // The character set decides whether the ohm sign can be written; nothing
  // else of the locale is used, so numbers always have a point.
  std::setlocale(LC_CTYPE, "");
  const bool utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
  // The stock is read whole before any answer, so that a list that cannot
  // be used stops the command before it has answered anything.
  std::optional<Stock> stock;
  std::string skipped;
  if (line.stock) {
    const std::string file(*line.stock);
    // As the lines about the list name it: standard input by those words.
    const std::string name = file == "-" ? "standard input" : file;
    auto read = partseek::find::ReadStock(partseek::find::ReadStockFile(file), line.capacitance,
                                          line.stockColumn);
    if (const auto* refusal = std::get_if<partseek::find::Refusal>(&read)) {
      return Fail(name + ": " + refusal->reason);
    }
    stock = std::get<Stock>(std::move(read));
    skipped = partseek::find::SkippedNotes(name, *stock);
  }
  Finder finder(line, partseek::SeriesDirectory(), utf8, stock ? &*stock : nullptr);
  Output output;
  bool answered = true;
  if (line.divider) {
    std::string refusals;
    answered = finder.Divide(output.text(), refusals);
    output.Note(refusals);
  } else {
    Answering answering(finder, output);
    if (line.values.empty()) answering.AnswerStandardInput();
    for (const std::string_view value : line.values) {
      if (value == "-") {
        answering.AnswerStandardInput();
      } else {
        answering.Answer(value, 0);
      }
    }
    answered = !answering.refused();
  }
  // What of the stock was left out is said once, after the answers.
  output.Note(skipped);
  output.Flush();
  return answered && !output.notesLost() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const auto read = partseek::find::ReadCommandLine(
        std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)));
    if (const auto* error = std::get_if<partseek::find::UsageError>(&read)) {
      const std::string text = "partseek-find: " + partseek::VisibleText(error->message) + "\n" +
                               std::string(partseek::find::UsageLine()) +
                               "\nTry 'partseek-find --help' for more information.\n";
      // The status tells a usage error even when the message cannot.
      WriteStandardError(text);
      return 2;
    }
    if (const auto* refusal = std::get_if<partseek::find::OptionRefusal>(&read)) {
      std::string line;
      partseek::find::AppendRefusal(line, 0, refusal->text, refusal->reason);
      WriteStandardError(line);
      return 1;
    }
    const CommandLine& line = std::get<CommandLine>(read);
    if (line.help) {
      WriteStandardOutput(partseek::find::HelpText());
      return 0;
    }
    if (line.version) {
      WriteStandardOutput("partseek-find " PARTSEEK_VERSION "\n");
      return 0;
    }
    return Run(line);
  } catch (const std::system_error& failure) {
    return Fail(std::string(failure.what()));
  } catch (const std::bad_alloc&) {
    return Fail("out of memory");
  } catch (const std::runtime_error& failure) {
    return Fail(failure.what());
  }
}
