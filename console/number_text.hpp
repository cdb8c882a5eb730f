// Number text: the one text form in which a single is shown, the one rule by
// which typed text becomes a number, and the store of a double into a single.
// Texts are code page 437 bytes. FormatNumber is in number_format.cpp,
// ParseNumber and ToSingle in number_parse.cpp.
//
//   FormatNumber(4700.0f)  == " 4700"      FormatNumber(0.47f)  == " .47"
//   FormatNumber(-2.5f)    == "-2.5"       FormatNumber(1e7f)   == " 1E+07"
//   FormatNumber(1.5e-7f)  == " 1.5E-07"   FormatNumber(1e-38f) == " 9.999999E-39"
//   ParseNumber("47 00") == 4700   ParseNumber("4.7K") == 4.7
//   ParseNumber("2.2D-6") == 2.2e-6   ParseNumber("&HFFFF") == -1
//   ParseNumber("abc") == 0   ParseNumber("1E309") fails with Overflow
#pragma once

#include <string>
#include <string_view>

namespace partseek {

// One sign position (blank or minus), then at most seven significant digits
// in plain or exponent form. Never fails.
std::string FormatNumber(float value);

// The leading number of the text; 0 when it holds none. Throws
// RunTimeFailure with kOverflow above the double range and kTypeMismatch for
// a type character (%, &, @) the number does not satisfy.
double ParseNumber(std::string_view text);

// Rounds to the nearest single, ties to even. Throws RunTimeFailure with
// kOverflow when the result would exceed the single range; a NaN stays NaN.
float ToSingle(double value);

}  // namespace partseek
