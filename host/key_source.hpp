// Where a host's keys come from: the terminal (bytes decoded into keys) or
// a stream (a pipe or a file, byte by byte). The host does the waiting: it
// watches waitFd() together with its signals, then calls ReadArrived.
#pragma once

#include <optional>

#include "console/key.hpp"

namespace partseek::host {

class KeySource {
 public:
  virtual ~KeySource() = default;

  // The descriptor to wait on for input; -1 once nothing more can come.
  virtual int waitFd() const = 0;
  // Takes what has come, without waiting. Throws HostUnavailable when
  // reading fails.
  virtual void ReadArrived() = 0;
  // The input is gone (a hangup, an error); what it means is the source's:
  // a terminal that is gone ends the program.
  virtual void InputGone() = 0;

  // How long the host may wait for input before it calls TimePassed: -1
  // without a limit (nothing is half decoded).
  virtual int WaitLimitMs() const = 0;
  // Time has passed: what is half decoded and has had its time becomes a
  // key.
  virtual void TimePassed() = 0;

  // The keys taken so far, oldest first.
  virtual std::optional<Key> Peek() const = 0;
  virtual std::optional<Key> Take() = 0;
  // Drops every key taken and not used, and anything half decoded.
  virtual void Clear() = 0;
  // When `key` is waiting: drops the keys before it and returns true.
  virtual bool DropUntil(Key key) = 0;
  // Ctrl+C that did not come through the input (SIGINT), after the keys
  // taken so far.
  virtual void Interrupt() = 0;
};

}  // namespace partseek::host
