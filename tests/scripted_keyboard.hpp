// A keyboard that plays a script, for driving line input and whole screens
// without a terminal. The script is a series of bursts: the keys of one
// burst are all typed by the time the program looks, and the next burst
// comes only when the program waits with nothing left to take. The screen is
// kept as it stood at every such wait.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/keyboard.hpp"
#include "console/text_screen.hpp"

namespace partseek::testing {

// Thrown when the program waits for a key after the script has ended.
struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("the program waited for a key after the script ended") {}
};

class ScriptedKeyboard : public Keyboard {
 public:
  explicit ScriptedKeyboard(const TextScreen& screen, bool onTerminal = true)
      : screen_(screen), onTerminal_(onTerminal) {}

  // A burst of keys: every character of the text as its key.
  ScriptedKeyboard& Type(std::string_view text) {
    std::vector<Key> burst;
    for (char c : text) burst.push_back(CharacterKey(static_cast<std::uint8_t>(c)));
    bursts_.push_back(burst);
    return *this;
  }
  // A burst of the text followed by Enter.
  ScriptedKeyboard& Line(std::string_view text) {
    Type(text);
    bursts_.back().push_back(Key::kEnter);
    return *this;
  }
  // A burst of named keys.
  ScriptedKeyboard& Press(std::initializer_list<Key> keys) {
    bursts_.emplace_back(keys);
    return *this;
  }

  Key WaitKey() override {
    if (typed_.empty()) {
      waits_.push_back(screen_);
      if (bursts_.empty()) throw ScriptEnded();
      typed_.assign(bursts_.front().begin(), bursts_.front().end());
      bursts_.pop_front();
      // A wait ends with a key: a script that types nothing at one is wrong.
      if (typed_.empty()) throw std::logic_error("an empty burst of keys");
    }
    const Key key = typed_.front();
    typed_.pop_front();
    return key;
  }
  Key WaitClosingKey() override { return WaitKey(); }
  std::optional<Key> PeekKey() override {
    if (typed_.empty()) return std::nullopt;
    return typed_.front();
  }
  void DiscardTypeAhead() override {
    discarded_ += typed_.size();
    typed_.clear();
  }
  void ShowEnding(const std::vector<std::string>& lines) override { endings_.push_back(lines); }
  void PauseBriefly() override { ++pauses_; }
  bool KeysAndScreenOnTerminal() const override { return onTerminal_; }

  // The screen at each wait for a new burst, in order.
  const std::vector<TextScreen>& waits() const { return waits_; }
  std::size_t discarded() const { return discarded_; }
  int pauses() const { return pauses_; }
  // The lines of every ShowEnding, in order.
  const std::vector<std::vector<std::string>>& endings() const { return endings_; }
  bool finished() const { return typed_.empty() && bursts_.empty(); }

 private:
  const TextScreen& screen_;
  bool onTerminal_;
  std::deque<std::vector<Key>> bursts_;
  std::deque<Key> typed_;
  std::vector<TextScreen> waits_;
  std::size_t discarded_ = 0;
  int pauses_ = 0;
  std::vector<std::vector<std::string>> endings_;
};

}  // namespace partseek::testing
