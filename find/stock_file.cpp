// Reading a stock list's file.
#include "find/stock_file.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

#include "lookup/owned_descriptor.hpp"

namespace partseek::find {

namespace {

constexpr std::size_t kPiece = 64 * 1024;

[[noreturn]] void Fail(const std::string& name, const std::string& reason) {
  throw std::runtime_error(name + ": " + reason);
}

[[noreturn]] void FailWithError(const std::string& name, int error) {
  Fail(name, std::generic_category().message(error));
}

// All the bytes up to the end. Standard input may have been left
// non-blocking by whoever shares it, so a read that finds nothing ready
// waits for it.
std::string ReadAll(int descriptor, const std::string& name) {
  std::string bytes;
  std::string piece(kPiece, '\0');
  for (;;) {
    const ssize_t got = read(descriptor, piece.data(), piece.size());
    if (got > 0) {
      bytes.append(piece.data(), static_cast<std::size_t>(got));
    } else if (got == 0) {
      return bytes;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      pollfd ready{descriptor, POLLIN, 0};
      if (poll(&ready, 1, -1) < 0 && errno != EINTR) FailWithError(name, errno);
    } else if (errno != EINTR) {
      FailWithError(name, errno);
    }
  }
}

}  // namespace

std::string ReadStockFile(const std::string& name) {
  if (name == "-") return ReadAll(STDIN_FILENO, "standard input");
  struct stat status {};
  if (stat(name.c_str(), &status) != 0) FailWithError(name, errno);
  if (!S_ISREG(status.st_mode)) Fail(name, "not a regular file");
  // Without waiting, should the name have become a FIFO since, and taking
  // no terminal as the controlling one. Reads of a regular file never wait
  // for data, so the flag stays.
  const int opened = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (opened < 0) FailWithError(name, errno);
  const OwnedDescriptor file(opened);
  if (fstat(file.get(), &status) != 0) FailWithError(name, errno);
  if (!S_ISREG(status.st_mode)) Fail(name, "not a regular file");
  return ReadAll(file.get(), name);
}

}  // namespace partseek::find
