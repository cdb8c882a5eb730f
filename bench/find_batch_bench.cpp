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
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "pipe_child.hpp"
#include "pty_session.hpp"

namespace {

constexpr std::uint64_t kSeed = 0x70617274'7365656b;
constexpr std::size_t kValues = 1'000'000;
constexpr int kRuns = 5;
constexpr double kGoalMicroseconds = 1.0;
constexpr int kDefaultResistanceSeries = 3;   // E96, E24 and E12
constexpr int kDefaultCapacitanceSeries = 2;  // E12 and E6

constexpr std::string_view kMicroSign = "\xC2\xB5";
constexpr std::string_view kOhmSign = "\xE2\x84\xA6";

// Draws by the generator's own sequence, which the standard fixes, so the
// values are the same on every build.
class Draw {
 public:
  unsigned Below(unsigned n) { return static_cast<unsigned>(engine_() % n); }
  bool Percent(unsigned p) { return Below(100) < p; }

 private:
  std::mt19937_64 engine_{kSeed};
};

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

// The digits as a number whose first digit stands for 10^lead: the whole
// part (zeros added as needed) and the fraction without trailing zeros.
struct Decimal {
  std::string whole;
  std::string fraction;
};

Decimal Place(const std::string& digits, int lead) {
  const auto wholeCount = static_cast<std::size_t>(lead + 1);
  Decimal decimal;
  decimal.whole = digits.substr(0, wholeCount);
  if (digits.size() < wholeCount) decimal.whole.append(wholeCount - digits.size(), '0');
  if (digits.size() > wholeCount) decimal.fraction = digits.substr(wholeCount);
  while (!decimal.fraction.empty() && decimal.fraction.back() == '0') decimal.fraction.pop_back();
  return decimal;
}

std::string Joined(const Decimal& decimal, std::string_view mark) {
  return decimal.fraction.empty() ? decimal.whole
                                  : decimal.whole + std::string(mark) + decimal.fraction;
}

std::string WithExponent(const std::string& digits, int lead, Draw& draw) {
  return Joined(Place(digits, 0), ".") + (draw.Percent(50) ? "e" : "E") + std::to_string(lead);
}

// 1 ohm to 9.99 Mohm, and a few from 10 to 29.9 Mohm about the top end.
std::string Resistance(Draw& draw) {
  const bool top = draw.Percent(4);
  const std::string digits = Digits(draw, top ? '2' : '9');
  const int lead = top ? 7 : static_cast<int>(draw.Below(7));
  const int power = lead >= 6 ? 6 : lead >= 3 ? 3 : 0;
  const std::string prefix = power == 6 ? "M" : power == 3 ? (draw.Percent(20) ? "K" : "k") : "";
  const Decimal scaled = Place(digits, lead - power);
  const unsigned form = draw.Below(100);
  if (form < 25) return Joined(Place(digits, lead), ".");  // 4700, 47.5, 1234.567
  if (form < 55) return Joined(scaled, ".") + prefix;      // 4.7k, 470k, 2.2M, 47
  if (form < 80) {                                         // 4k7, 2M2, 4R7, 470k, 47R
    const std::string letter = power == 0 ? "R" : prefix;
    return scaled.fraction.empty() ? scaled.whole + letter : Joined(scaled, letter);
  }
  if (form < 92) {  // 4.7kΩ, 4.7 kΩ, 4.7k ohm, 470 Ohms
    static constexpr std::string_view kUnits[] = {kOhmSign, "ohm", "Ohms"};
    const std::string_view unit = kUnits[draw.Below(3)];
    const unsigned blank = draw.Below(3);
    return Joined(scaled, ".") + (blank == 1 ? " " : "") + prefix + (blank == 2 ? " " : "") +
           std::string(unit);
  }
  return WithExponent(digits, lead, draw);  // 4.7e3, 1E6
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
  Draw draw;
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

struct Case {
  std::string name;
  std::vector<std::string> argv;
  bool fed;  // reads the batch from standard input
  std::size_t expectedLines;
  std::size_t expectedBytes;  // 0: not known yet
};

struct Outcome {
  double seconds = 0;
  double userSeconds = 0;
  double systemSeconds = 0;
  std::size_t lines = 0;
  std::size_t bytes = 0;
};

void Require(bool condition, const Case& run, const std::string& what) {
  if (condition) return;
  std::fprintf(stderr, "%s: %s\n", run.name.c_str(), what.c_str());
  std::exit(2);
}

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + time.tv_usec * 1e-6;
}

// Spawns the case, feeds it the batch if it reads one and reads its output
// to the end, handing each piece to `look` as well; checks the line count,
// the size, the empty standard error and the status.
template <typename Look>
Outcome RunCase(const Case& run, const Batch& batch, const std::vector<std::string>& environment,
                Look&& look) {
  Outcome outcome;
  std::string errors;
  rusage usage{};
  const auto start = std::chrono::steady_clock::now();
  bench::PipeChild child = bench::SpawnWithPipes(run.argv, environment, run.fed);
  const int status = bench::Pump(
      child, run.fed ? std::string_view(batch.input) : std::string_view(),
      [&](std::string_view piece) {
        outcome.bytes += piece.size();
        for (const char *at = piece.data(), *end = at + piece.size();
             (at = static_cast<const char*>(std::memchr(at, '\n', end - at))); ++at) {
          ++outcome.lines;
        }
        look(piece);
      },
      &errors, &usage);
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  outcome.userSeconds = Seconds(usage.ru_utime);
  outcome.systemSeconds = Seconds(usage.ru_stime);
  Require(WIFEXITED(status) && WEXITSTATUS(status) == 0, run,
          "status " + std::to_string(status) + "; standard error: " + errors.substr(0, 400));
  Require(errors.empty(), run, "standard error: " + errors.substr(0, 400));
  Require(outcome.lines == run.expectedLines, run,
          std::to_string(outcome.lines) + " lines, expected " + std::to_string(run.expectedLines));
  Require(run.expectedBytes == 0 || outcome.bytes == run.expectedBytes, run,
          std::to_string(outcome.bytes) + " bytes, expected " + std::to_string(run.expectedBytes));
  return outcome;
}

// Checks each line of a one-series run against the value it answers: its
// input as written and its quantity as generated.
class AnswerCheck {
 public:
  explicit AnswerCheck(const Batch& batch) : batch_(batch), values_(batch.input) {}

  void operator()(std::string_view piece) {
    for (;;) {
      const std::size_t end = piece.find('\n');
      partial_.append(piece.substr(0, end));
      if (end == std::string_view::npos) return;
      CheckLine();
      partial_.clear();
      piece.remove_prefix(end + 1);
    }
  }

 private:
  void CheckLine() {
    const std::size_t end = values_.find('\n');
    const std::string_view value = values_.substr(0, end);
    values_.remove_prefix(end + 1);
    const std::string expected = "{\"input\":\"" + std::string(value) + "\",\"quantity\":\"" +
                                 (batch_.isCapacitance[checked_] ? "capacitance" : "resistance") +
                                 "\",";
    if (partial_.rfind(expected, 0) != 0) {
      std::fprintf(stderr, "answer %zu is\n  %s\nexpected to begin\n  %s\n", checked_ + 1,
                   partial_.c_str(), expected.c_str());
      std::exit(2);
    }
    ++checked_;
  }

  const Batch& batch_;
  std::string_view values_;  // those not yet answered
  std::string partial_;
  std::size_t checked_ = 0;
};

// The output's volume alone: as many zero bytes, in the pieces
// partseek-find writes.
Case Volume(const Case& of) {
  return {"dd, as " + of.name,
          {"/bin/dd", "if=/dev/zero", "bs=64K", "count=" + std::to_string(of.expectedBytes),
           "iflag=count_bytes", "status=none"},
          false,
          0,
          of.expectedBytes};
}

double PerValue(double seconds) { return seconds * 1e6 / kValues; }

std::string Microseconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f µs", PerValue(seconds));
  return text;
}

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

  Case oneSeries{"--json -s E96", {find, "--json", "-s", "E96"}, true, kValues, 0};
  Case defaults{
      "--json",
      {find, "--json"},
      true,
      kDefaultResistanceSeries * resistances + kDefaultCapacitanceSeries * batch.capacitances,
      0};
  oneSeries.expectedBytes = RunCase(oneSeries, batch, environment, AnswerCheck(batch)).bytes;
  defaults.expectedBytes = RunCase(defaults, batch, environment, ignore).bytes;
  const Case cat{"cat", {"/bin/cat"}, true, kValues, batch.input.size()};
  const std::vector<Case> cases = {oneSeries, defaults, cat, Volume(oneSeries), Volume(defaults)};

  std::vector<std::vector<Outcome>> outcomes(cases.size());
  for (int round = 0; round < kRuns; ++round) {
    // Each round starts with another case, so none always runs first.
    for (std::size_t i = 0; i < cases.size(); ++i) {
      const std::size_t which = (static_cast<std::size_t>(round) + i) % cases.size();
      outcomes[which].push_back(RunCase(cases[which], batch, environment, ignore));
    }
  }
  std::vector<double> medians;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    std::vector<double> wall, user, system;
    for (const Outcome& outcome : outcomes[i]) {
      wall.push_back(outcome.seconds);
      user.push_back(outcome.userSeconds);
      system.push_back(outcome.systemSeconds);
    }
    medians.push_back(bench::Median(wall));
    std::printf("%-22s %9zu bytes out; per value: wall %.3f µs, child user %.3f µs, system",
                cases[i].name.c_str(), cases[i].expectedBytes, PerValue(bench::Median(wall)),
                PerValue(bench::Median(user)));
    std::printf(" %.3f µs; runs:", PerValue(bench::Median(system)));
    for (const double run : wall) std::printf(" %.3f s", run);
    std::printf("\n");
  }

  const char* report = argc > 2 ? argv[2] : nullptr;
  bench::ReportRow(report, "Batch cost per value, median of 5 (--json -s E96)",
                   Microseconds(medians[0]), "<= 1 µs",
                   bench::Verdict(PerValue(medians[0]) <= kGoalMicroseconds));
  bench::ReportRow(report, "Batch cost per value, median of 5 (--json)", Microseconds(medians[1]),
                   "<= 1 µs", bench::Verdict(PerValue(medians[1]) <= kGoalMicroseconds));
  bench::ReportRow(report, "Batch baseline: cat of the same input", Microseconds(medians[2]), "-",
                   "");
  bench::ReportRow(report, "Batch baseline: dd of the bytes of -s E96", Microseconds(medians[3]),
                   "-", "");
  bench::ReportRow(report, "Batch baseline: dd of the bytes of --json", Microseconds(medians[4]),
                   "-", "");
  return 0;
}
