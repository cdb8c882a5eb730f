// The keys line input knows. Codes 0 to 255 are the character codes keys
// give: printable characters, Ctrl+A to Ctrl+Z as 1 to 26, Enter as 13,
// Backspace as 8, Tab as 9, Escape as 27, Ctrl+\ Ctrl+] Ctrl+^ Ctrl+_ as 28
// to 31. The values from 256 on are keys that give no character code.
#pragma once

#include <cstdint>

namespace partseek {

enum class Key : std::uint16_t {
  kBackspace = 8,
  kTab = 9,
  kCtrlJ = 10,
  kEnter = 13,
  kEscape = 27,

  kDelete = 256,
  kInsert,
  kLeft,
  kRight,
  kUp,
  kDown,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kCtrlLeft,
  kCtrlRight,
  kCtrlHome,
  kCtrlEnd,
  kCtrlPageUp,
  kCtrlPageDown,
  kBreak,  // Ctrl+Break
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kOther,  // any key the keyboard cannot name (Alt combinations and the like)
};

// The key that gives this character code.
constexpr Key CharacterKey(std::uint8_t code) { return static_cast<Key>(code); }

// Ctrl with a capital letter or with @ [ \ ] ^ _ gives the codes 0 to 31.
// ControlCode is that code, for a switch over character codes (a switch over
// Key may name only the keys listed above); ControlKey is the key.
constexpr std::uint8_t ControlCode(char c) { return static_cast<std::uint8_t>(c - '@'); }
constexpr Key ControlKey(char c) { return CharacterKey(ControlCode(c)); }

constexpr bool IsCharacterKey(Key key) { return static_cast<int>(key) < 256; }
constexpr std::uint8_t CharacterCode(Key key) { return static_cast<std::uint8_t>(key); }

}  // namespace partseek
