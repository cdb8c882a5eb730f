// Where the keys of a host whose screen is written as text come from: a
// stream, or the terminal in raw mode.
#pragma once

#include <optional>

#include "console/key.hpp"

namespace partseek::host {

class KeySource {
 public:
  virtual ~KeySource() = default;

  // As the Keyboard operations of the same names.
  virtual Key WaitKey() = 0;
  virtual std::optional<Key> PeekKey() = 0;
  virtual void DiscardTypeAhead() = 0;

  // Gives back whatever the source changed (terminal modes, signal
  // handlers); idempotent and never fails.
  virtual void Close() noexcept = 0;
};

}  // namespace partseek::host
