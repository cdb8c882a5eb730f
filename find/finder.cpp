// Answering values.
#include "find/finder.hpp"

#include <stdexcept>

#include "console/run_time_failure.hpp"
#include "console/visible_text.hpp"
#include "find/answer_parts.hpp"
#include "find/divider_text.hpp"
#include "lookup/loaded_series.hpp"

namespace partseek::find {

namespace {

std::string_view QuantityName(Quantity quantity) {
  return quantity == Quantity::kCapacitance ? "a capacitance" : "a resistance";
}

std::string_view HeldName(const SeriesEntry& entry) {
  if (entry.program == SeriesKind::kCapacitor) return "capacitors";
  if (entry.program == SeriesKind::kPotentiometer) return "potentiometers";
  return "resistors";
}

}  // namespace

void AppendRefusal(std::string& refusals, long line, std::string_view text,
                   std::string_view reason) {
  refusals += "partseek-find: ";
  if (line > 0) {
    refusals += "line ";
    refusals += std::to_string(line);
    refusals += ": ";
  }
  refusals += '\'';
  refusals += VisibleText(text);
  refusals += "': ";
  refusals += reason;
  refusals += '\n';
}

Finder::Finder(const CommandLine& line, std::filesystem::path directory, bool utf8)
    : line_(line), directory_(std::move(directory)), utf8_(utf8) {}

Finder::Loaded& Finder::Load(const SeriesEntry& entry, Quantity quantity) {
  for (Loaded& loaded : loaded_) {
    if (loaded.entry == &entry && loaded.quantity == quantity) return loaded;
  }
  Loaded loaded{&entry, quantity, nullptr, nullptr, nullptr};
  for (const Loaded& other : loaded_) {
    if (other.entry == &entry) loaded.values = other.values;
  }
  try {
    if (!loaded.values) {
      loaded.values = std::make_shared<const std::vector<float>>(
          LoadSeries(directory_, entry.fileName, entry.recordLength));
    }
    loaded.series = std::make_unique<SeriesInUse>(entry, quantity, *loaded.values);
  } catch (const RunTimeFailure& failure) {
    throw std::runtime_error((directory_ / entry.fileName).string() + ": " + failure.what());
  }
  loaded_.push_back(std::move(loaded));
  return loaded_.back();
}

const SeriesInUse& Finder::Use(const SeriesEntry& entry, Quantity quantity) {
  return *Load(entry, quantity).series;
}

template <class Each>
void Finder::ForEachSeries(Quantity quantity, const Each& each) {
  if (line_.series.empty()) {
    for (const SeriesEntry* entry : DefaultSeries(quantity)) each(*entry, entry->name);
  } else {
    for (const ChosenSeries& chosen : line_.series) each(*chosen.entry, chosen.name);
  }
}

bool Finder::GivesParts(const SeriesEntry& entry, std::string_view name, std::string_view option,
                        std::string_view text, std::string& refusals) {
  if (Holds(entry, Quantity::kResistance) && entry.program != SeriesKind::kPotentiometer) {
    return true;
  }
  AppendRefusal(refusals, inputLine_, text,
                std::string(option) + " takes resistor series, but " + std::string(name) +
                    " holds " + std::string(HeldName(entry)));
  return false;
}

void Finder::Refuse(std::string_view text, long line, std::string_view reason, std::string& out,
                    std::string& notes) {
  (void)out;
  AppendRefusal(notes, line, text, reason);
}

bool Finder::Answer(std::string_view text, long line, std::string& out, std::string& refusals) {
  inputLine_ = line;
  const auto read = ReadValue(text, line_.capacitance);
  if (const auto* refusal = std::get_if<Refusal>(&read)) {
    AppendRefusal(refusals, inputLine_, text, refusal->reason);
    return false;
  }
  const Value& value = std::get<Value>(read);
  // The notation has refused every amount whose single is not finite and
  // above zero.
  const Request request{text, value.quantity, static_cast<float>(value.amount)};
  if (line_.combine != 0) return Combine(request, out, refusals);

  bool answered = true;
  lines_.clear();
  const auto answer = [&](const SeriesEntry& entry, std::string_view name) {
    if (!Holds(entry, request.quantity)) {
      AppendRefusal(refusals, inputLine_, text,
                    std::string(QuantityName(request.quantity)) + ", but " + std::string(name) +
                        " holds " + std::string(HeldName(entry)));
      answered = false;
      return;
    }
    const SeriesInUse& series = Use(entry, request.quantity);
    lines_.push_back({name, &series, series.AnswerRequest(request.value)});
  };
  ForEachSeries(request.quantity, answer);

  switch (line_.form) {
    case AnswerForm::kReadable:
      if (!lines_.empty()) AppendReadable(out, request, lines_, utf8_);
      break;
    case AnswerForm::kQuiet:
      for (const SeriesLine& line : lines_) AppendQuiet(out, texts_, line);
      break;
    case AnswerForm::kJson: AppendJson(out, texts_, request, lines_); break;
  }
  return answered;
}

const Parts& Finder::PartsOf(const SeriesEntry& entry) {
  Loaded& loaded = Load(entry, Quantity::kResistance);
  if (!loaded.parts) loaded.parts = std::make_unique<const Parts>(loaded.series->partValues());
  return *loaded.parts;
}

bool Finder::Combine(const Request& request, std::string& out, std::string& refusals) {
  if (request.quantity != Quantity::kResistance) {
    AppendRefusal(refusals, inputLine_, request.input,
                  "a capacitance, but --combine takes resistances");
    return false;
  }
  bool answered = true;
  combinationLines_.clear();
  ForEachSeries(request.quantity, [&](const SeriesEntry& entry, std::string_view name) {
    if (!GivesParts(entry, name, "--combine", request.input, refusals)) {
      answered = false;
      return;
    }
    combinationLines_.push_back(
        {name, BestCombination(PartsOf(entry), request.value, line_.combine)});
  });
  switch (line_.form) {
    case AnswerForm::kReadable:
      if (!combinationLines_.empty()) {
        AppendCombinationReadable(out, request, combinationLines_, utf8_);
      }
      break;
    case AnswerForm::kQuiet:
      for (const CombinationLine& line : combinationLines_) {
        AppendCombinationQuiet(out, texts_, line);
      }
      break;
    case AnswerForm::kJson: AppendCombinationJson(out, texts_, request, combinationLines_); break;
  }
  return answered;
}

bool Finder::Divide(std::string& out, std::string& refusals) {
  inputLine_ = 0;
  const DividerRequest& request = *line_.divider;
  bool answered = true;
  std::vector<DividerLine> lines;
  ForEachSeries(Quantity::kResistance, [&](const SeriesEntry& entry, std::string_view name) {
    if (!GivesParts(entry, name, "--divider", request.input, refusals)) {
      answered = false;
      return;
    }
    const auto divider =
        BestDivider(PartsOf(entry), request.ratio.ratio, request.totalMin, request.totalMax);
    if (!divider) {
      AppendRefusal(refusals, 0, request.input,
                    "no pair of " + std::string(name) + " has a total from " +
                        ShownResistance(request.totalMin, utf8_) + " to " +
                        ShownResistance(request.totalMax, utf8_));
      answered = false;
      return;
    }
    lines.push_back({name, *divider});
  });
  switch (line_.form) {
    case AnswerForm::kReadable:
      if (!lines.empty()) AppendDividerReadable(out, request, lines, utf8_);
      break;
    case AnswerForm::kQuiet:
      for (const DividerLine& line : lines) AppendDividerQuiet(out, texts_, line);
      break;
    case AnswerForm::kJson: AppendDividerJson(out, texts_, request, lines); break;
  }
  return answered;
}

}  // namespace partseek::find
