// Turns the bytes a terminal sends into keys: plain and control bytes, UTF-8
// characters or the bytes of a single-byte character set, the escape
// sequences of the keys, and the reports a terminal sends on its own
// (mouse, paste markers, answers to queries), which are consumed whole.
// A lone Escape is told from the start of a sequence, and a sequence cut
// short from a slow one, by the time that passes without input, which the
// caller reports; nothing here reads a clock or a terminal.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.hpp"

namespace partseek::host {

// A key sequence a terminal sends: the bytes after the Escape, and its key.
struct KeySequence {
  std::string body;
  Key key;
};

// Keys of the bytes 0x80 to 0xFF under a single-byte character set, by
// byte - 0x80.
using EightBitKeys = std::array<Key, 128>;

struct KeyDecoderSetup {
  // From the terminal description, tried before the built-in table: a body
  // that has come whole is that key at once.
  std::vector<KeySequence> terminalKeys;
  // Absent: bytes from 0x80 are UTF-8.
  std::optional<EightBitKeys> eightBitKeys;
};

class KeyDecoder {
 public:
  // How long a lone Escape waits for a sequence to follow. Typed keys come
  // far slower than this, and a terminal sends all bytes of a sequence in
  // one write, so they arrive together; 25 ms keeps the Escape key itself
  // feeling immediate.
  static constexpr int kEscapeGapMs = 25;
  // Once a sequence, a string or a UTF-8 character has begun, how long its
  // remaining bytes may take: a remote link can hold them back that long.
  static constexpr int kSequenceGapMs = 1000;

  KeyDecoder();
  explicit KeyDecoder(KeyDecoderSetup setup);

  void Feed(std::uint8_t byte);
  void Feed(std::string_view bytes);

  // How long the caller may wait for more input before it must report the
  // quiet time with NoInputFor: -1 while nothing is begun; kEscapeGapMs
  // after a lone Escape; kSequenceGapMs inside a begun sequence, string or
  // UTF-8 character.
  int WaitLimitMs() const;

  // No input has come for `milliseconds` since the last byte. From the
  // applicable gap on, a waiting Escape becomes the Escape key and a begun,
  // unfinished sequence or character gives one kOther (the bell).
  void NoInputFor(int milliseconds);

  // Something is begun and not finished.
  bool InSequence() const { return state_ != State::kGround; }

  // The oldest decoded key, kept or taken.
  std::optional<Key> Peek() const;
  std::optional<Key> Take();

  // Drops the decoded keys and anything begun.
  void Clear();

  // When `key` is among the decoded keys: drops the keys before it, so that
  // it is the next one, and returns true; otherwise changes nothing and
  // returns false.
  bool DropUntil(Key key);

 private:
  enum class State {
    kGround,
    kEscape,         // an Escape, waiting for what follows
    kCsi,            // Escape [ and parameters
    kSs3,            // Escape O
    kLinuxFunction,  // Escape [ [ and one letter to come
    kMouse,          // Escape [ M and three raw bytes to come
    kString,         // Escape ] P _ ^ or X, up to BEL or Escape backslash
    kStringEscape,   // an Escape inside a string
    kUtf8,
  };

  void FeedGround(std::uint8_t byte);
  void FeedEscape(std::uint8_t byte);
  void FeedSequence(std::uint8_t byte);
  void FeedMouse();
  void FeedString(std::uint8_t byte);
  void FeedStringEscape(std::uint8_t byte);
  void StartUtf8(std::uint8_t lead);
  void FeedUtf8(std::uint8_t byte);
  void Keep(std::uint8_t byte);
  std::string_view Kept() const { return {sequence_.data(), sequenceLength_}; }
  bool FinishIfTerminalKey();
  void FinishSequence();
  void CutShort(std::uint8_t byte);
  void Emit(Key key);

  std::vector<KeySequence> terminalKeys_;
  std::optional<EightBitKeys> eightBitKeys_;
  std::deque<Key> keys_;
  State state_ = State::kGround;
  bool alt_ = false;  // an Escape came before the key being decoded
  // After the Escape: introducer, parameters, final byte. No key sequence is
  // longer than kLongestKept; a longer one is kept cut at one byte more, so
  // that it matches nothing, and the kept text cannot grow.
  static constexpr std::size_t kLongestKept = 32;
  std::array<char, kLongestKept + 1> sequence_{};
  std::size_t sequenceLength_ = 0;
  int mouseMissing_ = 0;  // raw bytes of a mouse report still to come
  char32_t codePoint_ = 0;
  int utf8Missing_ = 0;  // continuation bytes still to come
  int utf8Low_ = 0;      // the range the next continuation byte must lie in
  int utf8High_ = 0;
};

// A character that arrived as a Unicode glyph (UTF-8, or a byte of the
// locale's single-byte set) as a key: its code page 437 code. A glyph is
// never a control key: where its code is one that line input stores as a
// glyph (1, 4, 15, 16, 17, 19, 22 to 26) it is that character key; any
// other code below 32, and 127, is kOther; no code page 437 character at
// all is kOther.
Key KeyOfGlyph(char32_t glyph);

}  // namespace partseek::host
