// Numbers for scripts: a series value or a request as the shortest decimal
// that reads back to its single, which is the decimal the part stands for;
// and what is worked out from those decimals (errors, ratios, a
// combination's value) to twelve significant digits, far finer than any
// part, and free of the last digits' rounding noise.
//
//   Shortest(680000.0f) == "680000"   Shortest(0.47f) == "0.47"   Shortest(1e-10f) == "1e-10"
//   AppendFigure appends "0.275" for 0.27499999999999997, "900" for 899.99999999998863
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace partseek::find {

// The decimal a single stands for: its text and the double nearest it.
struct Decimal {
  std::string_view text;
  double value;
};

// A batch writes the same few thousand series values again and again: each
// decimal is made once and remembered in a small table, slot by bit
// pattern.
class DecimalTexts {
 public:
  // The shortest decimal that reads back to the single, in plain or
  // exponent form, whichever is shorter. The text stays valid until the
  // next call.
  Decimal Of(float single);
  std::string_view Shortest(float single) { return Of(single).text; }

  // Three figures (see AppendFigure) that a batch writes together again
  // and again, such as a tolerance and the ends of the range it gives a
  // standard value, the second and third after the texts given, which are
  // the same at every call: made once and remembered in a table of their
  // own. The text stays valid until the next call.
  std::string_view RepeatedFigures(double first, double second, double third,
                                   std::string_view beforeSecond, std::string_view beforeThird);

 private:
  struct Slot {
    std::uint32_t bits;
    std::uint8_t length;  // 0: empty
    char text[19];        // the longest: "-1.23456789e-45"
    double value;
  };
  struct FreeSlots {
    void operator()(Slot* slots) const { std::free(slots); }
  };
  // All zeros, every slot empty, from calloc: a table this large comes from
  // the system as pages of zeros, each touched only when one of its slots
  // is used, so that a run of a few numbers pays for a few pages.
  std::unique_ptr<Slot[], FreeSlots> slots_;
  struct FigureSlot {
    std::uint64_t bits[3];
    std::uint8_t length;  // 0: empty
    char text[95];        // three figures of at most 19 and what stands between
  };
  struct FreeFigureSlots {
    void operator()(FigureSlot* slots) const { std::free(slots); }
  };
  std::unique_ptr<FigureSlot[], FreeFigureSlots> figures_;
  std::string longFigures_;  // figures with texts too long for a slot
};

// A finite double to at most twelve significant digits, trailing zeros
// dropped, in plain or exponent form as a C printf "%.12g" would write it;
// zero without a sign.
void AppendFigure(std::string& out, double value);

}  // namespace partseek::find
