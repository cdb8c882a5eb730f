// The screen notation itself: its written form read and written back, the
// edits goldens are made with, and the comparison, which must catch one
// wrong colour or one wrong character in a single cell and show where.
#include "tests/screen_picture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace partseek::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// A small picture: a blank screen in white on black with one word in 15 on
// 1 at row 3, column 3, framed in red cells.
ScreenPicture Small() {
  // The sixth colour letter matters: a colour row goes on in its last letter, so the closing n
  // takes cells 6 to 80 back to white on black. Without it the red of cell 5 would run to the end
  // of the row. Most tests below rely on these exact cells.
  return ScreenPicture('n').SetRows(R"(
 3| ╔ab╗
  :nRWWRn
)");
}

// The ^ line expected under a column. The 14 is the width of the lead before cell 1: "  expected"
// is 10 wide, and either "  3|" or "   :" adds 4. For column 4 that gives 17 blanks, so the ^ is
// the 18th character, under cell 14 + 4.
std::string Marker(int column) { return std::string(14 + column - 1, ' ') + "^"; }

// A colour row at its full 80 letters, as ColourRow and the failure message give it, where the
// written form may stop at the last change of colour.
std::string Letters(std::string_view start, char rest) {
  std::string letters(start);
  letters.resize(ScreenPicture::kColumns, rest);
  return letters;
}

TEST(ScreenPicture, RowsTextsAndColoursOfTheWrittenForm) {
  const ScreenPicture picture = Small();
  EXPECT_EQ(picture.Row(3), " \u2554ab\u2557");
  EXPECT_EQ(picture.Row(2), "");
  EXPECT_EQ(picture.Text(3, 3, 3), "ab\u2557");
  // Text keeps the blanks up to the asked length, where Row drops them: cell 5 is the corner,
  // cells 6 to 8 are blank.
  EXPECT_EQ(picture.Text(3, 5, 4), "\u2557   ");
  EXPECT_EQ(picture.Glyph(3, 2), "\u2554");
  EXPECT_EQ(picture.ColoursAt(3, 3), (Colours{15, 1}));
  EXPECT_EQ(picture.ColoursAt(3, 2), (Colours{15, 4}));
  // Cell 80 has no letter of its own in the picture and takes the last one written, n.
  EXPECT_EQ(picture.ColoursAt(3, 80), (Colours{7, 0}));
  EXPECT_EQ(picture.ColourRow(3), Letters("nRWWR", 'n'));
}

TEST(ScreenPicture, FormIsReadBackToTheSamePicture) {
  const ScreenPicture picture = Small();
  const std::string form = picture.Form();
  // Form shortens the run at the end of a colour row to one letter, so a blank row gives ":n" and
  // not 80 letters.
  EXPECT_THAT(form, HasSubstr(" 2|\n  :n\n 3| \u2554ab\u2557\n  :nRWWRn\n 4|\n"));
  EXPECT_TRUE(SameScreen(picture, ScreenPicture::Parse(form)));
  // A golden in a raw string starts with a line end, while Form's output does not; Parse has to
  // take both.
  EXPECT_TRUE(SameScreen(picture, ScreenPicture::Parse("\n" + form)));
}

TEST(ScreenPicture, OneWrongColourInOneCellFailsAndIsMarked) {
  ScreenPicture actual = Small();
  // The glyph stays b and only the foreground goes from 15 to 14, so the text rows agree and the ^
  // line comes under the colour rows alone.
  actual.Paint(3, 4, "b", 'Y');
  const ::testing::AssertionResult result = SameScreen(Small(), actual);
  ASSERT_FALSE(result);
  const std::string message = result.message();
  EXPECT_THAT(message, HasSubstr("1 cell differs in 1 row"));
  EXPECT_THAT(message,
              HasSubstr("row 3:\n  expected  3| \u2554ab\u2557\n  actual    3| \u2554ab\u2557\n"
                        "  expected   :" +
                        Letters("nRWWR", 'n') + "\n  actual     :" + Letters("nRWYR", 'n') + "\n" +
                        Marker(4) + "\n"));
  EXPECT_THAT(message, HasSubstr("Y  14 on 1"));
}

TEST(ScreenPicture, OneWrongCharacterInOneCellFailsAndIsMarked) {
  ScreenPicture actual = Small();
  // Write leaves the cell's colours as they were, so here the ^ line follows the text rows and
  // comes before the colour rows.
  actual.Write(3, 3, "x");
  const ::testing::AssertionResult result = SameScreen(Small(), actual);
  ASSERT_FALSE(result);
  EXPECT_THAT(result.message(),
              HasSubstr("row 3:\n  expected  3| \u2554ab\u2557\n  actual    3| \u2554xb\u2557\n" +
                        Marker(3) + "\n  expected   :"));
}

TEST(ScreenPicture, ACharacterWrittenPastTheTextIsCaught) {
  ScreenPicture actual = Small();
  // The last cell of the screen. The expected row is empty once its trailing blanks are dropped,
  // so the comparison must look at all 80 columns and not stop at the end of the expected text.
  actual.Write(25, 80, "z");
  const ::testing::AssertionResult result = SameScreen(Small(), actual);
  ASSERT_FALSE(result);
  EXPECT_THAT(result.message(),
              HasSubstr("  actual   25|" + std::string(79, ' ') + "z\n" + Marker(80) + "\n"));
}

TEST(ScreenPicture, ColoursWithoutALetterAreListed) {
  ScreenPicture actual = Small();
  // No legend entry has 2 on 5, so the colour row can only show '?', and the message has to give
  // the numbers separately.
  actual.Set(3, 3, "a", {2, 5});
  const ::testing::AssertionResult result = SameScreen(Small(), actual);
  ASSERT_FALSE(result);
  EXPECT_THAT(result.message(), HasSubstr(Letters("nR?WR", 'n')));
  EXPECT_THAT(result.message(), HasSubstr("colours without a letter:\n  row 3, column 3: 2 on 5"));
}

// A terminal shows a blank's background alone; redirected output shows no
// colour at all.
TEST(ScreenPicture, WhatEachCheckLooksAt) {
  // Cell 1 of row 3 is a blank in 7 on 0. The first two pictures change only its foreground or
  // only its background; the third changes the foreground under a visible a, which shows on a
  // terminal too.
  ScreenPicture otherForeground = Small();
  otherForeground.Set(3, 1, " ", {3, 0});
  ScreenPicture otherBackground = Small();
  otherBackground.Set(3, 1, " ", {7, 2});
  ScreenPicture otherCharacterColour = Small();
  otherCharacterColour.Set(3, 3, "a", {14, 1});

  EXPECT_FALSE(SameScreen(Small(), otherForeground));
  EXPECT_TRUE(SameScreen(Small(), otherForeground, ColourCheck::kShownColours));
  EXPECT_FALSE(SameScreen(Small(), otherBackground, ColourCheck::kShownColours));
  EXPECT_FALSE(SameScreen(Small(), otherCharacterColour, ColourCheck::kShownColours));
  EXPECT_TRUE(SameScreen(Small(), otherBackground, ColourCheck::kNone));
  EXPECT_TRUE(SameScreen(Small(), otherCharacterColour, ColourCheck::kNone));

  ScreenPicture otherText = Small();
  otherText.Write(3, 4, "c");
  const ::testing::AssertionResult result = SameScreen(Small(), otherText, ColourCheck::kNone);
  ASSERT_FALSE(result);
  // With colours left out of the comparison, the message has neither colour rows nor a legend.
  EXPECT_THAT(result.message(), Not(HasSubstr("  expected   :")));
  EXPECT_THAT(result.message(), Not(HasSubstr("legend")));
}

TEST(ScreenPicture, ManyDifferingRowsAreCutShort) {
  // Both pictures are blank, so they differ in colour alone, in all 25 * 80 = 2000 cells. The
  // message details the first 10 differing rows and counts the other 15.
  ScreenPicture actual('W');
  const ::testing::AssertionResult result = SameScreen(ScreenPicture('n'), actual);
  ASSERT_FALSE(result);
  EXPECT_THAT(result.message(), HasSubstr("2000 cells differ in 25 rows"));
  EXPECT_THAT(result.message(), HasSubstr("row 10:"));
  EXPECT_THAT(result.message(), Not(HasSubstr("row 11:")));
  EXPECT_THAT(result.message(), HasSubstr("... and 15 rows more"));
}

TEST(ScreenPicture, WriteKeepsTheColoursPaintSetsThemScrollMovesRows1To24) {
  ScreenPicture picture('c');
  // The omega is two bytes but one cell, so the "!" lands in column 80. Write then replaces the
  // omega and keeps the W colours Paint gave that cell.
  picture.Paint(2, 79, "\u03a9!", 'W').Write(2, 79, "k");
  EXPECT_EQ(picture.Row(2), std::string(78, ' ') + "k!");
  EXPECT_EQ(picture.ColourRow(2), Letters(std::string(78, 'c'), 'W'));

  // Row 2 moves to row 1 and a blank W row comes in at 24, while row 25 stays put.
  picture.SetRow(25, "bottom", "R").Scroll(1, 'W');
  EXPECT_EQ(picture.Row(1), std::string(78, ' ') + "k!");
  EXPECT_EQ(picture.ColourRow(24), std::string(80, 'W'));
  EXPECT_EQ(picture.Row(25), "bottom");
  // Two more rows up: the "k!" row leaves at the top, the W row goes from 24 to 22, and rows 23
  // and 24 come in as k.
  picture.Scroll(2, 'k');
  EXPECT_EQ(picture.Row(1), "");
  EXPECT_EQ(picture.ColourRow(1), std::string(80, 'c'));
  EXPECT_EQ(picture.ColourRow(22), std::string(80, 'W'));
  EXPECT_EQ(picture.ColourRow(23), std::string(80, 'k'));
  EXPECT_EQ(picture.ColourRow(25), std::string(80, 'R'));
}

TEST(ScreenPicture, WrittenFormIsReadStrictly) {
  const std::string good = Small().Form();
  struct Case {
    const char* name;
    std::string form;
  };
  // Each call starts from the unchanged good form, so a case has just the one fault it names. Text
  // that does not occur in the form makes replace throw std::out_of_range, which fails the test
  // instead of quietly parsing the good form.
  auto replaced = [&](std::string_view from, std::string_view to) {
    std::string form = good;
    form.replace(form.find(from), from.size(), to);
    return form;
  };
  const Case cases[] = {
      {"a blank after the text", replaced(" 3| \u2554ab\u2557\n", " 3| \u2554ab\u2557 \n")},
      {"a row missing", replaced(" 4|\n  :n\n", "")},
      {"rows out of order", replaced(" 4|\n  :n\n 5|\n", " 5|\n  :n\n 4|\n")},
      {"a letter outside the legend", replaced("  :nRWWRn\n", "  :nRWXRn\n")},
      {"no colour letters", replaced("  :nRWWRn\n", "  :\n")},
      {"no colour mark", replaced("  :nRWWRn\n", "  nRWWRn\n")},
      {"a text over 80 glyphs",
       replaced(" 3| \u2554ab\u2557\n", " 3|" + std::string(81, 'x') + "\n")},
      {"over 80 letters", replaced("  :nRWWRn\n", "  :" + std::string(81, 'n') + "\n")},
      {"no line end at the end", good.substr(0, good.size() - 1)},
  };
  for (const Case& c : cases) {
    // Names the case in a failure, as the loop reports the same source line for all of them.
    SCOPED_TRACE(c.name);
    EXPECT_THROW(ScreenPicture::Parse(c.form), std::invalid_argument);
  }
}

TEST(ScreenPicture, RedirectedTextIsReadStrictly) {
  std::string rows;
  for (int row = 1; row <= ScreenPicture::kRows; ++row)
    rows += row == 3 ? " \u2554ab\u2557\n" : "\n";
  const ScreenPicture picture = ScreenPicture::OfText(rows);
  EXPECT_TRUE(SameScreen(Small(), picture, ColourCheck::kNone));
  EXPECT_EQ(picture.ColoursAt(3, 3), (Colours{Colours::kUnknown, Colours::kUnknown}));
  // Unknown colours equal none of the golden's, so text without colours matches only under kNone.
  EXPECT_FALSE(SameScreen(Small(), picture));

  EXPECT_THROW(ScreenPicture::OfText(rows.substr(1)), std::invalid_argument);  // 24 rows
  EXPECT_THROW(ScreenPicture::OfText(rows + "\n"), std::invalid_argument);     // 26 rows
  EXPECT_THROW(ScreenPicture::OfText(" " + rows), std::invalid_argument);      // a trailing blank
  EXPECT_THROW(ScreenPicture::OfText("\xff" + rows), std::invalid_argument);   // no UTF-8
}

TEST(ScreenPicture, CellsCountGlyphsNotBytes) {
  EXPECT_EQ(Cells(""), 0);
  // Seven glyphs in eight bytes, the omega taking two.
  EXPECT_EQ(Cells(" 4.7 K\u03a9"), 7);
  EXPECT_EQ(Cells("\u2554\u2550\u2557"), 3);
  // The first two bytes of a three-byte glyph: a sequence cut short must throw, not count as a
  // cell.
  EXPECT_THROW(Cells("\xe2\x95"), std::invalid_argument);
}

}  // namespace
}  // namespace partseek::testing
