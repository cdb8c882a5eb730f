// Refuses a terminal that the host cannot drive, before anything is sent to
// it: curses accepts TERM=dumb, and writes escape sequences into a file.
#pragma once

namespace partseek::host {

// Standard output (and, with `keysFromTerminal`, standard input) must be a
// terminal whose description TERM names and which can place the cursor.
// Throws HostUnavailable naming what failed and why.
void RequireTerminal(bool keysFromTerminal);

}  // namespace partseek::host
