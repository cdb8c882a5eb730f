// Reading the stream: one read of what it holds, as much as there is room
// for.
#include "host/stream_input.hpp"

#include <unistd.h>

#include <algorithm>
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
  // Each byte gives at most one key, so a read of the room left never goes
  // past the bound; with no room left nothing is read (a read of no bytes
  // would look like the end).
  if (keys_.ended() || keys_.waiting() >= kMostKeysWaiting) return;
  char buffer[kReadSize];
  const std::size_t room = std::min(sizeof buffer, kMostKeysWaiting - keys_.waiting());
  const ssize_t count = read(fd_, buffer, room);
  if (count > 0) {
    keys_.Feed(std::string_view(buffer, static_cast<std::size_t>(count)));
  } else if (count == 0) {
    keys_.EndInput();
  } else if (errno != EINTR && errno != EAGAIN) {
    throw HostUnavailable(std::string("standard input: ") + std::strerror(errno));
  }
}

}  // namespace partseek::host
