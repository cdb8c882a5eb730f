// The key decoder on any stream of bytes with pauses of any length between
// them. Every key it gives is a key line input knows; it never gives more
// keys than bytes fed plus pauses that ended something begun, and what it
// keeps of a sequence has a fixed size, so nothing grows without bound; a
// pause shorter than the wait limit changes nothing, a longer one ends what
// is begun with one key; a complete terminal report, however slow within
// its gaps, gives no character key; a glyph typed on its own is one key,
// never a control; DropUntil drops exactly the keys before the one asked
// for. Every character code, so every one fed or decoded, has a glyph the
// terminal can show: one printable character in valid UTF-8, never a
// control (checked once for all 256).
//
// The first byte chooses the setup: bit 0 a single-byte character set
// (code page 437 itself) instead of UTF-8, bit 1 keys from a terminal
// description. Then comes a series of steps, each led by a byte c whose low
// three bits say what it is, with a = c >> 3 (0 to 31):
//   0, 7  the next 1 + a bytes are fed as they are
//   1     no input for a time set by the next byte n: n below 128 is n
//         milliseconds (both sides of the Escape gap), from 128 on the
//         sequence gap - 64 + (n - 128) (both sides of it)
//   2     a complete report, a & 3 its kind (control sequence, mouse,
//         string ended by BEL, string ended by Escape backslash), a & 4 fed
//         with a pause just short of the gap after each byte, the next
//         byte its length, the bytes after it its content
//   3     the glyph of the next byte's code, as the terminal sends it
//   4     the next 1 + a bytes fed without taking the keys, then DropUntil
//         a key chosen by the byte after them
//   5     the next byte repeated 8 times the byte after it, plus one
//   6     Clear
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/line_editor.hpp"
#include "host/cp437.hpp"
#include "host/key_decoder.hpp"
#include "tests/fuzz/byte_reader.hpp"
#include "tests/fuzz/fuzz_check.hpp"

namespace {

using partseek::Key;
using partseek::fuzz::ByteReader;
using partseek::fuzz::Check;
using partseek::host::KeyDecoder;
using partseek::host::KeyDecoderSetup;

constexpr std::uint8_t kEscapeByte = 0x1B;
constexpr std::uint8_t kBell = 0x07;

bool IsKnownKey(Key key) {
  const int value = static_cast<int>(key);
  return value <= 255 ||
         (value >= static_cast<int>(Key::kDelete) && value <= static_cast<int>(Key::kOther));
}

// One character in well-formed UTF-8 (no overlong form, no surrogate, at
// most U+10FFFF), and nothing after it.
std::optional<char32_t> DecodeOne(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t point = 0;
  char32_t lowest = 0;
  if (lead < 0x80) {
    length = 1;
    point = lead;
  } else if (lead >= 0xC0 && lead < 0xE0) {
    length = 2;
    point = lead & 0x1F;
    lowest = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
    point = lead & 0x0F;
    lowest = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF8) {
    length = 4;
    point = lead & 0x07;
    lowest = 0x10000;
  } else {
    return std::nullopt;
  }
  if (text.size() != length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    point = point << 6 | (next & 0x3F);
  }
  if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
    return std::nullopt;
  }
  return point;
}

// Characters a terminal does not draw as a glyph of one cell: controls,
// the invisible format characters and the noncharacters.
bool IsShowable(char32_t point) {
  if (point < 0x20 || (point >= 0x7F && point <= 0x9F)) return false;
  if (point == 0xAD || (point >= 0x200B && point <= 0x200F)) return false;
  if ((point >= 0x2028 && point <= 0x202E) || (point >= 0x2060 && point <= 0x206F)) return false;
  if (point == 0xFEFF || (point >= 0xFDD0 && point <= 0xFDEF)) return false;
  if ((point & 0xFFFE) == 0xFFFE) return false;
  return true;
}

void CheckGlyph(std::uint8_t code) {
  const char32_t glyph = partseek::host::GlyphOf(code);
  const std::optional<char32_t> written = DecodeOne(partseek::host::GlyphUtf8(code));
  Check(written.has_value(), "a glyph's UTF-8 is not one well-formed character");
  Check(*written == glyph, "a glyph's UTF-8 is another character than the glyph");
  Check(IsShowable(glyph), "a character code shows a control or an invisible character");
  const std::optional<std::uint8_t> back = partseek::host::CodeOfGlyph(glyph);
  Check(back.has_value(), "a glyph shown on the screen cannot be typed back");
  Check(partseek::host::GlyphOf(*back) == glyph, "a typed glyph gives a code of another glyph");
}

// The glyph table is fixed, so once per process is enough.
void CheckEveryGlyphOnce() {
  static bool checked = false;
  if (checked) return;
  for (int code = 0; code < 256; ++code) CheckGlyph(static_cast<std::uint8_t>(code));
  checked = true;
}

KeyDecoderSetup SetupOf(std::uint8_t choice) {
  KeyDecoderSetup setup;
  if ((choice & 1) != 0) {
    partseek::host::EightBitKeys keys;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      keys[i] =
          partseek::host::KeyOfGlyph(partseek::host::GlyphOf(static_cast<std::uint8_t>(0x80 + i)));
    }
    setup.eightBitKeys = keys;
  }
  if ((choice & 2) != 0) {
    // Keys without a character code, none of them the start of a report.
    setup.terminalKeys = {
        {"A", Key::kUp}, {"[I", Key::kPageUp}, {"[1;5D", Key::kCtrlLeft}, {"OP", Key::kF4}};
  }
  return setup;
}

class Run {
 public:
  explicit Run(KeyDecoderSetup setup)
      : eightBit_(setup.eightBitKeys.has_value()), decoder_(std::move(setup)) {}

  void Feed(std::uint8_t byte) {
    const std::size_t before = given_;
    FeedHeld(byte);
    TakeAll();
    // The most one byte can do: end a cut sequence and be a key itself.
    Check(given_ - before <= 2, "one byte fed gave more than two keys");
  }

  void Pause(int milliseconds) {
    const int limit = decoder_.WaitLimitMs();
    const std::size_t before = given_;
    decoder_.NoInputFor(milliseconds);
    const bool ends = limit >= 0 && milliseconds >= limit;
    if (ends) ++flushes_;
    TakeAll();
    if (ends) {
      Check(given_ - before == 1, "a pause that ends a sequence did not give exactly one key");
      Check(!decoder_.InSequence(), "a sequence goes on after the pause that ended it");
      Check(last_ == Key::kOther || (limit == KeyDecoder::kEscapeGapMs && last_ == Key::kEscape),
            "a pause gave a key other than Escape or the bell");
    } else {
      Check(given_ == before, "a pause that ends nothing gave a key");
      Check(decoder_.WaitLimitMs() == limit, "a pause shorter than the limit changed the state");
    }
    CheckLimit();
  }

  // A report as a terminal sends it: Escape, then the body. Started with
  // nothing begun, it gives no character key, at most one key, and leaves
  // nothing begun; pauses short of the gap in between change nothing.
  void FeedReport(std::string_view body, bool slowly, bool pasteMarker) {
    const bool ground = !decoder_.InSequence();
    const std::size_t before = given_;
    std::string bytes(1, static_cast<char>(kEscapeByte));
    bytes += body;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      Feed(static_cast<std::uint8_t>(bytes[i]));
      if (!ground || i + 1 == bytes.size()) continue;
      Check(given_ == before, "a report under way gave a key");
      const int gap = i == 0 ? KeyDecoder::kEscapeGapMs : KeyDecoder::kSequenceGapMs;
      Check(decoder_.WaitLimitMs() == gap, "a report under way waits another time than its gap");
      if (slowly) Pause(gap - 1);
    }
    if (!ground) return;
    Check(!decoder_.InSequence(), "a complete report leaves something begun");
    Check(given_ - before == (pasteMarker ? 0 : 1), "a report gave other than one key");
    if (given_ > before) {
      Check(!partseek::IsCharacterKey(last_), "a terminal report gave a character key");
    }
  }

  // Typed with nothing begun, a glyph is one key: the character showing it
  // where line input stores that character, the bell otherwise.
  void FeedGlyph(std::uint8_t code) {
    const bool ground = !decoder_.InSequence();
    const std::size_t before = given_;
    const bool oneByte = eightBit_ && code >= 0x80;
    if (oneByte) {
      Feed(code);
    } else {
      for (char byte : partseek::host::GlyphUtf8(code)) Feed(static_cast<std::uint8_t>(byte));
    }
    // In a single-byte set a UTF-8 form is several characters of that set.
    if (!ground || (eightBit_ && !oneByte && partseek::host::GlyphOf(code) >= 0x80)) return;
    Check(given_ - before == 1, "a typed glyph did not give exactly one key");
    const std::optional<std::uint8_t> typed =
        partseek::host::CodeOfGlyph(partseek::host::GlyphOf(code));
    const Key expected = partseek::IsPrintableKey(partseek::CharacterKey(*typed))
                             ? partseek::CharacterKey(*typed)
                             : Key::kOther;
    Check(last_ == expected, "a typed glyph gave another key than its character or the bell");
    Check(!partseek::IsCharacterKey(last_) || partseek::IsPrintableKey(last_),
          "a typed glyph gave a control key");
  }

  // Bytes whose keys stay in the decoder; then DropUntil, checked against a
  // copy of the decoder that keeps every key.
  void FeedHeldThenDrop(const std::vector<std::uint8_t>& bytes, std::uint8_t choice) {
    for (std::uint8_t byte : bytes) FeedHeld(byte);
    KeyDecoder copy = decoder_;
    std::vector<Key> pending;
    while (const std::optional<Key> key = copy.Take()) pending.push_back(*key);
    Check(pending.size() <= 2 * bytes.size(), "held bytes gave more than two keys each");
    const Key wanted = !pending.empty() && choice % 2 == 0
                           ? pending[choice / 2 % pending.size()]
                           : static_cast<Key>(choice % 2 == 0 ? choice : 256 + choice % 30);
    const auto found = std::find(pending.begin(), pending.end(), wanted);
    Check(decoder_.DropUntil(wanted) == (found != pending.end()),
          "DropUntil told wrongly whether the key was there");
    const std::vector<Key> kept(found == pending.end() ? pending.begin() : found, pending.end());
    Check(TakeAll() == kept, "DropUntil dropped other keys than those before it");
    CheckLimit();
  }

  void Clear() {
    decoder_.Clear();
    Check(!decoder_.InSequence(), "a sequence goes on after Clear");
    Check(!decoder_.Peek().has_value(), "a key is left after Clear");
    CheckLimit();
  }

  void CheckLimit() const {
    const int limit = decoder_.WaitLimitMs();
    Check(limit == -1 || limit == KeyDecoder::kEscapeGapMs || limit == KeyDecoder::kSequenceGapMs,
          "a wait limit other than none or one of the gaps");
    Check(decoder_.InSequence() == (limit != -1), "the wait limit disagrees with InSequence");
  }

 private:
  void FeedHeld(std::uint8_t byte) {
    decoder_.Feed(byte);
    ++fed_;
    CheckLimit();
  }

  std::vector<Key> TakeAll() {
    std::vector<Key> keys;
    for (;;) {
      const std::optional<Key> peeked = decoder_.Peek();
      const std::optional<Key> taken = decoder_.Take();
      Check(peeked == taken, "Take gave another key than Peek showed");
      if (!taken) return keys;
      Check(IsKnownKey(*taken), "a decoded key is no key line input knows");
      keys.push_back(*taken);
      last_ = *taken;
      ++given_;
      Check(given_ <= fed_ + flushes_, "more keys than bytes fed and pauses ending a sequence");
    }
  }

  bool eightBit_;
  KeyDecoder decoder_;
  std::size_t fed_ = 0;
  std::size_t flushes_ = 0;
  std::size_t given_ = 0;
  Key last_ = Key::kOther;
};

int PauseOf(std::uint8_t n) { return n < 128 ? n : KeyDecoder::kSequenceGapMs - 64 + (n - 128); }

// The body after the Escape of a complete report of the given kind.
std::string ReportBody(int kind, ByteReader& input) {
  const std::size_t length = input.Next() % 24;
  std::string body;
  switch (kind) {
    case 0: {  // Escape [, parameters and intermediates, one final byte
      body = "[";
      for (std::size_t i = 0; i < length; ++i) body += static_cast<char>(0x20 + input.Next() % 32);
      const char last = static_cast<char>(0x40 + input.Next() % 63);
      // Without parameters these two start the Linux console's function
      // keys and the mouse report, which are no complete sequences yet.
      if (length == 0 && (last == '[' || last == 'M')) body += '0';
      body += last;
      break;
    }
    case 1:  // Escape [ M and three raw bytes of any value
      body = "[M";
      for (int i = 0; i < 3; ++i) body += static_cast<char>(input.Next());
      break;
    default: {  // a string: any bytes up to its terminator
      constexpr std::string_view kIntroducers = "]P_^X";
      body = kIntroducers[input.Next() % kIntroducers.size()];
      for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t byte = input.Next();
        body += static_cast<char>(byte == kBell || byte == kEscapeByte ? 'x' : byte);
      }
      body += kind == 2 ? "\a" : "\x1b\\";
      break;
    }
  }
  return body;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  CheckEveryGlyphOnce();
  ByteReader input(data, size);
  Run run(SetupOf(input.Next()));
  while (!input.empty()) {
    const std::uint8_t step = input.Next();
    const int argument = step >> 3;
    switch (step & 7) {
      case 0:
      case 7:
        for (int i = 0; i <= argument && !input.empty(); ++i) run.Feed(input.Next());
        break;
      case 1: run.Pause(PauseOf(input.Next())); break;
      case 2: {
        const std::string body = ReportBody(argument & 3, input);
        run.FeedReport(body, (argument & 4) != 0, body == "[200~" || body == "[201~");
        break;
      }
      case 3: run.FeedGlyph(input.Next()); break;
      case 4: {
        std::vector<std::uint8_t> bytes;
        for (int i = 0; i <= argument && !input.empty(); ++i) bytes.push_back(input.Next());
        run.FeedHeldThenDrop(bytes, input.Next());
        break;
      }
      case 5: {
        const std::uint8_t byte = input.Next();
        const int count = 1 + 8 * input.Next();
        for (int i = 0; i < count; ++i) run.Feed(byte);
        break;
      }
      case 6: run.Clear(); break;
    }
  }
  return 0;
}
