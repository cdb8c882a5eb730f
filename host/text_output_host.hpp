// The host when standard output is not a terminal: not one terminal control
// sequence is written. The screen goes out as text (ScreenText) each time
// the program waits for a line, at its first key wait and at the first one
// after each Enter it took, and once more at Close; keys looked at ahead
// count for nothing. Bells are dropped. The keys come from a KeySource.
#pragma once

#include <memory>
#include <optional>

#include "host/host.hpp"
#include "host/key_source.hpp"

namespace partseek::host {

class TextOutputHost final : public Host {
 public:
  TextOutputHost(const TextScreen& screen, std::unique_ptr<KeySource> keys, int outputFd);
  // Gives the key source back without writing the final picture.
  ~TextOutputHost() override;
  TextOutputHost(const TextOutputHost&) = delete;
  TextOutputHost& operator=(const TextOutputHost&) = delete;

  // Throws HostUnavailable when the screen cannot be written.
  Key WaitKey() override;
  std::optional<Key> PeekKey() override { return keys_->PeekKey(); }
  void DiscardTypeAhead() override { keys_->DiscardTypeAhead(); }
  // Never asked for: no one watches a redirected screen, so nothing waits.
  void PauseBriefly() override {}
  bool IsConsole() const override { return false; }

  // Gives the key source back first, then writes the final picture.
  void Close() override;

 private:
  void WriteScreen();

  const TextScreen& screen_;
  std::unique_ptr<KeySource> keys_;
  int outputFd_;
  bool lineAwaited_ = true;  // the next key wait starts a line
  bool closed_ = false;
};

}  // namespace partseek::host
