// The screen as text at each wait for a line.
#include "host/text_output_host.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

#include "host/screen_text.hpp"

namespace partseek::host {

TextOutputHost::TextOutputHost(const TextScreen& screen, std::unique_ptr<KeySource> keys,
                               int outputFd)
    : screen_(screen), keys_(std::move(keys)), outputFd_(outputFd) {}

TextOutputHost::~TextOutputHost() { keys_->Close(); }

Key TextOutputHost::WaitKey() {
  if (lineAwaited_) {
    WriteScreen();
    lineAwaited_ = false;
  }
  const Key key = keys_->WaitKey();
  lineAwaited_ = key == Key::kEnter;
  return key;
}

void TextOutputHost::Close() {
  if (closed_) return;
  closed_ = true;
  keys_->Close();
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
