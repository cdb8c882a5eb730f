// The failure report and the closing steps.
#include "console/failure_report.hpp"

#include <cstdint>
#include <cstdio>

namespace partseek {

namespace {

// Ends a run in plain console output. A failure or a break-off writes its own text first, then
// both go through the same closing steps, which ask for a key only when a user sits at the
// terminal and then restore the screen. The exit status is returned to the caller, as nothing here
// ends the process.
constexpr std::string_view kProgramName = "PARTSEEK";

// Discarding after the pause keeps keys typed ahead from answering the prompt; discarding again
// drops what followed the closing key. LeaveScreen runs with or without a terminal.
void CloseProgram(TextScreen& screen, Keyboard& keyboard) {
  if (keyboard.KeysAndScreenOnTerminal()) {
    screen.PlainLineEnd();
    screen.PlainWrite("Hit any key to return to system");
    keyboard.PauseBriefly();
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
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  char text[10];
  // The high half comes first: 0x6C1F0A93 gives "6C1F:0A93", nine characters that with the
  // terminating null fill the buffer.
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
  screen.PlainLineEnd();
  screen.PlainWrite(FailureLine(failure));
  screen.PlainLineEnd();
  CloseProgram(screen, keyboard);
  return kFailureExitStatus;
}

int ReportBreakOff(TextScreen& screen, Keyboard& keyboard) {
  keyboard.DiscardTypeAhead();
  screen.PlainWrite("*Break*");
  CloseProgram(screen, keyboard);
  return 0;
}

void LeaveScreen(TextScreen& screen) {
  if (screen.functionKeyLineShown()) screen.SetFunctionKeyLine(false);
  screen.SetCursorShape(CursorShape::kUnderline);  // the shape every run starts with
  screen.SetCursorVisible(true);
}

}  // namespace partseek
