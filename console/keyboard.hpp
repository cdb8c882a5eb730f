// The keyboard as line input and the failure report see it. The host
// implements it; tests script it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "console/key.hpp"

namespace partseek {

class Keyboard {
 public:
  virtual ~Keyboard() = default;

  // The next key, waiting for it when none is typed yet. Before it waits, the
  // host brings the screen up to date.
  virtual Key WaitKey() = 0;

  // The closing wait's key: any key, even while the host cannot show the
  // screen (a terminal too small for it).
  virtual Key WaitClosingKey() = 0;

  // The next key when one is typed already, without taking it; never waits
  // for the user.
  virtual std::optional<Key> PeekKey() = 0;

  // Drops every key typed and not yet taken.
  virtual void DiscardTypeAhead() = 0;

  // The program is ending with `lines`: the report's line and, when a key
  // is awaited, the request for it. A host that
  // cannot show the screen (a terminal too small for it) shows them in its
  // place from now to the end, so the user sees why a key is awaited and
  // what ended the program.
  virtual void ShowEnding(const std::vector<std::string>& lines) = 0;

  // Shows the screen and waits a fraction of a second, taking no key.
  virtual void PauseBriefly() = 0;

  // True when the keys come from, and the screen goes to, the terminal the
  // user types at, so the user can be asked for a key.
  virtual bool KeysAndScreenOnTerminal() const = 0;
};

}  // namespace partseek
