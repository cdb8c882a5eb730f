// Whole lookups through the program and its installed series files: the
// main menu, the questions of parameter entry, the result box below the
// entry box, the final prompt and its scroll, the next main menu; the ways
// back to the main menu with m; the overflow that ends a lookup.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <utility>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/lookup_steps.hpp"
#include "tests/e2e/program_screens.hpp"

namespace partseek::e2e {
namespace {

// After the typed reply's ENTER on row 11 the cursor stands on row 12; the
// report's first line end puts the failure line on row 13, then one empty
// row, then the closing text.
constexpr int kFailureRow = 13;
constexpr int kClosingRow = 15;

// The report pauses before its key wait and drops keys typed during the
// pause, so the key is pressed again a little after that pause.
constexpr std::chrono::milliseconds kKeyRetry = 500ms;

// Ends the run with 6 at the main menu and checks the normal end.
void EndAtMainMenu(TmuxSession& session) {
  session.SendText("6");
  session.SendKeys({"Enter"});
  EXPECT_EQ(session.WaitForExit(), 0);
  EXPECT_TRUE(RestoredTerminal(session));
}

struct Lookup {
  const char* name;
  Entry entry;
  std::string shown;       // from the value field's second column
  std::string finalReply;  // typed at the final prompt before ENTER
};

void PrintTo(const Lookup& value, std::ostream* out) { *out << value.name; }

class LookupTest : public EndToEndTestWithParam<Lookup> {};

TEST_P(LookupTest, ShowsTheStandardValueBelowTheEntryBox) {
  const Lookup& lookup = GetParam();
  auto session = StartProgram();
  ReachMainMenu(*session);
  const ScreenPicture entered = GiveReplies(*session, lookup.entry);

  // The box joins the entry box, banner and header, which all stay.
  const ScreenPicture result = ResultScreen(entered, lookup.entry.series, lookup.shown);
  AwaitScreen(*session, result, kResultCursor, "the result screen");

  if (!lookup.finalReply.empty()) {
    // The reply starts at column 80 of row 25; the cursor passing the edge
    // scrolls rows 1 to 24 up and the rest goes on from row 24, column 1.
    session->SendText(lookup.finalReply);
    ScreenPicture typed = result;
    typed.Scroll(1, 'W')
        .Paint(25, 80, lookup.finalReply.substr(0, 1), 'W')
        .Paint(24, 1, lookup.finalReply.substr(1), 'W');
    AwaitScreen(*session, typed, Cursor{24, static_cast<int>(lookup.finalReply.size()), true},
                "the reply at the final prompt");
  }
  session->SendKeys({"Enter"});
  AwaitScreen(*session, MainMenu(), kMainMenuCursor, "the next main menu");
  EndAtMainMenu(*session);
}

constexpr const char* kOhmSign = "\u03a9";

// The neighbours in the series files are given with each request.
const Lookup kLookups[] = {
    // 4640 and 4750: 4750 is nearer.
    {"OnePercent", Resistance(1, "4700"), std::string(" 4.75 K") + kOhmSign, ""},
    // 4700 and 5100: 5100 is nearer.
    {"FivePercent", Resistance(2, "5000"), std::string(" 5.1 K") + kOhmSign, "x"},
    // 4700 and 5600: 5600 is nearer.
    {"TenPercent", Resistance(3, "5200"), std::string(" 5.6 K") + kOhmSign, "ok"},
    // 25000 and 50000: the next one above.
    {"Potentiometer", Resistance(4, "30000"), std::string(" 50 K") + kOhmSign, ""},
    // 3.9 and 4.7 uF: 4.7 is nearer.
    {"CapacitorInMicrofarads", Capacitance("u", "microfarads", "4.5"), " 4.7 uf ", "x"},
    // 3900 and 4700 pF: 3900 is nearer.
    {"CapacitorInPicofarads", Capacitance("p", "picofarads", "4000"), " 3900 pf ", ""},
    // 470 and 510: below 999 the value is shown in ohms.
    {"FivePercentInOhms", Resistance(2, "475"), std::string(" 470 ") + kOhmSign, ""},
    // The request is a standard value itself.
    {"OnePercentInMegohms", Resistance(1, "2E6"), std::string(" 2 M") + kOhmSign, "x"},
    // A standard value asks for the next one above: 200000 after 100000.
    {"PotentiometerAtAStandardValue", Resistance(4, "100000"), std::string(" 200 K") + kOhmSign,
     ""},
    // 1E39 pF is 1E27 F, above the top of the series: 0.01 F, which runs on
    // past the value field.
    {"CapacitorAboveTheSeries", Capacitance("P", "picofarads", "1E39"), " 10000 uf ", ""},
};

INSTANTIATE_TEST_SUITE_P(Series, LookupTest, ::testing::ValuesIn(kLookups),
                         [](const auto& info) { return std::string(info.param.name); });

struct WayBack {
  const char* name;
  Entry entry;  // its last reply asks for the main menu
};

void PrintTo(const WayBack& value, std::ostream* out) { *out << value.name; }

class WayBackTest : public EndToEndTestWithParam<WayBack> {};

TEST_P(WayBackTest, LeadsToTheNextMainMenuWithoutAResult) {
  auto session = StartProgram();
  ReachMainMenu(*session);
  session->StartRecordingOutput();
  GiveReplies(*session, GetParam().entry);
  // No result box and no final prompt to pass: the main menu comes at once.
  AwaitScreen(*session, MainMenu(), kMainMenuCursor, "the next main menu");
  EXPECT_EQ(session->RecordedOutputUpTo("potenteometer").find("Standard"), std::string::npos);

  // The request is forgotten with the pass: the next lookup runs in full.
  const ScreenPicture entered = GiveReplies(*session, Resistance(1, "4700"));
  AwaitScreen(*session, ResultScreen(entered, 1, std::string(" 4.75 K") + kOhmSign), kResultCursor,
              "the result of the next lookup");
  session->SendKeys({"Enter"});
  AwaitScreen(*session, MainMenu(), kMainMenuCursor, "the main menu after it");
  EndAtMainMenu(*session);
}

const WayBack kWaysBack[] = {
    {"LowerCaseMAsResistance", Resistance(1, "m")},
    {"WordAsResistance", Resistance(3, "Menu")},
    {"BlanksThenMAsResistance", Resistance(4, "  M")},
    {"MAtTheUnitQuestion", Entry{5, {{Field::kUnit, "M"}}, ""}},
    // The unit goes by its first letter, so this is no unit.
    {"MicroAtTheUnitQuestion", Entry{5, {{Field::kUnit, "micro"}}, ""}},
    {"MAsCapacitance", Capacitance("u", "microfarads", "m")},
    {"WordAsCapacitance", Capacitance("p", "picofarads", "mega")},
};

INSTANTIATE_TEST_SUITE_P(Replies, WayBackTest, ::testing::ValuesIn(kWaysBack),
                         [](const auto& info) { return std::string(info.param.name); });

struct TooLarge {
  const char* name;
  Entry entry;
};

void PrintTo(const TooLarge& value, std::ostream* out) { *out << value.name; }

class OverflowTest : public EndToEndTestWithParam<TooLarge> {};

TEST_P(OverflowTest, EndsTheRunWithTheOverflowReport) {
  auto session = StartProgram();
  ReachMainMenu(*session);
  ScreenPicture report = GiveReplies(*session, GetParam().entry);
  report.Write(kFailureRow, 1, AwaitReportedFailure(*session, kFailureRow, "Overflow"));
  report.Write(kClosingRow, 1, kHitAnyKey);
  AwaitScreen(*session, report, std::nullopt, "the overflow report");
  EXPECT_EQ(session->PressKeyUntilExit("x", kKeyRetry), 255);
  AwaitScreen(*session, report, std::nullopt, "the last picture after the end");
  EXPECT_TRUE(RestoredTerminal(*session));
}

const TooLarge kTooLarge[] = {
    // Read as a double, too large only for the single it is stored in.
    {"ResistanceBeyondSingle", Resistance(1, "1E39")},
    {"ResistanceBeyondDouble", Resistance(4, "1E309")},
    // 1E45 uF is 1E39 F.
    {"CapacitanceBeyondSingle", Capacitance("u", "microfarads", "1E45")},
};

INSTANTIATE_TEST_SUITE_P(Replies, OverflowTest, ::testing::ValuesIn(kTooLarge),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace partseek::e2e
