// The --divider answers, from one table of their fields.
#include "find/divider_text.hpp"

#include <optional>
#include <vector>

#include "console/visible_text.hpp"
#include "find/answer_fields.hpp"
#include "find/answer_parts.hpp"
#include "find/engineering_text.hpp"
#include "find/json_writer.hpp"

namespace partseek::find {

namespace {

// The error of a divider against the ratio, in percent.
double DividerErrorPercent(const Divider& divider, double ratio) {
  // The readable and the JSON error both come through here, so they measure the same thing.
  // `achieved` goes in as the search stored it, unsnapped, although the search ranks pairs by
  // snapped ratios.
  return FoundErrorPercentOf(divider.achieved, ratio);
}

// One answer with what its fields need to write it. The first three members are references, so the
// request, the line and the texts must outlive the row; the functions below build rows and use
// them up within one call. Rows are filled by position, and the two flags at the end would swap
// without a compile error.
struct DividerRow {
  const DividerRequest& request;
  const DividerLine& line;
  DecimalTexts& texts;
  bool ranked;  // whether the readable line shows the rank
  bool utf8;
};

// One of the output's figures, null where no voltages were given.
template <class Figure>
void OutputJson(std::string& out, const DividerRow& row, const Figure& figure) {
  // `figure` runs only when there is an output, so the callers' lambdas can read it without a
  // check of their own.
  if (const auto& output = row.line.output) {
    AppendFigure(out, figure(*output));
  } else {
    // A key needs a value to be valid JSON, so an absent output is written as null rather than as
    // nothing.
    out += "null";
  }
}

// For the readable form only: 16000 becomes "16 kΩ", or "16 kohm" without UTF-8. The quiet and
// JSON forms write the bare number of ohms instead.
std::string Part(const DividerRow& row, float value) {
  return SingleText(value, Quantity::kResistance, row.utf8);
}

// The condition on the last three fields of the table. `markings` is empty unless --marking was
// given.
bool Marked(const DividerRow& row) { return !row.line.markings.empty(); }

// One table serves the three forms, so a field is added or changed in one place. After the name
// and the column come the readable, the JSON and the quiet writer, with nullptr where a form
// leaves the field out, and for some a condition. Only top and bottom have a quiet writer. The
// members are positional, so a new entry needs its placeholders. Rank and vout, whose text can be
// empty, are the entries that set the third value of `Column`.
const Field<DividerRow> kFields[] = {
    {"input",
     {},
     nullptr,
     [](std::string& out, const DividerRow& row) { AppendJsonString(out, row.request.input); },
     nullptr},
    {"series", Column{false, 2},
     [](const DividerRow& row) { return std::string(row.line.seriesName); },
     [](std::string& out, const DividerRow& row) { AppendJsonString(out, row.line.seriesName); },
     nullptr},
    {"rank", Column{true, 2, true},
     [](const DividerRow& row) { return row.ranked ? RankText(row.line.rank) : std::string(); },
     [](std::string& out, const DividerRow& row) { out += std::to_string(row.line.rank); },
     nullptr},
    {"ratio",
     {},
     nullptr,
     [](std::string& out, const DividerRow& row) { AppendFigure(out, row.request.ratio.ratio); },
     nullptr},
    {"top", Column{false, 2},
     [](const DividerRow& row) { return "top " + Part(row, row.line.divider.top); },
     [](std::string& out, const DividerRow& row) {
       // A JSON number in ohms, without quotes, prefix or unit.
       out += row.texts.Shortest(row.line.divider.top);
     },
     [](std::string& out, const DividerRow& row) {
       // The same digits as in JSON, so a script reads one number whichever form it takes.
       out += row.texts.Shortest(row.line.divider.top);
     }},
    {"bottom", Column{false, 2},
     [](const DividerRow& row) { return "bottom " + Part(row, row.line.divider.bottom); },
     [](std::string& out, const DividerRow& row) {
       out += row.texts.Shortest(row.line.divider.bottom);
     },
     [](std::string& out, const DividerRow& row) {
       out += row.texts.Shortest(row.line.divider.bottom);
     }},
    {"achieved", Column{false, 2},
     [](const DividerRow& row) { return "= " + ShortFigure(row.line.divider.achieved); },
     [](std::string& out, const DividerRow& row) { AppendFigure(out, row.line.divider.achieved); },
     nullptr},
    {"error_percent", Column{true, 3},
     [](const DividerRow& row) {
       // The wanted ratio is compared in full, not as the heading shows it, where a ratio from
       // voltages is shortened.
       return ShownFineError(DividerErrorPercent(row.line.divider, row.request.ratio.ratio));
     },
     [](std::string& out, const DividerRow& row) {
       AppendFigure(out, DividerErrorPercent(row.line.divider, row.request.ratio.ratio));
     },
     nullptr},
    {"vout", Column{false, 3, true},
     [](const DividerRow& row) {
       // Without voltages in the request there is no output, and the text stays empty; the JSON
       // writer below gives null in that case.
       const auto& output = row.line.output;
       return output ? ShortFigure(output->volts) + " V" : std::string();
     },
     [](std::string& out, const DividerRow& row) {
       OutputJson(out, row, [](const DividerLine::Output& output) { return output.volts; });
     },
     nullptr},
    {"tolerance_percent", Column{false, 2},
     [](const DividerRow& row) { return ToleranceText(row.line.tolerancePercent, row.utf8); },
     [](std::string& out, const DividerRow& row) { AppendFigure(out, row.line.tolerancePercent); },
     nullptr},
    // The total's range, in JSON only: the readable line shows what the
    // divider gives.
    {"low",
     {},
     nullptr,
     [](std::string& out, const DividerRow& row) { AppendFigure(out, row.line.ranges.total.low); },
     nullptr},
    {"high",
     {},
     nullptr,
     [](std::string& out, const DividerRow& row) { AppendFigure(out, row.line.ranges.total.high); },
     nullptr},
    {"ratio_low", Column{false, 0},
     [](const DividerRow& row) {
       // This one cell shows both ends of a range, which is why `ratio_high`, `vout_low` and
       // `vout_high` have no readable text. It shows volts where there is an output and the ratio
       // otherwise, while the JSON value under this key is the ratio's low end in both cases.
       const auto& output = row.line.output;
       return output ? RangeText(output->range, "V") : RangeText(row.line.ranges.ratio);
     },
     [](std::string& out, const DividerRow& row) { AppendFigure(out, row.line.ranges.ratio.low); },
     nullptr},
    {"ratio_high",
     {},
     nullptr,
     [](std::string& out, const DividerRow& row) { AppendFigure(out, row.line.ranges.ratio.high); },
     nullptr},
    {"vout_low",
     {},
     nullptr,
     [](std::string& out, const DividerRow& row) {
       OutputJson(out, row, [](const DividerLine::Output& output) { return output.range.low; });
     },
     nullptr},
    {"vout_high",
     {},
     nullptr,
     [](std::string& out, const DividerRow& row) {
       OutputJson(out, row, [](const DividerLine::Output& output) { return output.range.high; });
     },
     nullptr},
    {"bands",
     {},
     nullptr,
     [](std::string& out, const DividerRow& row) { AppendDividerBandsJson(out, row.line); },
     nullptr,
     &Marked},
    {"smd",
     {},
     nullptr,
     [](std::string& out, const DividerRow& row) { AppendDividerSmdJson(out, row.line); },
     nullptr,
     &Marked},
    {"eia96",
     {},
     nullptr,
     [](std::string& out, const DividerRow& row) { AppendDividerEia96Json(out, row.line); },
     nullptr,
     &Marked},
};

}  // namespace

// Also used for the --feedback answers. Lines without markings add nothing, so without --marking
// the result is empty.
std::vector<MarkedPart> DividerMarkedParts(std::span<const DividerLine> lines, bool utf8) {
  std::vector<MarkedPart> marked;
  for (const DividerLine& line : lines) {
    // The order must be that of `markings`, top then bottom, because the loop pairs the two by
    // index. `markings` may therefore hold two entries at most.
    const float parts[] = {line.divider.top, line.divider.bottom};
    for (std::size_t i = 0; i < line.markings.size(); ++i) {
      AddMarkedPart(marked, line.seriesName, SingleText(parts[i], Quantity::kResistance, utf8),
                    line.markings[i]);
    }
  }
  return marked;
}

// This and the two functions below are shared with the --feedback table, so both kinds of answer
// write markings alike. The arrays follow the order of `markings`.
void AppendDividerBandsJson(std::string& out, const DividerLine& line) {
  AppendEachJson(out, line.markings, AppendBandsJson);
}

void AppendDividerSmdJson(std::string& out, const DividerLine& line) {
  AppendEachJson(out, line.markings,
                 [](std::string& to, const PartMarking& part) { AppendCodeJson(to, part.smd); });
}

void AppendDividerEia96Json(std::string& out, const DividerLine& line) {
  AppendEachJson(out, line.markings,
                 [](std::string& to, const PartMarking& part) { AppendCodeJson(to, part.eia96); });
}

// Writes a heading with the request as understood, then the answers, then the markings. With no
// lines the heading is still written.
void AppendDividerReadable(std::string& out, DecimalTexts& texts, const DividerRequest& request,
                           std::span<const DividerLine> lines, bool ranked, bool utf8) {
  out += VisibleText(request.input);
  out += " = ratio ";
  // A ratio from voltages is their quotient, shown as what they give.
  if (request.ratio.voltages) {
    // A quotient can have endless digits, as 5 V from 12 V gives 0.41666..., so it is shown short,
    // while the two voltages beside it are shown as given.
    out += ShortFigure(request.ratio.ratio) + " (" + GivenFigure(request.ratio.voltages->out) +
           " V from " + GivenFigure(request.ratio.voltages->in) + " V)";
  } else {
    out += GivenFigure(request.ratio.ratio);
  }
  out += ", total " + SingleText(request.totalMin, Quantity::kResistance, utf8) + " to " +
         SingleText(request.totalMax, Quantity::kResistance, utf8) + "\n";
  // The rows are gathered first because the readable lines are written from all of them in one
  // call, unlike the quiet and JSON forms, which take one row at a time.
  std::vector<DividerRow> rows;
  // `line` must stay a reference: the row keeps a reference to it, which would dangle after each
  // turn of the loop if `line` were a copy.
  for (const DividerLine& line : lines) rows.push_back({request, line, texts, ranked, utf8});
  AppendReadableLines<DividerRow>(out, kFields, rows);
  AppendMarkedLines(out, DividerMarkedParts(lines, utf8));
}

void AppendDividerQuiet(std::string& out, DecimalTexts& texts, const DividerRequest& request,
                        const DividerLine& line) {
  // The two flags have no effect here, since the quiet writers of top and bottom read neither.
  AppendQuietLine<DividerRow>(out, kFields, {request, line, texts, false, false});
}

void AppendDividerJson(std::string& out, DecimalTexts& texts, const DividerRequest& request,
                       std::span<const DividerLine> lines) {
  for (const DividerLine& line : lines) {
    // Each answer is an object of its own, with no array around them, and no lines write nothing.
    // The JSON writers read neither flag: the rank is written even though `ranked` is false.
    AppendJsonLine<DividerRow>(out, kFields, {request, line, texts, false, true});
  }
}

}  // namespace partseek::find
