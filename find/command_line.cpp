// Reading the options and values.
#include "find/command_line.hpp"

#include <optional>
#include <tuple>

#include "find/ratio_notation.hpp"
#include "find/value_notation.hpp"

namespace partseek::find {

namespace {

constexpr float kDefaultTotalMin = 1e3f;
constexpr float kDefaultTotalMax = 1e6f;

class Reader {
 public:
  explicit Reader(std::span<const char* const> arguments) : arguments_(arguments) {}

  ReadLine Read() {
    bool optionsEnded = false;
    for (next_ = 0; next_ < arguments_.size();) {
      const std::string_view word = arguments_[next_++];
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
    if (quiet_ && json_) return UsageError{"-q and --json exclude each other"};
    if (quiet_) line_.form = AnswerForm::kQuiet;
    if (json_) line_.form = AnswerForm::kJson;
    if (combine_ && divider_) return UsageError{"--combine and --divider exclude each other"};
    if (!divider_ && (totalMin_ || totalMax_)) {
      return UsageError{std::string(totalMin_ ? "--total-min" : "--total-max") +
                        " needs --divider"};
    }
    if (divider_ && !line_.values.empty()) {
      return UsageError{"--divider takes no VALUE: its ratio is the word after it"};
    }
    if (divider_ && line_.capacitance) return UsageError{"-c and --divider exclude each other"};
    if (combine_) {
      if (*combine_ != "2" && *combine_ != "3") {
        return OptionRefusal{*combine_, "--combine takes 2 or 3 resistors"};
      }
      line_.combine = *combine_ == "2" ? 2 : 3;
    }
    if (divider_) return WithDivider();
    return line_;
  }

 private:
  static bool IsOption(std::string_view word) {
    if (word.size() < 2 || word[0] != '-') return false;
    const char second = word[1];
    return !(second == '.' || (second >= '0' && second <= '9'));
  }

  ReadLine WithDivider() {
    const auto ratio = ReadRatio(*divider_);
    if (const auto* refusal = std::get_if<Refusal>(&ratio)) {
      return OptionRefusal{*divider_, refusal->reason};
    }
    DividerRequest divider{*divider_, std::get<Ratio>(ratio), kDefaultTotalMin, kDefaultTotalMax};
    for (const auto& [text, total, option] :
         {std::tuple(totalMin_, &divider.totalMin, "--total-min"),
          std::tuple(totalMax_, &divider.totalMax, "--total-max")}) {
      if (!text) continue;
      const auto read = ReadValue(*text, false);
      if (const auto* refusal = std::get_if<Refusal>(&read)) {
        return OptionRefusal{*text, refusal->reason};
      }
      const Value& value = std::get<Value>(read);
      if (value.quantity != Quantity::kResistance) {
        return OptionRefusal{*text,
                             std::string("a capacitance, but ") + option + " takes a resistance"};
      }
      *total = static_cast<float>(value.amount);
    }
    if (divider.totalMin > divider.totalMax) {
      if (!totalMax_) return OptionRefusal{*totalMin_, "--total-min is above --total-max (1M)"};
      if (!totalMin_) return OptionRefusal{*totalMax_, "--total-max is below --total-min (1k)"};
      return OptionRefusal{*totalMin_, "--total-min is above --total-max"};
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
    line_.series.push_back({entry, name});
    return std::nullopt;
  }

  std::optional<UsageError> LongOption(std::string_view option) {
    const std::size_t equals = option.find('=');
    const std::string_view name = option.substr(0, equals);
    for (const auto& [optionName, argument, needs] : {
             std::tuple("combine", &combine_, "a number of resistors"),
             std::tuple("divider", &divider_, "a ratio"),
             std::tuple("total-min", &totalMin_, "a resistance"),
             std::tuple("total-max", &totalMax_, "a resistance"),
         }) {
      if (name != optionName) continue;
      if (equals != std::string_view::npos) {
        *argument = option.substr(equals + 1);
      } else if (next_ == arguments_.size()) {
        return UsageError{"--" + std::string(name) + " needs " + needs};
      } else {
        *argument = arguments_[next_++];
      }
      return std::nullopt;
    }
    if (name == "series") {
      if (equals != std::string_view::npos) return ChooseSeries(option.substr(equals + 1));
      if (next_ == arguments_.size()) return UsageError{"--series needs a series name"};
      return ChooseSeries(arguments_[next_++]);
    }
    if (equals == std::string_view::npos) {
      if (name == "capacitance") return Set(line_.capacitance);
      if (name == "quiet") return Set(quiet_);
      if (name == "json") return Set(json_);
      if (name == "help") return Set(line_.help);
      if (name == "version") return Set(line_.version);
    }
    return UsageError{"unknown option '--" + std::string(option) + "'"};
  }

  std::optional<UsageError> ShortOptions(std::string_view letters) {
    for (std::size_t i = 0; i < letters.size(); ++i) {
      switch (letters[i]) {
        case 'c': line_.capacitance = true; break;
        case 'q': quiet_ = true; break;
        case 'h': line_.help = true; break;
        case 'V': line_.version = true; break;
        case 's':
          if (i + 1 < letters.size()) return ChooseSeries(letters.substr(i + 1));
          if (next_ == arguments_.size()) return UsageError{"-s needs a series name"};
          return ChooseSeries(arguments_[next_++]);
        default: return UsageError{"unknown option '-" + std::string(1, letters[i]) + "'"};
      }
    }
    return std::nullopt;
  }

  static std::optional<UsageError> Set(bool& flag) {
    flag = true;
    return std::nullopt;
  }

  std::span<const char* const> arguments_;
  std::size_t next_ = 0;
  CommandLine line_;
  bool quiet_ = false;
  bool json_ = false;
  // The words after --combine, --divider, --total-min and --total-max, the
  // last one given of each; read once every option is known.
  std::optional<std::string_view> combine_;
  std::optional<std::string_view> divider_;
  std::optional<std::string_view> totalMin_;
  std::optional<std::string_view> totalMax_;
};

}  // namespace

ReadLine ReadCommandLine(std::span<const char* const> arguments) {
  return Reader(arguments).Read();
}

std::string_view UsageLine() {
  return "usage: partseek-find [-c] [-q | --json] [-s SERIES]... [--combine N] [VALUE...]\n"
         "   or: partseek-find [-q | --json] [-s SERIES]... --divider RATIO [--total-min VALUE] "
         "[--total-max VALUE]";
}

}  // namespace partseek::find
