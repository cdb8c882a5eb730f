// One part as a line of a plain stock list, or a row of a CSV stock, gives
// it: its value, how many there are and its tolerance, or why the line
// cannot be used.
//
// A line's value is in its first words: the longest run of at most three
// that ReadValue reads, so that "4.7 kΩ" and "100 nF" are values; a word
// that is one tolerance letter ends the run, so "100 F" is 100 ohm at 1 %.
// The words after it may give a tolerance (1%, ±1%, F) and a quantity
// (x20, ×20, qty 20, qty:20, qty=20); any other word, a package or a
// dielectric, is passed over. A distributor's description gives its value
// by its first word that is a value with a unit, and its tolerance by its
// first signed percentage: "50V 100nF X7R ±10% 0402" is 100 nF at 10 %.
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "find/find_types.hpp"

namespace partseek::find {

// Why a line is not used, in the order the reasons are told.
enum class SkipReason { kNoValue, kNotAQuantity, kNotATolerance, kNoneInStock };
inline constexpr int kSkipReasons = 4;

// "not a resistance or capacitance", "not a quantity", "not a tolerance",
// "none in stock".
std::string_view SkipReasonText(SkipReason reason);

struct StockPart {
  Value value;
  std::optional<long long> count;   // nothing: as many as asked for
  std::optional<double> tolerance;  // percent; nothing: not given
};

// Reads the texts of one line or row: first the one that gives the value,
// then the cells that may add a tolerance and a quantity. A line or row
// that gives two quantities, or a tolerance or a quantity that cannot be
// read, is not used; of two tolerances the wider counts.
class PartReader {
 public:
  // Values are read as ReadValue reads them with `capacitance`.
  explicit PartReader(bool capacitance) : capacitance_(capacitance) {}

  // A line of a plain list, without its comment, or a value cell.
  void ReadWords(std::string_view text);
  // A distributor's description cell.
  void ReadDescription(std::string_view text);
  // A Tolerance cell: a percentage, with or without its percent sign, or
  // a tolerance letter; an empty one gives none.
  void ReadToleranceCell(std::string_view text);
  // A quantity cell; an empty one gives none.
  void ReadQuantityCell(std::string_view text);

  std::variant<StockPart, SkipReason> Part() const;

 private:
  void Count(std::optional<long long> count);
  void Tolerate(std::optional<double> percent);

  bool capacitance_;
  std::optional<Value> value_;
  std::optional<long long> count_;
  std::optional<double> tolerance_;
  bool counted_ = false;
  bool badQuantity_ = false;
  bool badTolerance_ = false;
};

}  // namespace partseek::find
