// Cost per value of partseek-find answering values from standard input: a
// million values generated here with a fixed seed, in the notations people
// type (4700, 4.7k, 4k7, 2M2, 4R7, 4.7 kΩ, 4.7e3, 100n, 4n7, 4.7uF, 4.7µF,
// decimals of up to seven digits) across the resistor and capacitor ranges,
// are written through a pipe to `partseek-find --json` while its output is
// read through another and its lines counted. A run's cost is the whole
// process's wall time, from the spawn to the reaping, over the number of
// values, with nothing subtracted; the figure is the median of 5 runs, for
// one series (-s E96) and for the default series (three answers a
// resistance). Two baselines run in each round beside them, for their
// information under the same machine load: `cat` of the same input to the
// same reader, and dd writing as many bytes as each case writes, in the
// same 64 KiB pieces, to the same reader, the cost of the output's volume
// through a pipe alone. A first run of each partseek-find case, not timed,
// takes the size of its output, which every timed run must then match;
// the one-series run also checks each answer line against its value.
// Goal: at most 1 µs per value for each.
// Usage: find_batch_bench PARTSEEK-FIND [REPORT.md]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "pipe_batch.hpp"
#include "value_notation.hpp"

namespace {

using bench::Decimal;
using bench::Draw;
using bench::Joined;
using bench::Place;
using bench::WithExponent;

constexpr std::uint64_t kSeed = 0x70617274'7365656b;
constexpr std::size_t kValues = 1'000'000;
constexpr int kRuns = 5;
constexpr double kGoalMicroseconds = 1.0;
constexpr int kDefaultResistanceSeries = 3;   // E96, E24 and E12
constexpr int kDefaultCapacitanceSeries = 2;  // E12 and E6

constexpr std::string_view kMicroSign = "\xC2\xB5";

// Significant digits, the first one not zero: mostly two or three, as in
// the standard values, and up to seven for computed ones.
std::string Digits(Draw& draw, char firstAtMost = '9') {
  const unsigned roll = draw.Below(100);
  const unsigned count = roll < 45 ? 2 : roll < 80 ? 3 : 4 + draw.Below(4);
  const auto firsts = static_cast<unsigned>(firstAtMost - '0');
  std::string digits(1, static_cast<char>('1' + draw.Below(firsts)));
  for (unsigned i = 1; i < count; ++i) digits += static_cast<char>('0' + draw.Below(10));
  return digits;
}

// 1 ohm to 9.99 Mohm, and a few from 10 to 29.9 Mohm about the top end.
std::string Resistance(Draw& draw) {
  const bool top = draw.Percent(4);
  const std::string digits = Digits(draw, top ? '2' : '9');
  const int lead = top ? 7 : static_cast<int>(draw.Below(7));
  return bench::ResistanceText(digits, lead, draw);
}

// 1 pF to 999 uF, and a few from 10 to 19.9 mF about the top end.
std::string Capacitance(Draw& draw) {
  const bool top = draw.Percent(2);
  const std::string digits = Digits(draw, top ? '1' : '9');
  const int lead = top ? -2 : -12 + static_cast<int>(draw.Below(10));
  const int power = lead >= -3 ? -3 : lead >= -6 ? -6 : lead >= -9 ? -9 : -12;
  const auto prefixOf = [&](int of) -> std::string {
    if (of == -3) return "m";
    if (of == -6) return draw.Percent(10) ? std::string(kMicroSign) : "u";
    return of == -9 ? "n" : "p";
  };
  const unsigned form = draw.Below(100);
  // Without the F only p, n and u mark a capacitance: millifarads go in
  // microfarads there (2200u).
  const int bare = power == -3 ? -6 : power;
  if (form < 40) return Joined(Place(digits, lead - bare), ".") + prefixOf(bare);  // 100n, 4.7u
  if (form < 75 || (form < 95 && power == -3)) {  // 100nF, 4.7 uF, 4.7µF, 1.5mF
    return Joined(Place(digits, lead - power), ".") + (draw.Percent(20) ? " " : "") +
           prefixOf(power) + "F";
  }
  if (form < 95) {  // 4n7, 2u2, 100p
    const Decimal scaled = Place(digits, lead - power);
    const std::string letter = prefixOf(power);
    return scaled.fraction.empty() ? scaled.whole + letter : Joined(scaled, letter);
  }
  return WithExponent(digits, lead, draw) + "F";  // 4.7e-9F
}

struct Batch {
  std::string input;                // the values, one a line
  std::vector<bool> isCapacitance;  // of each value, in order
  std::size_t capacitances = 0;
};

Batch Generate() {
  Draw draw(kSeed);
  Batch batch;
  batch.isCapacitance.reserve(kValues);
  for (std::size_t i = 0; i < kValues; ++i) {
    const bool capacitance = draw.Percent(30);
    batch.input += capacitance ? Capacitance(draw) : Resistance(draw);
    batch.input += '\n';
    batch.isCapacitance.push_back(capacitance);
    batch.capacitances += capacitance;
  }
  return batch;
}

// Checks each line of a one-series run against the value it answers: its
// input as written and its quantity as generated.
class AnswerCheck {
 public:
  explicit AnswerCheck(const Batch& batch) : batch_(&batch), values_(batch.input) {}

  void operator()(const std::string& line) {
    const std::size_t end = values_.find('\n');
    const std::string_view value = values_.substr(0, end);
    values_.remove_prefix(end + 1);
    const std::string expected = "{\"input\":\"" + std::string(value) + "\",\"quantity\":\"" +
                                 (batch_->isCapacitance[checked_] ? "capacitance" : "resistance") +
                                 "\",";
    if (line.rfind(expected, 0) != 0) {
      std::fprintf(stderr, "answer %zu is\n  %s\nexpected to begin\n  %s\n", checked_ + 1,
                   line.c_str(), expected.c_str());
      std::exit(2);
    }
    ++checked_;
  }

 private:
  const Batch* batch_;
  std::string_view values_;  // those not yet answered
  std::size_t checked_ = 0;
};

double PerValue(double seconds) { return seconds * 1e6 / kValues; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PARTSEEK-FIND [REPORT.md]\n", argv[0]);
    return 2;
  }
  const std::string find = argv[1];
  const Batch batch = Generate();
  const std::size_t resistances = kValues - batch.capacitances;
  std::printf("%zu values, %zu resistances, %zu capacitances, %zu bytes of input\n", kValues,
              resistances, batch.capacitances, batch.input.size());
  std::fflush(stdout);
  const std::vector<std::string> environment = bench::ChildEnvironment();
  const auto ignore = [](std::string_view) {};

  bench::Case oneSeries{"--json -s E96", {find, "--json", "-s", "E96"}, batch.input, kValues, 0};
  bench::Case defaults{
      "--json",
      {find, "--json"},
      batch.input,
      kDefaultResistanceSeries * resistances + kDefaultCapacitanceSeries * batch.capacitances,
      0};
  oneSeries.expectedBytes =
      bench::RunCase(oneSeries, environment, bench::EachLine(AnswerCheck(batch))).bytes;
  defaults.expectedBytes = bench::RunCase(defaults, environment, ignore).bytes;
  const bench::Case cat{"cat", {"/bin/cat"}, batch.input, kValues, batch.input.size()};
  const std::vector<bench::Case> cases = {oneSeries, defaults, cat, bench::Volume(oneSeries),
                                          bench::Volume(defaults)};
  const std::vector<double> medians = bench::MedianSeconds(
      cases, std::vector<std::size_t>(cases.size(), kValues), kRuns, environment);

  const char* report = argc > 2 ? argv[2] : nullptr;
  bench::ReportRow(report, "Batch cost per value, median of 5 (--json -s E96)",
                   bench::Microseconds(PerValue(medians[0])), "<= 1 µs",
                   bench::Verdict(PerValue(medians[0]) <= kGoalMicroseconds));
  bench::ReportRow(report, "Batch cost per value, median of 5 (--json)",
                   bench::Microseconds(PerValue(medians[1])), "<= 1 µs",
                   bench::Verdict(PerValue(medians[1]) <= kGoalMicroseconds));
  bench::ReportRow(report, "Batch baseline: cat of the same input",
                   bench::Microseconds(PerValue(medians[2])), "-", "");
  bench::ReportRow(report, "Batch baseline: dd of the bytes of -s E96",
                   bench::Microseconds(PerValue(medians[3])), "-", "");
  bench::ReportRow(report, "Batch baseline: dd of the bytes of --json",
                   bench::Microseconds(PerValue(medians[4])), "-", "");
  return 0;
}
