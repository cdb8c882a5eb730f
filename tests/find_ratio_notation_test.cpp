// The ratio of --divider as typed: plain numbers strictly between 0 and 1,
// or VIN:VOUT with an optional V on each voltage or the V as the point, and
// everything else refused with the reason; and the voltages of --feedback,
// VOUT:VREF, written the same way.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <variant>

#include "find/ratio_notation.hpp"

namespace partseek::find {
namespace {

// Tables of typed texts are run through ReadRatio and ReadFeedback, which return either the parsed
// value or a Refusal. Each loop asserts which of the two came back before taking it out, so a
// wrong outcome fails that test with the text shown. Refusal sentences are compared whole, so a
// change of wording in the parser must be repeated here. The sentences for a ratio out of bounds
// and for voltages not above zero serve both notations.
const std::string kNotARatio = "not a ratio (examples: 0.5, 0.275, 12:3.3 for 12 V to 3.3 V)";
const std::string kOutside = "a ratio lies between 0 and 1, both excluded";
const std::string kNotAboveZero = "the voltages must be above zero";
const std::string kOutNotBelowIn = "the output voltage must be below the input voltage";

TEST(FindRatioNotation, AcceptedTextsGiveTheirRatio) {
  struct Case {
    const char* text;
    double ratio;
    // Empty for a plain number; 1:.5 and 0.5 give the same ratio and differ only here.
    std::optional<Voltages> voltages;
  };
  // The ratios are the doubles of the decimals as written, or the quotient
  // of the two voltages rounded once.
  const Case cases[] = {
      {"0.5", 0.5, std::nullopt},
      {".25", 0.25, std::nullopt},
      {"2.75e-1", 0.275, std::nullopt},
      {"0.999", 0.999, std::nullopt},
      {"1e-6", 0.000001, std::nullopt},
      {" 0.5\t", 0.5, std::nullopt},
      {"12:3.3", 3.3 / 12, Voltages{12, 3.3}},
      {"5V:3V3", 3.3 / 5, Voltages{5, 3.3}},
      {"12v:5", 5.0 / 12, Voltages{12, 5}},
      {"3v3:1V8", 1.8 / 3.3, Voltages{3.3, 1.8}},
      {"24:0V5", 0.5 / 24, Voltages{24, 0.5}},
      {"1:.5", 0.5, Voltages{1, 0.5}},
      {" 12 : 3.3 ", 3.3 / 12, Voltages{12, 3.3}},
      {"\t5 V :3V3\r", 3.3 / 5, Voltages{5, 3.3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    const auto read = ReadRatio(c.text);
    // The streamed reason is evaluated only on failure, when the variant does hold a Refusal; on
    // success std::get would throw.
    ASSERT_TRUE(std::holds_alternative<Ratio>(read)) << std::get<Refusal>(read).reason;
    const Ratio& ratio = std::get<Ratio>(read);
    // Exact comparison of doubles: 12:3.3 must give the very double of 3.3 / 12, so a result that
    // is rounded twice on the way can fail.
    EXPECT_EQ(ratio.ratio, c.ratio);
    // Must stop the test on a mismatch, since the lines below dereference the parsed voltages
    // whenever the expected ones exist.
    ASSERT_EQ(ratio.voltages.has_value(), c.voltages.has_value());
    if (c.voltages) {
      EXPECT_EQ(ratio.voltages->in, c.voltages->in);
      EXPECT_EQ(ratio.voltages->out, c.voltages->out);
    }
  }
}

TEST(FindRatioNotation, RefusedTextsSayWhy) {
  struct Case {
    const char* text;
    const std::string& reason;
  };
  // Where several reasons apply, the row fixes which one wins: 0:1 also has its output above its
  // input, yet the zero is reported. A minus sign is read as a number and refused for its value,
  // while a plus sign is refused as notation.
  const Case cases[] = {
      {"1", kOutside},
      {"0", kOutside},
      {"1.5", kOutside},
      {"-0.5", kOutside},
      {"abc", kNotARatio},
      {"", kNotARatio},
      {"  ", kNotARatio},
      {"0.5x", kNotARatio},
      {"0. 5", kNotARatio},
      {"1,5", kNotARatio},
      {"+0.5", kNotARatio},
      {"inf", kNotARatio},
      {"nan", kNotARatio},
      {"0.5V", kNotARatio},
      {"5:6", kOutNotBelowIn},
      {"5:5", kOutNotBelowIn},
      {"3V3:3.3", kOutNotBelowIn},
      {"0:1", kNotAboveZero},
      {"5:-1", kNotAboveZero},
      {"5:0", kNotAboveZero},
      {"3V3V:1", kNotARatio},
      {"3.3V3:1", kNotARatio},
      {"5:+1", kNotARatio},
      {"5:", kNotARatio},
      {":1", kNotARatio},
      {"12:3:3", kNotARatio},
      {"12:inf", kNotARatio},
      {"5 V 0:1", kNotARatio},
      // Both voltages fine, but their quotient is below the least double.
      {"1e300:1e-300", kOutside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    const auto read = ReadRatio(c.text);
    ASSERT_TRUE(std::holds_alternative<Refusal>(read)) << std::get<Ratio>(read).ratio;
    EXPECT_EQ(std::get<Refusal>(read).reason, c.reason);
  }
}

TEST(FindFeedbackNotation, OutputAndReferenceAsWritten) {
  struct Case {
    const char* text;
    // The output comes first in this notation, whereas in a ratio it comes second: 5:1.25 is out
    // 5, reference 1.25.
    double out;
    double reference;
  };
  const Case cases[] = {
      {"5:1.25", 5, 1.25},       {"3V3:0V8", 3.3, 0.8},     {"12v:1.2V", 12, 1.2},
      {" 1.8 : 0.6 ", 1.8, 0.6}, {"1.26:1.25", 1.26, 1.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    const auto read = ReadFeedback(c.text);
    ASSERT_TRUE(std::holds_alternative<Feedback>(read)) << std::get<Refusal>(read).reason;
    EXPECT_EQ(std::get<Feedback>(read).out, c.out);
    EXPECT_EQ(std::get<Feedback>(read).reference, c.reference);
  }
}

TEST(FindFeedbackNotation, RefusedTextsSayWhy) {
  const std::string notFeedback =
      "not a regulator's output and reference (examples: 5:1.25, 3V3:0V8)";
  const std::string notAbove = "the output voltage must be above the reference voltage";
  struct Case {
    const char* text;
    // A reference, not a copy, so the two local sentences above have to be declared before the
    // table and outlive it.
    const std::string& reason;
  };
  // Here a lone 0.25 is no valid text, though ReadRatio takes it. -5:-1 is also below its
  // reference, but the sign is reported first. 1e300:1e-300 has its voltages in the right order
  // and is still refused, as reference over output, 1e-600, underflows to 0.
  const Case cases[] = {
      {"5", notFeedback},      {"0.25", notFeedback},    {"5:", notFeedback},
      {"5:1:1", notFeedback},  {"x:1.25", notFeedback},  {"1.25:5", notAbove},
      {"1.25:1.25", notAbove}, {"3V3:3.3", notAbove},    {"0:1", kNotAboveZero},
      {"5:0", kNotAboveZero},  {"-5:-1", kNotAboveZero}, {"1e300:1e-300", kOutside},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "'");
    const auto read = ReadFeedback(c.text);
    ASSERT_TRUE(std::holds_alternative<Refusal>(read));
    EXPECT_EQ(std::get<Refusal>(read).reason, c.reason);
  }
}

}  // namespace
}  // namespace partseek::find
