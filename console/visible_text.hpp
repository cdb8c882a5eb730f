// Text from outside the program (an environment variable, a path, an error
// text) made safe to write into a message: on a terminal a control byte in
// it could move the cursor, change colours or retitle the window. Every
// control shows as \xHH instead, in lower-case hex: the bytes below 0x20,
// 0x7f, the C1 controls U+0080 to U+009F (each byte of their UTF-8), and
// every byte that is not part of valid UTF-8. A backslash doubles, so the
// escapes cannot be told apart from text. Valid UTF-8 stays as it is.
#pragma once

#include <string>
#include <string_view>

namespace partseek {

std::string VisibleText(std::string_view text);

}  // namespace partseek
