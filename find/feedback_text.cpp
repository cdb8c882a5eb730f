// The --feedback answers, from one table of their fields.
#include "find/feedback_text.hpp"

#include <vector>

#include "console/visible_text.hpp"
#include "find/answer_fields.hpp"
#include "find/answer_parts.hpp"
#include "find/engineering_text.hpp"
#include "find/json_writer.hpp"

namespace partseek::find {

namespace {

// The counterpart of the divider's row, with the same lifetimes and order of members. It further
// requires that the request has its `feedback` and the line its `output`, since the helpers below
// dereference both unchecked.
struct FeedbackRow {
  const DividerRequest& request;
  const DividerLine& line;
  DecimalTexts& texts;
  bool ranked;  // whether the readable line shows the rank
  bool utf8;
};

// Undefined for a request without `feedback`, so this table must not be used for plain --divider
// requests.
const Feedback& Asked(const FeedbackRow& row) { return *row.request.feedback; }
// Every answer to --feedback has its output.
const DividerLine::Output& Output(const FeedbackRow& row) { return *row.line.output; }

// Measured on the output voltage, not on the ratio, because the two can rank pairs differently.
// For 1.4 V from a 0.8 V reference, 12 k over 15 k gives 1.44 V, about 2.86 % off, and 33 k over
// 47 k gives 1.3617 V, about 2.74 % off, although the first has the nearer ratio.
double ErrorPercent(const FeedbackRow& row) {
  return FoundErrorPercentOf(Output(row).volts, Asked(row).out);
}

// Readable form only, with prefix and unit; scripts get plain ohms from `texts`.
std::string Part(const FeedbackRow& row, float value) {
  return SingleText(value, Quantity::kResistance, row.utf8);
}

// Holds only where --marking filled the line's markings; the condition on bands, smd and eia96.
bool Marked(const FeedbackRow& row) { return !row.line.markings.empty(); }

// Laid out like the divider's table, but the keys differ in meaning: `vout` here is the voltage
// asked for, and the one the pair gives is `achieved_vout`, whereas the divider's `vout` is the
// voltage given. The ratio and its range are not written at all. Output fields need no null, as
// each answer has an output.
const Field<FeedbackRow> kFields[] = {
    {"input",
     {},
     nullptr,
     [](std::string& out, const FeedbackRow& row) { AppendJsonString(out, row.request.input); },
     nullptr},
    {"series", Column{false, 2},
     [](const FeedbackRow& row) { return std::string(row.line.seriesName); },
     [](std::string& out, const FeedbackRow& row) { AppendJsonString(out, row.line.seriesName); },
     nullptr},
    {"rank", Column{true, 2, true},
     [](const FeedbackRow& row) { return row.ranked ? RankText(row.line.rank) : std::string(); },
     [](std::string& out, const FeedbackRow& row) { out += std::to_string(row.line.rank); },
     nullptr},
    {"vout",
     {},
     nullptr,
     [](std::string& out, const FeedbackRow& row) { AppendFigure(out, Asked(row).out); },
     nullptr},
    {"vref",
     {},
     nullptr,
     [](std::string& out, const FeedbackRow& row) { AppendFigure(out, Asked(row).reference); },
     nullptr},
    {"top", Column{false, 2},
     [](const FeedbackRow& row) { return "top " + Part(row, row.line.divider.top); },
     [](std::string& out, const FeedbackRow& row) {
       // Plain ohms as a JSON number; the quiet writer after it gives the same text.
       out += row.texts.Shortest(row.line.divider.top);
     },
     [](std::string& out, const FeedbackRow& row) {
       out += row.texts.Shortest(row.line.divider.top);
     }},
    {"bottom", Column{false, 2},
     [](const FeedbackRow& row) { return "bottom " + Part(row, row.line.divider.bottom); },
     [](std::string& out, const FeedbackRow& row) {
       out += row.texts.Shortest(row.line.divider.bottom);
     },
     [](std::string& out, const FeedbackRow& row) {
       out += row.texts.Shortest(row.line.divider.bottom);
     }},
    {"achieved_vout", Column{false, 2},
     [](const FeedbackRow& row) { return "= " + ShortFigure(Output(row).volts) + " V"; },
     [](std::string& out, const FeedbackRow& row) { AppendFigure(out, Output(row).volts); },
     nullptr},
    {"error_percent", Column{true, 3},
     [](const FeedbackRow& row) { return ShownFineError(ErrorPercent(row)); },
     [](std::string& out, const FeedbackRow& row) { AppendFigure(out, ErrorPercent(row)); },
     nullptr},
    {"tolerance_percent", Column{false, 2},
     [](const FeedbackRow& row) { return ToleranceText(row.line.tolerancePercent, row.utf8); },
     [](std::string& out, const FeedbackRow& row) { AppendFigure(out, row.line.tolerancePercent); },
     nullptr},
    {"low",
     {},
     nullptr,
     [](std::string& out, const FeedbackRow& row) { AppendFigure(out, row.line.ranges.total.low); },
     nullptr},
    {"high",
     {},
     nullptr,
     [](std::string& out, const FeedbackRow& row) {
       // `low` and `high` are ohms, the range of top + bottom. The range of the voltage is under
       // `vout_low` and `vout_high`, and the readable line shows only that one, both ends in the
       // `vout_low` cell.
       AppendFigure(out, row.line.ranges.total.high);
     },
     nullptr},
    {"vout_low", Column{false, 0},
     [](const FeedbackRow& row) { return RangeText(Output(row).range, "V"); },
     [](std::string& out, const FeedbackRow& row) { AppendFigure(out, Output(row).range.low); },
     nullptr},
    {"vout_high",
     {},
     nullptr,
     [](std::string& out, const FeedbackRow& row) { AppendFigure(out, Output(row).range.high); },
     nullptr},
    {"bands",
     {},
     nullptr,
     [](std::string& out, const FeedbackRow& row) { AppendDividerBandsJson(out, row.line); },
     nullptr,
     &Marked},
    {"smd",
     {},
     nullptr,
     [](std::string& out, const FeedbackRow& row) { AppendDividerSmdJson(out, row.line); },
     nullptr,
     &Marked},
    {"eia96",
     {},
     nullptr,
     [](std::string& out, const FeedbackRow& row) { AppendDividerEia96Json(out, row.line); },
     nullptr,
     &Marked},
};

}  // namespace

// The heading states the target and the reference in volts and the bounds of the total, and the
// answers and their markings follow. `feedback` must be set, as it is read here without a check.
void AppendFeedbackReadable(std::string& out, DecimalTexts& texts, const DividerRequest& request,
                            std::span<const DividerLine> lines, bool ranked, bool utf8) {
  out += VisibleText(request.input);
  out += " = " + GivenFigure(request.feedback->out) + " V from a " +
         GivenFigure(request.feedback->reference) + " V reference, total " +
         SingleText(request.totalMin, Quantity::kResistance, utf8) + " to " +
         SingleText(request.totalMax, Quantity::kResistance, utf8) + "\n";
  std::vector<FeedbackRow> rows;
  // The rows refer to the elements of `lines` and to `texts`, so they are valid only while the
  // caller's data is, which covers this call. A loop by value would leave them dangling.
  for (const DividerLine& line : lines) rows.push_back({request, line, texts, ranked, utf8});
  AppendReadableLines<FeedbackRow>(out, kFields, rows);
  // The divider's own function lists the markings, since both kinds of answer are `DividerLine`s.
  AppendMarkedLines(out, DividerMarkedParts(lines, utf8));
}

void AppendFeedbackQuiet(std::string& out, DecimalTexts& texts, const DividerRequest& request,
                         const DividerLine& line) {
  // Only top and bottom have quiet writers, and those look at neither flag, so the values given
  // for them do not matter.
  AppendQuietLine<FeedbackRow>(out, kFields, {request, line, texts, false, false});
}

void AppendFeedbackJson(std::string& out, DecimalTexts& texts, const DividerRequest& request,
                        std::span<const DividerLine> lines) {
  for (const DividerLine& line : lines) {
    // One object for each line. `ranked` is false, yet the rank is written, because only the
    // readable writer looks at that flag.
    AppendJsonLine<FeedbackRow>(out, kFields, {request, line, texts, false, true});
  }
}

}  // namespace partseek::find
