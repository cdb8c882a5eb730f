// Reading the terminal and queueing its keys.
#include "host/terminal_keys.hpp"

#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <utility>

#include "host/signal_watch.hpp"

namespace partseek::host {

namespace {

constexpr std::size_t kReadSize = 256;
constexpr Key kCtrlC = ControlKey('C');

}  // namespace

TerminalKeys::TerminalKeys(int fd, KeyDecoderSetup setup)
    : fd_(fd), decoder_(std::move(setup)), lastInput_(Clock::now()) {}

void TerminalKeys::ReadArrived() {
  const Waited waited = WaitForInput(fd_, -1, 0);
  if (waited.inputGone) InputGone();
  if (!waited.input) return;
  unsigned char buffer[kReadSize];
  const ssize_t count = read(fd_, buffer, sizeof buffer);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // Readable with nothing to read: end of file or a read error, the
  // terminal is gone.
  if (count <= 0) InputGone();
  // The count is positive here, since InputGone never returns, so the cast to an unsigned size
  // cannot wrap.
  decoder_.Feed(
      std::string_view(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(count)));
  lastInput_ = Clock::now();
}

void TerminalKeys::InputGone() { SignalWatch::EndBy(SIGHUP); }

int TerminalKeys::WaitLimitMs() const {
  const int limit = decoder_.WaitLimitMs();
  // A negative limit means no limit and stays -1. Otherwise the time already passed is taken off:
  // 50 ms with 20 gone leaves 30, and with 70 gone 0, as -20 would read as no limit.
  return limit < 0 ? -1 : std::max(0, limit - MillisecondsSince(lastInput_));
}

void TerminalKeys::TimePassed() { decoder_.NoInputFor(MillisecondsSince(lastInput_)); }

std::optional<Key> TerminalKeys::Peek() const {
  if (const std::optional<Key> key = decoder_.Peek()) return key;
  if (interrupted_) return kCtrlC;
  return std::nullopt;
}

std::optional<Key> TerminalKeys::Take() {
  // Decoded keys go first, so the pending Ctrl+C keeps its place after them. It is one flag:
  // several interrupts before it is taken give one key.
  if (const std::optional<Key> key = decoder_.Take()) return key;
  if (!interrupted_) return std::nullopt;
  interrupted_ = false;
  return kCtrlC;
}

void TerminalKeys::Clear() {
  tcflush(fd_, TCIFLUSH);
  decoder_.Clear();
  interrupted_ = false;
}

bool TerminalKeys::DropUntil(Key key) {
  if (decoder_.DropUntil(key)) return true;
  if (key != kCtrlC || !interrupted_) return false;
  // The pending Ctrl+C comes after every decoded key, so all of those go. The flag stays set, and
  // the next Take returns the Ctrl+C.
  while (decoder_.Take()) {
  }
  return true;
}

}  // namespace partseek::host
