// Refuses a terminal that the host cannot drive, before anything is sent to
// it: curses accepts TERM=dumb, and writes escape sequences into a file.
#pragma once

#include <string>

namespace partseek::host {

// Why no terminal description could be had, from the lookup's error (below
// 0: no database at all): "unknown", or the reason no file could be opened.
std::string WhyNoDescription(int lookupError);

// Standard output (and, with `keysFromTerminal`, standard input) must be a
// terminal whose description TERM names and which can place the cursor.
// Throws HostUnavailable naming what failed and why.
void RequireTerminal(bool keysFromTerminal);

}  // namespace partseek::host
