// Key decoding: a small state machine over bytes and KEY_* codes.
#include "host/key_decoder.hpp"

#include <curses.h>  // KEY_* codes only; nothing here calls ncurses

#include <string_view>
#include <utility>

#include "host/cp437.hpp"

namespace partseek::host {

namespace {

constexpr int kEscapeByte = 0x1B;
constexpr int kDeleteByte = 0x7F;
// No known sequence is this long; a longer one is kept cut at this length
// so that it matches nothing and cannot grow without end.
constexpr std::size_t kLongestKept = 16;

struct KnownSequence {
  std::string_view body;  // what follows the Escape
  Key key;
};

// Sequences of xterm-like terminals (xterm, tmux, screen, rxvt, the Linux
// console) that a terminal description may lack. Arrow keys come both in
// normal and in application cursor mode; the numeric keypad in application
// mode, which keypad(TRUE) switches on, sends the SS3 forms near the end.
constexpr KnownSequence kKnownSequences[] = {
    {"[A", Key::kUp},
    {"[B", Key::kDown},
    {"[C", Key::kRight},
    {"[D", Key::kLeft},
    {"OA", Key::kUp},
    {"OB", Key::kDown},
    {"OC", Key::kRight},
    {"OD", Key::kLeft},
    {"[H", Key::kHome},
    {"OH", Key::kHome},
    {"[1~", Key::kHome},
    {"[7~", Key::kHome},
    {"[F", Key::kEnd},
    {"OF", Key::kEnd},
    {"[4~", Key::kEnd},
    {"[8~", Key::kEnd},
    {"[2~", Key::kInsert},
    {"[3~", Key::kDelete},
    {"[5~", Key::kPageUp},
    {"[6~", Key::kPageDown},
    {"[1;5D", Key::kCtrlLeft},
    {"[5D", Key::kCtrlLeft},
    {"Od", Key::kCtrlLeft},
    {"[1;5C", Key::kCtrlRight},
    {"[5C", Key::kCtrlRight},
    {"Oc", Key::kCtrlRight},
    {"[1;5F", Key::kCtrlEnd},
    {"[4;5~", Key::kCtrlEnd},
    {"[8^", Key::kCtrlEnd},
    {"[1;5H", Key::kCtrlHome},
    {"[1;5~", Key::kCtrlHome},
    {"[7^", Key::kCtrlHome},
    {"[5;5~", Key::kCtrlPageUp},
    {"[5^", Key::kCtrlPageUp},
    {"[6;5~", Key::kCtrlPageDown},
    {"[6^", Key::kCtrlPageDown},
    {"OP", Key::kF1},
    {"OQ", Key::kF2},
    {"OR", Key::kF3},
    {"OS", Key::kF4},
    {"[11~", Key::kF1},
    {"[12~", Key::kF2},
    {"[13~", Key::kF3},
    {"[14~", Key::kF4},
    {"[[A", Key::kF1},
    {"[[B", Key::kF2},
    {"[[C", Key::kF3},
    {"[[D", Key::kF4},
    {"[[E", Key::kF5},
    {"[15~", Key::kF5},
    {"[17~", Key::kF6},
    {"[18~", Key::kF7},
    {"[19~", Key::kF8},
    {"[20~", Key::kF9},
    {"[21~", Key::kF10},
    {"[23~", Key::kF11},
    {"[24~", Key::kF12},
    {"OM", Key::kEnter},
    {"Oj", CharacterKey('*')},
    {"Ok", CharacterKey('+')},
    {"Ol", CharacterKey(',')},
    {"Om", CharacterKey('-')},
    {"On", CharacterKey('.')},
    {"Oo", CharacterKey('/')},
    {"Op", CharacterKey('0')},
    {"Oq", CharacterKey('1')},
    {"Or", CharacterKey('2')},
    {"Os", CharacterKey('3')},
    {"Ot", CharacterKey('4')},
    {"Ou", CharacterKey('5')},
    {"Ov", CharacterKey('6')},
    {"Ow", CharacterKey('7')},
    {"Ox", CharacterKey('8')},
    {"Oy", CharacterKey('9')},
    {"OX", CharacterKey('=')},
};

// Byte classes of an escape sequence: parameters and intermediates come
// before the one final byte.
bool IsSequenceMiddle(int input) { return input >= 0x20 && input <= 0x3F; }
bool IsSequenceFinal(int input) { return input >= 0x40 && input <= 0x7E; }

}  // namespace

KeyDecoder::KeyDecoder(ExtendedKeyCodes extendedKeys) : extendedKeys_(std::move(extendedKeys)) {}

void KeyDecoder::Feed(int input) {
  switch (state_) {
    case State::kGround: FeedGround(input); return;
    case State::kEscape: FeedEscape(input); return;
    case State::kCsi:
    case State::kSs3:
    case State::kLinuxFunction: FeedSequence(input); return;
    case State::kUtf8: FeedUtf8(input); return;
  }
}

void KeyDecoder::NoInputFor(int milliseconds) {
  if (milliseconds < kSequenceGapMs || state_ == State::kGround) return;
  const Key key = state_ == State::kEscape ? Key::kEscape : Key::kOther;
  state_ = State::kGround;
  Emit(key);
}

std::optional<Key> KeyDecoder::Peek() const {
  if (keys_.empty()) return std::nullopt;
  return keys_.front();
}

std::optional<Key> KeyDecoder::Take() {
  if (keys_.empty()) return std::nullopt;
  const Key key = keys_.front();
  keys_.pop_front();
  return key;
}

void KeyDecoder::Clear() {
  keys_.clear();
  state_ = State::kGround;
  alt_ = false;
}

void KeyDecoder::FeedGround(int input) {
  if (input > 0xFF) {
    Emit(KeyOfCode(input));
  } else if (input == kEscapeByte) {
    state_ = State::kEscape;
  } else if (input == kDeleteByte) {
    Emit(Key::kBackspace);
  } else if (input < 0x80) {
    Emit(CharacterKey(static_cast<std::uint8_t>(input)));
  } else {
    StartUtf8(input);
  }
}

void KeyDecoder::FeedEscape(int input) {
  if (input == '[' || input == 'O') {
    state_ = input == '[' ? State::kCsi : State::kSs3;
    sequence_.assign(1, static_cast<char>(input));
  } else if (input == kEscapeByte) {
    // A second Escape is Alt with Escape, or Alt with a sequence that the
    // second Escape starts; a third one ends the pair and starts afresh.
    if (alt_) {
      Emit(Key::kOther);
    } else {
      alt_ = true;
    }
  } else {
    // Alt with a key: the key is decoded whole and reported as kOther.
    alt_ = true;
    state_ = State::kGround;
    FeedGround(input);
  }
}

void KeyDecoder::FeedSequence(int input) {
  if (state_ == State::kCsi && sequence_ == "[" && input == '[') {
    // The Linux console's F1 to F5: Escape, two brackets, one letter.
    state_ = State::kLinuxFunction;
    sequence_ += '[';
  } else if (state_ != State::kLinuxFunction && IsSequenceMiddle(input)) {
    if (sequence_.size() < kLongestKept) sequence_ += static_cast<char>(input);
  } else if (IsSequenceFinal(input)) {
    if (sequence_.size() < kLongestKept) sequence_ += static_cast<char>(input);
    FinishSequence();
  } else {
    // Anything else cuts the sequence short; the input is a key of its own.
    state_ = State::kGround;
    Emit(Key::kOther);
    FeedGround(input);
  }
}

void KeyDecoder::FinishSequence() {
  state_ = State::kGround;
  for (const KnownSequence& known : kKnownSequences) {
    if (known.body == sequence_) {
      Emit(known.key);
      return;
    }
  }
  Emit(Key::kOther);
}

void KeyDecoder::StartUtf8(int lead) {
  // The ranges exclude overlong forms, surrogates and code points above
  // U+10FFFF, so only valid UTF-8 is ever assembled.
  utf8Low_ = 0x80;
  utf8High_ = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    utf8Missing_ = 1;
    codePoint_ = static_cast<char32_t>(lead & 0x1F);
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    utf8Missing_ = 2;
    codePoint_ = static_cast<char32_t>(lead & 0x0F);
    if (lead == 0xE0) utf8Low_ = 0xA0;
    if (lead == 0xED) utf8High_ = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    utf8Missing_ = 3;
    codePoint_ = static_cast<char32_t>(lead & 0x07);
    if (lead == 0xF0) utf8Low_ = 0x90;
    if (lead == 0xF4) utf8High_ = 0x8F;
  } else {
    Emit(Key::kOther);  // a continuation byte or a byte that never starts one
    return;
  }
  state_ = State::kUtf8;
}

void KeyDecoder::FeedUtf8(int input) {
  if (input < utf8Low_ || input > utf8High_) {
    // The character is cut short; the input is a key of its own.
    state_ = State::kGround;
    Emit(Key::kOther);
    FeedGround(input);
    return;
  }
  codePoint_ = (codePoint_ << 6) | static_cast<char32_t>(input & 0x3F);
  utf8Low_ = 0x80;
  utf8High_ = 0xBF;
  if (--utf8Missing_ > 0) return;
  state_ = State::kGround;
  const std::optional<std::uint8_t> code = CodeOfGlyph(codePoint_);
  Emit(code ? CharacterKey(*code) : Key::kOther);
}

Key KeyDecoder::KeyOfCode(int code) const {
  switch (code) {
    case KEY_UP: return Key::kUp;
    case KEY_DOWN: return Key::kDown;
    case KEY_LEFT: return Key::kLeft;
    case KEY_RIGHT: return Key::kRight;
    case KEY_HOME: return Key::kHome;
    case KEY_END: return Key::kEnd;
    case KEY_IC: return Key::kInsert;
    case KEY_DC: return Key::kDelete;
    case KEY_PPAGE: return Key::kPageUp;
    case KEY_NPAGE: return Key::kPageDown;
    case KEY_BACKSPACE: return Key::kBackspace;
    case KEY_ENTER: return Key::kEnter;
    // Some terminal descriptions (linux) name Ctrl+Z the suspend key.
    case KEY_SUSPEND: return ControlKey('Z');
    default: break;
  }
  if (code >= KEY_F(1) && code <= KEY_F(12)) {
    return static_cast<Key>(static_cast<int>(Key::kF1) + (code - KEY_F(1)));
  }
  for (const ExtendedKeyCode& extended : extendedKeys_) {
    if (extended.code == code) return extended.key;
  }
  return Key::kOther;
}

void KeyDecoder::Emit(Key key) {
  keys_.push_back(alt_ ? Key::kOther : key);
  alt_ = false;
}

}  // namespace partseek::host
