// The JSON every --json line is: one flat object a line, its keys written
// as given (plain names that need no escape), its values appended by the
// caller after Key.
//
//   JsonObject object(out);
//   AppendJsonString(object.Key("input"), "4k7");
//   object.Key("in_range") += "true";
//   object.End();                                   // {"input":"4k7","in_range":true}\n
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace partseek::find {

// A JSON string: quotes, backslashes and control characters escaped, other
// bytes as they are.
void AppendJsonString(std::string& out, std::string_view text);

class JsonObject {
 public:
  // The keys of the answers are shorter; a longer one is written in pieces.
  static constexpr std::size_t kLongestKey = 32;

  // An object a line, or one inside another's value (an array's item).
  enum Placing { kLine, kInline };
  explicit JsonObject(std::string& out, Placing placing = kLine) : out_(out), placing_(placing) {
    out_ += '{';
  }

  // Writes the key, after a comma where a field came before, and gives the
  // buffer the value goes on.
  std::string& Key(std::string_view key) {
    const bool first = empty_;
    empty_ = false;
    if (key.size() > kLongestKey) {
      if (!first) out_ += ',';
      out_ += '"';
      out_ += key;
      out_ += "\":";
      return out_;
    }
    // One piece for the buffer: a line is a great many short ones.
    char piece[kLongestKey + 4];
    char* put = piece;
    if (!first) *put++ = ',';
    *put++ = '"';
    put = std::copy(key.begin(), key.end(), put);
    *put++ = '"';
    *put++ = ':';
    out_.append(piece, put);
    return out_;
  }

  // Closes the object, and its line.
  void End() { out_ += placing_ == kLine ? "}\n" : "}"; }

 private:
  std::string& out_;
  Placing placing_;
  bool empty_ = true;
};

}  // namespace partseek::find
