// The program's screens are written out whole in the screen notation; each
// function only fills in what varies: a reply, a banner, a unit word, a
// shown value, and the title screen's own wording.
#include "tests/screen_goldens.hpp"

#include <stdexcept>
#include <string>

namespace partseek::testing {
namespace {

// The main menu as it waits at row 16, column 41.
constexpr std::string_view kMainMenu = R"(
 1|                  VORK - FIND STANDARED RESISTOR or CAPACITOR
  :W
 2|
  :c
 3|
  :c
 4|
  :c
 5|                   ╔══════════════════════════════════════╗
  :cccccccccccccccccccYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYc
 6|                   ║               MAIN MENU              ║
  :cccccccccccccccccccYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYkkc
 7|                   ╚══════════════════════════════════════╝
  :cccccccccccccccccccYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYkkc
 8|
  :cccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkc
 9|                      (1) Find a standard 1% resistor.
  :cccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkc
10|                      (2) Find a standard 5% resistor.
  :cccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkc
11|                      (3) Find a standard 10% resistor.
  :cccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkc
12|                      (4) Find a standard potenteometer.
  :cccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkc
13|                      (5) Find a standard capacitor.
  :cccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkc
14|                      (6) End this program.
  :cccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkc
15|
  :cccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkc
16|                          Selection is
  :cccccccccccccccccccwwwwwwwwwwwwwwwwwwwwWWWwwwwwwwwwwwwwwwwwkkc
17|
  :cccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwkkc
18|
  :ccccccccccccccccccccckkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkc
19|
  :c
20|
  :c
21|
  :c
22|
  :c
23|
  :c
24|
  :W
25|                 Make a selection from the MAIN MENU then <ENTER>.
  :W
)";

// A colour line with fewer letters than columns repeats its last letter, so the single W colours
// all 80 cells of a row. Rows 11 and 13 carry the only text. The prompt on row 13 runs from column
// 18 to 58, which leaves the cursor at column 59.
constexpr std::string_view kInvalidSelectionNotice = R"(
 1|
  :W
 2|
  :W
 3|
  :W
 4|
  :W
 5|
  :W
 6|
  :W
 7|
  :W
 8|
  :W
 9|
  :W
10|
  :W
11|                 You must select 1, to 6 from the MAIN MENU
  :W
12|
  :W
13|                 Press <ENTER> to return to the MAIN MENU.
  :W
14|
  :W
15|
  :W
16|
  :W
17|
  :W
18|
  :W
19|
  :W
20|
  :W
21|
  :W
22|
  :W
23|
  :W
24|
  :W
25|
  :W
)";

// The title bar (row 1) and the notice line (row 6, columns 21 to 61) are
// left blank in their colours: their wording is the program's own.
constexpr std::string_view kTitleScreen = R"(
 1|
  :W
 2|
  :b
 3|
  :b
 4|                   ╔═════════════════════════════════════════╗
  :bbbbbbbbbbbbbbbbbbbYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYb
 5|                   ║   FIND STANDARED RESISTOR or CAPACITOR  ║
  :bbbbbbbbbbbbbbbbbbbYWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYkkb
 6|                   ║                                         ║
  :bbbbbbbbbbbbbbbbbbbYWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYkkb
 7|                   ╚═════════════════════════════════════════╝
  :bbbbbbbbbbbbbbbbbbbYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYkkb
 8|
  :bbbbbbbbbbbbbbbbbbbbbkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkb
 9|
  :b
10|                   ╔═════════════════════════════════════════╗
  :bbbbbbbbbbbbbbbbbbbYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYb
11|                   ║       This program finds the standared  ║
  :bbbbbbbbbbbbbbbbbbbYWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYkkb
12|                   ║ value for any given resistance.  You    ║
  :bbbbbbbbbbbbbbbbbbbYWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYkkb
13|                   ║ select to search for 1%, 5%, or 10%     ║
  :bbbbbbbbbbbbbbbbbbbYWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYkkb
14|                   ║ tolerances. This program will also find ║
  :bbbbbbbbbbbbbbbbbbbYWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYkkb
15|                   ║ a standared value potentometer for a    ║
  :bbbbbbbbbbbbbbbbbbbYWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYkkb
16|                   ║ given resistance, and a standard        ║
  :bbbbbbbbbbbbbbbbbbbYWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYkkb
17|                   ║ capacitor for any capacitance.          ║
  :bbbbbbbbbbbbbbbbbbbYWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWYkkb
18|                   ╚═════════════════════════════════════════╝
  :bbbbbbbbbbbbbbbbbbbYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYkkb
19|
  :bbbbbbbbbbbbbbbbbbbbbkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkb
20|
  :b
21|
  :b
22|
  :b
23|
  :b
24|
  :W
25|                            Press <ENTER> to continue.
  :W
)";

// Parameter entry for a menu code that is no series: the frame alone.
constexpr std::string_view kEntryFrame = R"(
 1|                  VORK - FIND STANDARED RESISTOR or CAPACITOR
  :W
 2|
  :c
 3|
  :c
 4|
  :c
 5|
  :c
 6|
  :c
 7|
  :c
 8|
  :c
 9|
  :c
10|
  :c
11|
  :c
12|
  :c
13|
  :c
14|
  :c
15|
  :c
16|
  :c
17|
  :c
18|
  :c
19|
  :c
20|
  :c
21|
  :c
22|
  :c
23|
  :c
24|
  :W
25|       Provide the required parameters then <ENTER>;     <M> for MAIN MENU
  :W
)";

// The banner goes on row 9 from column 22.
constexpr std::string_view kResistanceQuestion = R"(
 1|                  VORK - FIND STANDARED RESISTOR or CAPACITOR
  :W
 2|
  :c
 3|
  :c
 4|
  :c
 5|
  :c
 6|
  :c
 7|
  :c
 8|
  :c
 9|
  :cccccccccccccccccccccWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWc
10|
  :cccccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwc
11|                      Resistance (in ohms)=
  :cccccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwWWWWWWWWWWWwwc
12|
  :cccccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwc
13|
  :c
14|
  :c
15|
  :c
16|
  :c
17|
  :c
18|
  :c
19|
  :c
20|
  :c
21|
  :c
22|
  :c
23|
  :c
24|
  :W
25|       Provide the required parameters then <ENTER>;     <M> for MAIN MENU
  :W
)";

// Row 12 lists the unit choices, and the bright run on row 11 lies inside the parentheses, where
// the reply goes. In the value question that follows, row 12 is blank and the bright run lies
// behind the equals sign.
constexpr std::string_view kUnitQuestion = R"(
 1|                  VORK - FIND STANDARED RESISTOR or CAPACITOR
  :W
 2|
  :c
 3|
  :c
 4|
  :c
 5|
  :c
 6|
  :c
 7|
  :c
 8|
  :c
 9|                              CAPACITOR STANDARD
  :ccccccccccccccccccWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWc
10|
  :ccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwc
11|                   Capacitance (in            )=
  :ccccccccccccccccccwwwwwwwwwwwwwwwwwWWWWWWWWWWWwwwwwwwwwwwwwc
12|                   Select <p>icofarads or <u>microfarads.
  :ccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwc
13|
  :c
14|
  :c
15|
  :c
16|
  :c
17|
  :c
18|
  :c
19|
  :c
20|
  :c
21|
  :c
22|
  :c
23|
  :c
24|
  :W
25|       Provide the required parameters then <ENTER>;     <M> for MAIN MENU
  :W
)";

// The unit word goes in the parentheses from column 36.
constexpr std::string_view kCapacitanceQuestion = R"(
 1|                  VORK - FIND STANDARED RESISTOR or CAPACITOR
  :W
 2|
  :c
 3|
  :c
 4|
  :c
 5|
  :c
 6|
  :c
 7|
  :c
 8|
  :c
 9|                              CAPACITOR STANDARD
  :ccccccccccccccccccWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWc
10|
  :ccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwc
11|                   Capacitance (in            )=
  :ccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwWWWWWWWWWWwc
12|
  :ccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwc
13|
  :c
14|
  :c
15|
  :c
16|
  :c
17|
  :c
18|
  :c
19|
  :c
20|
  :c
21|
  :c
22|
  :c
23|
  :c
24|
  :W
25|       Provide the required parameters then <ENTER>;     <M> for MAIN MENU
  :W
)";

// The banners of the series 1 to 4 from column 22 of row 9.
constexpr std::string_view kResistorBanners[] = {
    "        1% RESISTOR STANDARD        ",
    "        5% RESISTOR STANDARD        ",
    "       10% RESISTOR STANDARD        ",
    "       POTENTIOMETER STANDARD       ",
};

// The result box below the entry box, and the final prompt, of the resistor
// series (1 to 3), the potentiometer series (4) and the capacitor series
// (5), with the column where the shown value starts, one right of the
// field's start.
struct ResultBox {
  // Only the rows that change are listed: 13 to 15 and 25. SetRows accepts the gap because row
  // numbers need only increase, and the rows left out keep what the entry screen shows.
  std::string_view rows;
  // Counted from 1 like every column here. A shown text such as " 4.7 K" brings its own leading
  // blank, so with 45 the digit 4 stands in column 46.
  int valueColumn;
};
// The order is tied to the index that ResultScreen computes: entry 0 serves series 1 to 3, entry 1
// series 4 and entry 2 series 5. The capacitor's box starts at column 19 instead of 22, in line
// with its wider entry box.
const ResultBox kResultBoxes[] = {
    {R"(
13|
  :cccccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwc
14|                      Resistor Standard is
  :cccccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwWWWWWWWWwwwwwwc
15|
  :cccccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwc
25|                     Press <ENTER> to return to the MAIN MENU.
  :W
)",
     45},
    {R"(
13|
  :cccccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwc
14|                      Standard Potentiometer is
  :cccccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwWWWWWWWWwc
15|
  :cccccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwc
25|                     Press <ENTER> to return to the MAIN MENU.
  :W
)",
     50},
    {R"(
13|
  :ccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwc
14|                   Capacitor Standard is
  :ccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwWWWWWWWWwwwwwwwwwwc
15|
  :ccccccccccccccccccwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwc
25|                     Press <ENTER> to return to the MAIN MENU.
  :W
)",
     43},
};

}  // namespace

// The form is parsed anew on each call, so a caller may change the picture it gets without
// touching later ones. A mistake in the form shows up here as an exception, not at program start.
ScreenPicture MainMenu(std::string_view reply) {
  // Paint sets glyph and colours together, so a reply longer than the field turns the cells behind
  // it bright as well. An empty reply paints nothing and leaves the menu as it waits. The result
  // is copied out before the temporary picture ends.
  return ScreenPicture::Parse(kMainMenu).Paint(16, 41, reply, 'W');
}

ScreenPicture InvalidSelectionNotice() { return ScreenPicture::Parse(kInvalidSelectionNotice); }

// The blanks have known colours, so a comparison that checks colours still compares the background
// of each cell.
ScreenPicture ClearedScreen() { return ScreenPicture('W'); }

// Neither text is measured here. A notice of 41 glyphs ends at column 61; a shorter one leaves
// blanks behind it, and a longer one replaces the frame's right edge at column 62.
ScreenPicture TitleScreen(std::string_view titleBar, std::string_view notice) {
  // Write changes glyphs only, so both texts take the colours that the form already gives their
  // rows.
  return ScreenPicture::Parse(kTitleScreen).Write(1, 1, titleBar).Write(6, 21, notice);
}

ScreenPicture EntryFrame() { return ScreenPicture::Parse(kEntryFrame); }

// The four series share one form and differ only in the banner. The capacitor, series 5, asks its
// questions through UnitQuestion and CapacitanceQuestion.
ScreenPicture ResistanceQuestion(int series, std::string_view reply) {
  // This must come before the banner lookup, because series - 1 indexes an array of four: 0 or 5
  // would read outside it.
  if (series < 1 || series > 4) {
    throw std::invalid_argument("no resistor series " + std::to_string(series));
  }
  // Each banner is padded to 36 glyphs and so covers columns 22 to 57. The reply starts one column
  // right of the field's start: "4700" takes columns 46 to 49.
  return ScreenPicture::Parse(kResistanceQuestion)
      .Write(9, 22, kResistorBanners[series - 1])
      .Paint(11, 46, reply, 'W');
}

// The reply goes between the parentheses, not behind the equals sign. Columns 37 to 46 are free;
// an eleventh glyph would replace the closing parenthesis at column 47.
ScreenPicture UnitQuestion(std::string_view reply) {
  return ScreenPicture::Parse(kUnitQuestion).Paint(11, 37, reply, 'W');
}

// This is the screen after the unit reply: the full unit word stands where the typed letter was.
// The word is taken as given, without a check against the two known units.
ScreenPicture CapacitanceQuestion(std::string_view unitWord, std::string_view reply) {
  // Write keeps the dim colours of the parentheses, while Paint makes the reply bright.
  // "picofarads" ends at column 45 and leaves one blank; "microfarads" fills the space up to
  // column 46.
  return ScreenPicture::Parse(kCapacitanceQuestion)
      .Write(11, 36, unitWord)
      .Paint(11, 50, reply, 'W');
}

// The entry picture is taken by value, so the caller's own copy stays as it was. It has to belong
// to the same series, since nothing here compares the two and the boxes differ in width and
// position.
ScreenPicture ResultScreen(ScreenPicture entry, int series, std::string_view shown) {
  if (series < 1 || series > 5) throw std::invalid_argument("no series " + std::to_string(series));
  // Series 1, 2 and 3 share entry 0; 4 - 3 gives entry 1 and 5 - 3 gives entry 2. The range check
  // above keeps the index within the table.
  const ResultBox& box = kResultBoxes[series <= 3 ? 0 : series - 3];
  // SetRows has to run first: it replaces row 14 whole and would wipe out a value painted earlier.
  // It also swaps the entry prompt on row 25 for the final one.
  return entry.SetRows(box.rows).Paint(14, box.valueColumn, shown, 'W');
}

}  // namespace partseek::testing
