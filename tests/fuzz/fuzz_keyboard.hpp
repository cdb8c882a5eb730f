// A keyboard that types what a fuzz input says, for line input without a
// terminal. The input is a series of bursts, each ended by 0xFE: the keys of
// a burst are all typed by the time the program looks, and the next burst
// comes only when the program waits with nothing left to take. In a burst
// 0xFF x is a named key for x below 30 (Delete and the keys after it) and
// the character code x otherwise; any other byte is its character code.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <utility>

#include "console/keyboard.hpp"
#include "tests/fuzz/byte_reader.hpp"

namespace partseek::fuzz {

// Thrown when the program waits for a key after the input has ended.
struct ScriptEnded {};

class FuzzKeyboard : public Keyboard {
 public:
  static constexpr std::uint8_t kBurstEnd = 0xFE;
  static constexpr std::uint8_t kNamedKey = 0xFF;

  // `taken` sees every key WaitKey hands out, just before the program gets it.
  FuzzKeyboard(ByteReader& script, std::function<void(Key)> taken)
      : script_(script), taken_(std::move(taken)) {}

  Key WaitKey() override {
    while (typed_.empty()) {
      if (script_.empty()) throw ScriptEnded{};
      ReadBurst();
    }
    const Key key = typed_.front();
    typed_.pop_front();
    taken_(key);
    return key;
  }
  Key WaitClosingKey() override { return WaitKey(); }
  std::optional<Key> PeekKey() override {
    if (typed_.empty()) return std::nullopt;
    return typed_.front();
  }
  void DiscardTypeAhead() override { typed_.clear(); }
  void ShowEnding(const std::vector<std::string>&) override {}
  void PauseBriefly() override {}
  bool KeysAndScreenOnTerminal() const override { return true; }

 private:
  void ReadBurst() {
    while (!script_.empty()) {
      const std::uint8_t byte = script_.Next();
      if (byte == kBurstEnd) return;
      if (byte != kNamedKey) {
        typed_.push_back(CharacterKey(byte));
        continue;
      }
      const std::uint8_t which = script_.Next();
      constexpr int kNamedKeys = static_cast<int>(Key::kOther) - static_cast<int>(Key::kDelete) + 1;
      typed_.push_back(which < kNamedKeys ? static_cast<Key>(static_cast<int>(Key::kDelete) + which)
                                          : CharacterKey(which));
    }
  }

  ByteReader& script_;
  std::function<void(Key)> taken_;
  std::deque<Key> typed_;
};

}  // namespace partseek::fuzz
