// Refuses a terminal that the host cannot drive, with nothing sent to it:
// curses accepts TERM=dumb, and writes escape sequences into a file. The
// cheap checks come before curses starts; the terminal description is read
// once, by the curses library itself, and only a failure reads it again to
// say why.
#pragma once

#include "host/host.hpp"

namespace partseek::host {

// Standard output (and, with `keysFromTerminal`, standard input) must be a
// terminal, and TERM must name its type. Throws HostUnavailable naming what
// failed.
void RequireTerminal(bool keysFromTerminal);

// The curses library could not start on the type TERM names: why, from a
// lookup of its description of our own.
HostUnavailable NoScreenFor();

// The description the curses library loaded can place the cursor; what a
// host is told otherwise.
bool CanPlaceCursor();
HostUnavailable CannotPlaceCursor();

}  // namespace partseek::host
