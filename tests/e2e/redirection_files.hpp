// The files of a tmux test that runs the program with a standard stream
// redirected: a directory of its own, the launch script that redirects,
// and a named pipe the test writes the program's keys into.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace partseek::e2e {

// A directory of files for one tmux test: the launch script, a fifo, the
// program's output.
class WorkDirectory {
 public:
  WorkDirectory() {
    std::string pattern = "/tmp/partseek-redirect-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary directory");
    path_ = pattern;
  }
  ~WorkDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  WorkDirectory(const WorkDirectory&) = delete;
  WorkDirectory& operator=(const WorkDirectory&) = delete;

  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  // An executable script that runs the program with `redirection` added.
  std::string LaunchScript(const std::string& redirection) const {
    const std::filesystem::path script = path_ / "launch.sh";
    std::ofstream(script) << "#!/bin/sh\nexec '" << PARTSEEK_BINARY << "' " << redirection << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script.string();
  }

 private:
  std::filesystem::path path_;
};

// A named pipe the test types into, for a program started elsewhere. Writes
// never wait: a test typing a few keys always finds room, and one that
// keeps the pipe full writes what fits, going on only as fast as the
// program reads.
class KeysPipe {
 public:
  explicit KeysPipe(std::filesystem::path path) : path_(std::move(path)) {
    if (mkfifo(path_.c_str(), 0600) != 0) throw std::runtime_error("no fifo");
    // Opened for reading too, so that neither side's open waits for the
    // other; the program's reading end then sees the end only at End.
    fd_ = open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) throw std::runtime_error("cannot open the fifo");
  }
  ~KeysPipe() { End(); }
  KeysPipe(const KeysPipe&) = delete;
  KeysPipe& operator=(const KeysPipe&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void Type(std::string_view bytes) {
    ASSERT_EQ(write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // As much of `bytes` as the pipe takes once it has room, waiting at most
  // `bound` for that; the count written, 0 while it stays full.
  std::size_t Offer(std::string_view bytes, std::chrono::milliseconds bound) {
    pollfd room{fd_, POLLOUT, 0};
    if (poll(&room, 1, static_cast<int>(bound.count())) <= 0) return 0;
    const ssize_t count = write(fd_, bytes.data(), bytes.size());
    if (count < 0 && errno != EAGAIN && errno != EINTR) ADD_FAILURE() << "write to the fifo";
    return count > 0 ? static_cast<std::size_t>(count) : 0;
  }
  // The most bytes the pipe holds unread.
  long capacity() const { return fcntl(fd_, F_GETPIPE_SZ); }
  void End() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  std::filesystem::path path_;
  int fd_ = -1;
};

}  // namespace partseek::e2e
