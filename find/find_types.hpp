// The values partseek-find passes between reading a request and answering
// it: what was asked for, in ohms or farads or as a ratio, or why it was
// refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace partseek::find {

enum class Quantity { kResistance, kCapacitance };

// A value as read from its notation.
struct Value {
  Quantity quantity;
  double amount;  // ohms or farads
};

struct Refusal {
  std::string reason;  // what is wrong, e.g. "use a point for the decimal mark"
};

// One value to answer.
struct Request {
  std::string_view input;  // the text as given
  Quantity quantity;
  float value;  // ohms or farads
};

// The worst-case ends of a value, from its parts' tolerances.
struct Range {
  double low;
  double high;
};

struct Voltages {
  double in;
  double out;
};

// A divider's ratio as read.
struct Ratio {
  double ratio;  // strictly between 0 and 1: out / in when from voltages
  std::optional<Voltages> voltages;
};

// --feedback: the output voltage an adjustable regulator is to give and
// the reference it holds its feedback divider's bottom at.
struct Feedback {
  double out;
  double reference;
};

// --divider or --feedback: the ratio as given and read, and the bounds of
// the pair's total. For --feedback the ratio is reference / out.
struct DividerRequest {
  std::string_view input;
  Ratio ratio;
  float totalMin;
  float totalMax;
  std::optional<Feedback> feedback = std::nullopt;  // none for --divider
};

}  // namespace partseek::find
