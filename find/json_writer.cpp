// JSON strings.
#include "find/json_writer.hpp"

namespace partseek::find {

// Appends the text between quotes, copying each plain run whole and then escaping the one byte
// that stopped it; empty text gives just the two quotes.
void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  // Runs of characters that need no escape go in whole.
  while (!text.empty()) {
    std::size_t plain = 0;
    // The cast keeps UTF-8 bytes from 0x80 up from counting as negative, and so as control
    // characters, where char is signed.
    while (plain < text.size() && text[plain] != '"' && text[plain] != '\\' &&
           static_cast<unsigned char>(text[plain]) >= 0x20) {
      ++plain;
    }
    out.append(text.substr(0, plain));
    if (plain == text.size()) break;
    const auto byte = static_cast<unsigned char>(text[plain]);
    if (byte == '"' || byte == '\\') {
      out += '\\';
      out += text[plain];
    } else {
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
    text.remove_prefix(plain + 1);
  }
  out += '"';
}

}  // namespace partseek::find
