// The key decoder on any stream of wgetch values with pauses of any length
// between them. Every key it gives is a key line input knows; it never gives
// more keys than values fed plus pauses that ended a sequence; a pause
// shorter than the sequence gap changes nothing; a glyph typed on its own
// comes back as a key that shows that glyph. Every character code, fed or
// decoded, has a glyph the terminal can show: one printable character in
// valid UTF-8, never a control.
//
// The input is a series of steps, each led by a byte c whose low two bits
// say what it is:
//   0  the next 1 + c/4 bytes are fed as they are
//   1  no input for c/4 milliseconds (0 to 63, both sides of the gap)
//   2  a KEY_* or extended key code from the next two bytes
//   3  c/4 odd: Clear; even: the UTF-8 glyph of the next byte's code is fed
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "host/cp437.hpp"
#include "host/key_decoder.hpp"
#include "tests/fuzz/byte_reader.hpp"
#include "tests/fuzz/fuzz_check.hpp"

// After the project headers: curses.h defines short macros such as OK.
#include <curses.h>

namespace {

using partseek::Key;
using partseek::fuzz::ByteReader;
using partseek::fuzz::Check;
using partseek::host::KeyDecoder;

constexpr int kFirstExtendedCode = KEY_MAX + 1;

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

class Run {
 public:
  Run()
      : decoder_({{kFirstExtendedCode, Key::kCtrlLeft},
                  {kFirstExtendedCode + 1, Key::kCtrlRight},
                  {kFirstExtendedCode + 2, Key::kCtrlEnd},
                  {kFirstExtendedCode + 3, Key::kCtrlHome}}) {}

  void Feed(int input) {
    const std::size_t before = given_;
    decoder_.Feed(input);
    ++fed_;
    if (input <= 0xFF) CheckGlyph(static_cast<std::uint8_t>(input));
    TakeAll();
    // The most one value can do: end a cut sequence and be a key itself.
    Check(given_ - before <= 2, "one value fed gave more than two keys");
  }

  void Pause(int milliseconds) {
    const bool waiting = decoder_.InSequence();
    const std::size_t before = given_;
    decoder_.NoInputFor(milliseconds);
    const bool ends = waiting && milliseconds >= KeyDecoder::kSequenceGapMs;
    if (ends) ++flushes_;
    TakeAll();
    if (ends) {
      Check(given_ - before == 1, "a pause that ends a sequence did not give exactly one key");
      Check(!decoder_.InSequence(), "a sequence goes on after the pause that ended it");
    } else {
      Check(given_ == before, "a pause that ends no sequence gave a key");
      Check(decoder_.InSequence() == waiting, "a pause shorter than the gap changed the state");
    }
  }

  void Clear() {
    decoder_.Clear();
    Check(!decoder_.InSequence(), "a sequence goes on after Clear");
    Check(!decoder_.Peek().has_value(), "a key is left after Clear");
  }

  // Typed outside any sequence, a glyph is one key showing that glyph.
  void FeedGlyph(std::uint8_t code) {
    const bool ground = !decoder_.InSequence();
    const std::size_t before = given_;
    for (char byte : partseek::host::GlyphUtf8(code)) {
      decoder_.Feed(static_cast<unsigned char>(byte));
      ++fed_;
      TakeAll();
    }
    if (!ground) return;
    Check(given_ - before == 1, "a typed glyph did not give exactly one key");
    Check(partseek::IsCharacterKey(last_), "a typed glyph gave a key without a character code");
    Check(partseek::host::GlyphOf(partseek::CharacterCode(last_)) == partseek::host::GlyphOf(code),
          "a typed glyph gave the code of another glyph");
  }

 private:
  void TakeAll() {
    for (;;) {
      const std::optional<Key> peeked = decoder_.Peek();
      const std::optional<Key> taken = decoder_.Take();
      Check(peeked == taken, "Take gave another key than Peek showed");
      if (!taken) return;
      Check(IsKnownKey(*taken), "a decoded key is no key line input knows");
      if (partseek::IsCharacterKey(*taken)) CheckGlyph(partseek::CharacterCode(*taken));
      last_ = *taken;
      ++given_;
      Check(given_ <= fed_ + flushes_, "more keys than values fed and pauses ending a sequence");
    }
  }

  KeyDecoder decoder_;
  std::size_t fed_ = 0;
  std::size_t flushes_ = 0;
  std::size_t given_ = 0;
  Key last_ = Key::kOther;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteReader input(data, size);
  Run run;
  while (!input.empty()) {
    const std::uint8_t step = input.Next();
    const int argument = step >> 2;
    switch (step & 3) {
      case 0:
        for (int i = 0; i <= argument && !input.empty(); ++i) run.Feed(input.Next());
        break;
      case 1: run.Pause(argument); break;
      case 2: {
        const int high = input.Next();
        const int code = 0x100 + ((high << 8 | input.Next()) % 0x200);
        run.Feed(code);
        break;
      }
      case 3:
        if (argument % 2 == 1) {
          run.Clear();
        } else {
          run.FeedGlyph(input.Next());
        }
        break;
    }
  }
  return 0;
}
