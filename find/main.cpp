// partseek-find: the standard value of a resistance or a capacitance from
// the command line or from standard input, one value a line.
#include <fcntl.h>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "console/visible_text.hpp"
#include "find/command_line.hpp"
#include "find/finder.hpp"
#include "find/help_text.hpp"
#include "lookup/series_directory.hpp"

namespace {

using partseek::find::CommandLine;
using partseek::find::Finder;

// Output is gathered and written in large pieces; a batch would otherwise
// cost a system call a line.
constexpr std::size_t kOutputPiece = 256 * 1024;
// A batch into a pipe waits less for its reader when the pipe holds more.
constexpr int kBatchPipeSize = 1024 * 1024;
constexpr std::size_t kInputPiece = 64 * 1024;
// No value is anywhere near this long; a longer line is refused without
// being held in memory whole.
constexpr std::size_t kLongestLine = 4096;

void WriteAll(int descriptor, std::string_view text, const char* what) {
  while (!text.empty()) {
    const ssize_t written = write(descriptor, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), what);
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

class Output {
 public:
  std::string& text() { return text_; }
  void FlushIfFull() {
    if (text_.size() >= kOutputPiece) Flush();
  }
  void Flush() {
    WriteAll(STDOUT_FILENO, text_, "standard output");
    text_.clear();
  }
  // Refusals go out at once, after the answers before them, so the two
  // streams keep their order on a terminal.
  void Refuse(std::string& refusals) {
    if (refusals.empty()) return;
    Flush();
    WriteAll(STDERR_FILENO, refusals, "standard error");
    refusals.clear();
  }

 private:
  std::string text_;
};

class Answering {
 public:
  Answering(Finder& finder, Output& output) : finder_(finder), output_(output) {}

  void Answer(std::string_view text, long line = 0) {
    if (!finder_.Answer(text, line, output_.text(), refusals_)) refused_ = true;
    output_.Refuse(refusals_);
    output_.FlushIfFull();
  }

  // Values one a line, each answered as it arrives: whatever has been
  // answered is written before the next wait for input.
  void AnswerStandardInput() {
    std::string pending;
    bool overlong = false;
    std::string piece(kInputPiece, '\0');
    for (;;) {
      output_.Flush();
      const ssize_t got = read(STDIN_FILENO, piece.data(), piece.size());
      if (got < 0) {
        if (errno == EINTR) continue;
        throw std::system_error(errno, std::generic_category(), "standard input");
      }
      if (got == 0) break;
      std::string_view rest(piece.data(), static_cast<std::size_t>(got));
      while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view part = rest.substr(0, end);
        if (!overlong && pending.empty() && end != std::string_view::npos &&
            part.size() <= kLongestLine) {
          Answer(WithoutCarriageReturn(part));  // the usual case: a whole line within the piece
        } else {
          if (!overlong) pending.append(part.substr(0, kLongestLine + 1 - pending.size()));
          overlong = pending.size() > kLongestLine;
          if (end != std::string_view::npos) {
            EndLine(pending, overlong);
            pending.clear();
            overlong = false;
          }
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
      }
    }
    // A last line without a line end is a value too.
    if (!pending.empty() || overlong) EndLine(pending, overlong);
  }

  bool refused() const { return refused_; }

 private:
  // Lines from files written with CR LF line ends.
  static std::string_view WithoutCarriageReturn(std::string_view line) {
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
  }

  void EndLine(const std::string& line, bool overlong) {
    if (!overlong) {
      Answer(WithoutCarriageReturn(line));
      return;
    }
    partseek::find::AppendRefusal(
        refusals_, 0, line.substr(0, 40) + "...",
        "not a value (a line of more than " + std::to_string(kLongestLine) + " bytes)");
    refused_ = true;
    output_.Refuse(refusals_);
  }

  Finder& finder_;
  Output& output_;
  std::string refusals_;
  bool refused_ = false;
};

int Fail(std::string_view message) {
  const std::string line = "partseek-find: " + partseek::VisibleText(message) + "\n";
  // Nothing more can be done when even this cannot be written.
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
  return 1;
}

int Run(const CommandLine& line) {
  // The character set decides whether the ohm sign can be written; nothing
  // else of the locale is used, so numbers always have a point.
  std::setlocale(LC_CTYPE, "");
  const bool utf8 = std::string_view(nl_langinfo(CODESET)) == "UTF-8";
  Finder finder(line, partseek::SeriesDirectory(), utf8);
  Output output;
  if (line.divider) {
    std::string refusals;
    const bool answered = finder.Divide(output.text(), refusals);
    output.Refuse(refusals);
    output.Flush();
    return answered ? 0 : 1;
  }
  Answering answering(finder, output);
  if (line.values.empty()) {
    struct stat output {};
    if (fstat(STDOUT_FILENO, &output) == 0 && S_ISFIFO(output.st_mode)) {
      // Only a help: a pipe that stays small still works.
      fcntl(STDOUT_FILENO, F_SETPIPE_SZ, kBatchPipeSize);
    }
    answering.AnswerStandardInput();
  } else {
    for (const std::string_view value : line.values) answering.Answer(value);
  }
  output.Flush();
  return answering.refused() ? 1 : 0;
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
      WriteAll(STDERR_FILENO, text, "standard error");
      return 2;
    }
    if (const auto* refusal = std::get_if<partseek::find::OptionRefusal>(&read)) {
      std::string line;
      partseek::find::AppendRefusal(line, 0, refusal->text, refusal->reason);
      WriteAll(STDERR_FILENO, line, "standard error");
      return 1;
    }
    const CommandLine& line = std::get<CommandLine>(read);
    if (line.help) {
      WriteAll(STDOUT_FILENO, partseek::find::HelpText(), "standard output");
      return 0;
    }
    if (line.version) {
      WriteAll(STDOUT_FILENO, "partseek-find " PARTSEEK_VERSION "\n", "standard output");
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
