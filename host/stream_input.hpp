// Keys from standard input when it is a pipe or a file: the bytes read,
// taken by the rules of StreamKeys. Reads wait in poll, so the descriptor
// keeps its own flags.
#pragma once

#include <optional>

#include "host/key_source.hpp"
#include "host/stream_keys.hpp"

namespace partseek::host {

class StreamInput final : public KeySource {
 public:
  explicit StreamInput(int fd);

  // Throw HostUnavailable when reading fails.
  Key WaitKey() override;
  std::optional<Key> PeekKey() override;  // reads what has come, never waits
  void DiscardTypeAhead() override;
  void Close() noexcept override {}

  // For a host that waits in its own poll: the descriptor to wait on for
  // input, -1 once the stream has ended; then what has come is read.
  int waitFd() const { return keys_.ended() ? -1 : fd_; }
  void ReadArrived() { Read(false); }
  StreamKeys& keys() { return keys_; }

 private:
  void Read(bool wait);

  int fd_;
  StreamKeys keys_;
};

}  // namespace partseek::host
