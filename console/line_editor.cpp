// The key table of line input, on the line model alone.
#include "console/line_editor.hpp"

#include <algorithm>

namespace partseek {

namespace {

// Applies keys one at a time to the typed line and tells the caller what remains to be done. Apply
// takes a key as a character if it can, otherwise turns Ctrl codes into named keys and edits by
// those. Text grows only through Put, which holds it to kLineLimit, and the position stays between
// 0 and the text's length, which the erasing and replacing code relies on.
bool IsWordCharacter(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Each Ctrl combination of the table acts as the key it stands for.
Key NamedKey(Key key) {
  // Keys from 256 on must leave before CharacterCode cuts them to eight bits: kLeft, 258, would
  // become 2 and be taken for Ctrl+B.
  if (!IsCharacterKey(key)) return key;
  switch (CharacterCode(key)) {
    case ControlCode('B'): return Key::kCtrlLeft;
    case ControlCode('C'): return Key::kBreak;
    case ControlCode('E'): return Key::kCtrlEnd;
    case ControlCode('F'): return Key::kCtrlRight;
    case ControlCode('K'): return Key::kHome;
    case ControlCode('N'): return Key::kEnd;
    case ControlCode('R'): return Key::kInsert;
    case ControlCode('U'): return Key::kEscape;
    case ControlCode('\\'): return Key::kRight;
    case ControlCode(']'): return Key::kLeft;
    default: return key;
  }
}

}  // namespace

bool IsPrintableKey(Key key) {
  if (!IsCharacterKey(key)) return false;
  const std::uint8_t code = CharacterCode(key);
  if (code >= ' ') return code != 127;  // 32 to 126 and 128 to 255
  // These Ctrl letters put their code into the line, shown as its glyph.
  switch (code) {
    case ControlCode('A'):
    case ControlCode('D'):
    case ControlCode('O'):
    case ControlCode('P'):
    case ControlCode('Q'):
    case ControlCode('S'):
    case ControlCode('V'):
    case ControlCode('W'):
    case ControlCode('X'):
    case ControlCode('Y'):
    case ControlCode('Z'): return true;
    default: return false;
  }
}

bool LineEditor::Put(std::string_view characters) {
  // Overwriting lengthens the line only past its end: with 10 characters, position 8 and 5 new
  // ones, the result is max(10, 13) = 13.
  const std::size_t grown = insert_ ? text_.size() + characters.size()
                                    : std::max(text_.size(), position_ + characters.size());
  if (grown > kLineLimit) return false;
  if (insert_) {
    text_.insert(position_, characters);
  } else {
    // In that example only the 2 characters left after the position are replaced, and the other 3
    // extend the line.
    text_.replace(position_, std::min(characters.size(), text_.size() - position_), characters);
  }
  position_ += characters.size();
  return true;
}

// Expects character keys only, since CharacterCode would cut a larger value to an unrelated
// character.
KeyResult LineEditor::ApplyPrintable(std::span<const Key> keys) {
  std::string characters;
  for (Key key : keys) characters += static_cast<char>(CharacterCode(key));
  return Put(characters) ? KeyResult::kEdited : KeyResult::kBell;
}

// Skips separators to the left, then the word itself, so it stops on a word's first character: in
// "12 ohm" it goes from 6 to 3, then to 0.
void LineEditor::PreviousWord() {
  while (position_ > 0 && !IsWordCharacter(text_[position_ - 1])) --position_;
  while (position_ > 0 && IsWordCharacter(text_[position_ - 1])) --position_;
}

// Leaves the current word first, then the separators: in "12 ohm" it goes from 0 to 3, then to the
// end at 6.
void LineEditor::NextWord() {
  while (position_ < text_.size() && IsWordCharacter(text_[position_])) ++position_;
  while (position_ < text_.size() && !IsWordCharacter(text_[position_])) ++position_;
}

KeyResult LineEditor::Apply(Key key) {
  // Characters, Backspace, Delete and Tab leave the insert mode as it is, while the cursor keys
  // end it.
  if (IsPrintableKey(key)) return ApplyPrintable({&key, 1});

  switch (NamedKey(key)) {
    case Key::kEnter: insert_ = false; return KeyResult::kAccept;
    case Key::kBreak: insert_ = false; return KeyResult::kBreakOff;
    case Key::kBackspace:
      if (position_ > 0) {
        text_.erase(--position_, 1);
      } else if (!text_.empty()) {
        // At the start of the line Backspace removes the first character instead, and the position
        // stays 0.
        text_.erase(0, 1);
      }
      return KeyResult::kEdited;
    case Key::kDelete:
      if (position_ < text_.size()) text_.erase(position_, 1);
      return KeyResult::kEdited;
    case Key::kLeft:
      insert_ = false;
      if (position_ > 0) --position_;
      return KeyResult::kEdited;
    case Key::kRight: {
      // At the end it adds a blank, typed in the mode in force; refused on a
      // full line, it changes nothing, the mode included.
      const bool added = position_ < text_.size() ? (++position_, true) : Put(" ");
      if (!added) return KeyResult::kBell;
      // Cleared only after Put, which reads the mode to choose between inserting and overwriting.
      insert_ = false;
      return KeyResult::kEdited;
    }
    case Key::kCtrlLeft:
      insert_ = false;
      PreviousWord();
      return KeyResult::kEdited;
    case Key::kCtrlRight:
      insert_ = false;
      NextWord();
      return KeyResult::kEdited;
    case Key::kHome:
      insert_ = false;
      position_ = 0;
      return KeyResult::kEdited;
    case Key::kEnd:
      insert_ = false;
      position_ = text_.size();
      return KeyResult::kEdited;
    case Key::kCtrlEnd:
      insert_ = false;
      text_.erase(position_);
      return KeyResult::kEdited;
    case Key::kEscape:
      insert_ = false;
      text_.clear();
      position_ = 0;
      return KeyResult::kEdited;
    // Position 5 takes 3 blanks and position 8 takes 8; in overwrite mode they replace the
    // characters there.
    case Key::kTab:
      // Blanks up to the next line position that is a multiple of 8.
      return Put(std::string(8 - position_ % 8, ' ')) ? KeyResult::kEdited : KeyResult::kBell;
    case Key::kInsert: insert_ = !insert_; return KeyResult::kEdited;
    case Key::kCtrlJ: insert_ = false; return KeyResult::kEdited;
    default: break;
  }
  // NamedKey passes Ctrl+T through unchanged, and Key has no name for it that the switch could
  // use.
  if (key == ControlKey('T')) return KeyResult::kToggleFunctionKeyLine;
  if (key >= Key::kF1 && key <= Key::kF12) return KeyResult::kEdited;  // they do nothing
  return KeyResult::kBell;
}

}  // namespace partseek
