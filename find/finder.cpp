// Answering values.
#include "find/finder.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "console/run_time_failure.hpp"
#include "console/visible_text.hpp"
#include "find/answer_parts.hpp"
#include "find/capacitor_code.hpp"
#include "find/colour_band_reading.hpp"
#include "find/decode_text.hpp"
#include "find/divider_text.hpp"
#include "find/engineering_text.hpp"
#include "find/feedback_text.hpp"
#include "find/json_writer.hpp"
#include "find/option_table.hpp"
#include "find/smd_code.hpp"
#include "find/tolerance_envelope.hpp"
#include "lookup/loaded_series.hpp"

namespace partseek::find {

namespace {

// The most of a refused text that is echoed.
constexpr std::size_t kLongestEcho = 40;

// The one series a stock list is: the parts it lists, answered by the
// nearest value, each at its own tolerance.
constexpr SeriesEntry kStockSeries{.name = "stock",
                                   .fileName = "",
                                   .recordLength = 0,
                                   .program = std::nullopt,
                                   .bounds = std::nullopt,
                                   .rule = SeriesRule::kNearest,
                                   .tolerancePercent = 0};

// A part is used at most three times in a combination and twice in a
// divider: a count of three stands for any larger one.
constexpr long long kMostUses = 3;

// The article is part of the name because it opens a reason, as in "a capacitance, but stock holds
// only resistors".
std::string_view QuantityName(Quantity quantity) {
  return quantity == Quantity::kCapacitance ? "a capacitance" : "a resistance";
}

std::string_view PluralName(Quantity quantity) {
  return quantity == Quantity::kCapacitance ? "capacitors" : "resistors";
}

}  // namespace

// Appends exactly one line. The 40-byte limit is applied to the raw text before VisibleText, so an
// echo whose control characters were made visible can come out longer than that.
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
    // A byte of the form 10xxxxxx continues a UTF-8 character, so the cut steps back until it
    // stands on a byte that starts one. With a two-byte character at bytes 39 and 40, the cut
    // moves from 40 to 39 and the whole character is dropped. Reading text[cut] is in bounds
    // because the text is longer than the limit.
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

// The command line is held by reference and the stock by pointer, so both must outlive the Finder.
// Only the directory is taken over.
Finder::Finder(const CommandLine& line, std::filesystem::path directory, bool utf8,
               const Stock* stock)
    : line_(line), directory_(std::move(directory)), utf8_(utf8), stock_(stock) {}

// Dereferences stock_ untested, so it may be called only where there is a stock. Callers get there
// by way of kStockSeries, which ForEachSeries hands out only when stock_ is set.
const StockValues& Finder::StockOf(Quantity quantity) const {
  return quantity == Quantity::kCapacitance ? stock_->capacitors : stock_->resistors;
}

// The stock is told from other series by the address of kStockSeries, here and in the methods
// below. An entry must therefore be passed on by reference; a copy of it would be taken for a
// series with a file.
bool Finder::HoldsQuantity(const SeriesEntry& entry, Quantity quantity) const {
  if (&entry == &kStockSeries) return !StockOf(quantity).values.empty();
  return Holds(entry, quantity);
}

// Called once HoldsQuantity has said no, so for a stock the quantity that is there is the other
// one: without resistors it holds "only capacitors".
std::string Finder::HeldName(const SeriesEntry& entry) const {
  if (&entry == &kStockSeries) {
    return "only " +
           std::string(PluralName(stock_->resistors.values.empty() ? Quantity::kCapacitance
                                                                   : Quantity::kResistance));
  }
  if (entry.program == SeriesKind::kCapacitor) return "capacitors";
  if (entry.program == SeriesKind::kPotentiometer) return "potentiometers";
  return "resistors";
}

// For a stock, the part's own tolerance wins over the one on the command line, which wins over the
// default of the quantity. For other series the command line wins over the series' own. The value
// has to be the very single the series holds, since the stock lookup compares for equality.
double Finder::ToleranceOf(const SeriesEntry& entry, Quantity quantity, float value) const {
  if (&entry != &kStockSeries) return line_.tolerancePercent.value_or(entry.tolerancePercent);
  const StockValues& stock = StockOf(quantity);
  // Needs the stock's values in ascending order, with the tolerances in step with them: the
  // position found in one list is the index into the other.
  const auto at = std::lower_bound(stock.values.begin(), stock.values.end(), value);
  if (at != stock.values.end() && *at == value) {
    if (const auto& own = stock.tolerances[static_cast<std::size_t>(at - stock.values.begin())]) {
      return *own;
    }
  }
  if (line_.tolerancePercent) return *line_.tolerancePercent;
  return quantity == Quantity::kCapacitance ? kStockCapacitorTolerance : kStockResistorTolerance;
}

// Finds or makes the entry for one pair of series and quantity. The reference returned points into
// loaded_ and lasts only until the next Load that adds an entry, as the vector may then move its
// elements. The values, series and parts are separate heap objects that stay where they are, so
// references to those, as Use and PartsOf return, hold for the life of the Finder.
Finder::Loaded& Finder::Load(const SeriesEntry& entry, Quantity quantity) {
  for (Loaded& loaded : loaded_) {
    if (loaded.entry == &entry && loaded.quantity == quantity) return loaded;
  }
  Loaded loaded{&entry, quantity, nullptr, nullptr, nullptr};
  if (&entry == &kStockSeries) {
    // A stock has no file, and its resistors and capacitors are different lists, so nothing is
    // shared between the quantities here. The series looks into this copy, which has to be in
    // place before it is built.
    loaded.values = std::make_shared<const std::vector<float>>(StockOf(quantity).values);
    loaded.series = std::make_unique<SeriesInUse>(entry, *loaded.values);
    loaded_.push_back(std::move(loaded));
    return loaded_.back();
  }
  // A series already loaded for the other quantity lends its values, so its file is not read a
  // second time; only the SeriesInUse is built anew.
  for (const Loaded& other : loaded_) {
    if (other.entry == &entry) loaded.values = other.values;
  }
  // The entry joins loaded_ only after this block has succeeded, so a file that fails leaves
  // nothing half made behind for a later call to find.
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

// Sets the order of the answer lines, and their number for a refused value, since Answer, Combine,
// Divide and Refuse all go through it. A stock takes the place of any series named. The name is
// passed beside the entry because a chosen series carries a name of its own, which is the one
// shown.
template <class Each>
void Finder::ForEachSeries(Quantity quantity, const Each& each) {
  if (stock_) {
    each(kStockSeries, kStockSeries.name);
  } else if (line_.series.empty()) {
    for (const SeriesEntry* entry : DefaultSeries(quantity)) each(*entry, entry->name);
  } else {
    for (const ChosenSeries& chosen : line_.series) each(*chosen.entry, chosen.name);
  }
}

// Takes the line number from inputLine_, so Answer and Divide set that before they visit any
// series.
void Finder::RefuseForSeries(std::string_view text, std::string_view seriesName,
                             std::string_view reason, std::string& out, std::string& notes) {
  AppendRefusal(notes, inputLine_, text, reason);
  AppendUnanswered(text, seriesName, reason, out);
}

void Finder::AppendUnanswered(std::string_view text, std::string_view seriesName,
                              std::string_view reason, std::string& out) const {
  // A combination has as many lines as answers are asked for.
  AppendUnanswered(text, seriesName, reason, line_.combine != 0 ? line_.alternatives : 1, out);
}

// A count of zero or less writes nothing. Combine relies on this when it passes the number of
// missing combinations, which is zero once every place is filled.
void Finder::AppendUnanswered(std::string_view text, std::string_view seriesName,
                              std::string_view reason, int lines, std::string& out) const {
  for (int i = 0; i < lines; ++i) {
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
}

// Potentiometers are ruled out first and by kind, whatever the quantity. The other refusal is
// worded by the request: with --combine the value's quantity is what does not fit, while a divider
// takes nothing but resistors, so there the option is named. On false the refusal is already
// written and the caller only has to skip the series.
bool Finder::GivesParts(const SeriesEntry& entry, std::string_view name, std::string_view option,
                        Quantity quantity, std::string_view text, std::string& out,
                        std::string& notes) {
  std::string reason;
  if (entry.program == SeriesKind::kPotentiometer) {
    reason = std::string(option) + " takes " +
             (quantity == Quantity::kResistance ? "resistor" : "capacitor") + " series, but " +
             std::string(name) + " holds potentiometers";
  } else if (!HoldsQuantity(entry, quantity)) {
    reason = line_.combine != 0 ? std::string(QuantityName(quantity)) + ", but "
                                : std::string(option) + " takes resistor series, but ";
    reason += std::string(name) + " holds " + HeldName(entry);
  } else {
    return true;
  }
  RefuseForSeries(text, name, reason, out, notes);
  return false;
}

// Writes a single note however many series there are, unlike RefuseForSeries, which writes one for
// each series it is called for.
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

// Decoding is settled first, as a code is not read as a value. Otherwise the text is read once,
// refused as a whole if it cannot be, and then goes to Combine or is answered series by series.
// One series refusing makes the result false but does not stop the rest.
bool Finder::Answer(std::string_view text, long line, std::string& out, std::string& notes) {
  if (line_.decode) {
    inputLine_ = line;
    return Decode(text, out, notes);
  }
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
  // The lines are a member and still hold the previous value's answers; clearing them keeps their
  // storage.
  lines_.clear();
  ForEachSeries(request.quantity, [&](const SeriesEntry& entry, std::string_view name) {
    if (!HoldsQuantity(entry, request.quantity)) {
      RefuseForSeries(text, name,
                      std::string(QuantityName(request.quantity)) + ", but " + std::string(name) +
                          " holds " + HeldName(entry),
                      out, notes);
      answered = false;
      return;
    }
    const SeriesInUse& series = Use(entry, request.quantity);
    const SeriesInUse::Answer found = series.AnswerRequest(request.value);
    // The lookup is given the single as the series holds it, while the range and the marking below
    // are worked out from the double that texts_ gives for it.
    const double tolerance = ToleranceOf(entry, request.quantity, found.standard);
    const double standard = texts_.Of(found.standard).value;
    // The line keeps a pointer to the series until AppendReadable runs after the loop. That holds
    // even if a later series makes loaded_ grow, because the SeriesInUse is owned through a
    // pointer and does not move.
    SeriesLine answer{name, &series, found, tolerance, PartRange(standard, tolerance)};
    if (line_.marking) {
      answer.marking =
          MarkPart(standard, request.quantity, tolerance, {line_.bands, line_.tempcoPpm});
    }
    // Readable lines are gathered so that they can be written together once each series has been
    // visited; the other two forms are written at once, series by series.
    switch (line_.form) {
      case AnswerForm::kReadable: lines_.push_back(answer); break;
      case AnswerForm::kQuiet:
        AppendQuiet(out, texts_, request, answer);
        // Only the number is on standard output: that it lies at an end of
        // the range, not where the request is, goes beside it.
        if (!answer.answer.inRange) {
          // This note leaves `answered` alone: a value outside the range still counts as answered,
          // by the nearest end.
          AppendRefusal(notes, inputLine_, text, OutsideNote(request, answer, utf8_));
        }
        break;
      case AnswerForm::kJson: AppendJson(out, texts_, request, std::span(&answer, 1)); break;
    }
  });
  if (!lines_.empty()) AppendReadable(out, texts_, request, lines_, utf8_);
  return answered;
}

// Goes through the series without a program of their own, loading any not yet in use, so the first
// decoded code may read several files.
std::vector<std::string_view> Finder::SeriesHolding(double value, Quantity quantity) {
  std::vector<std::string_view> names;
  // Written as a negation so that a NaN is turned away along with zero and negative values.
  if (!(value > 0)) return names;
  const auto single = static_cast<float>(value);
  for (const SeriesEntry& entry : AllSeriesFacts()) {
    if (entry.program) continue;
    // The search needs ascending values and finds exact singles only: the reading is narrowed to a
    // single first, so that it can equal the stored one.
    const std::span<const float> values = Use(entry, quantity).valuesInRange();
    if (std::binary_search(values.begin(), values.end(), single)) names.push_back(entry.name);
  }
  return names;
}

// The capacitance option decides before the text is looked at; without it, text that looks like
// colour bands is read as such and everything else as an SMD code. A refused code leaves one line
// in `out` with -q or --json, however many series are named, since no series is asked to answer
// it.
bool Finder::Decode(std::string_view text, std::string& out, std::string& notes) {
  const auto read = line_.capacitance  ? DecodeCapacitor(text)
                    : IsBandText(text) ? DecodeBands(text)
                                       : DecodeSmd(text);
  if (const auto* refusal = std::get_if<std::string>(&read)) {
    AppendRefusal(notes, inputLine_, text, *refusal);
    switch (line_.form) {
      case AnswerForm::kReadable: break;
      case AnswerForm::kQuiet: out += '\n'; break;
      case AnswerForm::kJson: {
        JsonObject object(out);
        AppendJsonString(object.Key("input"), text);
        AppendJsonString(object.Key("error"), *refusal);
        object.End();
        break;
      }
    }
    return false;
  }
  const MarkingDecoded& decoded = std::get<MarkingDecoded>(read);
  const Quantity quantity =
      decoded.kind == MarkingKind::kCapacitor ? Quantity::kCapacitance : Quantity::kResistance;
  // The list of series runs in step with the readings: one entry for each, in the same order, and
  // an empty one where no series holds the value.
  DecodedCode code{text, decoded, {}};
  for (const MarkingReading& reading : decoded.readings) {
    code.series.push_back(SeriesHolding(reading.value, quantity));
  }
  switch (line_.form) {
    case AnswerForm::kReadable: AppendDecodedReadable(out, code, utf8_); break;
    case AnswerForm::kQuiet: AppendDecodedQuiet(out, code); break;
    case AnswerForm::kJson: AppendDecodedJson(out, code); break;
  }
  return true;
}

// Builds the parts once for each series and quantity and keeps them beside the series. Only a
// stock passes counts of use, which is how Divide can tell its parts from those of a series
// without limits.
const Parts& Finder::PartsOf(const SeriesEntry& entry, Quantity quantity) {
  Loaded& loaded = Load(entry, quantity);
  if (loaded.parts) return *loaded.parts;
  if (&entry == &kStockSeries) {
    // How often each part may be used, where the list says how many there are.
    std::vector<int> most;
    // A listed count of 1 stays 1, a count of 5 becomes 3, and a part without a count gets 3 as
    // well. Taking the smaller before the cast keeps a huge count from overflowing an int. The
    // counts follow the order of the stock's values.
    for (const auto& count : StockOf(quantity).counts) {
      most.push_back(static_cast<int>(std::min(count.value_or(kMostUses), kMostUses)));
    }
    loaded.parts = std::make_unique<const Parts>(loaded.series->partValues(), std::move(most));
  } else {
    loaded.parts = std::make_unique<const Parts>(loaded.series->partValues());
  }
  return *loaded.parts;
}

bool Finder::Combine(const Request& request, std::string& out, std::string& notes) {
  bool answered = true;
  combinationLines_.clear();
  ForEachSeries(request.quantity, [&](const SeriesEntry& entry, std::string_view name) {
    if (!GivesParts(entry, name, "--combine", request.quantity, request.input, out, notes)) {
      answered = false;
      return;
    }
    // May hold fewer combinations than asked for. That neither writes a note nor makes the result
    // false; with 5 asked for and 3 found, the two lines missing are filled in after the loop.
    const std::vector<Combination> found =
        BestCombinations(PartsOf(entry, request.quantity), request.quantity, request.value,
                         line_.combine, line_.alternatives);
    for (std::size_t i = 0; i < found.size(); ++i) {
      const Combination& combination = found[i];
      // Room for the three parts a combination can have at most; only the first `count` places are
      // filled, and everything below is limited to those.
      std::array<double, 3> values{};
      std::array<double, 3> tolerances{};
      const auto count = static_cast<std::size_t>(combination.count);
      for (std::size_t part = 0; part < count; ++part) {
        values[part] = texts_.Of(combination.parts[part]).value;
        tolerances[part] = ToleranceOf(entry, request.quantity, combination.parts[part]);
      }
      // The tolerance shown is that of the loosest part, but the range is worked out from each
      // part's own. Parts at 1 and 5 percent are shown as 5 percent, while the first still adds
      // only its 1 percent to the range.
      CombinationLine line{
          name, combination, static_cast<int>(i) + 1,
          *std::max_element(tolerances.begin(), tolerances.begin() + count),
          CombinationRange(combination.topology, request.quantity, std::span(values).first(count),
                           std::span(tolerances).first(count))};
      if (line_.marking) {
        for (std::size_t part = 0; part < count; ++part) {
          line.markings.push_back(MarkPart(values[part], request.quantity, tolerances[part],
                                           {line_.bands, line_.tempcoPpm}));
        }
      }
      switch (line_.form) {
        case AnswerForm::kReadable: combinationLines_.push_back(line); break;
        case AnswerForm::kQuiet: AppendCombinationQuiet(out, texts_, request, line); break;
        case AnswerForm::kJson:
          AppendCombinationJson(out, texts_, request, std::span(&line, 1));
          break;
      }
    }
    // A few parts make fewer combinations than asked for: the lines of those
    // missing keep a batch's lines in step with its values.
    AppendUnanswered(request.input, name, "no other combination of " + std::string(name),
                     line_.alternatives - static_cast<int>(found.size()), out);
  });
  if (!combinationLines_.empty()) {
    AppendCombinationReadable(out, texts_, request, combinationLines_, line_.alternatives > 1,
                              utf8_);
  }
  return answered;
}

// Reads the request from line_.divider, so it may be called only where that is set, as Divide
// does.
DividerLine Finder::DividerAnswer(const SeriesEntry& entry, std::string_view name,
                                  const Divider& divider, int rank) const {
  const DividerRequest& request = *line_.divider;
  const double top = NominalValue(divider.top);
  const double bottom = NominalValue(divider.bottom);
  const double topTolerance = ToleranceOf(entry, Quantity::kResistance, divider.top);
  const double bottomTolerance = ToleranceOf(entry, Quantity::kResistance, divider.bottom);
  DividerLine line{name,
                   divider,
                   rank,
                   std::max(topTolerance, bottomTolerance),
                   DividerRange(top, topTolerance, bottom, bottomTolerance),
                   std::nullopt};
  if (line_.marking) {
    const MarkingAsked asked{line_.bands, line_.tempcoPpm};
    // Top comes before bottom here.
    line.markings = {MarkPart(top, Quantity::kResistance, topTolerance, asked),
                     MarkPart(bottom, Quantity::kResistance, bottomTolerance, asked)};
  }
  // Feedback is tested first because its output is worked out from the reference and the two
  // resistors, not from an input voltage. A plain divider has an output only when its ratio was
  // given as voltages; a bare ratio leaves it empty.
  if (const auto& feedback = request.feedback) {
    line.output = {FeedbackOutput(feedback->reference, top, bottom),
                   FeedbackRange(feedback->reference, top, topTolerance, bottom, bottomTolerance)};
  } else if (const auto& voltages = request.ratio.voltages) {
    // The input voltage scales the ratio and both its ends: 12 V in at an achieved 0.25 gives 3 V,
    // and ends of 0.245 and 0.255 give 2.94 V to 3.06 V.
    line.output = {voltages->in * divider.achieved,
                   {voltages->in * line.ranges.ratio.low, voltages->in * line.ranges.ratio.high}};
  }
  return line;
}

// Needs line_.divider to be set. For feedback the search is given the inverse of the stored ratio:
// 5 V from a 1.25 V reference is stored as 0.25 and searched for as 4. The line number is 0, as
// the request comes from an option and not from standard input.
bool Finder::Divide(std::string& out, std::string& notes) {
  inputLine_ = 0;
  const DividerRequest& request = *line_.divider;
  const std::string_view option = request.feedback ? "--feedback" : "--divider";
  // Every number written is one: a ratio so small that a divider's error
  // against it, in percent below 100 / ratio as no ratio exceeds 1, can be
  // beyond every double is refused rather than answered with an infinity.
  if (!std::isfinite(100.0 / request.ratio.ratio)) {
    // A ratio of 1e-307 ends here, since 100 / 1e-307 is beyond the largest double, about 1.8e308;
    // one of 1e-300 gives 1e302 and goes on.
    Refuse(request.input, 0, "too small: the error of a divider against it is beyond every number",
           out, notes);
    return false;
  }
  bool answered = true;
  std::vector<DividerLine> lines;
  ForEachSeries(Quantity::kResistance, [&](const SeriesEntry& entry, std::string_view name) {
    if (!GivesParts(entry, name, option, Quantity::kResistance, request.input, out, notes)) {
      answered = false;
      return;
    }
    const Parts& parts = PartsOf(entry, Quantity::kResistance);
    // A regulator's pair is chosen by the output it sets, VOUT / VREF times
    // the reference.
    const std::vector<Divider> found =
        request.feedback
            ? BestFeedbackPairs(parts, request.feedback->out / request.feedback->reference,
                                request.totalMin, request.totalMax, line_.alternatives)
            : BestDividers(parts, request.ratio.ratio, request.totalMin, request.totalMax,
                           line_.alternatives);
    // The two reasons are kept apart because other bounds can help in one case only. A single part
    // listed twice can pair with itself, so when that finds nothing it is the total that does not
    // fit.
    if (found.empty()) {
      // Only a stock's one part held once makes no pair whatever the totals.
      const bool onePartOnce =
          parts.singles.size() == 1 && !parts.most.empty() && parts.most[0] < 2;
      RefuseForSeries(request.input, name,
                      onePartOnce
                          ? "no pair of " + std::string(name) + ": its one part is listed once"
                          : "no pair of " + std::string(name) + " has a total from " +
                                SingleText(request.totalMin, Quantity::kResistance, utf8_) +
                                " to " + SingleText(request.totalMax, Quantity::kResistance, utf8_),
                      out, notes);
      answered = false;
      return;
    }
    // Writes as many lines as there are pairs. Unlike Combine, it does not fill up to the number
    // asked for, as there is no batch of values to keep in step with.
    for (std::size_t i = 0; i < found.size(); ++i) {
      const DividerLine line = DividerAnswer(entry, name, found[i], static_cast<int>(i) + 1);
      switch (line_.form) {
        case AnswerForm::kReadable: lines.push_back(line); break;
        case AnswerForm::kQuiet:
          if (request.feedback) {
            AppendFeedbackQuiet(out, texts_, request, line);
          } else {
            AppendDividerQuiet(out, texts_, request, line);
          }
          break;
        case AnswerForm::kJson:
          if (request.feedback) {
            AppendFeedbackJson(out, texts_, request, std::span(&line, 1));
          } else {
            AppendDividerJson(out, texts_, request, std::span(&line, 1));
          }
          break;
      }
    }
  });
  if (!lines.empty()) {
    // Goes by the number of answers asked for, not found, so a lone pair still shows its rank when
    // several were wanted.
    const bool ranked = line_.alternatives > 1;
    if (request.feedback) {
      AppendFeedbackReadable(out, texts_, request, lines, ranked, utf8_);
    } else {
      AppendDividerReadable(out, texts_, request, lines, ranked, utf8_);
    }
  }
  return answered;
}

}  // namespace partseek::find
