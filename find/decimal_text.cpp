// Fast number texts for the script forms.
#include "find/decimal_text.hpp"

#include <algorithm>
#include <bit>
#include <charconv>

namespace partseek::find {

namespace {

constexpr int kSlotBits = 12;
constexpr int kFigureDigits = 12;

}  // namespace

Decimal DecimalTexts::Of(float single) {
  // Made at the first number, so that a run that writes none (the
  // readable form) does not pay for the table at start-up.
  if (slots_.empty()) slots_.resize(std::size_t{1} << kSlotBits);
  const auto bits = std::bit_cast<std::uint32_t>(single);
  Slot& slot = slots_[(bits * 2654435761u) >> (32 - kSlotBits)];
  if (slot.length == 0 || slot.bits != bits) {
    // The shortest digits, in exponent form: a plain form of a large single
    // would write every digit of the integer it holds (123456792 rather
    // than 123456790). Read as a double, they are the double nearest the
    // decimal, whose own shortest text is that decimal in its shorter form.
    char digits[24];
    const auto scientific =
        std::to_chars(digits, digits + sizeof digits, single, std::chars_format::scientific);
    std::from_chars(digits, scientific.ptr, slot.value);
    const auto result = std::to_chars(slot.text, slot.text + sizeof slot.text, slot.value);
    slot.bits = bits;
    slot.length = static_cast<std::uint8_t>(result.ptr - slot.text);
  }
  return {{slot.text, slot.length}, slot.value};
}

void AppendFigure(std::string& out, double value) {
  char text[32];
  // Adding zero turns a negative zero into zero.
  const auto result = std::to_chars(text, text + sizeof text, value + 0.0,
                                    std::chars_format::general, kFigureDigits);
  out.append(text, result.ptr);
}

}  // namespace partseek::find
