// Fast number texts for the script forms.
#include "find/decimal_text.hpp"

#include <bit>
#include <charconv>
#include <cmath>

namespace partseek::find {

namespace {

constexpr int kSlotBits = 12;

}  // namespace

DecimalTexts::DecimalTexts() : slots_(std::size_t{1} << kSlotBits) {}

std::string_view DecimalTexts::PlainDecimal(float value) {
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

void AppendPercent(std::string& out, double percent) {
  constexpr double kMillion = 1e6;
  if (!(std::fabs(percent) < 1e12)) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, percent);
    out.append(text, result.ptr);
    return;
  }
  const long long millionths = std::llround(percent * kMillion);
  if (millionths == 0) {
    out += '0';
    return;
  }
  unsigned long long magnitude =
      millionths < 0 ? 0ull - static_cast<unsigned long long>(millionths) : millionths;
  char text[32];
  char* end = text + sizeof text;
  char* start = end;
  // The six decimals, from the last, leaving out the trailing zeros.
  bool digitsSeen = false;
  for (int place = 0; place < 6; ++place, magnitude /= 10) {
    const auto digit = static_cast<char>('0' + magnitude % 10);
    if (digit != '0' || digitsSeen) {
      *--start = digit;
      digitsSeen = true;
    }
  }
  if (digitsSeen) *--start = '.';
  do {
    *--start = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (millionths < 0) *--start = '-';
  out.append(start, end);
}

}  // namespace partseek::find
