// A pseudo-terminal of the test's own, both ends: the test types on the
// master and reads there what is written to the slave, and looks at the
// slave's modes. Every read is bounded, so that a failing test cannot hang.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "tests/poll_and_read.hpp"

namespace partseek::host {

class PseudoTerminal {
 public:
  PseudoTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
      throw std::runtime_error("no pseudo-terminal");
    }
    slavePath_ = ptsname(master_);
    slave_ = open(slavePath_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slave_ < 0) throw std::runtime_error("cannot open the pseudo-terminal's slave");
  }
  ~PseudoTerminal() {
    close(slave_);
    if (master_ >= 0) close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int master() const { return master_; }
  int slave() const { return slave_; }
  const std::string& slavePath() const { return slavePath_; }

  // Bytes typed on the terminal's keyboard.
  void Type(std::string_view bytes) const {
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      throw std::runtime_error("cannot type on the pseudo-terminal");
    }
  }

  termios Modes() const {
    termios modes{};
    if (tcgetattr(slave_, &modes) != 0) throw std::runtime_error("tcgetattr");
    return modes;
  }
  void SetModes(const termios& modes) const {
    if (tcsetattr(slave_, TCSANOW, &modes) != 0) throw std::runtime_error("tcsetattr");
  }

  // The terminal goes away, as when its window is closed: the master is
  // closed and the slave hangs up.
  void HangUp() {
    close(master_);
    master_ = -1;
  }

  void SetSize(int rows, int columns) const {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    if (ioctl(master_, TIOCSWINSZ, &size) != 0) throw std::runtime_error("TIOCSWINSZ");
  }

  // Waits at most `timeoutMs` for output on the master and appends what
  // came to `to`; false when nothing came.
  bool ReadSome(std::string& to, int timeoutMs) const {
    pollfd ready{master_, POLLIN, 0};
    if (poll(&ready, 1, timeoutMs) != 1 || (ready.revents & POLLIN) == 0) return false;
    char buffer[4096];
    const ssize_t count = read(master_, buffer, sizeof buffer);
    if (count <= 0) return false;
    to.append(buffer, static_cast<std::size_t>(count));
    return true;
  }

  // Everything written to the slave so far and not read yet: a marker is
  // written after it on the slave and the master is read up to it. The
  // slave's output must not be suspended.
  std::string TakeOutput() const {
    constexpr std::string_view kMarker = "<end of the output so far>";
    if (write(slave_, kMarker.data(), kMarker.size()) != static_cast<ssize_t>(kMarker.size())) {
      throw std::runtime_error("cannot write the marker");
    }
    std::string output;
    // Each read waits up to 100 ms by itself, so the polling does not.
    const bool cameBack = testing::PollUntil(
        [&] {
          ReadSome(output, 100);
          return output.ends_with(kMarker);
        },
        "the marker", testing::kWaitBound, std::chrono::milliseconds(0));
    if (!cameBack) throw std::runtime_error("the marker never came back: " + output);
    output.resize(output.size() - kMarker.size());
    return output;
  }

 private:
  int master_ = -1;
  int slave_ = -1;
  std::string slavePath_;
};

// What a full-screen program sets: every byte at once and unechoed, no
// signal keys, no flow control; output processing stays.
inline termios RawModes(termios modes) {
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | ISTRIP | BRKINT);
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

inline ::testing::AssertionResult SameModes(const termios& actual, const termios& expected) {
  auto failure = ::testing::AssertionFailure();
  bool same = true;
  auto flags = [&](const char* name, tcflag_t a, tcflag_t e) {
    if (a == e) return;
    same = false;
    failure << name << " is " << std::hex << a << ", not " << e << std::dec << "; ";
  };
  flags("c_iflag", actual.c_iflag, expected.c_iflag);
  flags("c_oflag", actual.c_oflag, expected.c_oflag);
  flags("c_cflag", actual.c_cflag, expected.c_cflag);
  flags("c_lflag", actual.c_lflag, expected.c_lflag);
  for (std::size_t i = 0; i < std::size(actual.c_cc); ++i) {
    if (actual.c_cc[i] == expected.c_cc[i]) continue;
    same = false;
    failure << "c_cc[" << i << "] is " << int{actual.c_cc[i]} << ", not " << int{expected.c_cc[i]}
            << "; ";
  }
  if (cfgetispeed(&actual) != cfgetispeed(&expected) ||
      cfgetospeed(&actual) != cfgetospeed(&expected)) {
    same = false;
    failure << "the speeds differ";
  }
  return same ? ::testing::AssertionSuccess() : failure;
}

}  // namespace partseek::host
