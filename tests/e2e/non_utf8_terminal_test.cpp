// The program on a terminal whose locale is not UTF-8: the C locale, and a
// Latin-1 locale generated for the test. Nothing it writes may then be
// UTF-8; the frames come through the terminal's line-drawing set, which tmux
// shows as single box lines; a Latin-1 key is taken and echoed as its byte.
// What the program writes is read raw from the pane, before tmux turns it
// into cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/process.hpp"
#include "tests/e2e/program_screens.hpp"
#include "tests/generated_locale.hpp"

namespace partseek::e2e {
namespace {

using partseek::testing::GeneratedLocale;

constexpr const char* kTerm = "xterm-256color";

const GeneratedLocale& Latin1() {
  static const auto locale = std::make_unique<GeneratedLocale>("en_US", "ISO-8859-1");
  return *locale;
}

struct NarrowLocale {
  const char* name;
  bool latin1;  // the generated Latin-1 locale; otherwise C
};

void PrintTo(const NarrowLocale& value, std::ostream* out) { *out << value.name; }

// The program's own settings, and the character set they must give it.
struct LocaleSettings {
  std::vector<std::string> environment;
  std::string charmap;
};

LocaleSettings SettingsFor(const NarrowLocale& locale) {
  if (!locale.latin1) return {{"LC_ALL=C"}, "ANSI_X3.4-1968"};
  return {{"LOCPATH=" + Latin1().directory().string(), "LC_ALL=" + Latin1().name()}, "ISO-8859-1"};
}

// Starts the program under `locale`, after checking with `locale charmap`
// that the settings give the character set meant: a locale that is not
// found falls back to C without a word.
std::unique_ptr<TmuxSession> StartInLocale(const NarrowLocale& locale) {
  const LocaleSettings settings = SettingsFor(locale);
  std::vector<std::string> environment =
      EnvironmentWithout(CurrentEnvironment(), {"LANG", "LC_ALL", "LC_CTYPE", "LOCPATH"});
  environment.insert(environment.end(), settings.environment.begin(), settings.environment.end());
  const ProcessResult charmap = RunProcess({"locale", "charmap"}, environment);
  EXPECT_EQ(charmap.output, settings.charmap + "\n") << charmap.errors;
  return std::make_unique<TmuxSession>(
      SessionOptions{PARTSEEK_BINARY, kTerm, kColumns, kRows, settings.environment});
}

// How tmux shows the frame glyphs when they come through the line-drawing
// set: the single box lines.
const std::map<std::string, std::string> kSingleLines = {
    {"\u2554", "\u250c"}, {"\u2557", "\u2510"}, {"\u255a", "\u2514"},
    {"\u255d", "\u2518"}, {"\u2550", "\u2500"}, {"\u2551", "\u2502"},
};

// `picture` with its frames in single box lines.
ScreenPicture WithSingleLines(ScreenPicture picture) {
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const auto frame = kSingleLines.find(picture.Glyph(row, column));
      if (frame != kSingleLines.end()) picture.Write(row, column, frame->second);
    }
  }
  return picture;
}

// The glyphs of `expected` but its frames.
bool ShowsAllButFrames(const Screen& actual, const ScreenPicture& expected) {
  if (actual.height() != kRows || actual.width() != kColumns) return false;
  const ScreenPicture shown = PictureOf(actual);
  for (int row = 1; row <= kRows; ++row) {
    for (int column = 1; column <= kColumns; ++column) {
      const std::string& glyph = expected.Glyph(row, column);
      if (!kSingleLines.contains(glyph) && shown.Glyph(row, column) != glyph) return false;
    }
  }
  return true;
}

// Waits for the main menu, its frames whatever they look like.
void AwaitMenu(TmuxSession& session) {
  session.WaitFor(
      [](const Screen& pane) {
        const Screen screen = ProgramScreen(pane);
        return ShowsAllButFrames(screen, MainMenu()) && screen.cursor() == kMainMenuCursor;
      },
      "the main menu");
}

// The title screen first, then ENTER, then the main menu.
void ReachMenu(TmuxSession& session) {
  AwaitTitleScreen(session);
  session.SendKeys({"Enter"});
  AwaitMenu(session);
}

// The first UTF-8 character of more than one byte in `bytes`, as offset
// and bytes in hex, or nothing when there is none.
std::optional<std::string> FirstUtf8Sequence(std::string_view bytes) {
  auto continuation = [&](std::size_t at) {
    return at < bytes.size() && (static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80;
  };
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0) continue;
    bool whole = true;
    for (std::size_t next = 1; next < length; ++next) whole = whole && continuation(at + next);
    if (!whole) continue;
    std::string text = "at byte " + std::to_string(at) + ":";
    for (std::size_t i = 0; i < length; ++i) {
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02X", static_cast<unsigned char>(bytes[at + i]));
      text += hex;
    }
    return text;
  }
  return std::nullopt;
}

// A capability string of the terminal description, as tput gives it.
std::string Capability(const std::string& name) {
  const ProcessResult result = RunProcess({"tput", "-T", kTerm, name}, CurrentEnvironment());
  EXPECT_EQ(result.exitStatus, 0) << "tput " << name << ": " << result.errors;
  return result.output;
}

// The characters the terminal draws for the line-drawing letters `letters`
// (its acsc capability pairs each letter with the character to send).
std::set<char> TerminalCharacters(std::string_view letters) {
  const std::string acsc = Capability("acsc");
  std::map<char, char> sent;
  for (std::size_t i = 0; i + 1 < acsc.size(); i += 2) sent[acsc[i]] = acsc[i + 1];
  std::set<char> characters;
  for (char letter : letters) {
    EXPECT_TRUE(sent.count(letter)) << "acsc has no '" << letter << "'";
    characters.insert(sent[letter]);
  }
  return characters;
}

// The printable characters written between the line-drawing set's start
// and end sequences; other escape sequences are passed over.
std::string WrittenInLineDrawing(std::string_view output, std::string_view start,
                                 std::string_view end) {
  std::string drawn;
  bool lineDrawing = false;
  std::size_t at = 0;
  while (at < output.size()) {
    if (output.substr(at).starts_with(start)) {
      lineDrawing = true;
      at += start.size();
    } else if (output.substr(at).starts_with(end)) {
      lineDrawing = false;
      at += end.size();
    } else if (output[at] == '\x1b' && at + 1 < output.size() && output[at + 1] == '[') {
      at += 2;
      while (at < output.size() && (output[at] < 0x40 || output[at] > 0x7e)) ++at;
      ++at;  // the final byte
    } else if (output[at] == '\x1b') {
      // ESC ( B and the like: an intermediate byte, then the final byte.
      const bool intermediate =
          at + 1 < output.size() && output[at + 1] >= 0x20 && output[at + 1] <= 0x2f;
      at += intermediate ? 3 : 2;
    } else {
      if (lineDrawing && output[at] >= 0x20 && output[at] <= 0x7e) drawn += output[at];
      ++at;
    }
  }
  return drawn;
}

class NonUtf8TerminalTest : public EndToEndTestWithParam<NarrowLocale> {};

// The notice clears the screen, so going back from it draws the whole main
// menu again, frames and all, while the output is recorded; a '#' typed
// at the menu marks the end of that drawing.
TEST_P(NonUtf8TerminalTest, DrawsTheFramesWithTheLineDrawingSet) {
  auto session = StartInLocale(GetParam());
  ReachMenu(*session);
  session->StartRecordingOutput();
  ChooseInvalidSelection(*session);
  session->SendKeys({"Enter"});
  AwaitMenu(*session);
  session->SendText("#");
  const std::string output = session->RecordedOutputUpTo("#");

  EXPECT_EQ(FirstUtf8Sequence(output), std::nullopt) << "UTF-8 written to the terminal";
  const std::string drawn = WrittenInLineDrawing(output, Capability("smacs"), Capability("rmacs"));
  const std::set<char> frameCharacters = TerminalCharacters("lkmjqx");
  EXPECT_EQ(std::set<char>(drawn.begin(), drawn.end()), frameCharacters)
      << "drawn with the line-drawing set: \"" << drawn << "\"";

  WaitForTexts(*session, WithSingleLines(MainMenu("#")), Cursor{16, 42, true},
               "the main menu framed in single box lines");
}

INSTANTIATE_TEST_SUITE_P(Charsets, NonUtf8TerminalTest,
                         ::testing::Values(NarrowLocale{"C", false}, NarrowLocale{"Latin1", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// é typed in Latin-1 is the byte 0xE9, code page 437 code 130: the program
// takes it into the line and echoes it as the same byte. A key refused with
// the bell may ring after the next key's echo, so the output is taken up to
// the echo of a key typed once that next key was echoed.
class Latin1TerminalTest : public EndToEndTest {};

TEST_F(Latin1TerminalTest, TypedLetterIsEchoedAsItsByte) {
  auto session = StartInLocale(NarrowLocale{"Latin1", true});
  ReachMenu(*session);
  session->StartRecordingOutput();
  session->SendKeys({"-H", "e9"});
  session->SendText("#");
  session->RecordedOutputUpTo("#");  // the echo of the key after é
  session->SendText("%");
  const std::string output = session->RecordedOutputUpTo("%");

  EXPECT_EQ(std::count(output.begin(), output.end(), '\a'), 0) << "refused with the bell";
  EXPECT_EQ(std::count(output.begin(), output.end(), '\xe9'), 1) << "echoed as the byte 0xE9";
  EXPECT_EQ(FirstUtf8Sequence(output), std::nullopt) << "UTF-8 written to the terminal";
}

}  // namespace
}  // namespace partseek::e2e
