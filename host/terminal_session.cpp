// The session's undo steps, and their undo from a signal handler.
#include "host/terminal_session.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "host/host.hpp"

namespace partseek::host {

namespace {

// The session a signal handler gives back; set while one runs.
TerminalSession* volatile running = nullptr;

void Copy(std::string_view bytes, char* to, std::size_t& length) {
  if (bytes.size() > TerminalSession::kMaxBytes) {
    throw std::length_error("terminal sequence longer than a session step holds");
  }
  std::memcpy(to, bytes.data(), bytes.size());
  length = bytes.size();
}

}  // namespace

TerminalSession::TerminalSession(int modesFd, int outputFd)
    : modesFd_(modesFd), outputFd_(outputFd) {
  if (tcgetattr(modesFd_, &userModes_) != 0) {
    throw HostUnavailable(std::string("terminal modes: ") + std::strerror(errno));
  }
  running = this;
}

TerminalSession::~TerminalSession() {
  GiveBack();
  running = nullptr;
}

void TerminalSession::SetModes(const termios& modes) {
  programModes_ = modes;
  programModesSet_ = true;
  given_ = false;
  if (tcsetattr(modesFd_, TCSANOW, &programModes_) != 0) {
    throw HostUnavailable(std::string("terminal modes: ") + std::strerror(errno));
  }
}

void TerminalSession::Record(std::string_view apply, std::string_view undo) {
  if (stepCount_ == kMaxSteps)
    throw std::length_error("more terminal changes than a session holds");
  Step& step = steps_[stepCount_];
  Copy(apply, step.apply, step.applyLength);
  Copy(undo, step.undo, step.undoLength);
  // Counted only once complete: a signal handler reads no half-written step.
  stepCount_ = stepCount_ + 1;
  given_ = false;
  Write(step.apply, step.applyLength, false);
}

void TerminalSession::GiveBack() noexcept { Undo(false); }

void TerminalSession::Retake() {
  given_ = false;
  if (programModesSet_ && tcsetattr(modesFd_, TCSANOW, &programModes_) != 0) {
    throw HostUnavailable(std::string("terminal modes: ") + std::strerror(errno));
  }
  for (std::size_t i = 0; i < stepCount_; ++i) Write(steps_[i].apply, steps_[i].applyLength, false);
}

void TerminalSession::GiveBackFromSignal() noexcept {
  if (TerminalSession* session = running) session->Undo(true);
}

void TerminalSession::Undo(bool fromSignal) noexcept {
  if (given_) return;
  int flags = -1;
  if (fromSignal && outputFd_ >= 0) {
    // The output may be blocked (flow control, a stalled link): the undo is
    // written only as far as the terminal takes it now.
    flags = fcntl(outputFd_, F_GETFL);
    if (flags >= 0) fcntl(outputFd_, F_SETFL, flags | O_NONBLOCK);
  }
  for (std::size_t i = stepCount_; i > 0; --i) {
    Write(steps_[i - 1].undo, steps_[i - 1].undoLength, fromSignal);
  }
  // The modes last: the undo bytes still go out through the program's modes.
  tcsetattr(modesFd_, TCSANOW, &userModes_);
  // The descriptor's flags are shared with the shell that started the
  // program.
  if (flags >= 0) fcntl(outputFd_, F_SETFL, flags);
  // Only now: an ending signal that comes while a give-back waits for the
  // terminal does the whole undo itself.
  given_ = true;
}

void TerminalSession::Write(const char* bytes, std::size_t length, bool fromSignal) noexcept {
  if (outputFd_ < 0) return;
  bool flushed = false;
  while (length > 0) {
    const ssize_t written = write(outputFd_, bytes, length);
    if (written > 0) {
      bytes += written;
      length -= static_cast<std::size_t>(written);
    } else if (written < 0 && errno == EINTR) {
      continue;
    } else if (fromSignal && written < 0 && errno == EAGAIN && !flushed) {
      // What the program wrote before is not taken: drop it, so that the
      // undo gets through.
      tcflush(outputFd_, TCOFLUSH);
      flushed = true;
    } else {
      return;  // a terminal that is gone or takes nothing: nothing more to do
    }
  }
}

}  // namespace partseek::host
