// Every test passes the title screen on its way to the main menu, so every
// test fails when the program stops opening with it.
#include "tests/e2e/e2e_support.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <utility>

#include "tests/e2e/program_screens.hpp"
#include "tests/report_line.hpp"

namespace partseek::e2e {
namespace {

// The size test has to come first: PictureOf throws std::invalid_argument for a screen that is not
// 80 x 25, and here such a capture should only count as no match. Of the texts, only the bottom
// row is compared, which is enough to recognise the screen while it is awaited.
bool IsTitleScreen(const Screen& screen) {
  return screen.height() == kRows && screen.width() == kColumns &&
         PictureOf(screen).Row(kRows) == kTitlePrompt && screen.cursor() == kTitleCursor;
}

// ScreenDifferences gives nothing on a match, hence the negation. It reports a wrong size as a
// difference instead of throwing, so this check needs no size test of its own.
bool IsMainMenu(const Screen& screen) {
  return !ScreenDifferences(screen, MainMenu(), ColourDepth::kSixteen, ColourCheck::kNone) &&
         screen.cursor() == kMainMenuCursor;
}

// The failure line on `row`, or an empty text while the row has another form.
std::string FailureLineOn(const Screen& screen, int row, std::string_view message) {
  const std::string start = std::string(message) + " in module PARTSEEK at address ";
  // The 9 characters are the address, XXXX:XXXX. The fixed words take 31, so a message of 10
  // characters gives a start of 41 and a length of 50, with the address in columns 42 to 50.
  const int length = static_cast<int>(start.size()) + 9;
  // ProgramScreen hands back a small pane uncut, so the row may not exist yet; the empty text lets
  // a waiting caller go on polling.
  if (screen.height() < row || screen.width() < kColumns) return {};
  const std::string line = screen.Text(row, 1, length);
  if (line.compare(0, start.size(), start) != 0) return {};
  if (!partseek::testing::IsFailureAddress(std::string_view(line).substr(start.size()))) return {};
  // The line must stand alone: with a length of 50, columns 51 to 80 have to be blank, or
  // leftovers of an earlier screen would pass as part of the report.
  if (screen.Text(row, length + 1, kColumns - length) != std::string(kColumns - length, ' ')) {
    return {};
  }
  return line;
}

// The differences of the program's screen in `pane` from `expected` and
// the cursor, or nothing.
std::optional<std::string> Mismatch(const Screen& pane, const ScreenPicture& expected,
                                    std::optional<Cursor> cursor, ColourDepth depth,
                                    ColourCheck check) {
  const Screen screen = ProgramScreen(pane);
  // The picture is compared before the cursor, so when both are wrong only the picture's
  // differences are reported.
  if (std::optional<std::string> differences = ScreenDifferences(screen, expected, depth, check)) {
    return differences;
  }
  if (cursor && screen.cursor() != *cursor) {
    return "the cursor is at row " + std::to_string(screen.cursor().row) + ", column " +
           std::to_string(screen.cursor().column) +
           (screen.cursor().visible ? ", visible" : ", hidden") + "; expected row " +
           std::to_string(cursor->row) + ", column " + std::to_string(cursor->column) +
           (cursor->visible ? ", visible" : ", hidden");
  }
  return std::nullopt;
}

}  // namespace

void EndToEndTest::SetUp() {
  if (!TmuxSession::TmuxAvailable()) GTEST_SKIP() << "tmux is not installed";
}

std::unique_ptr<TmuxSession> EndToEndTest::StartProgram(std::string term, int width, int height) {
  return std::make_unique<TmuxSession>(
      SessionOptions{PARTSEEK_BINARY, std::move(term), width, height});
}

Screen ProgramScreen(const Screen& pane) {
  // One dimension too small is enough to return the pane as it is, so callers must cope with a
  // result that is not 80 x 25.
  if (pane.width() < kColumns || pane.height() < kRows) return pane;
  // Rows and columns count from 1, and an odd spare one falls to the bottom or right. A pane of 84
  // x 27 gives row 2, column 3; one of 81 x 25 gives row 1, column 1.
  return pane.Window(1 + (pane.height() - kRows) / 2, 1 + (pane.width() - kColumns) / 2, kRows,
                     kColumns);
}

ScreenPicture AwaitTitleScreen(TmuxSession& session) {
  const Screen first = ProgramScreen(session.WaitFor(
      [](const Screen& pane) {
        const Screen screen = ProgramScreen(pane);
        // Accepting the main menu too ends the wait as soon as the title screen has been skipped,
        // so the test fails with that reason and not with a timeout.
        return IsTitleScreen(screen) || IsMainMenu(screen);
      },
      "the title screen"));
  if (!IsTitleScreen(first)) {
    throw SessionFailure("the main menu came without the title screen before it:\n" + first.Dump());
  }
  const ScreenPicture shown = PictureOf(first);
  return TitleScreen(shown.Row(1), shown.Text(6, 21, 41));
}

void ReachMainMenu(TmuxSession& session) {
  // AwaitTitleScreen has checked only the bottom row and the cursor; this wait compares the texts
  // of the whole screen before ENTER leaves it.
  WaitForTexts(session, AwaitTitleScreen(session), kTitleCursor, "the title screen");
  session.SendKeys({"Enter"});
  session.WaitFor([](const Screen& pane) { return IsMainMenu(ProgramScreen(pane)); },
                  "the main menu after the title screen");
}

void ChooseInvalidSelection(TmuxSession& session) {
  session.SendText("7");
  session.SendKeys({"Enter"});
  WaitForTexts(session, InvalidSelectionNotice(), kInvalidSelectionCursor,
               "the invalid selection notice");
}

ScreenPicture ShowFunctionKeyLineAtMainMenu(TmuxSession& session) {
  ReachMainMenu(session);
  session.SendKeys({"C-t"});
  ScreenPicture menu = MainMenu();
  // The wait below ignores colours, but the row's colours still matter to a caller that passes the
  // returned menu to AwaitScreen.
  menu.SetRow(25, kFunctionKeyRow, "W");
  WaitForTexts(session, menu, kMainMenuCursor, "the function-key line on row 25");
  return menu;
}

Screen WaitForTexts(TmuxSession& session, const ScreenPicture& expected,
                    std::optional<Cursor> cursor, std::string_view what) {
  return ProgramScreen(session.WaitUntil(
      [&](const Screen& pane) {
        return Mismatch(pane, expected, cursor, ColourDepth::kSixteen, ColourCheck::kNone);
      },
      what));
}

Screen AwaitScreen(TmuxSession& session, const ScreenPicture& expected,
                   std::optional<Cursor> cursor, std::string_view what, ColourDepth depth) {
  return ProgramScreen(session.WaitUntil(
      [&](const Screen& pane) {
        return Mismatch(pane, expected, cursor, depth, ColourCheck::kShownColours);
      },
      what));
}

std::string AwaitReportedFailure(TmuxSession& session, int row, std::string_view message) {
  const Screen screen = session.WaitFor(
      [&](const Screen& pane) { return !FailureLineOn(ProgramScreen(pane), row, message).empty(); },
      "the line for \"" + std::string(message) + "\" on row " + std::to_string(row));
  // The line is taken from the very capture that ended the wait, so it cannot have changed or gone
  // in between.
  return FailureLineOn(ProgramScreen(screen), row, message);
}

void AwaitRequestForRoom(TmuxSession& session, int width, int height) {
  session.WaitFor(
      [&](const Screen& pane) {
        // The whole pane is examined, not the program's window in it. Testing the size as well
        // keeps a capture from before a resize from ending the wait.
        return pane.width() == width && pane.height() == height && AsksForRoom(pane);
      },
      "the request for room on " + std::to_string(width) + " x " + std::to_string(height));
}

Screen AwaitEnding(TmuxSession& session, int width, int height,
                   const std::vector<std::string>& report) {
  return session.WaitFor(
      [&](const Screen& pane) {
        return pane.width() == width && pane.height() == height && ShowsEnding(pane, report);
      },
      "the report in the request's place on " + std::to_string(width) + " x " +
          std::to_string(height));
}

void Scribble(TmuxSession& session, const std::string& device, std::string_view line) {
  // Resets the attributes, moves the cursor home and clears the screen. Homing is needed because
  // clearing leaves the cursor where it is, and the line has to start at the top left.
  const std::string text = "\033[0m\033[H\033[2J" + std::string(line) + "\r\n";
  const auto scribbled = [&](const Screen& pane) { return pane.Row(1).starts_with(line); };
  // A repaint the program still owes to signals taken before may land over
  // the scribble before it is seen: then it is written again, until it
  // stands or the wait's bound is spent.
  constexpr int kWrites = 10;
  // The first nine writes each get a tenth of kWaitBound to show up, and a timeout there leads to
  // the next write. The tenth leaves the loop for the wait below, whose SessionFailure reaches the
  // caller.
  for (int write = 1;; ++write) {
    // O_NOCTTY keeps the pane's terminal from becoming the controlling terminal of the test
    // process.
    const int fd = open(device.c_str(), O_WRONLY | O_NOCTTY);
    ASSERT_GE(fd, 0) << device;
    EXPECT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    if (write == kWrites) break;
    try {
      session.WaitFor(scribbled, "the scribble over the screen", kWaitBound / kWrites);
      return;
    } catch (const SessionFailure&) {
    }
  }
  session.WaitFor(scribbled, "the scribble over the screen");
}

::testing::AssertionResult RestoredTerminal(TmuxSession& session) {
  const std::string before = session.TerminalSettingsBefore();
  const std::string after = session.TerminalSettingsAfter();
  if (before == after) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "stty -g before the run: " << before << "\nstty -g after the run:  " << after;
}

}  // namespace partseek::e2e
