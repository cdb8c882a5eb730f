// The byte rules of stream input.
#include "host/stream_keys.hpp"

#include <algorithm>
#include <cstdint>

namespace partseek::host {

namespace {

// Turns bytes into a queue of keys that Feed and Interrupt extend at the back and Take empties
// from the front. Once EndInput has been called and the queue is empty, Peek and Take give Ctrl+C
// each time.
constexpr char kCarriageReturn = '\r';
constexpr char kLineFeed = '\n';
constexpr char kDeleteByte = '\x7F';
constexpr Key kCtrlC = ControlKey('C');

}  // namespace

void StreamKeys::Feed(std::string_view bytes) {
  for (const char byte : bytes) {
    // The flag is a member, so a CR LF split between two reads is still one Enter; "\r\n\n" gives
    // two.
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
  // The Ctrl+C after the end is never queued, so there may be nothing to pop.
  if (!keys_.empty()) keys_.pop_front();
  return key;
}

void StreamKeys::Clear() { keys_.clear(); }

bool StreamKeys::DropUntil(Key key) {
  const auto found = std::find(keys_.begin(), keys_.end(), key);
  if (found != keys_.end()) {
    // The erased range stops before `found`, so the next Take gives `key`.
    keys_.erase(keys_.begin(), found);
    return true;
  }
  // After the end every key asked for is Ctrl+C.
  if (ended_ && key == kCtrlC) {
    keys_.clear();
    return true;
  }
  return false;
}

}  // namespace partseek::host
