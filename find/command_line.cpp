// Reading the options and values by the option table, and the usage made
// from its rows.
#include "find/command_line.hpp"

#include <optional>
#include <stdexcept>
#include <tuple>
#include <type_traits>

#include "find/decimal_reading.hpp"
#include "find/option_table.hpp"
#include "find/ratio_notation.hpp"
#include "find/value_notation.hpp"

namespace partseek::find {

namespace {

// Turns the argument words into a filled CommandLine, or into the first usage error or refused
// option argument met. One pass over the words stores option arguments as raw text in given_ and
// values in line_. Only then are conflicts checked and the texts converted, so the outcome does
// not depend on where an option stood among the others. The text kept is views into the arguments,
// which must outlive the result. The usage text is built from the same option table, so both
// follow its letters and names.
class Reader {
 public:
  explicit Reader(std::span<const char* const> arguments) : arguments_(arguments) {}

  ReadLine Read() {
    bool optionsEnded = false;
    for (next_ = 0; next_ < arguments_.size();) {
      // The index moves on before the word is handled, because an option that takes an argument
      // consumes the following word through the same index. That is why the loop header has no
      // step.
      const std::string_view word = arguments_[next_++];
      // Testing optionsEnded first makes everything after "--" a value, a second "--" included.
      if (optionsEnded || !IsOption(word)) {
        line_.values.push_back(word);
      } else if (word == "--") {
        optionsEnded = true;
      } else if (word.starts_with("--")) {
        if (auto error = LongOption(word.substr(2))) return *error;
      } else {
        if (auto error = ShortOptions(word.substr(1))) return *error;
      }
    }
    // Names are looked up in the order given, and that order is kept in line_.series. Without
    // --series the list stays empty.
    for (const std::string_view name : given_.series) {
      if (auto error = ChooseSeries(name)) return *error;
    }
    line_.capacitance = given_.capacitance;
    line_.help = given_.help;
    line_.version = given_.version;
    line_.decode = given_.decode;
    if (given_.quiet && given_.json) return UsageError{"-q and --json exclude each other"};
    if (given_.quiet) line_.form = AnswerForm::kQuiet;
    if (given_.json) line_.form = AnswerForm::kJson;
    // Conflicts come before the arguments are converted: "--combine 9" together with --divider is
    // reported as a clash, not as a wrong number of parts.
    if (auto error = Conflict()) return *error;
    const auto& combine = given_.combine;
    if (combine) {
      // The text itself is compared, so "02" is refused although it reads as 2.
      if (*combine != "2" && *combine != "3") {
        return OptionRefusal{*combine, "--combine takes 2 or 3 parts"};
      }
      line_.combine = *combine == "2" ? 2 : 3;
    }
    if (const auto& count = given_.alternatives) {
      const auto alternatives = WholeNumber(*count);
      if (!alternatives || *alternatives < 1 || *alternatives > kMostAlternatives) {
        return OptionRefusal{
            *count, "-n takes a number of answers from 1 to " + std::to_string(kMostAlternatives)};
      }
      line_.alternatives = *alternatives;
    }
    if (const auto& tolerance = given_.tolerance) {
      const auto percent = Percentage(*tolerance);
      if (!percent) {
        return OptionRefusal{*tolerance,
                             "--tolerance takes a percentage from 0 up to 100, 100 excluded "
                             "(examples: 1, 0.5%)"};
      }
      line_.tolerancePercent = *percent;
    }
    if (const auto& bands = given_.bands) {
      const auto count = WholeNumber(*bands);
      if (!count || *count < 3 || *count > 6) {
        return OptionRefusal{*bands, "--bands takes 3, 4, 5 or 6 bands"};
      }
      line_.bands = *count;
    }
    if (const auto& tempco = given_.tempco) {
      const auto ppm = ReadPlainNumber(*tempco);
      // Written as a negated comparison so that a NaN would be refused along with zero and
      // negative numbers.
      if (!ppm || !(*ppm > 0)) {
        return OptionRefusal{*tempco, "--tempco takes a temperature coefficient in ppm/K"};
      }
      line_.tempcoPpm = *ppm;
    }
    // --bands alone turns marking on, so it needs no --marking beside it.
    line_.marking = given_.marking || given_.bands.has_value();
    line_.stock = given_.stock;
    line_.stockColumn = given_.stockColumn;
    if (given_.divider || given_.feedback) return WithDivider();
    return line_;
  }

 private:
  // A word of a minus alone, or of a minus and a digit or a point, is a
  // value: standard input's place, or a negative value refused as such.
  static bool IsOption(std::string_view word) {
    // Since a digit after the minus makes the word a value, as in "-47", a digit cannot serve as
    // the letter that opens a word of short options.
    if (word.size() < 2 || word[0] != '-') return false;
    const char second = word[1];
    return !(second == '.' || (second >= '0' && second <= '9'));
  }

  // Digits alone, without a sign or blanks; nothing for any other word or
  // a number too long to matter.
  static std::optional<int> WholeNumber(std::string_view text) {
    // Three digits keep the result at 999 or less, so the sum below cannot overflow. Leading zeros
    // count as digits: "007" gives 7, "0007" gives nothing.
    if (text.empty() || text.size() > 3) return std::nullopt;
    int number = 0;
    for (const char c : text) {
      if (c < '0' || c > '9') return std::nullopt;
      number = number * 10 + (c - '0');
    }
    return number;
  }

  // A percentage from 0 up to 100, a percent sign after it allowed.
  static std::optional<double> Percentage(std::string_view text) {
    // Just one sign is removed; a second one stays in the text for ReadPlainNumber to judge.
    if (text.ends_with('%')) text.remove_suffix(1);
    const auto percent = ReadPlainNumber(text);
    if (!percent || !(*percent >= 0 && *percent < 100)) return std::nullopt;
    // A negative zero is the zero tolerance it stands for.
    return *percent + 0.0;
  }

  // Options given together that cannot be, or one given without the one
  // it belongs to.
  std::optional<UsageError> Conflict() const {
    const auto& g = given_;
    // Means something only when one of the two was given. Every message below that uses it depends
    // on that, and the case of both has returned before then.
    const char* pair = g.divider ? "--divider" : "--feedback";
    if (g.combine && g.divider) return UsageError{"--combine and --divider exclude each other"};
    if (g.combine && g.feedback) return UsageError{"--combine and --feedback exclude each other"};
    if (g.divider && g.feedback) return UsageError{"--divider and --feedback exclude each other"};
    const bool paired = g.divider || g.feedback;
    if (!paired && (g.totalMin || g.totalMax)) {
      return UsageError{std::string(g.totalMin ? "--total-min" : "--total-max") +
                        " needs --divider or --feedback"};
    }
    if (g.alternatives && !paired && !g.combine) {
      return UsageError{"-n needs --combine, --divider or --feedback"};
    }
    if (paired && !line_.values.empty()) {
      return UsageError{std::string(pair) + " takes no VALUE: its " +
                        (g.divider ? "ratio is" : "voltages are") + " the word after it"};
    }
    if (paired && g.capacitance)
      return UsageError{std::string("-c and ") + pair + " exclude each other"};
    // The first given option in this list is the one named. -n needs no entry: by the check above
    // it comes with --combine, --divider or --feedback, which are all listed.
    if (g.decode) {
      for (const auto& [given, option] :
           {std::pair(g.combine.has_value(), "--combine"), std::pair(paired, pair),
            std::pair(g.stock.has_value(), "--stock"), std::pair(!g.series.empty(), "--series"),
            std::pair(g.tolerance.has_value(), "--tolerance")}) {
        if (given) return UsageError{std::string("--decode and ") + option + " exclude each other"};
      }
    }
    // An absent --bands also compares unequal to "6", so this one test covers both a missing and a
    // different count.
    if (g.tempco && g.bands != "6") return UsageError{"--tempco needs --bands 6"};
    if (g.decode && (g.marking || g.bands)) {
      return UsageError{"--decode and --marking exclude each other"};
    }
    if (g.stock && !g.series.empty()) return UsageError{"--stock and --series exclude each other"};
    if (g.stockColumn && !g.stock) return UsageError{"--stock-column needs --stock"};
    // Standard input can be read for one purpose only. A "-" among the values would claim it a
    // second time, and so would giving no values at all.
    if (g.stock == "-") {
      for (const std::string_view value : line_.values) {
        if (value == "-") {
          return UsageError{"standard input cannot give both the parts and the values"};
        }
      }
      if (!paired && line_.values.empty()) {
        return UsageError{
            "--stock - reads the parts from standard input: give the values as arguments"};
      }
    }
    return std::nullopt;
  }

  // --divider RATIO or --feedback VOUT:VREF, with the bounds of the total.
  ReadLine WithDivider() {
    // One of the two options must be given, as the caller has checked, and Conflict has ruled out
    // both.
    const std::string_view text = given_.divider ? *given_.divider : *given_.feedback;
    DividerRequest divider{text, {}, kDefaultTotalMin, kDefaultTotalMax, std::nullopt};
    if (given_.divider) {
      const auto ratio = ReadRatio(text);
      if (const auto* refusal = std::get_if<Refusal>(&ratio)) {
        return OptionRefusal{text, refusal->reason};
      }
      divider.ratio = std::get<Ratio>(ratio);
    } else {
      const auto feedback = ReadFeedback(text);
      if (const auto* refusal = std::get_if<Refusal>(&feedback)) {
        return OptionRefusal{text, refusal->reason};
      }
      divider.feedback = std::get<Feedback>(feedback);
      // The divider's ratio is the reference over the output: an output of 5 with a reference of
      // 1.25 gives 0.25.
      divider.ratio = {divider.feedback->reference / divider.feedback->out, std::nullopt};
    }
    // Each row pairs an option's text with the bound it overwrites. A bound not given keeps the
    // default set above.
    for (const auto& [given, total, option] :
         {std::tuple(given_.totalMin, &divider.totalMin, "--total-min"),
          std::tuple(given_.totalMax, &divider.totalMax, "--total-max")}) {
      if (!given) continue;
      const auto read = ReadValue(*given, false);
      if (const auto* refusal = std::get_if<Refusal>(&read)) {
        return OptionRefusal{*given, refusal->reason};
      }
      const Value& value = std::get<Value>(read);
      // A value may carry its own unit, so its quantity is known only after reading.
      if (value.quantity != Quantity::kResistance) {
        return OptionRefusal{*given,
                             std::string("a capacitance, but ") + option + " takes a resistance"};
      }
      *total = static_cast<float>(value.amount);
    }
    // Compared once both bounds are final, since a single given bound can clash with the other's
    // default. Equal bounds pass. The branches dereference the option that was given, relying on
    // the two defaults being in order themselves.
    if (divider.totalMin > divider.totalMax) {
      if (!given_.totalMax) {
        return OptionRefusal{*given_.totalMin, "--total-min is above --total-max (" +
                                                   ResistanceNotation(kDefaultTotalMax) + ")"};
      }
      if (!given_.totalMin) {
        return OptionRefusal{*given_.totalMax, "--total-max is below --total-min (" +
                                                   ResistanceNotation(kDefaultTotalMin) + ")"};
      }
      return OptionRefusal{*given_.totalMin, "--total-min is above --total-max"};
    }
    line_.divider = divider;
    return line_;
  }

  std::optional<UsageError> ChooseSeries(std::string_view name) {
    const SeriesEntry* entry = FindSeries(name);
    if (!entry) {
      return UsageError{"unknown series '" + std::string(name) + "': use one of " +
                        std::string(SeriesNames())};
    }
    // The name is kept as typed beside the entry, for answers to repeat it.
    line_.series.push_back({entry, name});
    return std::nullopt;
  }

  // `option` is the word without its "--": a name, or a beginning of one,
  // with "=ARGUMENT" or without.
  std::optional<UsageError> LongOption(std::string_view option) {
    // Without "=" the position is npos and substr takes the whole word as the name. "series=E96"
    // splits into "series" and "E96".
    const std::size_t equals = option.find('=');
    const std::string_view name = option.substr(0, equals);
    const std::vector<const OptionRow*> rows = RowsForLongName(name);
    if (rows.empty()) return UsageError{"unknown option '--" + std::string(option) + "'"};
    // An exact name that also begins another, such as stock and stock-column, has to come back
    // from RowsForLongName as one row, or it could not be given at all.
    if (rows.size() > 1) {
      std::string message = "option '--" + std::string(name) + "' is ambiguous; possibilities:";
      for (const OptionRow* row : rows) message += " '--" + std::string(row->name) + "'";
      return UsageError{message};
    }
    const OptionRow& row = *rows.front();
    if (equals != std::string_view::npos) {
      if (row.argument.empty()) {
        return UsageError{"option '--" + std::string(row.name) + "' doesn't allow an argument"};
      }
      Set(row, option.substr(equals + 1));
      return std::nullopt;
    }
    return SetWithNextWord(row, Spelling::kLong);
  }

  // Letters without an argument can be run together, and the first one that takes an argument ends
  // the run: "-qsE96" sets q, then gives s "E96".
  std::optional<UsageError> ShortOptions(std::string_view letters) {
    for (std::size_t i = 0; i < letters.size(); ++i) {
      const OptionRow* row = RowForLetter(letters[i]);
      if (!row) return UsageError{"unknown option '-" + std::string(1, letters[i]) + "'"};
      if (row->argument.empty()) {
        Set(*row, {});
        continue;
      }
      // The rest of the word is the argument: -sE96.
      if (i + 1 < letters.size()) {
        Set(*row, letters.substr(i + 1));
        return std::nullopt;
      }
      return SetWithNextWord(*row, Spelling::kShort);
    }
    return std::nullopt;
  }

  enum class Spelling { kShort, kLong };

  // An option whose argument, if it takes one, is the next word; a missing
  // one is named as the option was spelled.
  std::optional<UsageError> SetWithNextWord(const OptionRow& row, Spelling spelling) {
    if (row.argument.empty()) {
      Set(row, {});
    } else if (next_ == arguments_.size()) {
      std::string message = "-";
      if (spelling == Spelling::kShort) {
        message += row.letter;
      } else {
        message += '-';
        message += row.name;
      }
      message += " needs ";
      message += row.needs;
      return UsageError{message};
    } else {
      // The next word is taken whatever it looks like, so "--stock -" works, and a word that looks
      // like an option is consumed too.
      Set(row, arguments_[next_++]);
    }
    return std::nullopt;
  }

  // What the row sets, with the argument when it takes one.
  void Set(const OptionRow& row, std::string_view argument) {
    // row.sets holds a pointer to one member of GivenOptions, and that member's type decides the
    // effect. A bool becomes true, a single text is overwritten so the last one given counts, and
    // a list grows: "-n 2 -n 3" leaves 3, while two -s keep both.
    std::visit(
        [&](auto field) {
          auto& target = given_.*field;
          using Target = std::remove_reference_t<decltype(target)>;
          if constexpr (std::is_same_v<Target, bool>) {
            target = true;
          } else if constexpr (std::is_same_v<Target, std::optional<std::string_view>>) {
            target = argument;
          } else {
            target.push_back(argument);
          }
        },
        row.sets);
  }

  std::span<const char* const> arguments_;
  // The next unread word, shared by the loop in Read and by SetWithNextWord.
  std::size_t next_ = 0;
  GivenOptions given_;
  CommandLine line_;
};

constexpr std::string_view kProgram = "partseek-find";
constexpr std::size_t kWidth = 80;

// Looks up a full name written in this file, not one typed by the user, so a miss is a programming
// error and throws.
const OptionRow& Row(std::string_view name) {
  for (const OptionRow& row : OptionRows()) {
    if (row.name == name) return row;
  }
  throw std::logic_error("no option --" + std::string(name));
}

// An option as the usage writes it, by its letter when it has one, or
// options that exclude each other: "-q | --json".
std::string Alternatives(std::initializer_list<std::string_view> names) {
  std::string text;
  for (const std::string_view name : names) {
    const OptionRow& row = Row(name);
    if (!text.empty()) text += " | ";
    text += '-';
    if (row.letter != '\0') {
      text += row.letter;
    } else {
      text += '-';
      text += row.name;
    }
    if (!row.argument.empty()) {
      text += ' ';
      text += row.argument;
    }
  }
  return text;
}

std::string Optional(std::initializer_list<std::string_view> names) {
  std::string text = "[";
  text += Alternatives(names);
  text += ']';
  return text;
}

std::string Repeatable(std::initializer_list<std::string_view> names) {
  return Optional(names) + "...";
}

// A form after its lead ("usage: " or "   or: "), its parts on as few
// lines as fit, each further line starting under the first part.
std::string UsageForm(std::string_view lead, std::initializer_list<std::string> parts) {
  std::string text = std::string(lead) + std::string(kProgram);
  // Both leads have 7 characters and the program name 13, so the first part starts after 21 and
  // the forms line up.
  const std::size_t indent = text.size() + 1;
  std::size_t lineStart = 0;
  for (const std::string& part : parts) {
    // The added 1 is the blank before the part. After the 20 characters of lead and name, a part
    // of 59 fills the line to exactly 80 and stays; one of 60 moves down.
    if (text.size() - lineStart + 1 + part.size() > kWidth) {
      text += '\n';
      lineStart = text.size();
      // One blank short of the indent, because the blank added before every part completes it.
      text.append(indent - 1, ' ');
    }
    text += ' ';
    text += part;
  }
  return text;
}

}  // namespace

// A Reader gathers state as it goes, so each call makes a new one.
ReadLine ReadCommandLine(std::span<const char* const> arguments) {
  return Reader(arguments).Read();
}

// The text is built on the first call and kept for the life of the program, which is what lets a
// view of it be returned. A name that is not in the option table throws at that first call.
std::string_view UsageLine() {
  static const std::string text =
      UsageForm("usage: ", {Optional({"capacitance"}), Optional({"quiet", "json"}),
                            Repeatable({"series"}), Optional({"stock"}), Optional({"tolerance"}),
                            Optional({"combine"}), Optional({"alternatives"}), "[VALUE...]"}) +
      "\n" +
      UsageForm("   or: ",
                {Optional({"quiet", "json"}), Repeatable({"series"}), Optional({"stock"}),
                 Optional({"tolerance"}), Alternatives({"divider", "feedback"}),
                 Optional({"total-min"}), Optional({"total-max"}), Optional({"alternatives"})}) +
      "\n" +
      UsageForm("   or: ", {Optional({"capacitance"}), Optional({"quiet", "json"}),
                            Alternatives({"decode"}), "[CODE...]"});
  return text;
}

}  // namespace partseek::find
