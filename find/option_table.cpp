// The option rows, with the help lines that name the series and the
// defaults made from the series catalogue and the default totals.
#include "find/option_table.hpp"

#include <algorithm>
#include <charconv>
#include <string>
#include <utility>

#include "find/series_catalogue.hpp"

namespace partseek::find {

namespace {

// Builds the table of command-line options and finds rows in it. The first call of OptionRows has
// MakeRows fill the table: the help on series is put together from the names in the series
// catalogue and the defaults of each quantity, and other help lines print their constants through
// ShortestDecimal and ResistanceNotation. RowsForLongName and RowForLetter return pointers to the
// rows they search, not copies, so those rows must outlive the result.
std::string ShortestDecimal(double amount) {
  // The shortest form of a double takes at most 24 characters, so 32 hold any amount. to_chars
  // writes no terminating zero, hence the end is taken from written.ptr.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, amount);
  return std::string(text, written.ptr);
}

// "E96, E24 and E12".
std::string NamesInWords(std::span<const SeriesEntry* const> series) {
  std::string words;
  for (std::size_t i = 0; i < series.size(); ++i) {
    // The last name is joined with "and" instead of a comma, so two names read "E12 and E6"; a
    // single name gets no joint.
    if (i > 0) words += i + 1 == series.size() ? " and " : ", ";
    words += series[i]->name;
  }
  return words;
}

// The names of the catalogue in two groups, the IEC series and partseek's
// own, side by side with what they are.
std::vector<std::string> SeriesLines() {
  std::string iec;
  std::string own;
  const std::string_view names = SeriesNames();
  for (std::size_t start = 0; start < names.size();) {
    // After the last name find returns npos, which min turns into the length of the list. The step
    // of 2 past the separator then puts start beyond the end, and the loop stops.
    const std::size_t end = std::min(names.find(", ", start), names.size());
    const std::string_view name = names.substr(start, end - start);
    // The lookup can't give null here, as SeriesNames lists the same table that FindSeries
    // searches. This holds only while no series name contains the separator ", ".
    std::string& group = FindSeries(name)->program ? own : iec;
    if (!group.empty()) group += ' ';
    group += name;
    start = end + 2;
  }
  // Both groups are padded to the longer one plus three blanks, so the two descriptions start in
  // the same column.
  const std::size_t width = std::max(iec.size(), own.size()) + 3;
  iec.resize(width, ' ');
  own.resize(width, ' ');
  return {"  " + iec + "the IEC 60063 series", "  " + own + "partseek's own series"};
}

// Each row gives letter, name, argument, needs, help and target in the order of OptionRow's
// fields. A flag has an empty argument and points to a bool; an option with a word points to an
// optional, and series alone points to a vector, which is what makes it repeatable. The order of
// the rows is the order of the help.
std::vector<OptionRow> MakeRows() {
  std::vector<std::string> seriesHelp{"answer from this series (repeatable):"};
  for (std::string& line : SeriesLines()) seriesHelp.push_back(std::move(line));
  seriesHelp.push_back("default: " + NamesInWords(DefaultSeries(Quantity::kResistance)) +
                       " for a resistance,");
  seriesHelp.push_back(NamesInWords(DefaultSeries(Quantity::kCapacitance)) + " for a capacitance");
  return {
      {'s', "series", "SERIES", "a series name", std::move(seriesHelp), &GivenOptions::series},
      {'\0',
       "stock",
       "FILE",
       "a file name",
       {"answer from the parts listed in FILE (- for standard",
        "input) instead of a series: one value a line, with",
        "its tolerance (1%, F) and quantity (x20, qty 20) if",
        "known, or a CSV file with a Value, Resistance,",
        "Capacitance, Comment or Description column; a",
        "combination uses a part at most as often as listed"},
       &GivenOptions::stock},
      {'\0',
       "stock-column",
       "NAME",
       "a column name",
       {"read the parts' values from the CSV column NAME"},
       &GivenOptions::stockColumn},
      {'c',
       "capacitance",
       "",
       "",
       {"every value is a capacitance in farads"},
       &GivenOptions::capacitance},
      {'\0',
       "tolerance",
       "PCT",
       "a percentage",
       {"the parts' tolerance in percent, for the range every",
        "answer shows (default: the series' own, E96 1%, E24",
        "5%...; a listed part's own, else " + ShortestDecimal(kStockResistorTolerance) +
            "% for resistors",
        "and " + ShortestDecimal(kStockCapacitorTolerance) + "% for capacitors of a stock)"},
       &GivenOptions::tolerance},
      {'q',
       "quiet",
       "",
       "",
       {"print only the standard value, in ohms or farads;",
        "with --combine the topology and its parts, with",
        "--divider and --feedback the top and the bottom"},
       &GivenOptions::quiet},
      {'\0', "json", "", "", {"print one JSON object a line"}, &GivenOptions::json},
      {'\0',
       "combine",
       "N",
       "a number of parts",
       {"the combination of at most N (2 or 3) resistors or",
        "capacitors of each series nearest each VALUE: one",
        "part, parts in series or in parallel, or one in",
        "series or in parallel with a pair; fewer parts win a", "tie, then the smaller largest"},
       &GivenOptions::combine},
      {'\0',
       "divider",
       "RATIO",
       "a ratio",
       {"the top and bottom resistors of each series whose",
        "bottom / (top + bottom) is nearest RATIO, a number",
        "between 0 and 1 or VIN:VOUT (12:3.3, 5V:3V3); of pairs",
        "as near, the one whose total is nearest the middle of", "the bounds wins"},
       &GivenOptions::divider},
      {'\0',
       "feedback",
       "VOUT:VREF",
       "output and reference voltages",
       {"the top and bottom resistors of each series that set",
        "an adjustable regulator to VOUT from its reference",
        "VREF (5:1.25, 3V3:0V8), VOUT = VREF x (1 + top /",
        "bottom): the output nearest VOUT, then by the rules", "and totals of --divider"},
       &GivenOptions::feedback},
      {'\0',
       "total-min",
       "VALUE",
       "a resistance",
       {"the least top + bottom (default " + ResistanceNotation(kDefaultTotalMin) + ")"},
       &GivenOptions::totalMin},
      {'\0',
       "total-max",
       "VALUE",
       "a resistance",
       {"the most top + bottom (default " + ResistanceNotation(kDefaultTotalMax) + ")"},
       &GivenOptions::totalMax},
      {'n',
       "alternatives",
       "N",
       "a number of answers",
       {"the N best answers (1 to " + std::to_string(kMostAlternatives) +
            ", default 1) of each series",
        "for --combine, --divider and --feedback, best first"},
       &GivenOptions::alternatives},
      {'\0',
       "marking",
       "",
       "",
       {"add how each part is marked: a resistor's colour",
        "bands, SMD and EIA-96 codes, a capacitor's code"},
       &GivenOptions::marking},
      {'\0',
       "bands",
       "N",
       "a number of bands",
       {"mark with N (3 to 6) colour bands; implies --marking"},
       &GivenOptions::bands},
      {'\0',
       "tempco",
       "PPM",
       "a temperature coefficient",
       {"the temperature coefficient the sixth band shows, in", "ppm/K (default 100)"},
       &GivenOptions::tempco},
      {'\0',
       "decode",
       "",
       "",
       {"read each VALUE as a marking: colour bands (yellow",
        "violet red gold), an SMD code (472, 4R7, 4701, 01C),",
        "or with -c a capacitor code (104, 4R7, 2A474J)"},
       &GivenOptions::decode},
      {'h', "help", "", "", {"print this help"}, &GivenOptions::help},
      {'V', "version", "", "", {"print the version"}, &GivenOptions::version},
  };
}

}  // namespace

// The rows are made on the first call and live until the program ends, so spans and row pointers
// taken from them stay valid. The catalogue is thus not needed before some caller asks for the
// options.
std::span<const OptionRow> OptionRows() {
  static const std::vector<OptionRow> rows = MakeRows();
  return rows;
}

std::vector<const OptionRow*> RowsForLongName(std::string_view name,
                                              std::span<const OptionRow> rows) {
  std::vector<const OptionRow*> beginning;
  // Every name starts with the empty text, so without this an empty name would match all rows.
  if (name.empty()) return beginning;
  for (const OptionRow& row : rows) {
    // An exact name wins over the longer names that share it and drops what was gathered so far:
    // "stock" gives its own row alone, though "stock-column" begins with it too, while "total"
    // gives both total-min and total-max.
    if (row.name == name) return {&row};
    if (row.name.starts_with(name)) beginning.push_back(&row);
  }
  return beginning;
}

const OptionRow* RowForLetter(char letter) {
  for (const OptionRow& row : OptionRows()) {
    // '\0' marks a row without a short letter. Without the first test, asking for '\0' would
    // return the row of "stock".
    if (row.letter != '\0' && row.letter == letter) return &row;
  }
  return nullptr;
}

std::string ResistanceNotation(double ohms) {
  // Largest scale first, as the loop takes the first one the value reaches: 4700 is below 1e9 and
  // 1e6, reaches 1e3 and gives "4.7k". In ascending order 2.2e6 would come out as "2200k".
  constexpr std::pair<double, char> kPrefixes[] = {{1e9, 'G'}, {1e6, 'M'}, {1e3, 'k'}};
  for (const auto& [scale, prefix] : kPrefixes) {
    if (ohms >= scale) return ShortestDecimal(ohms / scale) + prefix;
  }
  return ShortestDecimal(ohms);
}

}  // namespace partseek::find
