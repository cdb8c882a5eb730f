// Keys from standard input when it is a pipe or a file: the bytes read,
// taken by the rules of StreamKeys. The host waits in poll, so the
// descriptor keeps its own flags.
#pragma once

#include <optional>

#include "host/key_source.hpp"
#include "host/stream_keys.hpp"

namespace partseek::host {

class StreamInput final : public KeySource {
 public:
  explicit StreamInput(int fd) : fd_(fd) {}

  int waitFd() const override { return keys_.ended() ? -1 : fd_; }
  // Throws HostUnavailable when reading fails.
  void ReadArrived() override;
  // A closed pipe hangs up; the read then finds its end.
  void InputGone() override { Read(); }
  int WaitLimitMs() const override { return -1; }
  void TimePassed() override {}
  std::optional<Key> Peek() const override { return keys_.Peek(); }
  std::optional<Key> Take() override { return keys_.Take(); }
  void Clear() override { keys_.Clear(); }
  bool DropUntil(Key key) override { return keys_.DropUntil(key); }
  void Interrupt() override { keys_.Interrupt(); }

 private:
  void Read();

  int fd_;
  StreamKeys keys_;
};

}  // namespace partseek::host
