// poll over the input and the signal pipe.
#include "host/input_wait.hpp"

#include <poll.h>

#include <algorithm>
#include <cerrno>

namespace partseek::host {

Waited WaitForInput(int inputFd, int wakeFd, int timeoutMs) {
  // poll skips a negative descriptor.
  pollfd watched[] = {{inputFd, POLLIN, 0}, {wakeFd, POLLIN, 0}};
  Waited waited;
  const int ready = poll(watched, 2, timeoutMs);
  if (ready < 0) {
    // Any poll failure other than an interrupting signal counts as lost input.
    waited.signal = errno == EINTR;
    waited.inputGone = !waited.signal;
    return waited;
  }
  waited.input = (watched[0].revents & POLLIN) != 0;
  // A hang-up can arrive with bytes still unread; input wins then, so they can be read first.
  waited.inputGone = !waited.input && (watched[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0;
  waited.signal = watched[1].revents != 0;
  return waited;
}

int MillisecondsSince(Clock::time_point then) {
  // Rounds down: 24.9 ms counts as 24, not yet as 25.
  return static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - then).count());
}

int MillisecondsUntil(Clock::time_point deadline) {
  // Rounds up, so 0.4 ms left gives 1 and not a busy 0; a past deadline gives 0, since poll takes
  // a negative timeout as no limit.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  return std::max(0, static_cast<int>(left.count()));
}

}  // namespace partseek::host
