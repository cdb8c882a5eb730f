// The key capabilities of the terminal description, and the locale's
// eight-bit keys.
#include "host/key_setup.hpp"

#include "host/capability.hpp"

// Last: term.h defines macros with short names (lines, columns, bell, ...).
#include <curses.h>
#include <term.h>

namespace partseek::host {

namespace {

struct NamedKey {
  const char* capability;
  Key key;
};

// Capability names of the keys line input knows; the ones with a 5 are the
// keys with Ctrl held.
constexpr NamedKey kNamedKeys[] = {
    {"kcuu1", Key::kUp},
    {"kcud1", Key::kDown},
    {"kcub1", Key::kLeft},
    {"kcuf1", Key::kRight},
    {"khome", Key::kHome},
    {"kend", Key::kEnd},
    {"kich1", Key::kInsert},
    {"kdch1", Key::kDelete},
    {"kpp", Key::kPageUp},
    {"knp", Key::kPageDown},
    {"kent", Key::kEnter},
    {"kf1", Key::kF1},
    {"kf2", Key::kF2},
    {"kf3", Key::kF3},
    {"kf4", Key::kF4},
    {"kf5", Key::kF5},
    {"kf6", Key::kF6},
    {"kf7", Key::kF7},
    {"kf8", Key::kF8},
    {"kf9", Key::kF9},
    {"kf10", Key::kF10},
    {"kf11", Key::kF11},
    {"kf12", Key::kF12},
    {"kLFT5", Key::kCtrlLeft},
    {"kRIT5", Key::kCtrlRight},
    {"kHOM5", Key::kCtrlHome},
    {"kEND5", Key::kCtrlEnd},
    {"kPRV5", Key::kCtrlPageUp},
    {"kNXT5", Key::kCtrlPageDown},
};

constexpr char kEscape = '\x1b';

}  // namespace

KeyDecoderSetup TerminalKeySetup(bool fromDescription, const LocaleCharset& charset) {
  KeyDecoderSetup setup;
  if (fromDescription) {
    for (const NamedKey& named : kNamedKeys) {
      const char* sequence = tigetstr(named.capability);
      // Only escape sequences: single bytes keep their own meaning.
      if (!Present(sequence) || sequence[0] != kEscape || sequence[1] == '\0') continue;
      setup.terminalKeys.push_back({std::string(sequence + 1), named.key});
    }
  }
  if (charset.eightBitGlyphs) {
    EightBitKeys keys;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const char32_t glyph = (*charset.eightBitGlyphs)[i];
      keys[i] = glyph == 0 ? Key::kOther : KeyOfGlyph(glyph);
    }
    setup.eightBitKeys = keys;
  }
  return setup;
}

}  // namespace partseek::host
