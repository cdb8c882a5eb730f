// partseek-find with the parts people have: answers from a stock list (a
// plain list written for the test, standard input, quantities that keep a
// part from being used twice), capacitors combined, a regulator's feedback
// pair, the N best answers, and the tolerance range beside every answer.
// Every expectation is worked out by hand from the parts: the nearest part,
// the exact combination, the corners of a divider, as the comments say.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/find_program.hpp"
#include "tests/flat_json.hpp"

namespace partseek::testing {
namespace {

const std::string kOhm = "\u03a9";

// A stock list in a file of its own, removed at the end of the test.
class StockFile {
 public:
  explicit StockFile(const std::string& text)
      : path_(std::filesystem::temp_directory_path() /
              ("partseek-stock-" + std::to_string(getpid()) + "-" + std::to_string(++made_))) {
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~StockFile() { std::filesystem::remove(path_); }
  StockFile(const StockFile&) = delete;
  StockFile& operator=(const StockFile&) = delete;
  std::string path() const { return path_.string(); }

 private:
  static inline int made_ = 0;
  std::filesystem::path path_;
};

void ExpectRun(const std::vector<std::string>& arguments, const std::string& output,
               const std::vector<std::string>& errors = {}, int status = 0,
               const std::string& input = {}) {
  const e2e::ProcessResult result = RunFind(arguments, input);
  EXPECT_EQ(result.exitStatus, status) << result.errors;
  EXPECT_EQ(result.output, output);
  ExpectErrorLines(result.errors, errors);
}

// The fields of one JSON line, read strictly.
using Fields = std::vector<JsonField>;

Fields Parsed(const std::string& line) {
  FlatJson reader(line, FlatJson::Arrays::kOfScalars);
  const auto fields = reader.Read();
  EXPECT_TRUE(fields.has_value()) << line;
  return fields.value_or(Fields{});
}

const JsonValue* Find(const Fields& fields, const std::string& key) {
  for (const JsonField& field : fields) {
    if (field.key == key) return &field.value;
  }
  ADD_FAILURE() << "no " << key;
  return nullptr;
}

std::string Text(const Fields& fields, const std::string& key) {
  const JsonValue* value = Find(fields, key);
  return value ? value->text : std::string();
}

double Number(const Fields& fields, const std::string& key) {
  const JsonValue* value = Find(fields, key);
  if (!value || value->kind != JsonValue::Kind::kNumber) return -1;
  return ParsedDouble(value->text).value_or(-1);
}

// The one object of a --json run with one answer.
Fields OnlyObject(const std::vector<std::string>& arguments) {
  const e2e::ProcessResult result = RunFind(arguments);
  EXPECT_EQ(result.exitStatus, 0) << result.errors;
  const std::vector<std::string> lines = Lines(result.output);
  EXPECT_EQ(lines.size(), 1u) << result.output;
  return lines.empty() ? Fields{} : Parsed(lines.front());
}

// ---------------------------------------------------------------------------
// Stock lists

// 4.7k and 10k: 5k is nearest 4.7k, which the list gives no tolerance, so
// it has the stock's 5 %: 4465 to 4935 ohms. 10k has its own 1 %.
const std::string kTwoResistors = "# drawer 3\n4k7 0603\n10k 1% x20\n\nLED red\n100n x5 X7R\n";

TEST(FindStockProgram, LookupsFromTheListWithTheirTolerance) {
  const StockFile stock(kTwoResistors);
  const std::string skipped =
      "partseek-find: " + stock.path() + ": 1 line skipped (5): not a resistance or capacitance";
  ExpectRun({"--stock", stock.path(), "-q", "5k", "9k", "0.1u"}, "4700\n10000\n1e-07\n", {skipped});
  ExpectRun({"--stock", stock.path(), "5k"},
            "5k = 5 k" + kOhm + "\n  stock  4.7 k" + kOhm + "  -6.00%   below 4.7 k" + kOhm +
                "  -6.00%   above 10 k" + kOhm + "  +100.00%   \u00b15%  4.465 .. 4.935 k" + kOhm +
                "\n",
            {skipped});
  const Fields own = OnlyObject({"--stock", stock.path(), "--json", "9k"});
  EXPECT_EQ(Text(own, "series"), "stock");
  EXPECT_EQ(Number(own, "standard"), 10000);
  EXPECT_EQ(Number(own, "tolerance_percent"), 1);
  EXPECT_EQ(Number(own, "low"), 9900);
  EXPECT_EQ(Number(own, "high"), 10100);
  // --tolerance stands for the stock's own default, not for a part's own.
  EXPECT_EQ(
      Number(OnlyObject({"--stock", stock.path(), "--json", "--tolerance", "2", "5k"}), "high"),
      4794);
  EXPECT_EQ(
      Number(OnlyObject({"--stock", stock.path(), "--json", "--tolerance", "2", "9k"}), "high"),
      10100);
}

TEST(FindStockProgram, BeyondTheListIsAnsweredWithItsEnd) {
  const StockFile stock("1k\n2k2\n");
  ExpectRun({"--stock", stock.path(), "-q", "10k"}, "2200\n",
            {Refused("10k", "outside stock (1 k" + kOhm + " to 2.2 k" + kOhm +
                                "); answered with 2.2 k" + kOhm)});
}

TEST(FindStockProgram, TheListFromStandardInputAndTheValuesFromArguments) {
  ExpectRun({"--stock", "-", "-q", "5k", "1M"}, "4700\n10000\n", {Refused("1M", "outside stock*")},
            0, "4k7\n10k\n");
  // Standard input is named so in every line about its list, as in the
  // lines of the lines skipped.
  ExpectRun({"--stock", "-", "-q", "5k"}, "",
            {"partseek-find: standard input: no resistor or capacitor in it"}, 1, "DNP\n");
}

// One 10k cannot be two in parallel; two can.
TEST(FindStockProgram, CombinationsUseAPartAtMostAsOftenAsListed) {
  const StockFile one("10k x1\n22k\n");
  const StockFile two("10k x2\n22k\n");
  // With one 10k, 10k || 22k = 6.875k is the nearest to 5k there is
  // (22k || 22k = 11k, 22k alone, 10k alone, sums of 20k and more).
  ExpectRun({"--stock", one.path(), "-q", "--combine", "2", "5k"}, "parallel 10000 22000\n");
  ExpectRun({"--stock", two.path(), "-q", "--combine", "2", "5k"}, "parallel 10000 10000\n");
}

// A stock of one part held once has no pair at all, whatever the totals:
// the refusal says so rather than blaming the bounds.
TEST(FindStockProgram, OnePartHeldOnceIsNoDivider) {
  const StockFile one("10k x1\n");
  for (const char* option : {"--divider", "--feedback"}) {
    SCOPED_TRACE(option);
    const std::string request = std::string(option) == "--divider" ? "0.5" : "5:1.25";
    ExpectRun({"--stock", one.path(), "-q", option, request}, "\n",
              {Refused(request, "no pair of stock: its one part is listed once")}, 1);
  }
}

// Values compared as decimals: 0.1uF and 100n are one part, their counts
// added, so two of them make 50 nF in series.
TEST(FindStockProgram, EqualValuesWrittenOtherwiseAreOnePart) {
  const StockFile stock("0.1uF x1\n100n x1\n");
  ExpectRun({"--stock", stock.path(), "-q", "--combine", "2", "50n"}, "series 1e-07 1e-07\n");
}

// A stock of resistors only cannot answer a capacitance; the other values
// are still answered.
TEST(FindStockProgram, AQuantityTheListHasNoneOfIsRefused) {
  const StockFile stock("1k\n2k2\n");
  ExpectRun({"--stock", stock.path(), "-q", "1k", "100n"}, "1000\n\n",
            {Refused("100n", "a capacitance, but stock holds only resistors")}, 1);
}

TEST(FindStockProgram, AListThatCannotBeUsedIsRefusedBeforeAnyAnswer) {
  const StockFile empty("# nothing yet\nDNP\n");
  const std::filesystem::path missing =
      std::filesystem::temp_directory_path() / "partseek-no-such-stock";
  const std::string directory = std::filesystem::temp_directory_path().string();
  ExpectRun({"--stock", empty.path(), "5k"}, "",
            {"partseek-find: " + empty.path() + ": no resistor or capacitor in it"}, 1);
  ExpectRun({"--stock", missing.string(), "5k"}, "",
            {"partseek-find: " + missing.string() + ": No such file or directory"}, 1);
  ExpectRun({"--stock", directory, "5k"}, "",
            {"partseek-find: " + directory + ": not a regular file"}, 1);
}

// ---------------------------------------------------------------------------
// Capacitors combined: parallel adds, series as reciprocals

TEST(FindCapacitorCombinations, ParallelAddsAndSeriesTakesReciprocals) {
  // Of E12 pairs that make 147 nF exactly, 100n + 47n and 120n + 27n, the
  // smaller largest part wins.
  ExpectRun({"-q", "-s", "E12", "--combine", "2", "147n"}, "parallel 1e-07 4.7e-08\n");
  // 100n and 100n in series: 50 nF; no other E12 pair makes it.
  ExpectRun({"-q", "-s", "E12", "--combine", "2", "50n"}, "series 1e-07 1e-07\n");
  ExpectRun({"-s", "E12", "--combine", "2", "147n"},
            "147n = 147 nF\n  E12  100 nF \u2225 47 nF  = 147 nF  +0.00%   \u00b110%  132.3 .. "
            "161.7 nF\n");
}

// ---------------------------------------------------------------------------
// A regulator's feedback pair

// 5 V from 1.25 V is the ratio 0.25, for which E12's pair is 10k over 3.3k:
// 1.25 x (1 + 10 / 3.3) = 5.03788 V, +0.76 %; at 10 % the output runs from
// 1.25 x (1 + 9 / 3.63) = 4.34917 V to 1.25 x (1 + 11 / 2.97) = 5.87963 V.
TEST(FindFeedbackProgram, ThePairWithTheOutputItGives) {
  ExpectRun({"--feedback", "5:1.25", "-s", "E12"},
            "5:1.25 = 5 V from a 1.25 V reference, total 1 k" + kOhm + " to 1 M" + kOhm +
                "\n  E12  top 10 k" + kOhm + "  bottom 3.3 k" + kOhm +
                "  = 5.03788 V  +0.76%   \u00b110%  4.3492 .. 5.8796 V\n");
  ExpectRun({"-q", "--feedback", "5:1.25", "-s", "E12"}, "10000 3300\n");
  // The pair is the one whose output is nearest: for 1.4 V from 0.8 V,
  // 33 k over 47 k gives 0.8 x (1 + 33 / 47) = 1.36170 V, -2.74 %, where
  // 12 k over 15 k, the nearer ratio, gives 1.44 V, +2.86 %.
  ExpectRun({"-q", "--feedback", "1.4:0.8", "-s", "E12"}, "33000 47000\n");
  const Fields answer = OnlyObject({"--json", "--feedback", "3V3:0V8", "-s", "E24"});
  EXPECT_EQ(Number(answer, "vout"), 3.3);
  EXPECT_EQ(Number(answer, "vref"), 0.8);
  const double top = Number(answer, "top");
  const double bottom = Number(answer, "bottom");
  EXPECT_NEAR(Number(answer, "achieved_vout"), 0.8 * (1 + top / bottom), 1e-9);
  EXPECT_NEAR(Number(answer, "error_percent"), (0.8 * (1 + top / bottom) / 3.3 - 1) * 100, 1e-8);
  EXPECT_NEAR(Number(answer, "vout_low"), 0.8 * (1 + top * 0.95 / (bottom * 1.05)), 1e-9);
  EXPECT_NEAR(Number(answer, "vout_high"), 0.8 * (1 + top * 1.05 / (bottom * 0.95)), 1e-9);
  EXPECT_EQ(Number(answer, "rank"), 1);
}

// ---------------------------------------------------------------------------
// The N best

// The best answers in order: the first is the one alone, ranks count up,
// errors never fall, no answer comes twice.
TEST(FindAlternatives, TheBestFirstThenTheNextInOrder) {
  const e2e::ProcessResult one = RunFind({"--json", "-s", "E24", "--combine", "3", "31k416"});
  const e2e::ProcessResult five =
      RunFind({"--json", "-s", "E24", "--combine", "3", "-n", "5", "31k416"});
  ASSERT_EQ(five.exitStatus, 0) << five.errors;
  const std::vector<std::string> lines = Lines(five.output);
  ASSERT_EQ(lines.size(), 5u);
  const Fields best = Parsed(Lines(one.output).front());
  double error = 0;
  std::vector<std::string> seen;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Fields object = Parsed(lines[i]);
    EXPECT_EQ(Number(object, "rank"), static_cast<double>(i + 1));
    const double distance = std::abs(Number(object, "result") - 31416);
    EXPECT_GE(distance, error) << lines[i];
    error = distance;
    const std::string combination = Text(object, "combination");
    EXPECT_EQ(std::count(seen.begin(), seen.end(), combination), 0) << combination;
    seen.push_back(combination);
    if (i == 0) {
      EXPECT_EQ(combination, Text(best, "combination"));
    }
  }
  // Readable lines show the rank only where there are alternatives.
  const e2e::ProcessResult readable = RunFind({"-s", "E24", "--divider", "0.5", "-n", "2"});
  const std::vector<std::string> shown = Lines(readable.output);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_TRUE(shown[1].starts_with("  E24  #1  top ")) << shown[1];
  EXPECT_TRUE(shown[2].starts_with("  E24  #2  top ")) << shown[2];
}

// A batch with -n keeps its lines in step with its values: a refused value
// has as many lines as an answer.
TEST(FindAlternatives, ARefusedValueHasALineForEachAnswer) {
  const e2e::ProcessResult result =
      RunFind({"-q", "-s", "E12", "--combine", "2", "-n", "3"}, "5k\nfoo\n20k\n");
  EXPECT_EQ(result.exitStatus, 1);
  const std::vector<std::string> lines = Lines(result.output);
  ASSERT_EQ(lines.size(), 9u) << result.output;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].empty(), i >= 3 && i < 6) << i << ": " << lines[i];
  }
  EXPECT_EQ(lines[0], "parallel 10000 10000");
  EXPECT_EQ(lines[6], "series 10000 10000");
  ExpectErrorLines(result.errors, {"partseek-find: line 2: 'foo': not a value*"});
}

// One part makes seven combinations of at most three: single, two and
// three in series, two and three in parallel, and the two mixed ones. Of
// twenty asked for, the thirteen missing have their lines too.
TEST(FindAlternatives, FewerCombinationsThanAskedForKeepTheirLines) {
  const StockFile stock("1k\n");
  const e2e::ProcessResult quiet =
      RunFind({"--stock", stock.path(), "-q", "--combine", "3", "-n", "20", "2k"});
  EXPECT_EQ(quiet.exitStatus, 0) << quiet.errors;
  const std::vector<std::string> lines = Lines(quiet.output);
  ASSERT_EQ(lines.size(), 20u) << quiet.output;
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].empty(), i >= 7) << i;
  EXPECT_EQ(lines[0], "series 1000 1000");
  const e2e::ProcessResult json =
      RunFind({"--stock", stock.path(), "--json", "--combine", "3", "-n", "8", "2k"});
  const std::vector<std::string> objects = Lines(json.output);
  ASSERT_EQ(objects.size(), 8u) << json.output;
  EXPECT_EQ(objects[7],
            R"({"input":"2k","series":"stock","error":"no other combination of stock"})");
  // The readable form shows only the combinations there are.
  EXPECT_EQ(
      Lines(RunFind({"--stock", stock.path(), "--combine", "3", "-n", "8", "2k"}).output).size(),
      8u);
}

// ---------------------------------------------------------------------------
// Tolerance ranges

// E96 parts are 1 %: 4.75k runs from 4702.5 to 4797.5 ohms; E24's 4.7k at
// 5 % from 4465 to 4935. A divider of 24k over 9.1k at 5 % (E24 for 12 V to
// 3.3 V) gives 8.645 / 33.845 to 9.555 / 32.355 of 12 V.
TEST(FindToleranceProgram, EveryAnswerCarriesItsRange) {
  const Fields lookup = OnlyObject({"--json", "-s", "E96", "4k7"});
  EXPECT_EQ(Number(lookup, "tolerance_percent"), 1);
  EXPECT_EQ(Number(lookup, "low"), 4702.5);
  EXPECT_EQ(Number(lookup, "high"), 4797.5);
  const Fields divider = OnlyObject({"--json", "-s", "E24", "--divider", "12:3.3"});
  EXPECT_EQ(Number(divider, "top"), 24000);
  EXPECT_EQ(Number(divider, "bottom"), 9100);
  EXPECT_NEAR(Number(divider, "ratio_low"), 8645.0 / 33845.0, 1e-12);
  EXPECT_NEAR(Number(divider, "ratio_high"), 9555.0 / 32355.0, 1e-12);
  EXPECT_NEAR(Number(divider, "vout_low"), 12 * 8645.0 / 33845.0, 1e-10);
  EXPECT_NEAR(Number(divider, "vout_high"), 12 * 9555.0 / 32355.0, 1e-10);
  EXPECT_EQ(Number(divider, "low"), 31445);
  EXPECT_EQ(Number(divider, "high"), 34755);
  const Fields ratio = OnlyObject({"--json", "-s", "E24", "--divider", "0.5"});
  ASSERT_NE(Find(ratio, "vout"), nullptr);
  EXPECT_EQ(Find(ratio, "vout")->kind, JsonValue::Kind::kNull);
  // A combination of 1 % parts is a 1 % combination: 31.41559k at 1 %, to
  // the twelve digits of a figure.
  const Fields combination =
      OnlyObject({"--json", "-s", "E24", "--tolerance", "1", "--combine", "3", "31k416"});
  const double result = Number(combination, "result");
  EXPECT_NEAR(Number(combination, "low"), result * 0.99, result * 1e-11);
  EXPECT_NEAR(Number(combination, "high"), result * 1.01, result * 1e-11);
}

}  // namespace
}  // namespace partseek::testing
