// partseek-find --decode as a program: codes of each family read back into
// their values, tolerances and voltages, the ambiguous ones with both
// readings, the bad ones refused with why while the others are answered.
// The values are worked out by hand from the codes: 472 is 47 x 10^2 ohm,
// 4R7 is 4.7 ohm, yellow violet red gold 47 x 10^2 ohm at 5 %, 47R 47 ohm
// by the letter or 301 x 0.01 ohm by EIA-96, 2A474J 47 x 10^4 pF at 5 %
// for 100 V.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/find_program.hpp"

namespace partseek::testing {
namespace {

TEST(FindDecodeProgram, EachFamilyReadBack) {
  const e2e::ProcessResult result =
      RunFind({"--decode", "-q", "472", "4R7", "yellow violet red gold", "47R"});
  EXPECT_EQ(result.exitStatus, 0) << result.errors;
  EXPECT_EQ(result.output, "4700\n4.7\n4700\n47 3.01\n");
  const e2e::ProcessResult capacitor = RunFind({"--decode", "-c", "2A474J"});
  EXPECT_EQ(capacitor.output,
            "2A474J = capacitor code\n  470 nF  \u00b15%  100 V  in E3 E6 E12 E24 E192\n");
}

TEST(FindDecodeProgram, AmbiguousCodesGiveBothReadings) {
  const e2e::ProcessResult result = RunFind({"--decode", "--json", "47R"});
  EXPECT_EQ(result.output,
            R"({"input":"47R","kind":"smd","ambiguous":true,"readings":[{"value":47,)"
            R"("reversed":false,"series":["E3","E6","E12","E24","E192"]},{"value":3.01,)"
            R"("reversed":false,"series":["E48","E96","E192"]}]})"
            "\n");
}

TEST(FindDecodeProgram, BadCodesAreRefusedAndTheOthersAnswered) {
  const e2e::ProcessResult result = RunFind({"--decode", "-q", "00Q", "103"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.output, "\n10000\n");
  ExpectErrorLines(result.errors, {Refused("00Q", "00 is no EIA-96 index*")});
}

}  // namespace
}  // namespace partseek::testing
