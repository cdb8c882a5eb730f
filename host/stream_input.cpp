// Reading the stream: one read of what it holds.
#include "host/stream_input.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

#include "host/host.hpp"
#include "host/input_wait.hpp"

namespace partseek::host {

namespace {

// Moves bytes from the descriptor into keys_, with at most one read per call. A read of zero bytes
// ends the input, after which Read() returns at once.
constexpr std::size_t kReadSize = 4096;

}  // namespace

void StreamInput::ReadArrived() {
  // The zero timeout only asks, since reading a blocking descriptor with nothing in it would hang.
  const Waited waited = WaitForInput(fd_, -1, 0);
  if (waited.input || waited.inputGone) Read();
}

void StreamInput::Read() {
  if (keys_.ended()) return;
  char buffer[kReadSize];
  const ssize_t count = read(fd_, buffer, sizeof buffer);
  if (count > 0) {
    keys_.Feed(std::string_view(buffer, static_cast<std::size_t>(count)));
  } else if (count == 0) {
    keys_.EndInput();
  } else if (errno != EINTR && errno != EAGAIN) {
    throw HostUnavailable(std::string("standard input: ") + std::strerror(errno));
  }
}

}  // namespace partseek::host
