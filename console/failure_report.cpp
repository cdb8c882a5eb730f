// The failure report and the closing steps.
#include "console/failure_report.hpp"

#include <cstdint>
#include <cstdio>
#include <string>

namespace partseek {

namespace {

// Ends a run with one report line, a failure's or the break text. Both report functions write that
// line as plain output, then share CloseProgram, which waits for a key only when the user is at
// the terminal and restores the screen last. Nothing here exits the process; the status is
// returned to the caller.
constexpr std::string_view kProgramName = "PARTSEEK";
constexpr std::string_view kBreak = "*Break*";
constexpr std::string_view kKeyRequest = "Hit any key to return to system";

// `report` is the report's line: a failure's, or "*Break*".
void CloseProgram(TextScreen& screen, Keyboard& keyboard, std::string_view report) {
  if (!keyboard.KeysAndScreenOnTerminal()) {
    keyboard.ShowEnding({std::string(report)});
  } else {
    screen.PlainLineEnd();
    screen.PlainWrite(kKeyRequest);
    keyboard.ShowEnding({std::string(report), std::string(kKeyRequest)});
    keyboard.PauseBriefly();
    // Follows the pause, so a key typed before or during it cannot answer the request.
    keyboard.DiscardTypeAhead();
    keyboard.WaitClosingKey();
    keyboard.DiscardTypeAhead();
    screen.PlainLineEnd();
  }
  LeaveScreen(screen);
}

}  // namespace

std::string FailureAddress(std::string_view operation) {
  // 32-bit FNV-1a of the name.
  std::uint32_t hash = 2166136261u;
  for (char c : operation) {
    // Without the cast, a negative char would sign-extend and flip the hash's upper 24 bits too.
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  // Holds 4 digits, the colon, 4 digits and the terminating null.
  char text[10];
  std::snprintf(text, sizeof text, "%04X:%04X", static_cast<unsigned>(hash >> 16),
                static_cast<unsigned>(hash & 0xffff));
  return text;
}

std::string FailureLine(const RunTimeFailure& failure) {
  std::string line(FailureMessage(failure.number()));
  line += " in module ";
  line += kProgramName;
  line += " at address ";
  line += FailureAddress(failure.operation());
  return line;
}

int ReportRunTimeFailure(TextScreen& screen, Keyboard& keyboard, const RunTimeFailure& failure) {
  const std::string line = FailureLine(failure);
  screen.PlainLineEnd();
  screen.PlainWrite(line);
  screen.PlainLineEnd();
  CloseProgram(screen, keyboard, line);
  return kFailureExitStatus;
}

int ReportBreakOff(TextScreen& screen, Keyboard& keyboard) {
  // Needed here as well, because CloseProgram discards nothing when it skips the key wait.
  keyboard.DiscardTypeAhead();
  screen.PlainWrite(kBreak);
  CloseProgram(screen, keyboard, kBreak);
  return 0;
}

void LeaveScreen(TextScreen& screen) {
  if (screen.functionKeyLineShown()) screen.SetFunctionKeyLine(false);
  screen.SetCursorShape(CursorShape::kUnderline);  // the shape every run starts with
  screen.SetCursorVisible(true);
}

}  // namespace partseek
