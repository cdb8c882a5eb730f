// The words of a stock line or of a cell of a CSV stock: the runs of bytes
// between blanks (spaces, tabs, and the CR and LF a quoted cell may hold),
// and the letter-case-blind comparison the list's key words are read with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "find/letter_case.hpp"

namespace partseek::find {

bool IsStockBlank(char c);

std::string_view TrimmedBlanks(std::string_view text);

// The words of the text, in order, each a view into it.
std::vector<std::string_view> SplitWords(std::string_view text);

// The text from the start of the first word to the end of the last, with
// the blanks between them: both views into the same text.
std::string_view Spanning(std::string_view first, std::string_view last);

// The text with its letters A to Z in lower case.
std::string LowerCase(std::string_view text);

// Whether the text ends with the word in any letter case; the word is
// lower-case.
bool EndsWithAnyCase(std::string_view text, std::string_view word);

}  // namespace partseek::find
