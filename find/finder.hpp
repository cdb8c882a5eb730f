// Answers values one at a time in the chosen form, or the divider. Each
// series file is read once, on the first value that needs it, and searched
// in memory from then on, so a batch costs no file access per value.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "find/answer_text.hpp"
#include "find/combination_text.hpp"
#include "find/command_line.hpp"
#include "find/series_answer.hpp"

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
  // answers may use the ohm sign.
  Finder(const CommandLine& line, std::filesystem::path directory, bool utf8);

  // Appends the answer to `out`. A value that cannot be answered, or a
  // series that cannot answer it, appends one line to `notes` instead
  // (see AppendRefusal); the value's other series are still answered.
  // `line` is the line of standard input the value is on, counted from 1,
  // or 0 for a value given as an argument. Returns whether everything was
  // answered. A series file that cannot be read throws std::runtime_error
  // naming the file. With --combine, the answer is each series' best
  // combination.
  bool Answer(std::string_view text, long line, std::string& out, std::string& notes);

  // A value refused before it is read (a line too long to hold), answered
  // as any refused value is: its refusal in `notes`, and with -q and --json
  // as many lines in `out` as its answer would have had, so that a batch's
  // answers line up with its values.
  void Refuse(std::string_view text, long line, std::string_view reason, std::string& out,
              std::string& notes);

  // The answer to --divider, in the same way.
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
  const Parts& PartsOf(const SeriesEntry& entry);
  bool Combine(const Request& request, std::string& out, std::string& notes);
  // A series that cannot answer the value: its refusal in `notes`, and in
  // `out` the line that stands for its answer with -q (an empty one) and
  // --json (an object with the input, the series and the error).
  void RefuseForSeries(std::string_view text, std::string_view seriesName, std::string_view reason,
                       std::string& out, std::string& notes);
  void AppendUnanswered(std::string_view text, std::string_view seriesName, std::string_view reason,
                        std::string& out) const;
  // The series to answer from: those named, or the defaults of the quantity.
  template <class Each>
  void ForEachSeries(Quantity quantity, const Each& each);
  // Whether a series can give parts to --combine or --divider; if not, a
  // refusal of `text` says why.
  bool GivesParts(const SeriesEntry& entry, std::string_view name, std::string_view option,
                  std::string_view text, std::string& out, std::string& notes);

  const CommandLine& line_;
  std::filesystem::path directory_;
  bool utf8_;
  long inputLine_ = 0;  // of the value being answered, for its refusals
  std::vector<Loaded> loaded_;
  std::vector<SeriesLine> lines_;  // kept to spare an allocation per value
  std::vector<CombinationLine> combinationLines_;
  DecimalTexts texts_;
};

}  // namespace partseek::find
