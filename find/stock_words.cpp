// Words and blanks of a stock line.
#include "find/stock_words.hpp"

#include <cstddef>

namespace partseek::find {

namespace {}  // namespace

// Cuts stock text into trimmed pieces and words, with one test of what a blank is for both. The
// pieces are views, so the caller's text must outlive them; LowerCase makes a copy instead.
bool IsStockBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view TrimmedBlanks(std::string_view text) {
  while (!text.empty() && IsStockBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsStockBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  for (;;) {
    while (at < text.size() && IsStockBlank(text[at])) ++at;
    // Blanks at the end stop here, so no empty word is ever added.
    if (at == text.size()) return words;
    const std::size_t start = at;
    while (at < text.size() && !IsStockBlank(text[at])) ++at;
    words.push_back(text.substr(start, at - start));
  }
}

std::string_view Spanning(std::string_view first, std::string_view last) {
  // The first word must not start after the last one ends: a negative difference would become a
  // huge length.
  return std::string_view(first.data(),
                          static_cast<std::size_t>(last.data() + last.size() - first.data()));
}

std::string LowerCase(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = LowerLetter(c);
  return lowered;
}

bool EndsWithAnyCase(std::string_view text, std::string_view word) {
  // The size test comes first because the unsigned subtraction would wrap on a shorter text.
  return text.size() >= word.size() && IsWordAnyCase(text.substr(text.size() - word.size()), word);
}

}  // namespace partseek::find
