// Reading a stock list: telling a CSV file from a plain list by its first
// line, reading each line or row, then merging the parts of equal value.
#include "find/stock_list.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <utility>

#include "console/visible_text.hpp"
#include "find/line_splitter.hpp"
#include "find/stock_csv.hpp"
#include "find/stock_part.hpp"
#include "find/stock_words.hpp"

namespace partseek::find {

namespace {

// Turns the text of a stock list into sorted, merged values for resistors and capacitors, with a
// tally of the lines it could not use. ReadStock lets HeaderColumns decide between ReadCsv and
// ReadPlainList; both give each line or row a PartReader of its own and hand the outcome to one
// Gathering. Merging waits until all lines are in, because equal values may stand far apart.
// SkippedNotes later words the tally for the user.
constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
// The value columns in the order they are looked for.
constexpr std::array<std::string_view, 4> kValueColumns{"value", "resistance", "capacitance",
                                                        "comment"};
// Kept out of kValueColumns because it is tried only after all of those, and its cells are read by
// ReadDescription instead of ReadWords.
constexpr std::string_view kDescriptionColumn = "description";
constexpr std::string_view kToleranceColumn = "tolerance";
constexpr std::array<std::string_view, 4> kQuantityColumns{"qty", "quantity", "qnty", "stock"};
constexpr std::size_t kNumbersShown = 5;
constexpr long long kMostCount = std::numeric_limits<long long>::max();

// The columns of a CSV stock.
struct Columns {
  char separator;
  std::size_t value;
  bool description;  // the value column is a distributor's description
  std::optional<std::size_t> tolerance;
  std::optional<std::size_t> quantity;
};

// The first header cell that is the name, a lower-case one.
std::optional<std::size_t> ColumnNamed(const std::vector<std::string>& header,
                                       std::string_view name) {
  for (std::size_t at = 0; at < header.size(); ++at) {
    if (IsWordAnyCase(TrimmedBlanks(header[at]), name)) return at;
  }
  return std::nullopt;
}

// The order of the names decides, not that of the columns: a header of Comment,Value gives the
// Value column.
template <std::size_t n>
std::optional<std::size_t> FirstColumn(const std::vector<std::string>& header,
                                       const std::array<std::string_view, n>& names) {
  for (const std::string_view name : names) {
    if (const auto at = ColumnNamed(header, name)) return at;
  }
  return std::nullopt;
}

// The columns of the text's first line, split by a comma or else by a
// semicolon, when it is the header of a CSV stock.
std::optional<Columns> HeaderColumns(std::string_view text,
                                     const std::optional<std::string>& column) {
  // Split by a comma, the header Value;Qty is one cell that names no column, so the semicolon gets
  // its turn. When neither split finds a value column, the text has no CSV header.
  for (const char separator : {',', ';'}) {
    CsvReader reader(text, separator);
    const CsvRow* header = reader.Next();
    if (header == nullptr) return std::nullopt;
    const std::vector<std::string>& cells = header->cells;
    std::optional<std::size_t> value =
        column ? ColumnNamed(cells, *column) : FirstColumn(cells, kValueColumns);
    if (!value && !column) value = ColumnNamed(cells, kDescriptionColumn);
    if (!value) continue;
    // The test looks at the cell and not at how it was found, so a description column the caller
    // asked for by name is also read as a description.
    return Columns{separator, *value,
                   IsWordAnyCase(TrimmedBlanks(cells[*value]), kDescriptionColumn),
                   ColumnNamed(cells, kToleranceColumn), FirstColumn(cells, kQuantityColumns)};
  }
  return std::nullopt;
}

// The parts and the skipped lines as the lines are read.
class Gathering {
 public:
  void Take(const std::variant<StockPart, SkipReason>& read, long line) {
    if (const auto* reason = std::get_if<SkipReason>(&read)) {
      Skipped& skipped = skipped_[static_cast<std::size_t>(*reason)];
      if (skipped.first.size() < kNumbersShown) skipped.first.push_back(line);
      ++skipped.count;
      return;
    }
    const StockPart& part = std::get<StockPart>(read);
    std::vector<Part>& parts =
        part.value.quantity == Quantity::kCapacitance ? capacitors_ : resistors_;
    // Narrowed to a single before merging, so that two amounts which differ only beyond a single's
    // precision become one value.
    parts.push_back({static_cast<float>(part.value.amount), part.count, part.tolerance});
  }

  // To be called once, after the last Take: it sorts the gathered parts in place and moves the
  // line numbers out. Reasons come out in the order of SkipReason.
  Stock Merged() {
    Stock stock{Merge(resistors_), Merge(capacitors_), {}};
    for (int reason = 0; reason < kSkipReasons; ++reason) {
      Skipped& skipped = skipped_[static_cast<std::size_t>(reason)];
      if (skipped.count == 0) continue;
      stock.skipped.push_back({std::string(SkipReasonText(static_cast<SkipReason>(reason))),
                               skipped.count, std::move(skipped.first)});
    }
    return stock;
  }

 private:
  struct Part {
    float value;
    std::optional<long long> count;
    std::optional<double> tolerance;
  };
  struct Skipped {
    long count = 0;
    std::vector<long> first;
  };

  // Sorting puts equal values side by side, so comparing with the last merged value is enough. The
  // three vectors grow together and share their indexes. Counts of 20 and 30 give 50; one part
  // without a count clears it for good.
  static StockValues Merge(std::vector<Part>& parts) {
    std::sort(parts.begin(), parts.end(),
              [](const Part& x, const Part& y) { return x.value < y.value; });
    StockValues merged;
    for (const Part& part : parts) {
      if (merged.values.empty() || merged.values.back() != part.value) {
        merged.values.push_back(part.value);
        merged.counts.push_back(part.count);
        merged.tolerances.push_back(part.tolerance);
        continue;
      }
      std::optional<long long>& count = merged.counts.back();
      // A sum beyond the largest count is as good as no limit, but stays a
      // count the list gave.
      if (count && part.count) {
        // Compared by subtraction, since adding first could overflow a long long.
        count = *part.count > kMostCount - *count ? kMostCount : *count + *part.count;
      } else {
        count.reset();
      }
      std::optional<double>& tolerance = merged.tolerances.back();
      // A part without a tolerance leaves the widest so far in place: 1 %, none and 5 % give 5 %.
      if (part.tolerance && (!tolerance || *part.tolerance > *tolerance)) {
        tolerance = part.tolerance;
      }
    }
    return merged;
  }

  std::vector<Part> resistors_;
  std::vector<Part> capacitors_;
  std::array<Skipped, kSkipReasons> skipped_;
};

void ReadPlainList(std::string_view text, bool capacitance, Gathering& gathering) {
  LineSplitter splitter;
  splitter.Feed(text);
  const auto take = [&](const InputLine& line) {
    if (line.overlong) {
      gathering.Take(SkipReason::kNoValue, line.number);
      return;
    }
    const std::string_view words = TrimmedBlanks(line.text.substr(0, line.text.find('#')));
    // Blank lines and lines with only a comment are neither parts nor skipped lines.
    if (words.empty()) return;
    PartReader reader(capacitance);
    reader.ReadWords(words);
    gathering.Take(reader.Part(), line.number);
  };
  while (const auto line = splitter.Next()) take(*line);
  // The last line may lack a line break, and Finish is what yields it.
  if (const auto line = splitter.Finish()) take(*line);
}

void ReadCsv(std::string_view text, const Columns& columns, bool capacitance,
             Gathering& gathering) {
  CsvReader reader(text, columns.separator);
  reader.Next();  // the header
  while (const CsvRow* row = reader.Next()) {
    const std::vector<std::string>& cells = row->cells;
    // Blank rows lay out a file, as blank lines do.
    if (std::all_of(cells.begin(), cells.end(),
                    [](const std::string& cell) { return TrimmedBlanks(cell).empty(); })) {
      continue;
    }
    // A row may be shorter than the header, and a column may be absent; both read as an empty
    // cell.
    const auto cell = [&](std::optional<std::size_t> at) {
      return at && *at < cells.size() ? std::string_view(cells[*at]) : std::string_view();
    };
    // The value has to be read first, because ReadToleranceCell does nothing while the part has no
    // value.
    PartReader part(capacitance);
    if (columns.description) {
      part.ReadDescription(cell(columns.value));
    } else {
      part.ReadWords(cell(columns.value));
    }
    part.ReadToleranceCell(cell(columns.tolerance));
    // A quantity in the value cell counts too, so 10k x20 with 5 in this column is two quantities,
    // and the row is skipped.
    part.ReadQuantityCell(cell(columns.quantity));
    gathering.Take(part.Part(), row->line);
  }
}

}  // namespace

std::variant<Stock, Refusal> ReadStock(std::string_view text, bool capacitance,
                                       std::optional<std::string_view> column) {
  std::string_view unmarked = text;
  // Left in place, the mark would stick to the first header cell and keep it from matching a
  // column name.
  if (unmarked.starts_with(kByteOrderMark)) unmarked.remove_prefix(kByteOrderMark.size());
  std::optional<std::string> columnName;
  if (column) columnName = LowerCase(TrimmedBlanks(*column));
  Gathering gathering;
  if (const auto columns = HeaderColumns(unmarked, columnName)) {
    ReadCsv(unmarked, *columns, capacitance, gathering);
  } else if (column) {
    // A column asked for by name but not found is refused, and the text is not tried as a plain
    // list.
    return Refusal{"no column '" + std::string(*column) + "' in the header"};
  } else {
    ReadPlainList(text, capacitance, gathering);
  }
  Stock stock = gathering.Merged();
  if (stock.resistors.values.empty() && stock.capacitors.values.empty()) {
    return Refusal{"no resistor or capacitor in it"};
  }
  return stock;
}

std::string SkippedNotes(std::string_view fileName, const Stock& stock) {
  std::string notes;
  for (const SkippedLines& skipped : stock.skipped) {
    notes += "partseek-find: ";
    notes += VisibleText(fileName);
    notes += ": ";
    notes += std::to_string(skipped.count);
    notes += skipped.count == 1 ? " line skipped (" : " lines skipped (";
    for (std::size_t at = 0; at < skipped.first.size(); ++at) {
      if (at > 0) notes += ", ";
      notes += std::to_string(skipped.first[at]);
    }
    // The count goes on after the fifth number is kept, so seven skipped lines show five numbers
    // and the dots.
    if (skipped.count > static_cast<long>(skipped.first.size())) notes += ", ...";
    notes += "): ";
    notes += skipped.reason;
    notes += '\n';
  }
  return notes;
}

}  // namespace partseek::find
