// partseek-find --marking as a program: how the parts of each kind of
// answer are marked, in the readable lines and in JSON, worked out by hand
// from the IEC 60062 colour code and the SMD and EIA-96 codes: E24's 4.7k
// at 5 % is yellow violet red gold and 472; E96's 4.75k at 1 % is yellow
// violet green brown brown, 4751 and index 66 with B (x10); E12's 100 nF at
// 10 % is 104K; a value of three digits has no four bands; and the
// options' wrong uses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/find_program.hpp"

namespace partseek::testing {
namespace {

std::string Output(const std::vector<std::string>& arguments) {
  const e2e::ProcessResult result = RunFind(arguments);
  EXPECT_EQ(result.exitStatus, 0) << result.errors;
  return result.output;
}

TEST(FindMarkingProgram, LookupsAreMarkedAtTheirTolerance) {
  EXPECT_NE(Output({"--marking", "--json", "-s", "E24", "4k7"})
                .find(R"("bands":["yellow","violet","red","gold"],"smd":"472","eia96":null,)"),
            std::string::npos);
  EXPECT_NE(Output({"--marking", "--json", "-s", "E96", "4k7"})
                .find(R"("bands":["yellow","violet","green","brown","brown"],"smd":"4751",)"
                      R"("eia96":"66B",)"),
            std::string::npos);
  EXPECT_NE(Output({"--marking", "--json", "-s", "E12", "100n"}).find(R"("code":"104K",)"),
            std::string::npos);
  // Without --marking the fields are not there.
  EXPECT_EQ(Output({"--json", "-s", "E24", "4k7"}).find("bands"), std::string::npos);
  const std::vector<std::string> lines = Lines(Output({"--marking", "-s", "E24", "4k7"}));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], "  marked  E24  4.7 k\u03a9  yellow violet red gold, 472");
}

TEST(FindMarkingProgram, BandsAskedForThatCannotShowTheValueSaySo) {
  const std::vector<std::string> lines = Lines(Output({"--bands", "4", "-s", "E96", "1k02"}));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2],
            "  marked  E96  1.02 k\u03a9  no bands: 1.02 kohm has 3 significant digits, 4 bands "
            "hold 2, 1021, 02B");
  // Six bands end in the temperature coefficient: red for 50 ppm/K.
  EXPECT_NE(Output({"--bands", "6", "--tempco", "50", "-s", "E24", "4k7"})
                .find("yellow violet black brown gold red"),
            std::string::npos);
}

// A divider's top and bottom, each in turn.
TEST(FindMarkingProgram, EveryPartOfADividerIsMarked) {
  EXPECT_NE(
      Output({"--marking", "--json", "-s", "E24", "--divider", "12:3.3"})
          .find(R"("bands":[["red","yellow","orange","gold"],["white","brown","red","gold"]],)"
                R"("smd":["243","912"],"eia96":[null,null])"),
      std::string::npos);
}

TEST(FindMarkingProgram, WrongUsesAreRefused) {
  EXPECT_EQ(RunFind({"--tempco", "50", "4k7"}).exitStatus, 2);
  EXPECT_EQ(RunFind({"--decode", "--marking", "472"}).exitStatus, 2);
  const e2e::ProcessResult bands = RunFind({"--bands", "7", "4k7"});
  EXPECT_EQ(bands.exitStatus, 1);
  ExpectErrorLines(bands.errors, {Refused("7", "--bands takes 3, 4, 5 or 6 bands")});
}

}  // namespace
}  // namespace partseek::testing
