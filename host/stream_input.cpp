// Reading the stream: one poll, then one read of what it holds.
#include "host/stream_input.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "host/host.hpp"

namespace partseek::host {

namespace {

constexpr std::size_t kReadSize = 4096;

[[noreturn]] void ReadFailed(int error) {
  throw HostUnavailable(std::string("standard input: ") + std::strerror(error));
}

}  // namespace

StreamInput::StreamInput(int fd) : fd_(fd) {}

Key StreamInput::WaitKey() {
  while (!keys_.Peek()) Read(true);
  return *keys_.Take();
}

std::optional<Key> StreamInput::PeekKey() {
  if (!keys_.Peek()) Read(false);
  return keys_.Peek();
}

void StreamInput::DiscardTypeAhead() { keys_.Clear(); }

void StreamInput::Read(bool wait) {
  if (keys_.ended()) return;
  pollfd watched{fd_, POLLIN, 0};
  const int ready = poll(&watched, 1, wait ? -1 : 0);
  if (ready < 0) {
    if (errno == EINTR) return;
    ReadFailed(errno);
  }
  if (ready == 0) return;
  // A closed pipe reports POLLHUP; the read then finds its end.
  char buffer[kReadSize];
  const ssize_t count = read(fd_, buffer, sizeof buffer);
  if (count > 0) {
    keys_.Feed(std::string_view(buffer, static_cast<std::size_t>(count)));
  } else if (count == 0) {
    keys_.EndInput();
  } else if (errno != EINTR && errno != EAGAIN) {
    ReadFailed(errno);
  }
}

}  // namespace partseek::host
