// The report that ends the program after a run-time failure or a break-off,
// written as plain console output onto the picture the program leaves, and
// the closing steps both share.
#pragma once

#include <string>
#include <string_view>

#include "console/keyboard.hpp"
#include "console/run_time_failure.hpp"
#include "console/text_screen.hpp"

namespace partseek {

inline constexpr int kFailureExitStatus = 255;

// "Overflow in module PARTSEEK at address 6C1F:0A93": the message, the
// program name and the address of the failing operation.
std::string FailureLine(const RunTimeFailure& failure);

// Four capital hexadecimal digits, a colon and four more, derived from the
// operation's name, so the same operation always reports the same address.
std::string FailureAddress(std::string_view operation);

// Writes the failure line and runs the closing steps; returns the exit
// status, 255.
int ReportRunTimeFailure(TextScreen& screen, Keyboard& keyboard, const RunTimeFailure& failure);

// Writes "*Break*" at the cursor, which ReadLine left at the end of the
// typed text, and runs the closing steps; returns the exit status, 0.
int ReportBreakOff(TextScreen& screen, Keyboard& keyboard);

// How every end leaves the screen: a shown function-key line removed, the
// cursor shown again in the shape it had at the start.
void LeaveScreen(TextScreen& screen);

}  // namespace partseek
