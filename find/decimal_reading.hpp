// Decimal number texts read as the nearest double, exactly as
// std::from_chars reads them, without it: its floating-point reading asks
// for the rounding mode, a function of the mathematics library, which the
// program would load at every start for nothing else. A text of at most 15
// significant digits whose power of ten is a double (up to 10^22) is one
// multiplication or division of two exact doubles, and so gives the
// nearest double; any other goes to the C library's strtod, which is exact
// too. The point is always '.': the program never sets LC_NUMERIC.
#pragma once

#include <optional>
#include <string_view>

namespace partseek::find {

// A text as std::to_chars writes a finite number: a minus or none, digits
// with a point or none, then an exponent (e, a sign or none, digits) or
// none.
double NearestDouble(std::string_view text);

// A whole text of an optional minus, digits with an optional point (at
// least one digit) and an optional exponent (e or E, an optional sign,
// digits): the double nearest it. Nothing for any other text, and for one
// beyond the finite doubles (infinite, or not zero yet read as zero), as
// std::from_chars refuses those.
std::optional<double> ReadPlainNumber(std::string_view text);

}  // namespace partseek::find
