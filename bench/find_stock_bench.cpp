// Time ReadStock takes over a stock list of 100,000 lines, as a plain list
// and as a CSV file with a header, each made with a fixed seed: values of
// the E24 mantissas from 1 ohm to 9.1 Mohm and from 1 pF to 9.1 uF in the
// notation's forms (4k7, 4.7k, 4.7 kΩ, 4n7, 4.7 nF), with packages,
// tolerances and quantities in their forms, and among them comments,
// blank lines and lines no part can be read from. Each figure is the
// median of 11 readings after one not timed; the goal is 100 ms. For
// scale, the baseline is ReadValue alone over the 100,000 value texts.
// Every reading is checked, so that a broken one cannot make a fast
// figure: the lines skipped and the sum of the counts are those made.
// Usage: find_stock_bench [REPORT.md]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "find/stock_list.hpp"
#include "find/value_notation.hpp"
#include "report.hpp"

namespace {

using partseek::find::ReadStock;
using partseek::find::Refusal;
using partseek::find::Stock;

constexpr std::uint64_t kSeed = 0x73746f636b2d3130;
constexpr int kLines = 100000;
constexpr int kRuns = 11;
constexpr double kGoalSeconds = 0.1;
constexpr int kCommentEvery = 50;
constexpr int kBrokenEvery = 97;

constexpr const char* kMantissas[] = {"10", "11", "12", "13", "15", "16", "18", "20",
                                      "22", "24", "27", "30", "33", "36", "39", "43",
                                      "47", "51", "56", "62", "68", "75", "82", "91"};
constexpr const char* kPackages[] = {"0402", "0603", "0805", "1206", "SOT-23"};
const std::string kPlusMinus = "\xC2\xB1";
const std::string kResistorTolerances[] = {"1%", kPlusMinus + "5%", "+-0.1%", "F", "J", "B"};
const std::string kCapacitorTolerances[] = {"10%", kPlusMinus + "20%", "5%"};
constexpr const char* kBroken[] = {"DNP", "LED red", "1N4148", "jumper"};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "find_stock_bench: %s\n", what.c_str());
  std::exit(2);
}

// One value's text: a mantissa of two digits times a power of ten.
struct ValueText {
  std::string number;  // the plain notation: 4.7k, 470n
  std::string letter;  // the letter notation: 4k7, 470n
  std::string spaced;  // with a blank before its unit: 4.7 kΩ, 470 nF
};

ValueText MakeValue(const std::string& mantissa, int power, bool capacitor) {
  // The powers of ten from 1 ohm and 1 pF, in steps of three.
  static const char* const kResistorPrefixes[] = {"", "k", "M"};
  static const char* const kCapacitorPrefixes[] = {"p", "n", "u"};
  const char* prefix = capacitor ? kCapacitorPrefixes[power / 3] : kResistorPrefixes[power / 3];
  const int within = power % 3;
  std::string whole;
  std::string fraction;
  if (within == 0) {
    whole = mantissa.substr(0, 1);
    fraction = mantissa.substr(1);
  } else {
    whole = mantissa + std::string(static_cast<std::size_t>(within - 1), '0');
  }
  ValueText text;
  text.number = fraction.empty() ? whole + prefix : whole + "." + fraction + prefix;
  const std::string point = *prefix != '\0' ? prefix : "R";
  text.letter = fraction.empty() ? whole + point : whole + point + fraction;
  const std::string unit = capacitor ? "F" : "\xCE\xA9";
  text.spaced = (fraction.empty() ? whole : whole + "." + fraction) + " " + prefix + unit;
  return text;
}

struct Made {
  std::string plain;
  std::string csv;
  std::vector<std::string> values;  // each part's value text, as the plain list has it
  long broken = 0;                  // lines of each that no part can be read from
  long long counted = 0;            // the sum of the quantities
};

Made MakeStock() {
  std::mt19937_64 random(kSeed);
  const auto pick = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
  Made made;
  made.csv = "\"Reference\",\"Value\",\"Footprint\",\"Tolerance\",\"Qty\"\n";
  for (int line = 1; line <= kLines; ++line) {
    if (line % kCommentEvery == 0) {
      made.plain +=
          line % (2 * kCommentEvery) == 0 ? "\n" : "# drawer " + std::to_string(line) + "\n";
      made.csv += "\"\",\"\",\"\",\"\",\"\"\n";
      continue;
    }
    if (line % kBrokenEvery == 0) {
      const std::string broken = kBroken[pick(std::size(kBroken))];
      made.plain += broken + " x1\n";
      made.csv += "\"D" + std::to_string(line) + "\",\"" + broken + "\",\"LED_0603\",\"\",\"1\"\n";
      ++made.broken;
      continue;
    }
    const bool capacitor = pick(2) == 0;
    const ValueText value =
        MakeValue(kMantissas[pick(std::size(kMantissas))], static_cast<int>(pick(7)), capacitor);
    const std::string* const forms[] = {&value.number, &value.letter, &value.spaced};
    const std::string& shown = *forms[pick(std::size(forms))];
    const std::string& tolerance = capacitor
                                       ? kCapacitorTolerances[pick(std::size(kCapacitorTolerances))]
                                       : kResistorTolerances[pick(std::size(kResistorTolerances))];
    const std::string package = kPackages[pick(std::size(kPackages))];
    const long long count = 1 + static_cast<long long>(pick(5000));
    made.counted += count;
    made.values.push_back(shown);
    const char* const quantityForms[] = {"x", "qty ", "qty:", "\xC3\x97"};
    const std::string quantity =
        quantityForms[pick(std::size(quantityForms))] + std::to_string(count);
    made.plain += shown + " " + package + " " + tolerance + " " + quantity +
                  (pick(8) == 0 ? "  # spare\n" : "\n");
    std::string grouped = std::to_string(count);
    if (grouped.size() > 3) grouped.insert(grouped.size() - 3, ",");
    made.csv += "\"" + std::string(capacitor ? "C" : "R") + std::to_string(line) + "\",\"" + shown +
                "\",\"" + package + "\",\"" + tolerance + "\",\"" + grouped + "\"\n";
  }
  return made;
}

long long Counted(const partseek::find::StockValues& values) {
  long long sum = 0;
  for (const auto& count : values.counts) {
    if (!count) Fail("a part without a count");
    sum += *count;
  }
  return sum;
}

void Check(const std::variant<Stock, Refusal>& read, const Made& made, const char* form) {
  if (const auto* refusal = std::get_if<Refusal>(&read)) {
    Fail(std::string(form) + " refused: " + refusal->reason);
  }
  const Stock& stock = std::get<Stock>(read);
  long skipped = 0;
  for (const auto& lines : stock.skipped) skipped += lines.count;
  if (skipped != made.broken) {
    Fail(std::string(form) + ": " + std::to_string(skipped) + " lines skipped, " +
         std::to_string(made.broken) + " made");
  }
  if (Counted(stock.resistors) + Counted(stock.capacitors) != made.counted) {
    Fail(std::string(form) + ": the counts do not sum to those made");
  }
  for (const auto* values : {&stock.resistors, &stock.capacitors}) {
    if (!std::is_sorted(values->values.begin(), values->values.end()) ||
        std::adjacent_find(values->values.begin(), values->values.end()) != values->values.end()) {
      Fail(std::string(form) + ": values not strictly ascending");
    }
  }
}

template <typename Reading>
double MedianSeconds(Reading&& reading) {
  reading();
  std::vector<double> seconds;
  for (int run = 0; run < kRuns; ++run) {
    const auto start = std::chrono::steady_clock::now();
    reading();
    seconds.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  return bench::Median(seconds);
}

std::string Milliseconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f ms", seconds * 1e3);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const char* report = argc > 1 ? argv[1] : nullptr;
  const Made made = MakeStock();
  std::printf("plain list %zu bytes, CSV %zu bytes, %zu parts\n", made.plain.size(),
              made.csv.size(), made.values.size());
  std::fflush(stdout);

  long read = 0;
  const double baseline = MedianSeconds([&] {
    read = 0;
    for (const std::string& value : made.values) {
      read +=
          std::holds_alternative<partseek::find::Value>(partseek::find::ReadValue(value, false));
    }
  });
  if (read != static_cast<long>(made.values.size())) Fail("a value text made is not a value");
  const double plain =
      MedianSeconds([&] { Check(ReadStock(made.plain, false, {}), made, "plain"); });
  const double csv = MedianSeconds([&] { Check(ReadStock(made.csv, false, {}), made, "CSV"); });

  const auto ratio = [&](double seconds) {
    char text[48];
    std::snprintf(text, sizeof text, " (%.1fx ReadValue alone)", seconds / baseline);
    return std::string(text);
  };
  bench::ReportRow(report, "Plain stock list of 100,000 lines, median of 11",
                   Milliseconds(plain) + ratio(plain), "<= 100 ms",
                   bench::Verdict(plain <= kGoalSeconds));
  bench::ReportRow(report, "CSV stock of 100,000 rows, median of 11",
                   Milliseconds(csv) + ratio(csv), "<= 100 ms",
                   bench::Verdict(csv <= kGoalSeconds));
  bench::ReportRow(
      report, "Baseline: ReadValue of its " + std::to_string(made.values.size()) + " values alone",
      Milliseconds(baseline), "-", "");
  return 0;
}
