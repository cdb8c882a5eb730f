// Key decoding: a small state machine over bytes.
#include "host/key_decoder.hpp"

#include <algorithm>
#include <utility>

#include "console/line_editor.hpp"
#include "host/cp437.hpp"

namespace partseek::host {

namespace {

constexpr std::uint8_t kBell = 0x07;
constexpr std::uint8_t kEscapeByte = 0x1B;
constexpr std::uint8_t kDeleteByte = 0x7F;
// The bodies of the bracketed paste markers, sent around pasted text.
constexpr std::string_view kPasteStart = "[200~";
constexpr std::string_view kPasteEnd = "[201~";
// Escape [ M with no parameters starts a mouse report of three raw bytes.
constexpr std::string_view kMouseReport = "[M";
constexpr int kMouseReportBytes = 3;
// Escape [ [ and one letter: the Linux console's F1 to F5.
constexpr std::string_view kLinuxFunction = "[[";

struct KnownSequence {
  std::string_view body;  // what follows the Escape
  Key key;
};

// Sequences of xterm-like terminals (xterm, tmux, screen, rxvt, the Linux
// console), for keys a terminal description lacks or has none for. Arrow
// keys come both in normal and in application cursor mode; the numeric
// keypad in application mode sends the SS3 forms near the end.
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
bool IsSequenceMiddle(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }
bool IsSequenceFinal(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

// The bytes after an Escape that start a control string (operating system
// command, device control, application program command, privacy message,
// start of string), which runs to BEL or to Escape backslash.
bool StartsString(std::uint8_t byte) {
  return byte == ']' || byte == 'P' || byte == '_' || byte == '^' || byte == 'X';
}

}  // namespace

KeyDecoder::KeyDecoder() = default;

KeyDecoder::KeyDecoder(KeyDecoderSetup setup)
    : terminalKeys_(std::move(setup.terminalKeys)), eightBitKeys_(setup.eightBitKeys) {}

void KeyDecoder::Feed(std::uint8_t byte) {
  switch (state_) {
    case State::kGround: FeedGround(byte); return;
    case State::kEscape: FeedEscape(byte); return;
    case State::kCsi:
    case State::kSs3:
    case State::kLinuxFunction: FeedSequence(byte); return;
    case State::kMouse: FeedMouse(); return;
    case State::kString: FeedString(byte); return;
    case State::kStringEscape: FeedStringEscape(byte); return;
    case State::kUtf8: FeedUtf8(byte); return;
  }
}

void KeyDecoder::Feed(std::string_view bytes) {
  for (char byte : bytes) Feed(static_cast<std::uint8_t>(byte));
}

int KeyDecoder::WaitLimitMs() const {
  switch (state_) {
    case State::kGround: return -1;
    case State::kEscape: return kEscapeGapMs;
    default: return kSequenceGapMs;
  }
}

void KeyDecoder::NoInputFor(int milliseconds) {
  if (state_ == State::kGround || milliseconds < WaitLimitMs()) return;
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

bool KeyDecoder::DropUntil(Key key) {
  const auto found = std::find(keys_.begin(), keys_.end(), key);
  if (found == keys_.end()) return false;
  keys_.erase(keys_.begin(), found);
  return true;
}

void KeyDecoder::FeedGround(std::uint8_t byte) {
  if (byte == kEscapeByte) {
    state_ = State::kEscape;
  } else if (byte == kDeleteByte) {
    Emit(Key::kBackspace);
  } else if (byte < 0x80) {
    Emit(CharacterKey(byte));
  } else if (eightBitKeys_) {
    Emit((*eightBitKeys_)[byte - 0x80]);
  } else {
    StartUtf8(byte);
  }
}

void KeyDecoder::FeedEscape(std::uint8_t byte) {
  if (byte == kEscapeByte) {
    // A second Escape is Alt with Escape, or Alt with a sequence that the
    // second Escape starts; a third one ends the pair and starts afresh.
    if (alt_) {
      Emit(Key::kOther);
    } else {
      alt_ = true;
    }
    return;
  }
  sequenceLength_ = 0;
  Keep(byte);
  if (FinishIfTerminalKey()) return;
  if (byte == '[') {
    state_ = State::kCsi;
  } else if (byte == 'O') {
    state_ = State::kSs3;
  } else if (StartsString(byte)) {
    state_ = State::kString;
  } else {
    // Alt with a key: the key is decoded whole and reported as kOther.
    alt_ = true;
    state_ = State::kGround;
    FeedGround(byte);
  }
}

void KeyDecoder::FeedSequence(std::uint8_t byte) {
  if (state_ != State::kLinuxFunction && IsSequenceMiddle(byte)) {
    Keep(byte);
    FinishIfTerminalKey();
  } else if (IsSequenceFinal(byte)) {
    Keep(byte);
    if (FinishIfTerminalKey()) return;
    if (state_ == State::kCsi && Kept() == kLinuxFunction) {
      state_ = State::kLinuxFunction;
    } else if (state_ == State::kCsi && Kept() == kMouseReport) {
      state_ = State::kMouse;
      mouseMissing_ = kMouseReportBytes;
    } else {
      FinishSequence();
    }
  } else {
    CutShort(byte);
  }
}

void KeyDecoder::FeedMouse() {
  // Button and position as raw bytes of any value: none of them ends or
  // starts anything.
  if (--mouseMissing_ > 0) return;
  state_ = State::kGround;
  Emit(Key::kOther);
}

void KeyDecoder::FeedString(std::uint8_t byte) {
  if (byte == kBell) {
    state_ = State::kGround;
    Emit(Key::kOther);
  } else if (byte == kEscapeByte) {
    state_ = State::kStringEscape;
  }
  // Every other byte, of any value, is part of the string.
}

void KeyDecoder::FeedStringEscape(std::uint8_t byte) {
  state_ = State::kGround;
  Emit(Key::kOther);
  if (byte == '\\') return;  // the string terminator
  // Any other Escape ends the string unfinished and starts afresh.
  state_ = State::kEscape;
  FeedEscape(byte);
}

void KeyDecoder::Keep(std::uint8_t byte) {
  if (sequenceLength_ < sequence_.size()) sequence_[sequenceLength_++] = static_cast<char>(byte);
}

bool KeyDecoder::FinishIfTerminalKey() {
  if (sequenceLength_ > kLongestKept) return false;
  for (const KeySequence& known : terminalKeys_) {
    if (known.body == Kept()) {
      state_ = State::kGround;
      Emit(known.key);
      return true;
    }
  }
  return false;
}

void KeyDecoder::FinishSequence() {
  state_ = State::kGround;
  if (Kept() == kPasteStart || Kept() == kPasteEnd) {
    // The pasted text between the markers comes as typed keys; the markers
    // themselves are no key.
    alt_ = false;
    return;
  }
  for (const KnownSequence& known : kKnownSequences) {
    if (known.body == Kept()) {
      Emit(known.key);
      return;
    }
  }
  Emit(Key::kOther);
}

void KeyDecoder::CutShort(std::uint8_t byte) {
  // The byte is a key of its own.
  state_ = State::kGround;
  Emit(Key::kOther);
  FeedGround(byte);
}

void KeyDecoder::StartUtf8(std::uint8_t lead) {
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

void KeyDecoder::FeedUtf8(std::uint8_t byte) {
  if (byte < utf8Low_ || byte > utf8High_) {
    CutShort(byte);  // the character is cut short
    return;
  }
  codePoint_ = (codePoint_ << 6) | static_cast<char32_t>(byte & 0x3F);
  utf8Low_ = 0x80;
  utf8High_ = 0xBF;
  if (--utf8Missing_ > 0) return;
  state_ = State::kGround;
  Emit(KeyOfGlyph(codePoint_));
}

void KeyDecoder::Emit(Key key) {
  keys_.push_back(alt_ ? Key::kOther : key);
  alt_ = false;
}

Key KeyOfGlyph(char32_t glyph) {
  const std::optional<std::uint8_t> code = CodeOfGlyph(glyph);
  if (!code) return Key::kOther;
  // A picture glyph of a control code is that character only where line
  // input stores the code as a character; it never acts as the control.
  const Key key = CharacterKey(*code);
  return IsPrintableKey(key) ? key : Key::kOther;
}

}  // namespace partseek::host
