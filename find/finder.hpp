// Answers values one at a time in the chosen form, or the divider or the
// regulator's feedback. Each series file is read once, on the first value
// that needs it, and searched in memory from then on, so a batch costs no
// file access per value. With a stock list, its parts are the one series.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "find/answer_text.hpp"
#include "find/combination_text.hpp"
#include "find/command_line.hpp"
#include "find/divider_text.hpp"
#include "find/series_answer.hpp"
#include "find/stock_list.hpp"

namespace partseek::find {

// The line that refuses a value: "partseek-find: '<value>': <reason>", or
// for a line of standard input "partseek-find: line <n>: '<value>':
// <reason>", the value's control characters made visible. `line` counts
// from 1; 0 for a value that is no line of standard input.
void AppendRefusal(std::string& refusals, long line, std::string_view text,
                   std::string_view reason);

class Finder {
 public:
  // `directory`: where the series files are. `utf8`: whether readable
  // answers may use the ohm sign. `stock`: the parts of --stock, kept by the
  // caller; nullptr without it.
  Finder(const CommandLine& line, std::filesystem::path directory, bool utf8,
         const Stock* stock = nullptr);

  // Appends the answer to `out`. A value that cannot be answered, or a
  // series that cannot answer it, appends one line to `notes` instead
  // (see AppendRefusal); the value's other series are still answered.
  // `line` is the line of standard input the value is on, counted from 1,
  // or 0 for a value given as an argument. Returns whether everything was
  // answered. A series file that cannot be read throws std::runtime_error
  // naming the file. With --combine, the answer is each series' best
  // combinations.
  bool Answer(std::string_view text, long line, std::string& out, std::string& notes);

  // A value refused before it is read (a line too long to hold), answered
  // as any refused value is: its refusal in `notes`, and with -q and --json
  // as many lines in `out` as its answer would have had, so that a batch's
  // answers line up with its values.
  void Refuse(std::string_view text, long line, std::string_view reason, std::string& out,
              std::string& notes);

  // The answer to --divider or --feedback, in the same way.
  bool Divide(std::string& out, std::string& notes);

 private:
  struct Loaded {
    const SeriesEntry* entry;
    Quantity quantity;
    // Shared by both quantities of an IEC series; the series in use looks
    // into it.
    std::shared_ptr<const std::vector<float>> values;
    std::unique_ptr<SeriesInUse> series;
    // Its values in range as parts of combinations and dividers, made on
    // the first such request.
    std::unique_ptr<const Parts> parts;
  };
  Loaded& Load(const SeriesEntry& entry, Quantity quantity);
  const SeriesInUse& Use(const SeriesEntry& entry, Quantity quantity);
  const Parts& PartsOf(const SeriesEntry& entry, Quantity quantity);
  // The stock's parts of a quantity.
  const StockValues& StockOf(Quantity quantity) const;
  // Whether a series, the stock included, holds values of the quantity.
  bool HoldsQuantity(const SeriesEntry& entry, Quantity quantity) const;
  std::string HeldName(const SeriesEntry& entry) const;
  // The tolerance in percent a part of the series is taken at.
  double ToleranceOf(const SeriesEntry& entry, Quantity quantity, float value) const;
  bool Combine(const Request& request, std::string& out, std::string& notes);
  // --decode: the code read as colour bands, an SMD code or a capacitor code.
  bool Decode(std::string_view text, std::string& out, std::string& notes);
  // The IEC series, smallest first, that hold a value.
  std::vector<std::string_view> SeriesHolding(double value, Quantity quantity);
  DividerLine DividerAnswer(const SeriesEntry& entry, std::string_view name, const Divider& divider,
                            int rank) const;
  // A series that cannot answer the value: its refusal in `notes`, and in
  // `out` the lines that stand for its answer with -q (empty ones) and
  // --json (objects with the input, the series and the error).
  void RefuseForSeries(std::string_view text, std::string_view seriesName, std::string_view reason,
                       std::string& out, std::string& notes);
  void AppendUnanswered(std::string_view text, std::string_view seriesName, std::string_view reason,
                        std::string& out) const;
  // `lines` of them, none for the readable form.
  void AppendUnanswered(std::string_view text, std::string_view seriesName, std::string_view reason,
                        int lines, std::string& out) const;
  // The series to answer from: the stock, those named, or the defaults of
  // the quantity.
  template <class Each>
  void ForEachSeries(Quantity quantity, const Each& each);
  // Whether a series can give parts of the quantity to --combine,
  // --divider or --feedback; if not, a refusal of `text` says why.
  bool GivesParts(const SeriesEntry& entry, std::string_view name, std::string_view option,
                  Quantity quantity, std::string_view text, std::string& out, std::string& notes);

  const CommandLine& line_;
  std::filesystem::path directory_;
  bool utf8_;
  const Stock* stock_;
  long inputLine_ = 0;  // of the value being answered, for its refusals
  std::vector<Loaded> loaded_;
  std::vector<SeriesLine> lines_;  // kept to spare an allocation per value
  std::vector<CombinationLine> combinationLines_;
  DecimalTexts texts_;
};

}  // namespace partseek::find
