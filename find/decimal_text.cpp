// Fast number texts for the script forms.
#include "find/decimal_text.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <new>

#include "find/decimal_reading.hpp"

namespace partseek::find {

namespace {

constexpr int kSlotBits = 12;
constexpr int kFigureDigits = 12;

// Exact powers of ten: every one up to 10^22 is a double.
constexpr double kPowersOfTen[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                                   1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};

// The twelve digits of the errors, ratios and ranges a batch writes by the
// thousand, without the exact conversion, where that is sure to give the
// same: the value scaled by exact powers of ten to twelve digits before
// the point, in one rounded multiplication or, below 1e-5 (capacitances),
// two, whose error (below 3e-4) cannot move the rounding to an integer
// unless the fraction lies within 1e-3 of a half. Nothing (nullptr) for
// such a value, or one outside 1e-16 to 1e11, which the exact conversion
// then writes.
char* QuickFigure(double value, char* text) {
  char* put = text;
  if (value < 0) *put++ = '-';
  const double magnitude = value < 0 ? -value : value;
  if (magnitude == 0) {
    *put++ = '0';
    return put;
  }
  if (!(magnitude >= 1e-16 && magnitude < 1e11)) return nullptr;
  // The power of ten of the first digit, from 10 to -16.
  int exponent = 10;
  while (exponent > -16 &&
         magnitude < (exponent >= 0 ? kPowersOfTen[exponent] : 1.0 / kPowersOfTen[-exponent])) {
    --exponent;
  }
  const int scale = 11 - exponent;
  const double scaled = scale <= 16 ? magnitude * kPowersOfTen[scale]
                                    : magnitude * kPowersOfTen[16] * kPowersOfTen[scale - 16];
  // A first digit misjudged at a power of ten's edge, or a carry to
  // thirteen digits, is left to the exact conversion.
  if (!(scaled >= 1e11 && scaled < 999999999999.0)) return nullptr;
  const double whole = std::floor(scaled);
  const double fraction = scaled - whole;
  if (std::fabs(fraction - 0.5) < 1e-3) return nullptr;
  auto integer = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);

  char digits[kFigureDigits];
  for (int place = kFigureDigits - 1; place >= 0; --place, integer /= 10) {
    digits[place] = static_cast<char>('0' + integer % 10);
  }
  int count = kFigureDigits;
  while (count > 1 && digits[count - 1] == '0') --count;
  // As printf's %g: the exponent form below 1e-4.
  if (exponent < -4) {
    *put++ = digits[0];
    if (count > 1) {
      *put++ = '.';
      put = std::copy(digits + 1, digits + count, put);
    }
    *put++ = 'e';
    *put++ = '-';
    *put++ = static_cast<char>('0' + -exponent / 10);
    *put++ = static_cast<char>('0' + -exponent % 10);
  } else if (exponent < 0) {
    *put++ = '0';
    *put++ = '.';
    put = std::fill_n(put, -exponent - 1, '0');
    put = std::copy(digits, digits + count, put);
  } else if (exponent + 1 >= count) {
    put = std::copy(digits, digits + count, put);
    put = std::fill_n(put, exponent + 1 - count, '0');
  } else {
    put = std::copy(digits, digits + exponent + 1, put);
    *put++ = '.';
    put = std::copy(digits + exponent + 1, digits + count, put);
  }
  return put;
}

}  // namespace

Decimal DecimalTexts::Of(float single) {
  // Made at the first number, so that a run that writes none (the
  // readable form) does not pay for the table at start-up.
  if (!slots_) {
    slots_.reset(static_cast<Slot*>(std::calloc(std::size_t{1} << kSlotBits, sizeof(Slot))));
    if (!slots_) throw std::bad_alloc();
  }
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
    slot.value = NearestDouble(std::string_view(digits, scientific.ptr));
    const auto result = std::to_chars(slot.text, slot.text + sizeof slot.text, slot.value);
    slot.bits = bits;
    slot.length = static_cast<std::uint8_t>(result.ptr - slot.text);
  }
  return {{slot.text, slot.length}, slot.value};
}

void AppendFigure(std::string& out, double value) {
  // Adding zero turns a negative zero into zero.
  value += 0.0;
  char text[40];
  char* end = QuickFigure(value, text);
  if (end == nullptr) {
    // As std::to_chars writes it with the precision, which would need the
    // mathematics library (decimal_reading.hpp says why).
    end = text + std::snprintf(text, sizeof text, "%.*g", kFigureDigits, value);
  }
  out.append(text, end);
}

std::string_view DecimalTexts::RepeatedFigures(double first, double second, double third,
                                               std::string_view beforeSecond,
                                               std::string_view beforeThird) {
  const auto make = [&](std::string& text) {
    AppendFigure(text, first);
    text += beforeSecond;
    AppendFigure(text, second);
    text += beforeThird;
    AppendFigure(text, third);
  };
  if (!figures_) {
    figures_.reset(
        static_cast<FigureSlot*>(std::calloc(std::size_t{1} << kSlotBits, sizeof(FigureSlot))));
    if (!figures_) throw std::bad_alloc();
  }
  const std::uint64_t bits[3] = {std::bit_cast<std::uint64_t>(first),
                                 std::bit_cast<std::uint64_t>(second),
                                 std::bit_cast<std::uint64_t>(third)};
  FigureSlot& slot =
      figures_[((bits[0] ^ bits[1] * 3 ^ bits[2] * 5) * 0x9e3779b97f4a7c15u) >> (64 - kSlotBits)];
  if (slot.length != 0 && std::equal(bits, bits + 3, slot.bits)) return {slot.text, slot.length};
  longFigures_.clear();
  make(longFigures_);
  if (longFigures_.size() > sizeof slot.text) return longFigures_;
  std::copy(longFigures_.begin(), longFigures_.end(), slot.text);
  std::copy(bits, bits + 3, slot.bits);
  slot.length = static_cast<std::uint8_t>(longFigures_.size());
  return {slot.text, slot.length};
}

}  // namespace partseek::find
