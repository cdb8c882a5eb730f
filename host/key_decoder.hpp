// Turns what ncurses' wgetch returns into keys: plain and control bytes,
// UTF-8 characters, ncurses' KEY_* codes, and the escape sequences of
// xterm-like terminals that the terminal description leaves undecoded.
// A lone Escape is told from the start of a sequence by the time that passes
// without input, which the caller reports; nothing here reads a clock or a
// terminal.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/key.hpp"

namespace partseek::host {

// A key code that ncurses assigns at run time to one of the terminal's
// extended key capabilities (Ctrl+Left and the like), and the key it is.
struct ExtendedKeyCode {
  int code;
  Key key;
};
using ExtendedKeyCodes = std::vector<ExtendedKeyCode>;

class KeyDecoder {
 public:
  // Input that follows an Escape, an unfinished sequence or the first byte
  // of a UTF-8 character within this time belongs to it.
  static constexpr int kSequenceGapMs = 25;

  explicit KeyDecoder(ExtendedKeyCodes extendedKeys);

  // One value wgetch returned: a byte 0 to 255 or a KEY_* code.
  void Feed(int input);

  // No input has come for `milliseconds` since the last Feed. From
  // kSequenceGapMs on, a waiting Escape becomes the Escape key and an
  // unfinished sequence or character gives kOther.
  void NoInputFor(int milliseconds);

  // True while a sequence or character is begun and not finished; the caller
  // then waits for input at most kSequenceGapMs before calling NoInputFor.
  bool InSequence() const { return state_ != State::kGround; }

  // The oldest decoded key, kept or taken.
  std::optional<Key> Peek() const;
  std::optional<Key> Take();

  // Drops every decoded key and any sequence under way.
  void Clear();

 private:
  enum class State { kGround, kEscape, kCsi, kSs3, kLinuxFunction, kUtf8 };

  void FeedGround(int input);
  void FeedEscape(int input);
  void FeedSequence(int input);
  void StartUtf8(int lead);
  void FeedUtf8(int input);
  void FinishSequence();
  Key KeyOfCode(int code) const;
  void Emit(Key key);

  ExtendedKeyCodes extendedKeys_;
  std::deque<Key> keys_;
  State state_ = State::kGround;
  bool alt_ = false;      // an Escape came before the key being decoded
  std::string sequence_;  // after the Escape: introducer, parameters, final byte
  char32_t codePoint_ = 0;
  int utf8Missing_ = 0;  // continuation bytes still to come
  int utf8Low_ = 0;      // the range the next continuation byte must lie in
  int utf8High_ = 0;
};

}  // namespace partseek::host
