// Fast number texts for the script forms.
#include "find/decimal_text.hpp"

#include <bit>
#include <charconv>
#include <cmath>

namespace partseek::find {

namespace {

constexpr int kSlotBits = 12;

}  // namespace

std::string_view DecimalTexts::PlainDecimal(float value) {
  // Made at the first number, so that a run that writes none (the
  // readable form) does not pay for the table at start-up.
  if (slots_.empty()) slots_.resize(std::size_t{1} << kSlotBits);
  const auto bits = std::bit_cast<std::uint32_t>(value);
  Slot& slot = slots_[(bits * 2654435761u) >> (32 - kSlotBits)];
  if (slot.length != 0 && slot.bits == bits) return {slot.text, slot.length};
  const auto result = std::to_chars(wide_, wide_ + sizeof wide_, value, std::chars_format::fixed);
  const auto length = static_cast<std::size_t>(result.ptr - wide_);
  if (length > sizeof slot.text) return {wide_, length};
  slot.bits = bits;
  slot.length = static_cast<std::uint8_t>(length);
  std::copy(wide_, result.ptr, slot.text);
  return {slot.text, length};
}

void AppendPlainDecimal(std::string& out, double value) {
  // The longest is the least subnormal's: "0.", 323 zeros and its digits.
  char text[400];
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  out.append(text, result.ptr);
}

void AppendPercent(std::string& out, double percent) {
  constexpr double kMillion = 1e6;
  if (!(std::fabs(percent) < 1e12)) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, percent);
    out.append(text, result.ptr);
    return;
  }
  // Rounded half away from zero, as llround would, without its call.
  const double scaled = percent * kMillion;
  const auto millionths = static_cast<long long>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
  if (millionths == 0) {
    out += '0';
    return;
  }
  const unsigned long long magnitude =
      millionths < 0 ? 0ull - static_cast<unsigned long long>(millionths) : millionths;
  char text[32];
  char* end = text;
  if (millionths < 0) *end++ = '-';
  end = std::to_chars(end, text + sizeof text, magnitude / 1000000).ptr;
  unsigned fraction = static_cast<unsigned>(magnitude % 1000000);
  if (fraction != 0) {
    char digits[6];
    for (int place = 5; place >= 0; --place, fraction /= 10) {
      digits[place] = static_cast<char>('0' + fraction % 10);
    }
    int kept = 6;
    while (digits[kept - 1] == '0') --kept;
    *end++ = '.';
    end = std::copy(digits, digits + kept, end);
  }
  out.append(text, end);
}

}  // namespace partseek::find
