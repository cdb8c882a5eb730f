// ReadLine on the screen model with any keys, line after line. While a key
// is awaited the cursor is on the screen and never past the right edge; no
// reply is longer than 255 characters; a reply is a text some accepted line
// gives; moving the cursor to row 25 after a reply is refused exactly while
// the function-key line is shown; nothing but a break-off escapes ReadLine.
// When the screen was cleared before a reply, each line is also read back
// from the screen at its Enter, as long as no earlier line left anything on
// or below its rows: the echo holds at most 255 characters, every line
// ReadLine refused has a comma outside quotes (or text after the closing
// quote), and the reply is what the last line gives by that rule, which
// ResultText follows too.
//
// Each reply is led by a byte c: c odd clears the screen and moves the
// cursor to row 1 + c/8 % 24 first; (c/2) % 4 picks the prompt. The keys
// follow, as FuzzKeyboard reads them.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/line_editor.hpp"
#include "console/read_line.hpp"
#include "console/run_time_failure.hpp"
#include "console/text_screen.hpp"
#include "tests/fuzz/byte_reader.hpp"
#include "tests/fuzz/fuzz_check.hpp"
#include "tests/fuzz/fuzz_keyboard.hpp"

namespace {

using partseek::kColumns;
using partseek::Key;
using partseek::kRows;
using partseek::kScrollBottom;
using partseek::TextScreen;
using partseek::fuzz::ByteReader;
using partseek::fuzz::Check;

// Empty, short, one that ends on the last column and one over three rows.
const std::string kPrompts[] = {"", "? ", std::string(79, '-') + "?", std::string(200, '.')};

std::string_view WithoutTrailingBlanks(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

void CheckCursorOnScreen(const TextScreen& screen) {
  Check(screen.cursorRow() >= 1 && screen.cursorRow() <= kRows, "the cursor left rows 1 to 25");
  Check(screen.cursorColumn() >= 1 && screen.cursorColumn() <= kColumns + 1,
        "the cursor left columns 1 to 81");
}

// The reply a line gives, by the rule of replies written out again here, so
// that ResultText is checked rather than trusted: a line whose first
// non-blank is a double quote gives the text up to the next double quote
// (or the end), and is refused with anything but blanks after that quote;
// any other line gives itself without leading and trailing blanks, and is
// refused when it holds a comma.
std::optional<std::string> ReplyOf(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::string();
  if (line[first] == '"') {
    const std::size_t close = line.find('"', first + 1);
    if (close == std::string_view::npos) return std::string(line.substr(first + 1));
    for (std::size_t i = close + 1; i < line.size(); ++i) {
      if (line[i] != ' ') return std::nullopt;
    }
    return std::string(line.substr(first + 1, close - first - 1));
  }
  for (char c : line) {
    if (c == ',') return std::nullopt;
  }
  const std::size_t last = line.find_last_not_of(' ');
  return std::string(line.substr(first, last - first + 1));
}

// Whether some line gives `reply`: an unquoted line one with no blank at
// either end, no comma and no double quote in front; a quoted line one
// without a double quote.
bool IsSomeReply(const std::string& reply) {
  return ReplyOf(reply) == reply || reply.find('"') == std::string::npos;
}

// Follows the lines of one reply on the screen through the keys taken.
class LineWatch {
 public:
  explicit LineWatch(const TextScreen& screen) : screen_(screen) {}

  // `cleared`: rows 1 to 24 are blank from the cursor on.
  void BeginReply(bool cleared) {
    readable_ = cleared;
    lineStarts_ = true;
    lastLineRead_ = false;
    enters_ = 0;
    lowestUsedRow_ = 0;
    lines_.clear();
  }

  void Taken(Key key) {
    CheckCursorOnScreen(screen_);
    Check(screen_.cursorColumn() <= kColumns, "the cursor waits past the right edge");
    if (lineStarts_) StartLine();
    if (key == Key::kEnter) {
      ++enters_;
      lastLineRead_ = readable_;
      if (readable_) ReadLineAtEnter();
      lineStarts_ = true;
    }
  }

  // After ReadLine returned `reply`: the lines read before the last were
  // refused, the last one accepted and the reply is its text.
  void CheckReply(const std::string& reply) const {
    Check(enters_ > 0, "ReadLine returned without an Enter");
    const std::size_t refused = lastLineRead_ ? lines_.size() - 1 : lines_.size();
    for (std::size_t i = 0; i < refused; ++i) {
      Check(!ReplyOf(lines_[i]).has_value(), "ReadLine refused a line it must accept");
    }
    if (!lastLineRead_) return;
    const std::optional<std::string> last = ReplyOf(lines_.back());
    Check(last.has_value(), "ReadLine accepted a line with a comma outside quotes");
    Check(WithoutTrailingBlanks(*last) == WithoutTrailingBlanks(reply),
          "the reply is not the text of the line on the screen");
  }

 private:
  // Rows counted from the top of everything written, so that a scroll
  // changes none of them.
  int AbsoluteRow(int row) const { return row + screen_.scrolls(); }

  void StartLine() {
    // The first key of a line is awaited on the line's first cell.
    startRow_ = screen_.cursorRow();
    startColumn_ = screen_.cursorColumn();
    startScrolls_ = screen_.scrolls();
    lineStarts_ = false;
    // Enter goes below the row of the editing position, so a refused line
    // may leave its end on the rows where the next one is typed; the
    // screen then no longer shows that line alone.
    if (startRow_ > kScrollBottom || AbsoluteRow(startRow_) <= lowestUsedRow_) readable_ = false;
  }

  // The cells from the line's first one to the end of row 24, in reading
  // order, trailing blanks dropped.
  void ReadLineAtEnter() {
    const int row = startRow_ - (screen_.scrolls() - startScrolls_);
    Check(row >= 1, "the line scrolled off the top");
    std::string line;
    int column = startColumn_;
    for (int r = row; r <= kScrollBottom; ++r, column = 1) {
      for (; column <= kColumns; ++column) {
        line += static_cast<char>(screen_.cell(r, column).character);
      }
    }
    line.resize(WithoutTrailingBlanks(line).size());
    Check(line.size() <= partseek::kLineLimit, "the echo shows more than 255 characters");
    Check(partseek::ResultText(line) == ReplyOf(line),
          "ResultText does not follow the rule of replies");
    if (!line.empty()) {
      const int lastRow = row + (startColumn_ - 1 + static_cast<int>(line.size()) - 1) / kColumns;
      lowestUsedRow_ = std::max(lowestUsedRow_, AbsoluteRow(lastRow));
    }
    lines_.push_back(line);
  }

  const TextScreen& screen_;
  bool readable_ = false;  // the screen shows the current line and nothing else below its start
  bool lineStarts_ = true;
  bool lastLineRead_ = false;
  int enters_ = 0;
  int startRow_ = 1;
  int startColumn_ = 1;
  int startScrolls_ = 0;
  int lowestUsedRow_ = 0;  // absolute row of the last character read so far
  std::vector<std::string> lines_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader script(data, size);
  TextScreen screen;
  LineWatch watch(screen);
  partseek::fuzz::FuzzKeyboard keyboard(script, [&watch](Key key) { watch.Taken(key); });
  while (!script.empty()) {
    const std::uint8_t lead = script.Next();
    const bool cleared = lead % 2 == 1;
    if (cleared) {
      screen.ClearScreen();
      screen.MoveCursor(1 + lead / 8 % kScrollBottom, 1);
    }
    // Only a cleared screen is blank after the cursor; besides, a reply not
    // cleared for begins on row 25, and a line there goes on above it.
    watch.BeginReply(cleared);
    std::string reply;
    try {
      reply = partseek::ReadLine(screen, keyboard, kPrompts[lead / 2 % 4]);
    } catch (const partseek::BreakOff&) {
      CheckCursorOnScreen(screen);
      Check(!screen.cursorVisible(), "the cursor is still shown after a break-off");
      return 0;
    } catch (const partseek::fuzz::ScriptEnded&) {
      return 0;
    } catch (const partseek::RunTimeFailure&) {
      partseek::fuzz::Fail("ReadLine ended with a run-time failure");
    }
    CheckCursorOnScreen(screen);
    Check(reply.size() <= partseek::kLineLimit, "a reply is longer than 255 characters");
    Check(IsSomeReply(reply), "a reply no accepted line gives");
    watch.CheckReply(reply);

    const bool keyLineShown = screen.functionKeyLineShown();
    try {
      screen.MoveCursor(kRows, 1);
    } catch (const partseek::RunTimeFailure& failure) {
      Check(failure.number() == partseek::kIllegalFunctionCall && keyLineShown,
            "MoveCursor to row 25 failed other than for the function-key line");
      return 0;
    }
    Check(!keyLineShown, "MoveCursor to row 25 passed over the function-key line");
  }
  return 0;
}
