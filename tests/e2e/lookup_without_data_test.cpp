// The program copied into a tree of its own, DIR/bin, with no
// DIR/share/partseek beside it: a lookup that needs its series file ends
// with "Path not found"; requests at or beyond the bounds of a series, and
// the way back with m, need no file and still work.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <system_error>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/lookup_steps.hpp"
#include "tests/e2e/program_screens.hpp"

namespace partseek::e2e {
namespace {

// The last reply is typed on row 11 and its ENTER moves to row 12; the report's own line end
// brings the failure text to row 13, and an empty row separates it from the closing text on row
// 15.
constexpr int kFailureRow = 13;
constexpr int kClosingRow = 15;
constexpr std::chrono::milliseconds kKeyRetry = 500ms;
constexpr const char* kOhmSign = "\u03a9";

// DIR/bin/partseek, a copy of the built program, removed with DIR.
class BareInstallation {
 public:
  // The steps depend on their order: mkdtemp replaces the X's inside `pattern` itself, so root_
  // can be set only afterwards, and bin must exist before the copy goes into it.
  BareInstallation() {
    std::string pattern = "/tmp/partseek-bare-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make " + pattern);
    root_ = pattern;
    std::filesystem::create_directory(root_ / "bin");
    std::filesystem::copy_file(PARTSEEK_BINARY, program());
    // Replaces the copy's mode, whatever the built file's was, so that the owner can run it.
    std::filesystem::permissions(program(), std::filesystem::perms::owner_all);
  }
  // A copy would remove the same directory a second time, under the object still using it;
  // declaring these also leaves the class without moves.
  BareInstallation(const BareInstallation&) = delete;
  BareInstallation& operator=(const BareInstallation&) = delete;
  // The error_code overload reports a failed removal without throwing; an exception leaving a
  // destructor would end the whole test run.
  ~BareInstallation() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  std::filesystem::path program() const { return root_ / "bin" / "partseek"; }
  const std::filesystem::path& root() const { return root_; }

 private:
  std::filesystem::path root_;
};

// GoogleTest builds a new fixture for each test, so each has its own directory. A session held by
// the test body ends before installation_ is destroyed and its tree removed.
class WithoutDataTest : public EndToEndTest {
 protected:
  std::unique_ptr<TmuxSession> StartBareProgram() {
    // With a share directory present the program could find series files, and the tests would no
    // longer show what happens without them.
    EXPECT_FALSE(std::filesystem::exists(installation_.root() / "share"));
    return std::make_unique<TmuxSession>(SessionOptions{installation_.program().string()});
  }

  BareInstallation installation_;
};

// WithParamInterface adds the parameter to a fixture that already derives from the GoogleTest base
// class.
template <typename Param>
class WithoutDataTestWithParam : public WithoutDataTest,
                                 public ::testing::WithParamInterface<Param> {};

struct NeedsFile {
  const char* name;
  Entry entry;  // a request strictly between the bounds of its series
};

void PrintTo(const NeedsFile& value, std::ostream* out) { *out << value.name; }

class PathNotFoundTest : public WithoutDataTestWithParam<NeedsFile> {};

// The expected picture is the screen with the last reply plus the two report lines, so everything
// else must stay as it was, even after the program has exited with 255.
TEST_P(PathNotFoundTest, EndsTheLookupWithTheReport) {
  auto session = StartBareProgram();
  ReachMainMenu(*session);
  ScreenPicture report = GiveReplies(*session, GetParam().entry);
  report.Write(kFailureRow, 1, AwaitReportedFailure(*session, kFailureRow, "Path not found"));
  report.Write(kClosingRow, 1, kHitAnyKey);
  AwaitScreen(*session, report, std::nullopt, "the path not found report");
  EXPECT_EQ(session->PressKeyUntilExit("x", kKeyRetry), 255);
  AwaitScreen(*session, report, std::nullopt, "the last picture after the end");
  EXPECT_TRUE(RestoredTerminal(*session));
}

// One request for each of the five series, so every series' search is tried without its file.
const NeedsFile kNeedsFile[] = {
    {"OnePercent", Resistance(1, "4700")},
    {"FivePercent", Resistance(2, "5000")},
    {"TenPercent", Resistance(3, "5200")},
    {"Potentiometer", Resistance(4, "30000")},
    {"Capacitor", Capacitance("u", "microfarads", "4.5")},
};

// The name becomes part of the test's name, so it must be unique in its table and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Series, PathNotFoundTest, ::testing::ValuesIn(kNeedsFile),
                         [](const auto& info) { return std::string(info.param.name); });

struct AtABound {
  const char* name;
  Entry entry;
  std::string shown;
};

void PrintTo(const AtABound& value, std::ostream* out) { *out << value.name; }

class AtABoundTest : public WithoutDataTestWithParam<AtABound> {};

// A result here shows that the bound came from the program itself: 30000000 in series 1 lies above
// the top and gives 22.1 M, while 2.7 in series 2 is the bottom itself and gives 2.7.
TEST_P(AtABoundTest, ShowsTheBoundWithoutTheFile) {
  const AtABound& request = GetParam();
  auto session = StartBareProgram();
  ReachMainMenu(*session);
  const ScreenPicture entered = GiveReplies(*session, request.entry);
  AwaitScreen(*session, ResultScreen(entered, request.entry.series, request.shown), kResultCursor,
              "the result screen");
  session->SendKeys({"Enter"});
  AwaitScreen(*session, MainMenu(), kMainMenuCursor, "the next main menu");
}

const AtABound kAtABound[] = {
    {"OnePercentAboveTheTop", Resistance(1, "30000000"), std::string(" 22.1 M") + kOhmSign},
    {"OnePercentBelowTheBottom", Resistance(1, ".5"), std::string(" 1 ") + kOhmSign},
    {"FivePercentAtTheBottom", Resistance(2, "2.7"), std::string(" 2.7 ") + kOhmSign},
    {"PotentiometerAboveTheTop", Resistance(4, "3000000"), std::string(" 2 M") + kOhmSign},
    // 1 pF lies below the bottom of the search, 5 pF.
    {"CapacitorBelowTheBottom", Capacitance("p", "picofarads", "1"), " 5 pf "},
};

INSTANTIATE_TEST_SUITE_P(Requests, AtABoundTest, ::testing::ValuesIn(kAtABound),
                         [](const auto& info) { return std::string(info.param.name); });

// The way back skips the search, so no file is opened.
TEST_F(WithoutDataTest, MAsResistanceLeadsToTheMainMenu) {
  auto session = StartBareProgram();
  ReachMainMenu(*session);
  GiveReplies(*session, Resistance(3, "m"));
  AwaitScreen(*session, MainMenu(), kMainMenuCursor, "the next main menu");
  // No exit status yet means the program still runs; a search would have ended it with the path
  // report.
  EXPECT_FALSE(session->ExitStatus().has_value());
}

}  // namespace
}  // namespace partseek::e2e
