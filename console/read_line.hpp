// ReadLine: one reply typed and edited on the screen, from the prompt to
// Enter, with the echo, the 255-character limit, "Redo from start" for a
// refused line, the function-key line (Ctrl+T) and the break-off (Ctrl+C).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/keyboard.hpp"
#include "console/text_screen.hpp"

namespace partseek {

// Thrown by ReadLine when the user breaks off with Ctrl+C or Ctrl+Break,
// with the cursor at the end of the typed text. Caught only at the program
// entry, which ends the program.
struct BreakOff {};

// Writes the prompt at the cursor, reads one line, writes a line end and
// returns the accepted text.
std::string ReadLine(TextScreen& screen, Keyboard& keyboard, std::string_view prompt);

// The text an accepted line gives: leading blanks dropped; a text in double
// quotes kept exactly; otherwise trailing blanks dropped. Nothing for a line
// that is refused (a comma outside quotes, or more than blanks after the
// closing quote).
std::optional<std::string> ResultText(std::string_view line);

}  // namespace partseek
