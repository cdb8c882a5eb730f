// Raw mode by termios and the key wait over poll, with its signals.
#include "host/raw_terminal_keys.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "host/host.hpp"

namespace partseek::host {

namespace {

constexpr std::size_t kReadSize = 256;

int MillisecondsSince(std::chrono::steady_clock::time_point then) {
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - then)
          .count());
}

}  // namespace

RawTerminalKeys::RawTerminalKeys(int fd) : fd_(fd) {
  if (tcgetattr(fd_, &startModes_) != 0) {
    throw HostUnavailable(std::string("standard input: ") + std::strerror(errno));
  }
  crashRestore_.emplace(fd_, startModes_, "");
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(SIGPIPE, &ignore, &previousPipeAction_);
  try {
    SetRawModes();
  } catch (...) {
    Close();
    throw;
  }
  lastInput_ = std::chrono::steady_clock::now();
}

RawTerminalKeys::~RawTerminalKeys() { Close(); }

void RawTerminalKeys::Close() noexcept {
  if (closed_) return;
  closed_ = true;
  tcsetattr(fd_, TCSANOW, &startModes_);
  crashRestore_.reset();
  sigaction(SIGPIPE, &previousPipeAction_, nullptr);
  signals_.Restore();
}

void RawTerminalKeys::SetRawModes() {
  // As a full-screen program's keyboard: every key at once and unechoed,
  // Ctrl+C, Ctrl+S, Ctrl+Z and the rest as bytes, CR kept apart from LF.
  // Output processing stays, for what goes to the terminal on standard error.
  termios raw = startModes_;
  raw.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (tcsetattr(fd_, TCSANOW, &raw) != 0) {
    throw HostUnavailable(std::string("standard input: ") + std::strerror(errno));
  }
}

Key RawTerminalKeys::WaitKey() {
  for (;;) {
    TakeInput(0);
    if (const std::optional<Key> key = decoder_.Take()) return *key;
    const int timeoutMs =
        decoder_.InSequence()
            ? std::max(0, KeyDecoder::kSequenceGapMs - MillisecondsSince(lastInput_))
            : -1;
    TakeInput(timeoutMs);
  }
}

std::optional<Key> RawTerminalKeys::PeekKey() {
  TakeInput(0);
  return decoder_.Peek();
}

void RawTerminalKeys::DiscardTypeAhead() {
  tcflush(fd_, TCIFLUSH);
  decoder_.Clear();
}

void RawTerminalKeys::TakeInput(int timeoutMs) {
  pollfd watched[] = {{fd_, POLLIN, 0}, {signals_.wakeFd(), POLLIN, 0}};
  const int ready = poll(watched, 2, timeoutMs);
  if (ready < 0 && errno != EINTR) EndBySignal(SIGHUP);
  if (ready > 0) {
    if (watched[1].revents != 0) signals_.DrainWake();
    if ((watched[0].revents & POLLIN) != 0) {
      Read();
    } else if ((watched[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
      EndBySignal(SIGHUP);
    }
  }
  HandleSignals();
  if (decoder_.InSequence()) decoder_.NoInputFor(MillisecondsSince(lastInput_));
}

void RawTerminalKeys::Read() {
  unsigned char buffer[kReadSize];
  const ssize_t count = read(fd_, buffer, sizeof buffer);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  // Readable with nothing to read: end of file or a read error, the
  // terminal is gone.
  if (count <= 0) EndBySignal(SIGHUP);
  for (ssize_t i = 0; i < count; ++i) decoder_.Feed(buffer[i]);
  lastInput_ = std::chrono::steady_clock::now();
}

void RawTerminalKeys::HandleSignals() {
  if (const int ending = signals_.ending(); ending != 0) EndBySignal(ending);
  // After a stop the shell has had the terminal in its own modes.
  if (signals_.TakeContinue()) SetRawModes();
  signals_.TakeResize();  // nothing is drawn on the terminal
  if (signals_.TakeInterrupt()) decoder_.Feed(CharacterCode(ControlKey('C')));
}

void RawTerminalKeys::EndBySignal(int signal) {
  Close();
  SignalWatch::RaiseDefault(signal);
}

}  // namespace partseek::host
