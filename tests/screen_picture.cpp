// The written form is read strictly, row numbers and all, so that a golden
// that lost or doubled a row, or carries a blank the eye cannot see, fails
// where it is written instead of in the comparison.
#include "tests/screen_picture.hpp"

#include <algorithm>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace partseek::testing {
namespace {

// The most differing rows that SameScreen prints in full. Rows beyond it are still compared and
// counted.
constexpr int kListedRows = 10;
// As wide as a row label, three characters, so each colour letter stands right below the glyph it
// colours.
constexpr std::string_view kColourMark = "  :";
// Printed for a colour pair that the legend lacks. A legend must not use it as a letter of its
// own, or SameScreen could not tell the two apart.
constexpr char kNoLetter = '?';

// The high bits of the first byte give the length: the ohm sign starts with 0xCE and takes 2
// bytes, a box-drawing glyph starts with 0xE2 and takes 3. A continuation byte, 0x80 to 0xBF,
// matches no case and throws.
std::size_t GlyphLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xe0) == 0xc0) return 2;
  if ((lead & 0xf0) == 0xe0) return 3;
  if ((lead & 0xf8) == 0xf0) return 4;
  throw std::invalid_argument("a byte that starts no UTF-8 glyph");
}

// One glyph fills one cell, so columns are counted in the entries of this list, not in bytes.
std::vector<std::string> Glyphs(std::string_view text) {
  std::vector<std::string> glyphs;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = GlyphLength(static_cast<unsigned char>(text[at]));
    // Without this check substr would quietly return the shorter rest as a glyph.
    if (at + length > text.size()) throw std::invalid_argument("a UTF-8 glyph cut short");
    glyphs.emplace_back(text.substr(at, length));
    at += length;
  }
  return glyphs;
}

// The row's number in two columns, then the bar.
std::string RowLabel(int row) {
  std::string label = std::to_string(row) + "|";
  if (row < 10) label.insert(label.begin(), ' ');
  return label;
}

// Being noreturn, it lets callers use a value right after the check that refused its absence, as
// SetRow does with the colour pair.
[[noreturn]] void Refuse(int row, const std::string& what) {
  throw std::invalid_argument("screen row " + std::to_string(row) + ": " + what);
}

// The glyphs of one row's text, checked against the form.
std::vector<std::string> RowGlyphs(int row, std::string_view text) {
  // Such a blank would give the same picture, since short rows are padded, but nobody could see it
  // in the source.
  if (!text.empty() && text.back() == ' ') Refuse(row, "a blank at the end of the text");
  std::vector<std::string> glyphs;
  // Glyphs knows nothing of rows, so its error is thrown again with the row number in front.
  try {
    glyphs = Glyphs(text);
  } catch (const std::invalid_argument& error) {
    Refuse(row, error.what());
  }
  if (glyphs.size() > static_cast<std::size_t>(ScreenPicture::kColumns)) {
    Refuse(row, std::to_string(glyphs.size()) + " glyphs, more than a row holds");
  }
  return glyphs;
}

// The legend is searched in order, so the first entry with the letter wins. The caller decides how
// to report a letter that is missing.
std::optional<Colours> ColoursOf(char letter, Legend legend) {
  for (const LegendEntry& entry : legend) {
    if (entry.letter == letter) return entry.colours;
  }
  return std::nullopt;
}

// The reverse lookup does not throw: screens with unexpected colours must still be printable in a
// failure message.
char LetterOf(Colours colours, Legend legend) {
  for (const LegendEntry& entry : legend) {
    if (entry.colours == colours) return entry.letter;
  }
  return kNoLetter;
}

// Splits `text` into lines, each without its line end; the last one must
// have one.
std::vector<std::string_view> Lines(std::string_view text) {
  // The views point into the caller's text and are valid only as long as it is. An empty text
  // gives no lines.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) throw std::invalid_argument("a row without its line end");
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string ColourName(int colour) {
  return colour == Colours::kUnknown ? "?" : std::to_string(colour);
}

std::string Describe(Colours colours) {
  return ColourName(colours.foreground) + " on " + ColourName(colours.background);
}

std::string Marks(const std::vector<bool>& marked) {
  std::string marks;
  for (std::size_t i = 0; i < marked.size(); ++i) marks += marked[i] ? '^' : ' ';
  // When nothing is marked, find_last_not_of returns npos, and npos + 1 wraps to 0, so the whole
  // string is erased. SameScreen relies on the empty result to leave out the marker line.
  marks.erase(marks.find_last_not_of(' ') + 1);
  return marks;
}

}  // namespace

int Cells(std::string_view text) { return static_cast<int>(Glyphs(text).size()); }

ScreenPicture::ScreenPicture(char letter) {
  const std::optional<Colours> colours = ColoursOf(letter, kLegend);
  if (!colours) throw std::invalid_argument(std::string("no colours for the letter ") + letter);
  cells_.fill(Cell{" ", *colours});
}

ScreenPicture ScreenPicture::Parse(std::string_view form) {
  // 25 rows in increasing order are rows 1 to 25.
  const std::size_t lines = static_cast<std::size_t>(std::count(form.begin(), form.end(), '\n'));
  // A raw string form begins with a line end, which is not a row: 51 line ends less that one make
  // the 50 lines wanted.
  if (lines - (form.starts_with('\n') ? 1 : 0) != 2 * kRows) {
    throw std::invalid_argument("a screen form of other than two lines for each of the 25 rows");
  }
  // The starting colours do not matter, since SetRows goes on to overwrite all 25 rows.
  ScreenPicture picture('n');
  picture.SetRows(form);
  return picture;
}

// The text has neither row numbers nor colour lines. Unlike SetRows, this does not drop a leading
// line end, which would count as a row of its own.
ScreenPicture ScreenPicture::OfText(std::string_view rows) {
  const std::vector<std::string_view> lines = Lines(rows);
  if (lines.size() != static_cast<std::size_t>(kRows)) {
    throw std::invalid_argument("a screen text of " + std::to_string(lines.size()) +
                                " rows, not 25");
  }
  ScreenPicture picture('n');
  for (int row = 1; row <= kRows; ++row) {
    const std::vector<std::string> glyphs =
        RowGlyphs(row, lines[static_cast<std::size_t>(row - 1)]);
    for (int column = 1; column <= kColumns; ++column) {
      const std::size_t at = static_cast<std::size_t>(column - 1);
      // Short rows are padded with blanks to column 80. The colours are marked unknown, so such a
      // picture suits a comparison of glyphs alone.
      picture.Set(row, column, at < glyphs.size() ? glyphs[at] : " ",
                  {Colours::kUnknown, Colours::kUnknown});
    }
  }
  return picture;
}

std::string ScreenPicture::Row(int row) const {
  std::string text = Text(row, 1, kColumns);
  // On a blank row npos + 1 wraps to 0 and the result is empty.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string ScreenPicture::Text(int row, int column, int length) const {
  std::string text;
  for (int at = column; at < column + length; ++at) text += Glyph(row, at);
  return text;
}

// Gives exactly one letter for each column, so column - 1 is a valid index into the result.
// SameScreen uses it that way.
std::string ScreenPicture::ColourRow(int row, Legend legend) const {
  std::string letters;
  for (int column = 1; column <= kColumns; ++column) {
    letters += LetterOf(ColoursAt(row, column), legend);
  }
  return letters;
}

void ScreenPicture::Set(int row, int column, std::string glyph, Colours colours) {
  At(row, column) = Cell{std::move(glyph), colours};
}

ScreenPicture& ScreenPicture::SetRow(int row, std::string_view text, std::string_view colours) {
  const std::vector<std::string> glyphs = RowGlyphs(row, text);
  // An empty colour line has no last letter to repeat, and colours.size() - 1 below would wrap
  // around.
  if (colours.empty()) Refuse(row, "no colour letters");
  if (colours.size() > static_cast<std::size_t>(kColumns)) {
    Refuse(row, std::to_string(colours.size()) + " colour letters, more than a row holds");
  }
  for (int column = 1; column <= kColumns; ++column) {
    const std::size_t at = static_cast<std::size_t>(column - 1);
    // Past the end the last letter goes on: with "Wwc" column 1 is W, column 2 is w and columns 3
    // to 80 are c.
    const char letter = colours[std::min(at, colours.size() - 1)];
    const std::optional<Colours> pair = ColoursOf(letter, kLegend);
    if (!pair) Refuse(row, std::string("the letter ") + letter + " is not in the legend");
    Set(row, column, at < glyphs.size() ? glyphs[at] : " ", *pair);
  }
  return *this;
}

ScreenPicture& ScreenPicture::SetRows(std::string_view form) {
  if (form.starts_with('\n')) form.remove_prefix(1);
  const std::vector<std::string_view> lines = Lines(form);
  if (lines.size() % 2 != 0) throw std::invalid_argument("a screen row without its colour line");
  int previous = 0;
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    const std::string_view textLine = lines[i];
    const std::string_view colourLine = lines[i + 1];
    // A later row's number, right-aligned in two columns, then the bar.
    int row = 0;
    // Only numbers above the previous row are tried, so a doubled or misplaced row finds no match.
    // After row 15 the label "25|" is accepted, which lets a form list just some rows.
    for (int later = previous + 1; later <= kRows && row == 0; ++later) {
      if (textLine.starts_with(RowLabel(later))) row = later;
    }
    if (row == 0) {
      throw std::invalid_argument("screen row after row " + std::to_string(previous) +
                                  ": no later row's number and | before \"" +
                                  std::string(textLine) + "\"");
    }
    if (!colourLine.starts_with(kColourMark)) Refuse(row, "the colour line does not start with :");
    SetRow(row, textLine.substr(RowLabel(row).size()), colourLine.substr(kColourMark.size()));
    previous = row;
  }
  return *this;
}

// Text does not wrap: a glyph beyond column 80 makes At throw. Text that crosses the edge needs a
// second call for the next row.
ScreenPicture& ScreenPicture::Write(int row, int column, std::string_view text) {
  for (std::string& glyph : Glyphs(text)) At(row, column++).glyph = std::move(glyph);
  return *this;
}

ScreenPicture& ScreenPicture::Paint(int row, int column, std::string_view text, char letter) {
  const std::optional<Colours> colours = ColoursOf(letter, kLegend);
  if (!colours) throw std::invalid_argument(std::string("no colours for the letter ") + letter);
  for (std::string& glyph : Glyphs(text)) At(row, column++) = Cell{std::move(glyph), *colours};
  return *this;
}

ScreenPicture& ScreenPicture::Scroll(int times, char letter) {
  const ScreenPicture blank(letter);
  // Rows are read from this copy, so the result does not depend on the order in which they are
  // overwritten.
  const ScreenPicture before = *this;
  for (int row = 1; row <= kScrollBottom; ++row) {
    const int from = row + times;
    for (int column = 1; column <= kColumns; ++column) {
      // With times at 1 each row takes the one below it and the bottom row of the scrolled area
      // turns blank. Row 25 lies outside the loop and stays. A negative count would ask for row 0
      // or less and throw.
      At(row, column) = from <= kScrollBottom ? before.At(from, column) : blank.At(row, column);
    }
  }
  return *this;
}

// Writes the notation that SetRows reads, without a leading line end. Parse can read it back if
// the legend's letters mean the same in kLegend and no pair came out as the unknown mark.
std::string ScreenPicture::Form(Legend legend) const {
  std::string form;
  for (int row = 1; row <= kRows; ++row) {
    // The last letter goes on to the end of the row.
    std::string letters = ColourRow(row, legend);
    // Shortens the run of equal letters at the end to one: 80 times W becomes "W". At least one
    // letter stays, as SetRow requires.
    std::size_t end = letters.size();
    while (end > 1 && letters[end - 2] == letters.back()) --end;
    letters.resize(end);
    form += RowLabel(row) + Row(row) + "\n" + std::string(kColourMark) + letters + "\n";
  }
  return form;
}

ScreenPicture::Cell& ScreenPicture::At(int row, int column) {
  if (row < 1 || row > kRows || column < 1 || column > kColumns) {
    throw std::out_of_range("cell " + std::to_string(row) + ", " + std::to_string(column) +
                            " is outside the screen");
  }
  // Cells are stored row by row from index 0, so row 2, column 1 is cell 80.
  return cells_[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))];
}

const ScreenPicture::Cell& ScreenPicture::At(int row, int column) const {
  // Shares the bounds check with the other overload, which writes nothing itself; the reference is
  // const again on return.
  return const_cast<ScreenPicture*>(this)->At(row, column);
}

::testing::AssertionResult SameScreen(const ScreenPicture& expected, const ScreenPicture& actual,
                                      ColourCheck check, Legend legend) {
  constexpr int kColumns = ScreenPicture::kColumns;
  // Rows and missing colours are gathered apart, because the message opens with totals known only
  // after the last row.
  std::ostringstream rows;
  std::ostringstream lettersMissing;
  int differingRows = 0;
  int differingCells = 0;
  for (int row = 1; row <= ScreenPicture::kRows; ++row) {
    std::vector<bool> glyphDiffers(kColumns);
    std::vector<bool> colourDiffers(kColumns);
    std::string expectedLetters = expected.ColourRow(row, legend);
    std::string actualLetters = actual.ColourRow(row, legend);
    bool differs = false;
    for (int column = 1; column <= kColumns; ++column) {
      const std::size_t at = static_cast<std::size_t>(column - 1);
      const Colours want = expected.ColoursAt(row, column);
      const Colours got = actual.ColoursAt(row, column);
      const bool blank = expected.Glyph(row, column) == " ";
      bool sameColours = check == ColourCheck::kNone || want == got;
      // A blank shows no foreground, so 7 on 1 passes for an expected blank in 15 on 1. Only the
      // expected glyph is tested; a glyph seen where a blank was wanted is still caught by the
      // glyph comparison.
      if (check == ColourCheck::kShownColours && blank && want.background == got.background) {
        // Only the background was compared: show the cell as it was seen.
        actualLetters[at] = expectedLetters[at];
        sameColours = true;
      }
      glyphDiffers[at] = expected.Glyph(row, column) != actual.Glyph(row, column);
      colourDiffers[at] = !sameColours;
      if (!glyphDiffers[at] && !colourDiffers[at]) continue;
      differs = true;
      ++differingCells;
      // This comes before the row limit, so colours without a letter are reported even from rows
      // that are not listed.
      if (colourDiffers[at] && actualLetters[at] == kNoLetter) {
        lettersMissing << "\n  row " << row << ", column " << column << ": " << Describe(got);
      }
    }
    // The counter moves only for a row that differs, because the left side is evaluated first. The
    // eleventh such row is counted but not printed.
    if (!differs || ++differingRows > kListedRows) continue;
    const std::string label = RowLabel(row);
    rows << "row " << row << ":\n"
         << "  expected " << label << expected.Row(row) << "\n"
         << "  actual   " << label << actual.Row(row) << "\n";
    if (const std::string marks = Marks(glyphDiffers); !marks.empty()) {
      // The 14 blanks match the width of "  expected " plus the row label, which puts each mark
      // below its column. The colour lines below have a prefix of the same width.
      rows << "              " << marks << "\n";
    }
    if (check == ColourCheck::kNone) continue;
    rows << "  expected   :" << expectedLetters << "\n"
         << "  actual     :" << actualLetters << "\n";
    if (const std::string marks = Marks(colourDiffers); !marks.empty()) {
      rows << "              " << marks << "\n";
    }
  }
  if (differingCells == 0) return ::testing::AssertionSuccess();

  ::testing::AssertionResult failure = ::testing::AssertionFailure();
  failure << differingCells << (differingCells == 1 ? " cell differs" : " cells differ") << " in "
          << differingRows << (differingRows == 1 ? " row" : " rows") << " from the golden\n"
          << rows.str();
  if (differingRows > kListedRows) {
    // With 12 differing rows, ten are listed and this reports 2 more.
    failure << "... and " << differingRows - kListedRows << " rows more\n";
  }
  if (check != ColourCheck::kNone) {
    failure << "legend:";
    for (const LegendEntry& entry : legend) {
      failure << "\n  " << entry.letter << "  " << Describe(entry.colours) << ", " << entry.name;
    }
    failure << "\n  " << kNoLetter << "  none of these";
    if (const std::string missing = lettersMissing.str(); !missing.empty()) {
      failure << "\ncolours without a letter:" << missing;
    }
  }
  return failure;
}

}  // namespace partseek::testing
