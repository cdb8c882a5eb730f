// Numbers for scripts: singles as the shortest plain decimal that reads
// back to the same single, and errors in percent to six decimals.
//
//   PlainDecimal(4.7e-9f) == "0.0000000047"   PlainDecimal(2.21e7f) == "22100000"
//   AppendPercent(-7.8431372549019605) appends "-7.843137"; 100.0 appends "100"
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace partseek::find {

// A batch writes the same few thousand series values again and again: each
// text is made once and remembered in a small table, slot by bit pattern.
class DecimalTexts {
 public:
  // The text stays valid until the next call.
  std::string_view PlainDecimal(float value);

 private:
  struct Slot {
    std::uint32_t bits;
    std::uint8_t length;  // 0: empty
    char text[27];
  };
  std::vector<Slot> slots_;
  // Room for texts that do not fit a slot, the longest being the least
  // subnormal's: "0." and 44 zeros before its digits.
  char wide_[64];
};

// A double as the shortest plain decimal that reads back to the same
// double: 5000, 0.27462437395659435.
void AppendPlainDecimal(std::string& out, double value);

// The percent rounded to the nearest millionth, trailing zeros and a
// trailing point dropped, "-" only before a number that is not zero. A
// millionth of a percent is finer than a single resolves, so nothing the
// values hold is lost. Beyond a trillion percent, where that fixed form
// would run long, the shortest form that reads back.
void AppendPercent(std::string& out, double percent);

}  // namespace partseek::find
