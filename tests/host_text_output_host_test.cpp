// The host that writes the screen as text: a picture at each wait for a
// line and one at the end, none for keys looked at ahead or at the host's
// going away, and a failed write reported.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/screen_text.hpp"
#include "host/text_output_host.hpp"
#include "tests/pipe.hpp"

namespace partseek::host {
namespace {

// Keys come through a pipe, as a redirected standard input gives them.
using testing::Pipe;

// A file the host writes to and the test reads back.
class OutputFile {
 public:
  // The temporary file has no name to clean up: it disappears once closed. Throwing on null means
  // the destructor and fd() can rely on an open stream.
  OutputFile() : file_(std::tmpfile()) {
    if (file_ == nullptr) throw std::runtime_error("no temporary file");
  }
  ~OutputFile() { std::fclose(file_); }
  // A copy would hold the same stream and close it a second time.
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  int fd() const { return fileno(file_); }

  // Row 1 of each picture written so far.
  std::vector<std::string> FirstRows() const {
    std::string text;
    char buffer[4096];
    // pread takes its own offset and leaves the descriptor's position alone, so reading between
    // two pictures does not move where the host writes next.
    for (off_t offset = 0;;) {
      const ssize_t count = pread(fd(), buffer, sizeof buffer, offset);
      if (count <= 0) break;
      text.append(buffer, static_cast<std::size_t>(count));
      offset += count;
    }
    std::vector<std::string> rows;
    for (std::size_t start = 0; start < text.size();) {
      const std::size_t end = text.find(kScreenEnd, start);
      if (end == std::string::npos) {
        rows.push_back("<unfinished picture>");
        break;
      }
      // Row 1 runs up to the first newline after the picture's start; a blank row gives an empty
      // string, still counted as a picture.
      rows.push_back(text.substr(start, text.find('\n', start) - start));
      start = end + std::string(kScreenEnd).size();
    }
    return rows;
  }

 private:
  std::FILE* file_;
};

// Overwrites from the top left corner without clearing, so callers pad to the ten characters of
// "first wait" to cover the text before.
void Mark(TextScreen& screen, const std::string& text) {
  screen.PlaceCursor(1, 1);
  screen.PlainWrite(text);
}

// Going through an unsigned byte keeps characters above 127 from turning negative where char is
// signed.
Key Char(char c) { return CharacterKey(static_cast<std::uint8_t>(c)); }

using Rows = std::vector<std::string>;

TEST(TextOutputHost, WritesThePictureAtEachWaitForALineAndAtTheEnd) {
  TextScreen screen;
  Pipe keys;
  // Three lines: "a", "bc" and an empty one. Their three waits and the Close make four pictures.
  keys.Write("a\rbc\r\r");
  OutputFile output;
  TextOutputHost host(screen, keys.readEnd(), false, output.fd());
  Mark(screen, "first wait");
  EXPECT_EQ(host.WaitKey(), Char('a'));
  EXPECT_EQ(output.FirstRows(), Rows{"first wait"});
  // The line has already begun with 'a', so this text must not show up in the pictures.
  Mark(screen, "same line ");
  EXPECT_EQ(host.WaitKey(), Key::kEnter);
  Mark(screen, "next line ");
  // Keys looked at ahead are no wait.
  EXPECT_EQ(host.PeekKey(), Char('b'));
  EXPECT_EQ(output.FirstRows(), Rows{"first wait"});
  // The peeked key is still to be taken, and taking it starts a line: the picture comes now,
  // showing "next line".
  EXPECT_EQ(host.WaitKey(), Char('b'));
  Mark(screen, "typed on  ");
  EXPECT_EQ(host.WaitKey(), Char('c'));
  EXPECT_EQ(host.WaitKey(), Key::kEnter);
  Mark(screen, "empty line");
  EXPECT_EQ(host.WaitKey(), Key::kEnter);
  Mark(screen, "the end   ");
  host.Close();
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(output.FirstRows(), (Rows{"first wait", "next line", "empty line", "the end"}));
  host.Close();
  EXPECT_EQ(output.FirstRows().size(), 4u) << "a second Close writes nothing";
}

TEST(TextOutputHost, TheWholeScreenGoesOut) {
  TextScreen screen;
  Pipe keys;
  OutputFile output;
  TextOutputHost host(screen, keys.readEnd(), false, output.fd());
  screen.PlaceCursor(25, 70);
  screen.PlainWrite("bottom \xea");
  host.Close();
  // One byte more than expected, so that surplus output would raise the count pread returns.
  std::string written(ScreenText(screen).size() + 1, '\0');
  ASSERT_EQ(pread(output.fd(), written.data(), written.size(), 0),
            static_cast<ssize_t>(written.size() - 1));
  written.pop_back();
  EXPECT_EQ(written, std::string(24, '\n') + std::string(69, ' ') + "bottom \u03a9\n\f\n");
}

TEST(TextOutputHost, IsNoConsoleAndDiscardsTheKeysRead) {
  TextScreen screen;
  Pipe keys;
  keys.Write("ab");
  OutputFile output;
  TextOutputHost host(screen, keys.readEnd(), false, output.fd());
  EXPECT_FALSE(host.KeysAndScreenOnTerminal());
  EXPECT_EQ(host.PeekKey(), Char('a'));
  host.DiscardTypeAhead();
  // Written only after the discard: a leftover 'a' or 'b' would be returned ahead of it.
  keys.Write("c");
  EXPECT_EQ(host.WaitKey(), Char('c'));
}

TEST(TextOutputHost, GoingAwayWritesNoPicture) {
  TextScreen screen;
  Pipe keys;
  OutputFile output;
  { TextOutputHost host(screen, keys.readEnd(), false, output.fd()); }
  EXPECT_EQ(output.FirstRows(), Rows{});
}

TEST(TextOutputHost, AFailedWriteIsReported) {
  // On Linux this device opens normally and fails each write for lack of space.
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  TextScreen screen;
  Pipe keys;
  keys.Write("x");
  TextOutputHost host(screen, keys.readEnd(), false, full);
  EXPECT_THROW(host.WaitKey(), HostUnavailable);
  try {
    host.Close();
    ADD_FAILURE() << "Close wrote to a full device";
  } catch (const HostUnavailable& failure) {
    // rfind from position 0 can match only at the very start, so this checks the message's prefix.
    EXPECT_EQ(std::string(failure.what()).rfind("standard output: ", 0), 0u) << failure.what();
  }
  close(full);
}

}  // namespace
}  // namespace partseek::host
