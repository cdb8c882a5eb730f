// Keys from standard input when it is a pipe or a file: the bytes read,
// taken by the rules of StreamKeys. The host waits in poll, so the
// descriptor keeps its own flags. Only a bounded number of keys is read
// ahead of the program: while that many wait, nothing is read and the
// descriptor is not waited on, so an endless writer (`yes | partseek`) is
// held back by its pipe instead of filling the memory. A Ctrl+C or the end
// further ahead is found once the keys before it are taken: while the
// terminal is too small for the screen, that is after it has grown (a
// SIGINT still breaks off at once).
#pragma once

#include <cstddef>
#include <optional>

#include "host/key_source.hpp"
#include "host/stream_keys.hpp"

namespace partseek::host {

class StreamInput final : public KeySource {
 public:
  explicit StreamInput(int fd) : fd_(fd) {}

  // The keys read ahead at the most. A script types far faster than the
  // program takes its keys, so this is what memory a script can take: 4096
  // keys, 8 KiB, one full read of the stream when nothing waits, and far
  // more than the group of 16 keys that line input looks ahead for, so
  // that typing ahead works as without a bound.
  static constexpr std::size_t kMostKeysWaiting = 4096;

  // -1 once the stream has ended, and while the most keys wait: then the
  // host does not wake for the input it would not read.
  int waitFd() const override {
    return keys_.ended() || keys_.waiting() >= kMostKeysWaiting ? -1 : fd_;
  }
  // Throws HostUnavailable when reading fails.
  void ReadArrived() override;
  // A closed pipe hangs up; the read then finds its end, once the keys
  // before it are read.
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
