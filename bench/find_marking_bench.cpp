// Cost per code of partseek-find reading marking codes back and of its
// marking every answer, through pipes as find_batch_bench measures values.
// Decoding: a million resistor codes generated here with a fixed seed (3 to
// 6 colour bands of E24 and E96 values, read either way round, in full or
// short colour names and any letter case; 3- and 4-digit SMD codes, 4R7 and
// 47R5; EIA-96 codes with every multiplier letter; zero-ohm links), some of
// them ambiguous (47R, 01H, bands that read both ways), are written to
// `partseek-find --decode --json`, and a million capacitor codes (104, 479,
// 4R7, 104K, 2A474J) to `partseek-find --decode -c --json`. Encoding: a
// million E24 and E96 resistances from 1 ohm to 10 Mohm, in the notations
// find_batch_bench types, are written to `partseek-find --marking --json -s
// E96` and, as its baseline in the same rounds, to the same without
// --marking; the marking's own cost is the difference of the two. A run's
// cost is the whole process's wall time over its lines of input, the figure
// the median of 5 runs. `cat` of each input and dd of each output's bytes
// run beside them for their information under the same machine load. A
// first run of each partseek-find case, not timed, checks every line
// against the code or value it answers and takes the size of the output,
// which every timed run must then match.
// Goal: at most 1 µs per code to decode and for the marking's own cost.
// Usage: find_marking_bench PARTSEEK-FIND [REPORT.md]
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "pipe_batch.hpp"
#include "value_notation.hpp"

namespace {

using bench::Draw;

constexpr std::uint64_t kSeed = 0x6d61726b'696e6773;
constexpr std::size_t kCodes = 1'000'000;
constexpr int kRuns = 5;
constexpr double kGoalMicroseconds = 1.0;

constexpr std::array<int, 24> kE24 = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                      33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};

// The n-th E96 mantissa, from 100 to 976: the series is 10^(n/96) to three
// digits, with no exception.
int E96(unsigned n) { return static_cast<int>(std::lround(100 * std::pow(10.0, n / 96.0))); }

// The colours by digit, in full and short, and those of the other bands.
constexpr std::array<std::string_view, 10> kColours = {
    "black", "brown", "red", "orange", "yellow", "green", "blue", "violet", "grey", "white"};
constexpr std::array<std::string_view, 10> kShortColours = {"blk", "brn", "rd",  "org", "yel",
                                                            "grn", "blu", "vio", "gry", "wht"};

struct Batch {
  std::string input;             // one a line
  std::vector<double> expected;  // of each line: the value a reading must give
  std::vector<bool> e96;         // of each line of values: an E96 value
};

void Add(Batch& batch, const std::string& line, double value) {
  batch.input += line;
  batch.input += '\n';
  batch.expected.push_back(value);
}

std::string CaseOf(std::string_view word, unsigned style) {
  std::string text(word);
  if (style == 1) text[0] = static_cast<char>(text[0] - 'a' + 'A');
  if (style == 2) {
    for (char& letter : text) {
      if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    }
  }
  return text;
}

// Bands of `digits` times 10^power with the tolerance and temperature
// coefficient bands given, in one spelling, forwards or reversed.
std::string Bands(const std::string& digits, int power, std::vector<std::string_view> tail,
                  Draw& draw) {
  std::vector<std::string_view> bands;
  const bool brief = draw.Percent(30);
  for (const char digit : digits) {
    const auto at = static_cast<std::size_t>(digit - '0');
    bands.push_back(brief ? kShortColours[at] : kColours[at]);
  }
  if (power == -1) bands.push_back(brief ? "gld" : "gold");
  if (power == -2) bands.push_back(brief ? "slv" : "silver");
  if (power >= 0) {
    const auto at = static_cast<std::size_t>(power);
    bands.push_back(brief ? kShortColours[at] : kColours[at]);
  }
  bands.insert(bands.end(), tail.begin(), tail.end());
  if (draw.Percent(30)) std::reverse(bands.begin(), bands.end());
  static constexpr std::string_view kSeparators[] = {" ", ", ", "-"};
  const std::string_view separator = kSeparators[draw.Below(3)];
  const unsigned style = draw.Below(3);
  std::string text;
  for (const std::string_view band : bands) {
    if (!text.empty()) text += separator;
    text += CaseOf(band, style);
  }
  return text;
}

std::string Two(unsigned number) {
  return {static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

// A resistor code of an E24 or E96 value from 1 ohm to 10 Mohm.
void AddResistorCode(Batch& batch, Draw& draw) {
  const unsigned family = draw.Below(100);
  const int e24 = kE24[draw.Below(kE24.size())];
  const unsigned index = draw.Below(96);  // of the E96 mantissa
  const int e96 = E96(index);
  if (family < 15) {  // 3 or 4 bands, 10^-1 to 10^5 times two digits
    const int power = static_cast<int>(draw.Below(7)) - 1;
    static constexpr std::string_view kTolerances[] = {"gold", "silver", "brown", "red"};
    std::vector<std::string_view> tail;
    if (draw.Percent(80)) tail.push_back(kTolerances[draw.Below(4)]);
    Add(batch, Bands(std::to_string(e24), power, tail, draw), e24 * std::pow(10.0, power));
  } else if (family < 30) {  // 5 or 6 bands, 10^-2 to 10^4 times three digits
    const int power = static_cast<int>(draw.Below(7)) - 2;
    static constexpr std::string_view kTolerances[] = {"brown", "red", "green", "blue", "violet"};
    static constexpr std::string_view kTempcos[] = {"black", "brown", "red", "orange", "yellow"};
    std::vector<std::string_view> tail = {kTolerances[draw.Below(5)]};
    if (draw.Percent(30)) tail.push_back(kTempcos[draw.Below(5)]);
    Add(batch, Bands(std::to_string(e96), power, tail, draw), e96 * std::pow(10.0, power));
  } else if (family < 52) {  // 472, 4R7, 47R
    const int lead = static_cast<int>(draw.Below(7));
    const std::string digits = std::to_string(e24);
    const double value = e24 * std::pow(10.0, lead - 1);
    if (lead == 0) {
      Add(batch, digits.substr(0, 1) + "R" + digits.substr(1), value);
    } else if (lead == 1 && draw.Percent(50)) {
      Add(batch, digits + "R", value);
    } else {
      Add(batch, digits + static_cast<char>('0' + lead - 1), value);
    }
  } else if (family < 74) {  // 4751, 47R5, 4R75
    const int lead = static_cast<int>(draw.Below(7));
    const std::string digits = std::to_string(e96);
    const double value = e96 * std::pow(10.0, lead - 2);
    if (lead < 2) {
      const auto point = static_cast<std::size_t>(lead + 1);
      Add(batch, digits.substr(0, point) + "R" + digits.substr(point), value);
    } else {
      Add(batch, digits + static_cast<char>('0' + lead - 2), value);
    }
  } else if (family < 97) {  // 01C, 85X, 25E, 01H
    static constexpr std::string_view kLetters = "YRXSABHCDE";
    static constexpr std::array<int, 10> kPowers = {-2, -2, -1, -1, 0, 1, 1, 2, 3, 4};
    const unsigned letter = draw.Below(kLetters.size());
    Add(batch, Two(index + 1) + kLetters[letter], e96 * std::pow(10.0, kPowers[letter]));
  } else {  // a zero-ohm link
    static constexpr std::string_view kLinks[] = {"0", "000", "black"};
    Add(batch, std::string(kLinks[draw.Below(3)]), 0);
  }
}

// A capacitor code of an E24 value from 1 pF to 91 uF, with its tolerance
// letter and voltage code at times.
void AddCapacitorCode(Batch& batch, Draw& draw) {
  const int e24 = kE24[draw.Below(kE24.size())];
  const std::string digits = std::to_string(e24);
  const int lead = static_cast<int>(draw.Below(8));  // the picofarads' 10^lead
  const double picofarads = e24 * std::pow(10.0, lead - 1);
  std::string code;
  if (lead == 0 && draw.Percent(50)) {
    code = digits.substr(0, 1) + "R" + digits.substr(1);  // 4R7
  } else {
    code = digits + (lead == 0 ? '9' : static_cast<char>('0' + lead - 1));  // 479, 104
  }
  if (draw.Percent(50)) {
    static constexpr std::string_view kSmall = "ABCDFG";
    static constexpr std::string_view kLarge = "FGJKM";
    const std::string_view letters = lead == 0 ? kSmall : kLarge;
    code += letters[draw.Below(letters.size())];
    if (draw.Percent(40)) {
      static constexpr std::string_view kVoltages[] = {"0J", "1A", "1C", "1E", "1H", "2A", "2E"};
      code = std::string(kVoltages[draw.Below(std::size(kVoltages))]) + code;
    }
  }
  Add(batch, code, picofarads * 1e-12);
}

// An E24 or E96 resistance from 1 ohm to 10 Mohm, typed in one notation.
void AddValue(Batch& batch, Draw& draw) {
  const bool e96 = draw.Percent(50);
  const std::string digits =
      e96 ? std::to_string(E96(draw.Below(96))) : std::to_string(kE24[draw.Below(kE24.size())]);
  const int lead = static_cast<int>(draw.Below(7));
  Add(batch, bench::ResistanceText(digits, lead, draw),
      std::stod(digits) * std::pow(10.0, lead + 1 - static_cast<int>(digits.size())));
  batch.e96.push_back(e96);
}

template <typename AddOne>
Batch Generate(Draw& draw, AddOne&& addOne) {
  Batch batch;
  batch.expected.reserve(kCodes);
  for (std::size_t i = 0; i < kCodes; ++i) addOne(batch, draw);
  return batch;
}

[[noreturn]] void Wrong(std::size_t line, const std::string& text, const std::string& why) {
  std::fprintf(stderr, "answer %zu is\n  %s\n%s\n", line, text.c_str(), why.c_str());
  std::exit(2);
}

bool Near(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::fabs(b); }

// The numbers that follow each `"key":` in a JSON line.
std::vector<double> NumbersAfter(const std::string& line, std::string_view key) {
  std::vector<double> numbers;
  for (std::size_t at = line.find(key); at != std::string::npos; at = line.find(key, at + 1)) {
    numbers.push_back(std::strtod(line.c_str() + at + key.size(), nullptr));
  }
  return numbers;
}

// Checks each answer line against the line of input it answers: it opens
// with that input as written, and then, for a decoding, holds the value
// generated among its readings; for a lookup, has the quantity of a
// resistance, and with the marking has the bands and codes, those of an
// E96 value being its own.
class AnswerCheck {
 public:
  enum class Kind { kDecode, kLookup, kMarking };

  AnswerCheck(const Batch& batch, Kind kind) : batch_(&batch), kind_(kind), inputs_(batch.input) {}

  void operator()(const std::string& line) {
    const std::size_t end = inputs_.find('\n');
    const std::string input(inputs_.substr(0, end));
    inputs_.remove_prefix(end + 1);
    const std::size_t number = checked_ + 1;
    const std::string opening = "{\"input\":\"" + input + "\",";
    if (line.rfind(opening, 0) != 0 || line.back() != '}') {
      Wrong(number, line, "expected an object beginning " + opening);
    }
    const double expected = batch_->expected[checked_];
    if (kind_ == Kind::kDecode) {
      if (line.find(",\"readings\":[{") == std::string::npos) Wrong(number, line, "no readings");
      bool found = false;
      for (const double value : NumbersAfter(line, "\"value\":")) found |= Near(value, expected);
      if (!found) Wrong(number, line, "no reading of " + std::to_string(expected));
    } else {
      if (line.find("\"quantity\":\"resistance\",") == std::string::npos) {
        Wrong(number, line, "expected a resistance");
      }
      const bool marked = line.find(",\"bands\":[\"") != std::string::npos &&
                          line.find(",\"smd\":\"") != std::string::npos &&
                          line.find(",\"eia96\":\"") != std::string::npos;
      if (marked != (kind_ == Kind::kMarking)) Wrong(number, line, "the marking is wrong");
      if (kind_ == Kind::kMarking && batch_->e96[checked_]) CheckOwnCodes(number, line, input);
    }
    ++checked_;
  }

 private:
  // An E96 value is its own standard, whose SMD and EIA-96 codes follow
  // from its digits and its power of ten.
  void CheckOwnCodes(std::size_t number, const std::string& line, const std::string& input) {
    const double value = batch_->expected[checked_];
    const std::vector<double> standard = NumbersAfter(line, "\"standard\":");
    if (standard.size() != 1 || !Near(standard[0], value)) {
      Wrong(number, line, "expected the standard " + std::to_string(value) + " for " + input);
    }
    const int lead = static_cast<int>(std::floor(std::log10(value) + 1e-9));
    const int mantissa = static_cast<int>(std::lround(value / std::pow(10.0, lead - 2)));
    std::string smd = std::to_string(mantissa);
    if (lead >= 2) smd += static_cast<char>('0' + lead - 2);
    if (lead < 2) smd.insert(lead == 0 ? 1 : 2, 1, 'R');
    unsigned index = 0;
    while (E96(index) != mantissa) ++index;
    const std::string eia96 = Two(index + 1) + "YXABCDE"[lead];
    const std::string codes = ",\"smd\":\"" + smd + "\",\"eia96\":\"" + eia96 + "\"";
    if (line.find(codes) == std::string::npos) Wrong(number, line, "expected " + codes);
  }

  const Batch* batch_;
  Kind kind_;
  std::string_view inputs_;  // those not yet answered
  std::size_t checked_ = 0;
};

double PerCode(double seconds) { return seconds * 1e6 / kCodes; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s PARTSEEK-FIND [REPORT.md]\n", argv[0]);
    return 2;
  }
  const std::string find = argv[1];
  Draw draw(kSeed);
  const Batch resistorCodes = Generate(draw, AddResistorCode);
  const Batch capacitorCodes = Generate(draw, AddCapacitorCode);
  const Batch values = Generate(draw, AddValue);
  std::printf(
      "%zu codes of each kind; bytes of input: %zu resistor codes, %zu capacitor codes, "
      "%zu values\n",
      kCodes, resistorCodes.input.size(), capacitorCodes.input.size(), values.input.size());
  std::fflush(stdout);
  const std::vector<std::string> environment = bench::ChildEnvironment();

  using Kind = AnswerCheck::Kind;
  struct Checked {
    bench::Case run;
    const Batch* batch;
    Kind kind;
  };
  std::vector<Checked> checked = {
      {{"--decode --json", {find, "--decode", "--json"}, resistorCodes.input, kCodes, 0},
       &resistorCodes,
       Kind::kDecode},
      {{"--decode -c --json", {find, "--decode", "-c", "--json"}, capacitorCodes.input, kCodes, 0},
       &capacitorCodes,
       Kind::kDecode},
      {{"--marking --json -s E96",
        {find, "--marking", "--json", "-s", "E96"},
        values.input,
        kCodes,
        0},
       &values,
       Kind::kMarking},
      {{"--json -s E96", {find, "--json", "-s", "E96"}, values.input, kCodes, 0},
       &values,
       Kind::kLookup},
  };
  std::vector<bench::Case> cases;
  for (Checked& each : checked) {
    each.run.expectedBytes =
        bench::RunCase(each.run, environment, bench::EachLine(AnswerCheck(*each.batch, each.kind)))
            .bytes;
    cases.push_back(each.run);
  }
  for (const Batch* batch : {&resistorCodes, &capacitorCodes, &values}) {
    const char* of = batch == &values ? "values" : batch == &resistorCodes ? "R codes" : "C codes";
    cases.push_back(
        {std::string("cat of the ") + of, {"/bin/cat"}, batch->input, kCodes, batch->input.size()});
  }
  for (const Checked& each : checked) cases.push_back(bench::Volume(each.run));
  std::vector<double> perCode;
  for (const double seconds : bench::MedianSeconds(
           cases, std::vector<std::size_t>(cases.size(), kCodes), kRuns, environment)) {
    perCode.push_back(PerCode(seconds));
  }
  const double ownCost = perCode[2] - perCode[3];

  const char* report = argc > 2 ? argv[2] : nullptr;
  const auto goal = [&](const std::string& figure, double measured) {
    bench::ReportRow(report, figure, bench::Microseconds(measured), "<= 1 µs",
                     bench::Verdict(measured <= kGoalMicroseconds));
  };
  const auto baseline = [&](const std::string& figure, double measured) {
    bench::ReportRow(report, figure, bench::Microseconds(measured), "-", "");
  };
  goal("Decoding per code, median of 5 (--decode --json)", perCode[0]);
  goal("Decoding per code, median of 5 (--decode -c --json)", perCode[1]);
  baseline("Marking lookup per value (--marking --json -s E96)", perCode[2]);
  baseline("Marking baseline: the lookup without --marking", perCode[3]);
  goal("Marking's own cost per value (the difference)", ownCost);
  for (std::size_t i = 4; i < cases.size(); ++i)
    baseline("Marking baseline: " + cases[i].name, perCode[i]);
  return 0;
}
