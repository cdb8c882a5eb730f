// Reading the options and values.
#include "find/command_line.hpp"

#include <optional>

namespace partseek::find {

namespace {

class Reader {
 public:
  explicit Reader(std::span<const char* const> arguments) : arguments_(arguments) {}

  std::variant<CommandLine, UsageError> Read() {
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
    return line_;
  }

 private:
  static bool IsOption(std::string_view word) {
    if (word.size() < 2 || word[0] != '-') return false;
    const char second = word[1];
    return !(second == '.' || (second >= '0' && second <= '9'));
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
};

}  // namespace

std::variant<CommandLine, UsageError> ReadCommandLine(std::span<const char* const> arguments) {
  return Reader(arguments).Read();
}

std::string_view UsageLine() {
  return "usage: partseek-find [-c] [-q | --json] [-s SERIES]... [VALUE...]";
}

}  // namespace partseek::find
