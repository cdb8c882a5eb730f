// The pipe the tests pass bytes through to a process or a source of keys,
// and a bounded read of what comes back through one.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace partseek::testing {

// Both ends of a pipe, closed on exec; each end closed once, at the latest
// with the pipe.
class Pipe {
 public:
  Pipe() {
    if (pipe2(ends_, O_CLOEXEC) != 0) {
      throw std::runtime_error(std::string("pipe2: ") + std::strerror(errno));
    }
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  int readEnd() const { return ends_[0]; }
  int writeEnd() const { return ends_[1]; }
  void CloseRead() { Close(ends_[0]); }
  void CloseWrite() { Close(ends_[1]); }

  // Writes all of `bytes` at once; throws when the pipe does not take them.
  void Write(std::string_view bytes) const {
    if (write(ends_[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error(std::string("write to a pipe: ") + std::strerror(errno));
    }
  }
  // The bytes written and not read yet; -1 when that cannot be told.
  int unread() const {
    int count = -1;
    return ioctl(ends_[0], FIONREAD, &count) == 0 ? count : -1;
  }

 private:
  static void Close(int& end) {
    if (end >= 0) close(end);
    end = -1;
  }
  int ends_[2] = {-1, -1};
};

// What arrives on `fd`, `piece` bytes at a time at most, until `wanted`
// bytes have, its end, or the bound.
inline std::string ReadAtLeast(int fd, std::size_t wanted, std::chrono::milliseconds bound,
                               std::size_t piece = 4096) {
  const auto end = std::chrono::steady_clock::now() + bound;
  std::string text;
  std::string buffer(piece, '\0');
  while (text.size() < wanted) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left <= std::chrono::milliseconds(0)) break;
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) != 1) continue;
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got <= 0) break;
    text.append(buffer.data(), static_cast<std::size_t>(got));
  }
  return text;
}

}  // namespace partseek::testing
