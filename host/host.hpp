// The program's host: the keyboard the dialogue reads and the place its
// screen is shown, chosen once at the start by what standard input and
// standard output are. Both a terminal: the screen drawn full-screen there
// and keys from it. Output redirected: the screen written as text at each
// wait for a line. Input redirected: keys read from the stream by the rules
// of StreamKeys. Either side may be redirected alone.
#pragma once

#include <memory>
#include <stdexcept>

#include "console/keyboard.hpp"
#include "console/text_screen.hpp"

namespace partseek::host {

// The host cannot start (no terminal it can drive), or its input or output
// failed while it ran; the message is one line.
class HostUnavailable : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Host : public Keyboard {
 public:
  // Shows the final picture and gives back what the host took of the
  // terminal; idempotent. The keyboard must not be used afterwards. Throws
  // HostUnavailable when the picture cannot be written.
  virtual void Close() = 0;
};

// The host for this process's standard input and output, showing `screen`.
// Throws HostUnavailable.
std::unique_ptr<Host> OpenHost(TextScreen& screen);

}  // namespace partseek::host
