// The screen as text at each wait for a line.
#include "host/text_output_host.hpp"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "host/key_setup.hpp"
#include "host/locale_charset.hpp"
#include "host/screen_text.hpp"
#include "host/stream_input.hpp"
#include "host/terminal_keys.hpp"

namespace partseek::host {

namespace {

// As a full-screen program's keyboard: every key at once and unechoed,
// Ctrl+C, Ctrl+S, Ctrl+Z and the rest as bytes, CR kept apart from LF.
// Output processing stays, for what goes to the terminal on standard error.
termios KeyboardModes(termios modes) {
  modes.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  modes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  modes.c_cflag |= CS8;
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

}  // namespace

TextOutputHost::TextOutputHost(const TextScreen& screen, int inputFd, bool keysFromTerminal,
                               int outputFd)
    : screen_(screen), outputFd_(outputFd) {
  if (keysFromTerminal) {
    signals_.emplace(SignalWatch::BrokenPipe::kFailsTheWrite);
    session_.emplace(inputFd, -1);
    session_->SetModes(KeyboardModes(session_->userModes()));
    keys_ = std::make_unique<TerminalKeys>(inputFd, TerminalKeySetup(false, ReadLocaleCharset()));
  } else {
    keys_ = std::make_unique<StreamInput>(inputFd);
  }
  wait_.emplace(*keys_, signals_ ? &*signals_ : nullptr, session_ ? &*session_ : nullptr);
}

Key TextOutputHost::WaitKey() {
  if (lineAwaited_) {
    WriteScreen();
    lineAwaited_ = false;
  }
  for (;;) {
    if (const std::optional<Key> key = keys_->Take()) {
      lineAwaited_ = *key == Key::kEnter;
      return *key;
    }
    wait_->Wait(keys_->WaitLimitMs());
  }
}

std::optional<Key> TextOutputHost::PeekKey() {
  wait_->Wait(0);
  return keys_->Peek();
}

void TextOutputHost::Close() {
  if (closed_) return;
  closed_ = true;
  if (session_) session_->GiveBack();
  if (signals_) signals_->Restore();
  locale_.Restore();
  WriteScreen();
}

void TextOutputHost::WriteScreen() {
  const std::string text = ScreenText(screen_);
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = write(outputFd_, text.data() + written, text.size() - written);
    if (count >= 0) {
      written += static_cast<std::size_t>(count);
    } else if (errno != EINTR) {
      throw HostUnavailable(std::string("standard output: ") + std::strerror(errno));
    }
  }
}

}  // namespace partseek::host
