// The line being typed at a reply: its text (at most 255 characters), the
// editing position and the overwrite or insert mode, with the key table of
// line input. Drawing is left to ReadLine.
#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "console/key.hpp"

namespace partseek {

inline constexpr std::size_t kLineLimit = 255;

// What a key asks of ReadLine beyond the edit it made.
enum class KeyResult {
  kEdited,                 // the text, the position or the mode may have changed
  kBell,                   // refused: nothing changed
  kAccept,                 // Enter
  kBreakOff,               // Ctrl+C or Ctrl+Break
  kToggleFunctionKeyLine,  // Ctrl+T
};

// The keys that put their character into the line.
bool IsPrintableKey(Key key);

class LineEditor {
 public:
  KeyResult Apply(Key key);

  // Puts all the characters, or refuses them all with the bell when the line
  // would grow beyond the limit.
  KeyResult ApplyPrintable(std::span<const Key> keys);

  const std::string& text() const { return text_; }
  std::size_t position() const { return position_; }
  bool insertMode() const { return insert_; }

 private:
  // Overwrites or inserts at the position; false when the line would grow
  // beyond the limit.
  bool Put(std::string_view characters);
  void PreviousWord();
  void NextWord();

  std::string text_;
  std::size_t position_ = 0;
  bool insert_ = false;
};

}  // namespace partseek
