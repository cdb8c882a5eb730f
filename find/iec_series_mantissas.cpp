// The E24 and E192 mantissas as integers, copied from the series' tables
// in data/, which keep the historical values of E24 (2.7, not 2.6).
#include "find/iec_series_mantissas.hpp"

#include <algorithm>
#include <array>

namespace partseek::find {

namespace {

// Looks a three-digit mantissa up by binary search in two tables of different scale, first as two
// digits, then as three; both tables must stay in ascending order or the search misses entries.
constexpr std::array<int, 24> kE24Tenths{
    10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30, 33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91,
};

// Does not contain all of the table above: 430 falls between 427 and 432 here and is found only as
// 43 there. An entry left out would leave a 0 at the end and break the order.
constexpr std::array<int, 192> kE192Hundredths{
    100, 101, 102, 104, 105, 106, 107, 109, 110, 111, 113, 114, 115, 117, 118, 120, 121, 123,
    124, 126, 127, 129, 130, 132, 133, 135, 137, 138, 140, 142, 143, 145, 147, 149, 150, 152,
    154, 156, 158, 160, 162, 164, 165, 167, 169, 172, 174, 176, 178, 180, 182, 184, 187, 189,
    191, 193, 196, 198, 200, 203, 205, 208, 210, 213, 215, 218, 221, 223, 226, 229, 232, 234,
    237, 240, 243, 246, 249, 252, 255, 258, 261, 264, 267, 271, 274, 277, 280, 284, 287, 291,
    294, 298, 301, 305, 309, 312, 316, 320, 324, 328, 332, 336, 340, 344, 348, 352, 357, 361,
    365, 370, 374, 379, 383, 388, 392, 397, 402, 407, 412, 417, 422, 427, 432, 437, 442, 448,
    453, 459, 464, 470, 475, 481, 487, 493, 499, 505, 511, 517, 523, 530, 536, 542, 549, 556,
    562, 569, 576, 583, 590, 597, 604, 612, 619, 626, 634, 642, 649, 657, 665, 673, 681, 690,
    698, 706, 715, 723, 732, 741, 750, 759, 768, 777, 787, 796, 806, 816, 825, 835, 845, 856,
    866, 876, 887, 898, 909, 920, 931, 942, 953, 965, 976, 988,
};

}  // namespace

bool IsIecSeriesMantissa(int mantissa) {
  // Without the remainder test 472 would also divide down to 47 and be accepted.
  if (mantissa % 10 == 0 &&
      std::binary_search(kE24Tenths.begin(), kE24Tenths.end(), mantissa / 10)) {
    return true;
  }
  // 402 comes here for its last digit; 170 comes because 17 is not among the tenths, and fails
  // between 169 and 172.
  return std::binary_search(kE192Hundredths.begin(), kE192Hundredths.end(), mantissa);
}

}  // namespace partseek::find
