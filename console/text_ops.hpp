// Text operations of the dialogue screens, on code page 437 byte texts.
// Only the letters a to z and A to Z change case; codes 128 to 255 never do.
#pragma once

#include <string>
#include <string_view>

namespace partseek {

// `count` copies of character `code`. A negative count or a code outside
// 0 to 255 throws RunTimeFailure with kIllegalFunctionCall.
std::string RepeatChar(int count, int code);

std::string UpperCase(std::string_view text);
std::string LowerCase(std::string_view text);

// The first n characters, or the whole text when it is shorter. A negative
// n throws RunTimeFailure with kIllegalFunctionCall.
std::string LeftPart(std::string_view text, int n);

// Same length and same codes; case matters.
bool TextEquals(std::string_view a, std::string_view b);

}  // namespace partseek
