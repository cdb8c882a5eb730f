// What the program's start and end ask of the standard descriptors: that
// all three are open before anything else is, and whether standard error is
// the terminal.
#pragma once

namespace partseek::host {

// Opens each of standard input, output and error that the program was
// started without on /dev/null, before anything else is opened: the lowest
// free number goes to the next descriptor opened, and the signal pipe or a
// series file there would be read as the keyboard or written as the screen.
// Gives the errno of a failed open, else 0.
int OpenClosedStandardDescriptors();

// True when standard error is a terminal.
bool StandardErrorIsTerminal();

}  // namespace partseek::host
