// Answering values.
#include "find/finder.hpp"

#include <cmath>
#include <stdexcept>

#include "console/run_time_failure.hpp"
#include "console/visible_text.hpp"
#include "find/answer_parts.hpp"
#include "find/divider_text.hpp"
#include "find/engineering_text.hpp"
#include "find/json_writer.hpp"
#include "lookup/loaded_series.hpp"

namespace partseek::find {

namespace {

// The most of a refused text that is echoed.
constexpr std::size_t kLongestEcho = 40;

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
  // A long text is cut, at a character's start, so that the line stays one
  // a person reads.
  if (text.size() > kLongestEcho) {
    std::size_t cut = kLongestEcho;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    refusals += VisibleText(text.substr(0, cut));
    refusals += "...";
  } else {
    refusals += VisibleText(text);
  }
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

void Finder::RefuseForSeries(std::string_view text, std::string_view seriesName,
                             std::string_view reason, std::string& out, std::string& notes) {
  AppendRefusal(notes, inputLine_, text, reason);
  AppendUnanswered(text, seriesName, reason, out);
}

void Finder::AppendUnanswered(std::string_view text, std::string_view seriesName,
                              std::string_view reason, std::string& out) const {
  switch (line_.form) {
    case AnswerForm::kReadable: break;
    case AnswerForm::kQuiet: out += '\n'; break;
    case AnswerForm::kJson: {
      JsonObject object(out);
      AppendJsonString(object.Key("input"), text);
      AppendJsonString(object.Key("series"), seriesName);
      AppendJsonString(object.Key("error"), reason);
      object.End();
      break;
    }
  }
}

bool Finder::GivesParts(const SeriesEntry& entry, std::string_view name, std::string_view option,
                        std::string_view text, std::string& out, std::string& notes) {
  if (Holds(entry, Quantity::kResistance) && entry.program != SeriesKind::kPotentiometer) {
    return true;
  }
  RefuseForSeries(text, name,
                  std::string(option) + " takes resistor series, but " + std::string(name) +
                      " holds " + std::string(HeldName(entry)),
                  out, notes);
  return false;
}

void Finder::Refuse(std::string_view text, long line, std::string_view reason, std::string& out,
                    std::string& notes) {
  inputLine_ = line;
  AppendRefusal(notes, line, text, reason);
  // As many lines as an answer would have, so that a batch's answers keep
  // lining up with its values: those of the series named, or of the
  // defaults of the quantity --capacitance gives.
  ForEachSeries(line_.capacitance ? Quantity::kCapacitance : Quantity::kResistance,
                [&](const SeriesEntry&, std::string_view name) {
                  AppendUnanswered(text, name, reason, out);
                });
}

bool Finder::Answer(std::string_view text, long line, std::string& out, std::string& notes) {
  const auto read = ReadValue(text, line_.capacitance);
  if (const auto* refusal = std::get_if<Refusal>(&read)) {
    Refuse(text, line, refusal->reason, out, notes);
    return false;
  }
  inputLine_ = line;
  const Value& value = std::get<Value>(read);
  // The notation has refused every amount whose single is not finite and
  // above zero.
  const Request request{text, value.quantity, static_cast<float>(value.amount)};
  if (line_.combine != 0) return Combine(request, out, notes);

  bool answered = true;
  lines_.clear();
  ForEachSeries(request.quantity, [&](const SeriesEntry& entry, std::string_view name) {
    if (!Holds(entry, request.quantity)) {
      RefuseForSeries(text, name,
                      std::string(QuantityName(request.quantity)) + ", but " + std::string(name) +
                          " holds " + std::string(HeldName(entry)),
                      out, notes);
      answered = false;
      return;
    }
    const SeriesInUse& series = Use(entry, request.quantity);
    const SeriesLine answer{name, &series, series.AnswerRequest(request.value)};
    switch (line_.form) {
      case AnswerForm::kReadable: lines_.push_back(answer); break;
      case AnswerForm::kQuiet:
        AppendQuiet(out, texts_, request, answer);
        // Only the number is on standard output: that it lies at an end of
        // the range, not where the request is, goes beside it.
        if (!answer.answer.inRange) {
          AppendRefusal(notes, inputLine_, text, OutsideNote(request, answer, utf8_));
        }
        break;
      case AnswerForm::kJson: AppendJson(out, texts_, request, std::span(&answer, 1)); break;
    }
  });
  if (!lines_.empty()) AppendReadable(out, texts_, request, lines_, utf8_);
  return answered;
}

const Parts& Finder::PartsOf(const SeriesEntry& entry) {
  Loaded& loaded = Load(entry, Quantity::kResistance);
  if (!loaded.parts) loaded.parts = std::make_unique<const Parts>(loaded.series->partValues());
  return *loaded.parts;
}

bool Finder::Combine(const Request& request, std::string& out, std::string& notes) {
  if (request.quantity != Quantity::kResistance) {
    Refuse(request.input, inputLine_, "a capacitance, but --combine takes resistances", out, notes);
    return false;
  }
  bool answered = true;
  combinationLines_.clear();
  ForEachSeries(request.quantity, [&](const SeriesEntry& entry, std::string_view name) {
    if (!GivesParts(entry, name, "--combine", request.input, out, notes)) {
      answered = false;
      return;
    }
    const CombinationLine line{name, BestCombinations(PartsOf(entry), Quantity::kResistance,
                                                      request.value, line_.combine, 1)
                                         .front()};
    switch (line_.form) {
      case AnswerForm::kReadable: combinationLines_.push_back(line); break;
      case AnswerForm::kQuiet: AppendCombinationQuiet(out, texts_, request, line); break;
      case AnswerForm::kJson:
        AppendCombinationJson(out, texts_, request, std::span(&line, 1));
        break;
    }
  });
  if (!combinationLines_.empty()) {
    AppendCombinationReadable(out, texts_, request, combinationLines_, utf8_);
  }
  return answered;
}

bool Finder::Divide(std::string& out, std::string& notes) {
  inputLine_ = 0;
  const DividerRequest& request = *line_.divider;
  // Every number written is one: a ratio so small that a divider's error
  // against it, in percent below 100 / ratio as no ratio exceeds 1, can be
  // beyond every double is refused rather than answered with an infinity.
  if (!std::isfinite(100.0 / request.ratio.ratio)) {
    Refuse(request.input, 0, "too small: the error of a divider against it is beyond every number",
           out, notes);
    return false;
  }
  bool answered = true;
  std::vector<DividerLine> lines;
  ForEachSeries(Quantity::kResistance, [&](const SeriesEntry& entry, std::string_view name) {
    if (!GivesParts(entry, name, "--divider", request.input, out, notes)) {
      answered = false;
      return;
    }
    const auto dividers =
        BestDividers(PartsOf(entry), request.ratio.ratio, request.totalMin, request.totalMax, 1);
    if (dividers.empty()) {
      RefuseForSeries(request.input, name,
                      "no pair of " + std::string(name) + " has a total from " +
                          SingleText(request.totalMin, Quantity::kResistance, utf8_) + " to " +
                          SingleText(request.totalMax, Quantity::kResistance, utf8_),
                      out, notes);
      answered = false;
      return;
    }
    const DividerLine line{name, dividers.front()};
    switch (line_.form) {
      case AnswerForm::kReadable: lines.push_back(line); break;
      case AnswerForm::kQuiet: AppendDividerQuiet(out, texts_, request, line); break;
      case AnswerForm::kJson: AppendDividerJson(out, texts_, request, std::span(&line, 1)); break;
    }
  });
  if (!lines.empty()) AppendDividerReadable(out, texts_, request, lines, utf8_);
  return answered;
}

}  // namespace partseek::find
