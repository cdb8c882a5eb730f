// A strict reader of the JSON lines partseek-find writes: one flat object
// a line, read field by field in order, with nothing accepted that JSON
// does not allow.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace partseek::testing {

// One value of a flat JSON object: a string (decoded), a number (its text),
// true, false or null, or where arrays are read an array of those.
struct JsonValue {
  // No default is given, so a JsonValue declared without an initialiser has no usable kind until
  // Scalar or Array sets it.
  enum class Kind { kString, kNumber, kTrue, kFalse, kNull, kArray } kind;
  std::string text;
  std::vector<JsonValue> items;  // of an array
};

struct JsonField {
  std::string key;
  JsonValue value;
};

// A strict reader of one JSON object whose values are all strings,
// numbers, true, false or null: exactly the grammar of JSON for those,
// whitespace allowed between tokens, nothing before or after. Asked to, it
// also reads arrays of those values, but never an array or an object
// inside an array.
class FlatJson {
 public:
  enum class Arrays { kRefused, kOfScalars };

  // Only a view of the text is kept, so the characters must outlive the reader.
  explicit FlatJson(std::string_view text, Arrays arrays = Arrays::kRefused)
      : text_(text), arrays_(arrays) {}

  // The fields in order; nothing, with error() set, for any fault.
  std::optional<std::vector<JsonField>> Read() {
    // Reading goes on from at_, which is never reset, so a reader serves for one Read. A key that
    // occurs twice gives two fields, in order.
    std::vector<JsonField> fields;
    Blank();
    if (!Take('{')) return Fail("no {");
    Blank();
    // An empty object ends here. After a comma the loop demands another key, so {"a":1,} fails
    // with "no key at byte 7".
    if (Take('}')) return Finish(fields);
    for (;;) {
      Blank();
      JsonField field;
      if (!String(field.key)) return Fail("no key");
      Blank();
      if (!Take(':')) return Fail("no : after " + field.key);
      Blank();
      if (!Value(field.value)) return Fail("no value for " + field.key);
      fields.push_back(std::move(field));
      Blank();
      if (Take('}')) return Finish(fields);
      if (!Take(',')) return Fail("no , or }");
    }
  }
  const std::string& error() const { return error_; }

 private:
  std::optional<std::vector<JsonField>> Finish(std::vector<JsonField>& fields) {
    Blank();
    if (at_ != text_.size()) return Fail("text after the object");
    // The parameter is a reference, so without the move the whole vector would be copied into the
    // result.
    return std::move(fields);
  }
  // The nullopt returned becomes the empty optional of Read or Finish. The byte offset counts from
  // zero and is where reading stopped, which can be just past the bad byte, since Escape and Unit
  // step over a character before judging it.
  std::nullopt_t Fail(std::string what) {
    error_ = what + " at byte " + std::to_string(at_);
    return std::nullopt;
  }
  bool More() const { return at_ < text_.size(); }
  char Peek() const { return More() ? text_[at_] : '\0'; }
  bool Take(char c) {
    // Peek gives NUL both at the end and for a real NUL byte; More tells them apart.
    if (Peek() != c || !More()) return false;
    ++at_;
    return true;
  }
  bool Take(std::string_view word) {
    // All or nothing: at_ moves only on a whole match. Near the end substr just returns fewer
    // characters, which cannot match.
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  void Blank() {
    while (More() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++at_;
  }

  bool Value(JsonValue& value) {
    // Where arrays are refused, '[' goes on to Scalar and fails there as a malformed number.
    if (Peek() == '[' && arrays_ == Arrays::kOfScalars) return Array(value);
    return Scalar(value);
  }

  bool Array(JsonValue& value) {
    value.kind = JsonValue::Kind::kArray;
    Take('[');
    Blank();
    if (Take(']')) return true;
    for (;;) {
      Blank();
      JsonValue& item = value.items.emplace_back();
      // Scalar rather than Value, so a nested '[' is refused. An item is also required after each
      // comma, so [1,] fails.
      if (!Scalar(item)) return false;
      Blank();
      if (Take(']')) return true;
      if (!Take(',')) return false;
    }
  }

  bool Scalar(JsonValue& value) {
    if (Peek() == '"') {
      value.kind = JsonValue::Kind::kString;
      return String(value.text);
    }
    static const std::pair<std::string_view, JsonValue::Kind> kWords[] = {
        {"true", JsonValue::Kind::kTrue},
        {"false", JsonValue::Kind::kFalse},
        {"null", JsonValue::Kind::kNull}};
    for (const auto& [word, kind] : kWords) {
      // What follows the word is not looked at here: "truex" passes, and the caller then fails on
      // the x.
      if (Take(word)) {
        value.kind = kind;
        return true;
      }
    }
    value.kind = JsonValue::Kind::kNumber;
    return Number(value.text);
  }

  // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
  bool Number(std::string& text) {
    const std::size_t start = at_;
    const auto digits = [&] {
      const std::size_t first = at_;
      while (More() && Peek() >= '0' && Peek() <= '9') ++at_;
      return at_ > first;
    };
    Take('-');
    // A leading 0 stands alone: in "01" the number ends after the 0, and the caller fails on the
    // 1.
    if (!Take('0') && !(Peek() >= '1' && Peek() <= '9' && digits())) return false;
    if (Take('.') && !digits()) return false;
    if (Take('e') || Take('E')) {
      if (!Take('+')) Take('-');
      if (!digits()) return false;
    }
    // The text is kept as written, with no conversion, so no precision is lost.
    text = text_.substr(start, at_ - start);
    return true;
  }

  static int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
  bool Unit(std::uint32_t& unit) {
    unit = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = More() ? Hex(text_[at_++]) : -1;
      if (digit < 0) return false;
      // Each digit shifts the earlier ones up by four bits: "00e9" gives 0xe9.
      unit = unit << 4 | static_cast<std::uint32_t>(digit);
    }
    return true;
  }
  // Shifts bind tighter than & and |. For example, 0xe9 becomes the bytes c3 a9. Escape never
  // passes a surrogate or a code above 0x10ffff.
  static void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xc0 | code >> 6);
      out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xe0 | code >> 12);
      out += static_cast<char>(0x80 | (code >> 6 & 0x3f));
      out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
      out += static_cast<char>(0xf0 | code >> 18);
      out += static_cast<char>(0x80 | (code >> 12 & 0x3f));
      out += static_cast<char>(0x80 | (code >> 6 & 0x3f));
      out += static_cast<char>(0x80 | (code & 0x3f));
    }
  }
  bool Escape(std::string& out) {
    const char c = More() ? text_[at_++] : '\0';
    switch (c) {
      case '"': out += '"'; return true;
      case '\\': out += '\\'; return true;
      case '/': out += '/'; return true;
      case 'b': out += '\b'; return true;
      case 'f': out += '\f'; return true;
      case 'n': out += '\n'; return true;
      case 'r': out += '\r'; return true;
      case 't': out += '\t'; return true;
      case 'u': break;
      default: return false;
    }
    std::uint32_t code = 0;
    if (!Unit(code)) return false;
    // A low surrogate is valid only straight after a high one.
    if (code >= 0xdc00 && code < 0xe000) return false;
    if (code >= 0xd800 && code < 0xdc00) {
      std::uint32_t low = 0;
      if (!Take("\\u") || !Unit(low) || low < 0xdc00 || low >= 0xe000) return false;
      code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
    }
    AppendUtf8(out, code);
    return true;
  }
  // One character of valid UTF-8 from a lead byte of 0x80 or more.
  bool Utf8(std::string& out) {
    const auto byte = [&](std::size_t i) {
      // Past the end this yields 0, which no range below accepts, so a truncated character is
      // refused before at_ moves.
      return at_ + i < text_.size() ? static_cast<unsigned char>(text_[at_ + i]) : 0u;
    };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    unsigned low = 0x80;
    unsigned high = 0xbf;
    // Leads c0 and c1 could only start overlong forms, and 80 to bf are continuation bytes.
    if (lead >= 0xc2 && lead <= 0xdf) {
      length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
      length = 3;
      // The second byte's range is narrowed to shut out overlong forms (after e0 and f0),
      // surrogates (after ed) and codes above 0x10ffff (after f4).
      if (lead == 0xe0) low = 0xa0;
      if (lead == 0xed) high = 0x9f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
      length = 4;
      if (lead == 0xf0) low = 0x90;
      if (lead == 0xf4) high = 0x8f;
    } else {
      return false;
    }
    if (byte(1) < low || byte(1) > high) return false;
    for (std::size_t i = 2; i < length; ++i) {
      if (byte(i) < 0x80 || byte(i) > 0xbf) return false;
    }
    out.append(text_.substr(at_, length));
    at_ += length;
    return true;
  }
  // Appends without clearing, so out must start empty; on failure it may hold part of the string.
  bool String(std::string& out) {
    if (!Take('"')) return false;
    for (;;) {
      if (!More()) return false;
      // Unsigned, because where char is signed, bytes from 0x80 up would be negative and fall
      // under the control-character test.
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return false;
      if (c == '\\') {
        ++at_;
        if (!Escape(out)) return false;
      } else if (c >= 0x80) {
        if (!Utf8(out)) return false;
      } else {
        out += static_cast<char>(c);
        ++at_;
      }
    }
  }

  std::string_view text_;
  Arrays arrays_;
  // Moves only forward and never passes text_.size(), which the substr calls rely on.
  std::size_t at_ = 0;
  std::string error_;
};

}  // namespace partseek::testing
