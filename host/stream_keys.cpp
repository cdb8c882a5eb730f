// The byte rules of stream input.
#include "host/stream_keys.hpp"

#include <cstdint>

namespace partseek::host {

namespace {

constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kDeleteByte = '\x7F';
constexpr Key kCtrlC = ControlKey('C');

}  // namespace

void StreamKeys::Feed(std::string_view bytes) {
  for (const char byte : bytes) {
    const bool secondHalf = afterCarriageReturn_ && byte == kLineFeed;
    afterCarriageReturn_ = byte == kCarriageReturn;
    if (secondHalf) continue;
    if (byte == kCarriageReturn || byte == kLineFeed) {
      keys_.push_back(Key::kEnter);
    } else if (byte == kDeleteByte) {
      keys_.push_back(Key::kBackspace);
    } else {
      keys_.push_back(CharacterKey(static_cast<std::uint8_t>(byte)));
    }
  }
}

void StreamKeys::EndInput() { ended_ = true; }

void StreamKeys::Interrupt() { keys_.push_back(kCtrlC); }

std::optional<Key> StreamKeys::Peek() const {
  if (!keys_.empty()) return keys_.front();
  if (ended_) return kCtrlC;
  return std::nullopt;
}

std::optional<Key> StreamKeys::Take() {
  const std::optional<Key> key = Peek();
  if (!keys_.empty()) keys_.pop_front();
  return key;
}

void StreamKeys::Clear() { keys_.clear(); }

}  // namespace partseek::host
