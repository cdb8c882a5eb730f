// Letters compared whatever their case, as the notation, the series names
// and the stock lists' key words are read: only A to Z have a case here,
// so a text of other bytes (the ohm sign, the micro sign) is compared as
// it is.
#pragma once

#include <cstddef>
#include <string_view>

namespace partseek::find {

inline char LowerLetter(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the text is the word in any letter case; the word is lower-case.
inline bool IsWordAnyCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (LowerLetter(text[i]) != word[i]) return false;
  }
  return true;
}

}  // namespace partseek::find
