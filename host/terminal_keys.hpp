// Keys typed on the terminal: the bytes read from it, decoded by
// KeyDecoder (escape sequences, UTF-8 or the locale's eight-bit set). The
// terminal's modes belong to the TerminalSession; a terminal that is gone
// ends the program by SIGHUP, as it would any program on it.
#pragma once

#include <optional>

#include "host/input_wait.hpp"
#include "host/key_decoder.hpp"
#include "host/key_source.hpp"

namespace partseek::host {

class TerminalKeys final : public KeySource {
 public:
  TerminalKeys(int fd, KeyDecoderSetup setup);

  int waitFd() const override { return fd_; }
  void ReadArrived() override;
  [[noreturn]] void InputGone() override;
  int WaitLimitMs() const override;
  void TimePassed() override;
  std::optional<Key> Peek() const override;
  std::optional<Key> Take() override;
  void Clear() override;
  bool DropUntil(Key key) override;
  void Interrupt() override { interrupted_ = true; }

 private:
  int fd_;
  KeyDecoder decoder_;
  bool interrupted_ = false;  // a Ctrl+C is due after the keys decoded
  Clock::time_point lastInput_;
};

}  // namespace partseek::host
