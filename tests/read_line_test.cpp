// ReadLine on the screen model with a scripted keyboard: where the prompt
// and the echo land, scrolling at the bottom, the cursor while a key is
// awaited, the result text, "Redo from start", typed-ahead groups, the
// function-key line and the break-off.
//
// Many tests first fill every row with its own letter (row 1 'A' to row 25
// 'Y') so that a scroll, or a cell written by mistake, shows in the picture.
#include "console/read_line.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/run_time_failure.hpp"
#include "tests/failure_number.hpp"
#include "tests/lettered_rows.hpp"
#include "tests/model_picture.hpp"
#include "tests/screen_goldens.hpp"
#include "tests/scripted_keyboard.hpp"

namespace partseek {
namespace {

using testing::FailureOf;
using testing::FillRows;
using testing::kFunctionKeyRow;
using testing::LetteredRows;
using testing::PictureOf;
using testing::RowLetter;
using testing::ScreenPicture;
using testing::ScriptedKeyboard;
using testing::Shows;

// One screen and its keyboard; rows of a table each get a fresh one.
struct Session {
  Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Calls can follow one another: each goes on with the same screen and the same script, so a
  // later reply starts where the earlier one left the cursor and takes the keys still unread.
  std::string Read(std::string_view prompt) { return ReadLine(screen, keys, prompt); }

  TextScreen screen;
  // Must stay below screen: keys is built from it, and members are constructed in the order of
  // their declaration.
  ScriptedKeyboard keys{screen};
};

std::string Blanks(std::size_t count) { return std::string(count, ' '); }

// Distinct characters, so a character in the wrong cell shows.
std::string Sample(std::size_t count) {
  std::string text;
  // Codes run from '!' (33) to 'z' (122) and repeat after 90 characters, so the 80 of a full row
  // all differ. From 12 characters on the text holds a comma (33 + 11 = 44), which suits a prompt
  // but would get a typed line refused.
  for (std::size_t i = 0; i < count; ++i) text += static_cast<char>('!' + i % 90);
  return text;
}

TEST(ReadLine, EmptyPromptEchoesAtTheCursorAndEnterGoesToTheNextRow) {
  Session s;
  s.screen.MoveCursor(16, 41);
  // Each Type or Press makes one burst. The keyboard notes a copy of the screen when ReadLine has
  // to wait for a burst, so waits()[0] is the screen before "7" and waits()[1] the one between "7"
  // and Enter.
  s.keys.Type("7").Press({Key::kEnter});
  EXPECT_EQ(s.Read(""), "7");

  ASSERT_EQ(s.keys.waits().size(), 2u);
  const TextScreen& first = s.keys.waits()[0];
  EXPECT_EQ(first.cursorRow(), 16);
  EXPECT_EQ(first.cursorColumn(), 41);
  EXPECT_EQ(PictureOf(first).Row(16), "");  // nothing written for the prompt
  const TextScreen& typed = s.keys.waits()[1];
  EXPECT_EQ(typed.cell(16, 41).character, '7');
  EXPECT_EQ(typed.cursorColumn(), 42);

  EXPECT_EQ(s.screen.cursorRow(), 17);
  EXPECT_EQ(s.screen.cursorColumn(), 1);
}

// The prompt fills row 25 to column 80, so its line end scrolls before any key is read. A scroll
// moves rows 1 to 24 and leaves row 25 alone, which is why the prompt stays there while the cursor
// goes on at row 24. Enter on row 24 scrolls again and lifts the echoed "ab" to row 23.
TEST(ReadLine, PromptOf80CharactersOnRow25ScrollsAtOnceAndEnterScrollsAgain) {
  Session s;
  FillRows(s.screen);
  s.screen.MoveCursor(25, 1);
  const std::string prompt = Sample(kColumns);
  s.keys.Type("ab").Press({Key::kEnter});
  EXPECT_EQ(s.Read(prompt), "ab");

  ASSERT_EQ(s.keys.waits().size(), 2u);
  const TextScreen& before = s.keys.waits()[0];
  EXPECT_TRUE(Shows(before, LetteredRows(1).Paint(kRows, 1, prompt, 'n')));
  EXPECT_EQ(before.cursorRow(), 24);
  EXPECT_EQ(before.cursorColumn(), 1);

  EXPECT_TRUE(
      Shows(s.screen, LetteredRows(2).Paint(23, 1, "ab", 'n').Paint(kRows, 1, prompt, 'n')));
  EXPECT_EQ(s.screen.cursorRow(), 24);
  EXPECT_EQ(s.screen.cursorColumn(), 1);
}

TEST(ReadLine, TypingOnRow25PastColumn80ScrollsAndGoesOnAtRow24) {
  Session s;
  FillRows(s.screen);
  // From column 75 six cells are left: "> " takes 75 and 76, "abcd" takes 77 to 80. "efgh" then
  // has to start in column 1 of row 24 and leaves the cursor in column 5.
  s.screen.MoveCursor(25, 75);
  s.keys.Type("abcd").Type("efgh").Press({Key::kEnter});
  EXPECT_EQ(s.Read("> "), "abcdefgh");

  ASSERT_EQ(s.keys.waits().size(), 3u);
  // After the character in column 80 the line end comes at once, before the
  // next key.
  const TextScreen& full = s.keys.waits()[1];
  EXPECT_TRUE(Shows(full, LetteredRows(1).Paint(kRows, 75, "> abcd", 'n')));
  EXPECT_EQ(full.cursorRow(), 24);
  EXPECT_EQ(full.cursorColumn(), 1);

  const TextScreen& more = s.keys.waits()[2];
  EXPECT_TRUE(
      Shows(more, LetteredRows(1).Paint(24, 1, "efgh", 'n').Paint(kRows, 75, "> abcd", 'n')));
  EXPECT_EQ(more.cursorRow(), 24);
  EXPECT_EQ(more.cursorColumn(), 5);

  // Enter on row 24 scrolls once more.
  EXPECT_EQ(s.screen.scrolls(), 2);
  EXPECT_EQ(s.screen.cursorRow(), 24);
  EXPECT_EQ(s.screen.cursorColumn(), 1);
}

// When the prompt or the echo ends in column 80 the line end comes at once
// and column 1 of the new row is written again, a blank in the current
// colours; the rest of that row stays as it was.
TEST(ReadLine, LineEndAtColumn80RewritesColumn1OfTheNextRow) {
  struct Case {
    const char* name;
    int column;
    std::string prompt;
    std::string typed;
  };
  // Each case ends exactly in column 80: 71 + 10 - 1 for the two texts of ten characters, 75 + 6 -
  // 1 for "> abcd".
  const Case cases[] = {
      {"prompt ending in column 80", 71, Sample(10), ""},
      {"echo ending in column 80", 71, "", "abcdefghij"},
      {"prompt and echo", 75, "> ", "abcd"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    FillRows(s.screen);
    s.screen.SetColors(14, 1);
    s.screen.MoveCursor(5, c.column);
    if (!c.typed.empty()) s.keys.Type(c.typed);
    s.keys.Press({Key::kEnter});
    EXPECT_EQ(s.Read(c.prompt), c.typed);

    // Enter is the last burst in each case, so the last wait shows the screen after prompt and
    // echo but before the line end of Enter itself. This holds for the case without typed text
    // too, where it is the sole wait.
    const TextScreen& waiting = s.keys.waits().back();
    // The rows were filled before the colours changed, so they are expected in 'n' and whatever
    // ReadLine writes in 'Y'. The single 'Y' blank in row 6 is the rewritten column 1; the other
    // 79 cells must keep their letter.
    EXPECT_TRUE(
        Shows(waiting,
              LetteredRows(0).Paint(5, c.column, c.prompt + c.typed, 'Y').Paint(6, 1, " ", 'Y')));
    EXPECT_EQ(waiting.cursorRow(), 6);
    EXPECT_EQ(waiting.cursorColumn(), 1);
  }
}

// A line that starts on row 25 goes on at row 24 after the scroll; its
// first part stays on row 25, and the editing position follows it there.
TEST(ReadLine, LineFromRow25KeepsItsFirstPartThere) {
  Session s;
  FillRows(s.screen);
  s.screen.MoveCursor(25, 75);
  s.keys.Type("abcdefgh").Press({Key::kHome}).Press({Key::kRight}).Press({Key::kEnd});
  s.keys.Press({Key::kEnter});
  EXPECT_EQ(s.Read(""), "abcdefgh");

  ASSERT_EQ(s.keys.waits().size(), 5u);
  EXPECT_TRUE(Shows(s.keys.waits()[1],
                    LetteredRows(1).Paint(24, 1, "gh", 'n').Paint(kRows, 75, "abcdef", 'n')));
  // Cursor after the text, Home, Right and End. "abcdef" fills columns 75 to 80 of row 25 and "gh"
  // columns 1 and 2 of row 24, so the end of the line is at 24, 3, above its start at 25, 75.
  const int seen[][2] = {{24, 3}, {25, 75}, {25, 76}, {24, 3}};
  for (std::size_t i = 0; i < std::size(seen); ++i) {
    SCOPED_TRACE("wait " + std::to_string(i + 1));
    EXPECT_EQ(s.keys.waits()[i + 1].cursorRow(), seen[i][0]);
    EXPECT_EQ(s.keys.waits()[i + 1].cursorColumn(), seen[i][1]);
  }
  // One scroll came from the echo passing column 80, the other from Enter on row 24.
  EXPECT_EQ(s.screen.scrolls(), 2);
}

TEST(ReadLine, TypedLineGivesTheResultText) {
  struct Case {
    const char* typed;
    std::optional<std::string> result;  // nothing: refused with "Redo from start"
  };
  const Case cases[] = {
      {"  42  ", "42"},       {"", ""},
      {"     ", ""},          {"1,000", std::nullopt},
      {"\"1,000\"", "1,000"}, {"\"abc\"x", std::nullopt},
      {"ab\"c", "ab\"c"},     {"Abc", "Abc"},
      {"\"abc", "abc"},       {"  \" a, b \"  ", " a, b "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("typed [") + c.typed + "]");
    Session s;
    s.screen.MoveCursor(5, 1);
    s.keys.Line(c.typed);
    // A refused line makes ReadLine ask again, so the script needs a second line; without it the
    // keyboard would run out of keys and throw.
    if (!c.result) s.keys.Line("next");
    EXPECT_EQ(s.Read(""), c.result.value_or("next"));
    // The reply stands on row 5 and the message two rows below it, on row 7. The check works both
    // ways: an accepted line must leave no message there.
    EXPECT_EQ(PictureOf(s.screen).Row(7).starts_with("Redo from start"), !c.result);
    EXPECT_TRUE(s.keys.finished());
  }
}

TEST(ResultText, AcceptedAndRefusedLines) {
  struct Case {
    const char* line;
    std::optional<std::string> result;
  };
  // The rules behind the table: outer blanks go, and a comma outside quotes refuses the line. A
  // quote opens a quoted text when it is the first character that is not a blank; inside, blanks
  // and commas are kept. After the closing quote just blanks may follow, so in "ab"" the second
  // quote closes the text and the third refuses the line: doubling a quote does not escape it.
  const Case cases[] = {
      {"42", "42"},
      {"  42  ", "42"},
      {"", ""},
      {"   ", ""},
      {"a b  c ", "a b  c"},
      {"Abc", "Abc"},
      {"ab\"c", "ab\"c"},
      {"ab\"c\"", "ab\"c\""},
      {"1,000", std::nullopt},
      {",", std::nullopt},
      {"12, ", std::nullopt},
      {"ab\"c,d\"", std::nullopt},  // the quote does not open a quoted text here
      {"\"1,000\"", "1,000"},
      {"   \"x\"", "x"},
      {"\" a b \"", " a b "},
      {"\"abc\"   ", "abc"},
      {"\"abc\"x", std::nullopt},
      {"\"abc\" x", std::nullopt},
      {"\"abc\",", std::nullopt},
      {"\"ab\"\"", std::nullopt},
      {"\"abc", "abc"},
      {"\"a,b  ", "a,b  "},  // unclosed: kept exactly to the end of the line
      {"\"", ""},
      {"\"\"", ""},
      {"\"\"  ", ""},
      {"\x01\x1a\xc8", "\x01\x1a\xc8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("line [") + c.line + "]");
    EXPECT_EQ(ResultText(c.line), c.result);
  }
}

TEST(ReadLine, KeySequencesGiveTheirText) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    const char* result;
  };
  const Key a = CharacterKey('a'), b = CharacterKey('b'), c = CharacterKey('c');
  // Two cases need tracing. After a, b, Insert, Left the position is on 'b'; 'c' overwrites it and
  // gives "ac", where insert mode still on would give "acb". Tab after 'a' goes from position 1 to
  // position 8 of the line, so seven blanks stand between 'a' and 'b'.
  const Case cases[] = {
      {"a blank added by Right is kept when something follows", {a, b, Key::kRight, c}, "ab c"},
      {"a blank added by Right at the end is dropped", {a, b, Key::kRight}, "ab"},
      {"Backspace on an empty line", {Key::kBackspace, a}, "a"},
      {"Backspace at the start deletes the first character",
       {a, b, c, Key::kHome, Key::kBackspace},
       "bc"},
      {"Enter accepts the line wherever the position is", {a, b, c, Key::kHome}, "abc"},
      {"insert mode ends with Left", {a, b, Key::kInsert, Key::kLeft, c}, "ac"},
      {"Tab then a character", {a, Key::kTab, b}, "a       b"},
      {"Escape deletes the line", {a, b, Key::kEscape, c}, "c"},
      {"F keys and Ctrl+J do nothing", {a, Key::kF1, Key::kF12, ControlKey('J'), b}, "ab"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Session s;
    std::vector<Key> keys = k.keys;
    keys.push_back(Key::kEnter);
    // One key per burst, so that no two printable keys are taken together as a typed-ahead group.
    for (Key key : keys) s.keys.Press({key});
    EXPECT_EQ(s.Read(""), k.result);
  }
}

TEST(ReadLine, EchoUsesTheCurrentColoursAndShowsLowCodesAsGlyphs) {
  Session s;
  s.screen.SetColors(14, 1);
  // Clearing in one pair of colours and reading in another tells the echo from the background: the
  // cleared cells are 'Y' in the picture, the prompt and the echo must be 'R'.
  s.screen.ClearScreen();
  s.screen.SetColors(15, 4);
  s.screen.MoveCursor(3, 10);
  s.keys.Type("xy")
      .Press({ControlKey('A'), ControlKey('Z'), CharacterKey(200), CharacterKey(255)})
      .Press({Key::kEnter});
  EXPECT_EQ(s.Read("Name: "), "xy\x01\x1a\xc8\xff");
  // Code 255 shows a blank.
  EXPECT_TRUE(Shows(s.screen, ScreenPicture('Y').Paint(3, 10, "Name: xy\u263a\u2192\u255a ", 'R')));
  // The picture cannot tell code 255 from a real blank, so the cell itself is checked. The prompt
  // takes columns 10 to 15, "xy" 16 and 17, and the four codes 18 to 21.
  EXPECT_EQ(s.screen.cell(3, 21).character, 255);
}

// The screen after each step of an edit; every step is typed as bursts of
// one key, so the screen is seen after each step.
TEST(ReadLine, EditsRedrawTheRestOfTheLineAndBlankWhatADeletionLeft) {
  struct Step {
    std::vector<Key> keys;
    const char* row;  // the start of row 2; the rest is blank
    int cursorColumn;
    bool insert;
  };
  const Key a = CharacterKey('a'), b = CharacterKey('b'), c = CharacterKey('c'),
            d = CharacterKey('d'), x = CharacterKey('X'), y = CharacterKey('Y');
  // Columns count from the prompt: position p of the line is in column 3 + p, so "abcd" ends with
  // the cursor in column 7. Tab stops count from the start of the line and not of the screen:
  // after "abc" Tab goes to position 8, column 11. Insert mode survives Delete but is off again
  // after Home with Backspace and after Escape.
  const Step steps[] = {
      {{a, b, c, d}, "? abcd", 7, false},
      {{Key::kLeft, Key::kLeft}, "? abcd", 5, false},
      {{Key::kInsert, x, y}, "? abXYcd", 7, true},  // the rest moves right
      {{Key::kDelete}, "? abXYd", 7, true},         // one cell left behind
      {{Key::kHome, Key::kBackspace}, "? bXYd", 3, false},
      {{Key::kEnd, Key::kBackspace, Key::kBackspace}, "? bX", 5, false},
      {{Key::kRight, x}, "? bX X", 7, false},
      {{Key::kHome, Key::kCtrlEnd}, "? ", 3, false},
      {{a, b, c, Key::kTab}, "? abc     ", 11, false},
      {{Key::kHome, Key::kInsert, Key::kTab}, "?         abc     ", 11, true},
      {{Key::kEscape}, "? ", 3, false},
  };
  Session s;
  s.screen.SetColors(14, 1);
  s.screen.ClearScreen();
  s.screen.SetColors(15, 4);
  s.screen.MoveCursor(2, 1);
  for (const Step& step : steps) {
    for (Key key : step.keys) s.keys.Press({key});
  }
  s.keys.Press({Key::kEnter});
  // The last step is Escape, so Enter accepts an empty line.
  EXPECT_EQ(s.Read("? "), "");

  std::size_t wait = 0;
  std::size_t written = 0;  // cells of row 2 written so far, all in the current colours
  for (const Step& step : steps) {
    SCOPED_TRACE(std::string("row [") + step.row + "]");
    // Each key was a burst of its own, so the number of keys pressed so far is the index of the
    // wait that shows their effect. The Enter after the last step provides the wait for that step.
    wait += step.keys.size();
    ASSERT_LT(wait, s.keys.waits().size());
    const TextScreen& screen = s.keys.waits()[wait];
    // Cells a deletion leaves behind become blanks in the current colours and do not get back the
    // cleared background. The widest row so far therefore stays 'R': "? abXYcd" makes it 8 cells,
    // and it is still 8 when the row has shrunk to "? bX".
    written = std::max(written, std::string_view(step.row).size());
    EXPECT_TRUE(Shows(
        screen,
        ScreenPicture('Y').Paint(2, 1, std::string(written, ' '), 'R').Paint(2, 1, step.row, 'R')));
    EXPECT_EQ(screen.cursorRow(), 2);
    EXPECT_EQ(screen.cursorColumn(), step.cursorColumn);
    EXPECT_TRUE(screen.cursorVisible());
    EXPECT_EQ(screen.cursorShape(), step.insert ? CursorShape::kBlock : CursorShape::kUnderline);
  }
}

TEST(ReadLine, DeletionBlanksTheCellsLeftBehindOnBothRowsOfALine) {
  Session s;
  FillRows(s.screen);
  s.screen.MoveCursor(10, 75);
  // "ABCDEF" takes columns 75 to 80 of row 10 and "GHIJ" the start of row 11. Two deletions at the
  // start pull "GH" up to row 10 and leave "IJ" on row 11, with two cells to blank behind it.
  s.keys.Type("ABCDEFGHIJ").Press({Key::kHome}).Press({Key::kDelete}).Press({Key::kDelete});
  s.keys.Press({Key::kEscape}).Press({Key::kEnter});
  EXPECT_EQ(s.Read(""), "");

  ASSERT_EQ(s.keys.waits().size(), 6u);
  EXPECT_TRUE(Shows(s.keys.waits()[1],
                    LetteredRows(0).Paint(10, 75, "ABCDEF", 'n').Paint(11, 1, "GHIJ", 'n')));
  const TextScreen& deleted = s.keys.waits()[4];
  EXPECT_TRUE(
      Shows(deleted, LetteredRows(0).Paint(10, 75, "CDEFGH", 'n').Paint(11, 1, "IJ  ", 'n')));
  EXPECT_EQ(deleted.cursorRow(), 10);
  EXPECT_EQ(deleted.cursorColumn(), 75);
  const TextScreen& empty = s.keys.waits()[5];
  // All ten cells the line had used are blanked on both rows. The row's own letters do not come
  // back there, and those from column 5 of row 11 on are untouched.
  EXPECT_TRUE(
      Shows(empty, LetteredRows(0).Paint(10, 75, Blanks(6), 'n').Paint(11, 1, Blanks(4), 'n')));
}

// An insert that pushes the line past column 80 on row 24 scrolls rows 1 to
// 24, and the part already on the screen moves up with them.
TEST(ReadLine, RedrawAcrossTheRowEndOnRow24Scrolls) {
  Session s;
  FillRows(s.screen);
  // "abc" ends in column 79. With "xy" in front the line needs five cells where four are left, so
  // "xyab" ends in column 80 and 'c' goes to the next row. The position, after two characters, is
  // then in column 79 of row 23.
  s.screen.MoveCursor(24, 77);
  s.keys.Type("abc").Press({Key::kHome}).Press({Key::kInsert}).Type("xy").Press({Key::kEnter});
  EXPECT_EQ(s.Read(""), "xyabc");

  ASSERT_EQ(s.keys.waits().size(), 5u);
  EXPECT_TRUE(Shows(s.keys.waits()[1], LetteredRows(0).Paint(24, 77, "abc", 'n')));
  const TextScreen& inserted = s.keys.waits()[4];
  EXPECT_TRUE(Shows(inserted, LetteredRows(1).Paint(23, 77, "xyab", 'n').Paint(24, 1, "c", 'n')));
  EXPECT_EQ(inserted.cursorRow(), 23);
  EXPECT_EQ(inserted.cursorColumn(), 79);
  EXPECT_EQ(inserted.cursorShape(), CursorShape::kBlock);

  // Enter on row 23, where the position was, goes to row 24 without a scroll.
  EXPECT_EQ(s.screen.scrolls(), 1);
  EXPECT_EQ(s.screen.cursorRow(), 24);
  EXPECT_EQ(s.screen.cursorColumn(), 1);
}

TEST(ReadLine, CursorIsShownWhileWaitingWithTheShapeOfTheModeAndHiddenAfter) {
  Session s;
  s.screen.MoveCursor(4, 1);
  s.keys.Type("ab").Press({Key::kLeft}).Press({Key::kInsert}).Press({Key::kEnd});
  s.keys.Press({ControlKey('R')}).Press({Key::kEnter});
  EXPECT_FALSE(s.screen.cursorVisible());
  EXPECT_EQ(s.Read("? "), "ab");
  EXPECT_FALSE(s.screen.cursorVisible());

  struct Seen {
    int column;
    CursorShape shape;
  };
  // In order: after the prompt, "ab", Left, Insert, End and Ctrl+R. Insert and Ctrl+R both switch
  // insert mode on, shown by the block; End switches it off again.
  const Seen seen[] = {
      {3, CursorShape::kUnderline}, {5, CursorShape::kUnderline}, {4, CursorShape::kUnderline},
      {4, CursorShape::kBlock},     {5, CursorShape::kUnderline}, {5, CursorShape::kBlock},
  };
  ASSERT_EQ(s.keys.waits().size(), std::size(seen));
  for (std::size_t i = 0; i < std::size(seen); ++i) {
    SCOPED_TRACE("wait " + std::to_string(i));
    const TextScreen& screen = s.keys.waits()[i];
    EXPECT_TRUE(screen.cursorVisible());
    EXPECT_EQ(screen.cursorRow(), 4);
    EXPECT_EQ(screen.cursorColumn(), seen[i].column);
    EXPECT_EQ(screen.cursorShape(), seen[i].shape);
  }
}

TEST(ReadLine, EveryReplyStartsInOverwriteMode) {
  Session s;
  s.keys.Type("ab").Press({Key::kInsert}).Press({Key::kBackspace}).Press({Key::kEnter});
  // In overwrite mode 'x' replaces 'c' and the reply is "xd"; if insert mode carried over to this
  // reply, it would be "xcd".
  s.keys.Type("cd").Press({Key::kHome}).Type("x").Press({Key::kEnter});
  EXPECT_EQ(s.Read(""), "a");
  EXPECT_EQ(s.Read(""), "xd");
}

// Enter writes its line end as if the cursor stood at the editing position.
TEST(ReadLine, EnterGoesBelowTheRowOfTheEditingPosition) {
  struct Case {
    const char* name;
    int row, column;
    std::size_t length;
    std::vector<Key> before;  // keys between the typed text and Enter
    int rowAfter;
    int scrolls;
  };
  // Ten characters from column 75 put six on the first row and four on the second. From row 24 the
  // echo scrolls once, which moves the first part to row 23: after Home, Enter goes from there to
  // row 24 without a scroll, while at the end of the text it stands on row 24 and scrolls a second
  // time. Eighty characters from column 1 leave the position in column 1 of the next row, so Enter
  // skips that row.
  const Case cases[] = {
      {"position on the first of two rows", 10, 75, 10, {Key::kHome}, 11, 0},
      {"position on the second row", 10, 75, 10, {}, 12, 0},
      {"80 characters: the position waits on the next row", 5, 1, 80, {}, 7, 0},
      {"80 characters, position on the last one", 5, 1, 80, {Key::kLeft}, 6, 0},
      {"from row 24, position on the part moved up", 24, 75, 10, {Key::kHome}, 24, 1},
      {"from row 24, position at the end", 24, 75, 10, {}, 24, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.screen.MoveCursor(c.row, c.column);
    std::string typed(c.length, 'q');
    s.keys.Type(typed);
    for (Key key : c.before) s.keys.Press({key});
    s.keys.Press({Key::kEnter});
    EXPECT_EQ(s.Read(""), typed);
    EXPECT_EQ(s.screen.cursorRow(), c.rowAfter);
    EXPECT_EQ(s.screen.cursorColumn(), 1);
    EXPECT_EQ(s.screen.scrolls(), c.scrolls);
  }
}

TEST(ReadLine, RefusedReplyIsAskedAgainBelowRedoFromStart) {
  struct Case {
    const char* name;
    int row, column;
    const char* prompt;
    const char* refused;
    int messageRow, replyRow;
  };
  // The message comes two rows below the reply and the new prompt one row below the message: 11,
  // 13, 14. One row in between is skipped and keeps its contents.
  const Case cases[] = {
      {"reply on row 11", 11, 1, "", "1,000", 13, 14},
      {"reply after a prompt", 11, 5, "Value: ", "\"abc\"x", 13, 14},
      {"main menu field", 16, 41, "", "1,2", 18, 19},
      {"notice prompt", 13, 18, "Press <ENTER> to return to the MAIN MENU.", "1,2", 15, 16},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    FillRows(s.screen);
    s.screen.SetColors(14, 1);
    s.screen.MoveCursor(c.row, c.column);
    s.keys.Line(c.refused).Type("ok").Press({Key::kEnter});
    EXPECT_EQ(s.Read(c.prompt), "ok");

    const std::string prompt = c.prompt;
    // The repeated prompt starts in column 1, wherever the first one stood. "Value: " has 7
    // characters, so the second reply begins in column 8, although the first began in column 12.
    const int replyColumn = static_cast<int>(prompt.size()) + 1;
    ASSERT_EQ(s.keys.waits().size(), 3u);
    // A refused line with its Enter is a single burst, so the second wait is already the one for
    // the new reply, after message and prompt.
    const TextScreen& again = s.keys.waits()[1];
    EXPECT_EQ(again.cursorRow(), c.replyRow);
    EXPECT_EQ(again.cursorColumn(), replyColumn);
    EXPECT_TRUE(again.cursorVisible());

    // The rows in between keep what they had; only the texts are written.
    EXPECT_TRUE(Shows(s.screen, LetteredRows(0)
                                    .Paint(c.row, c.column, prompt + c.refused, 'Y')
                                    .Paint(c.messageRow, 1, "Redo from start", 'Y')
                                    .Paint(c.replyRow, 1, prompt + "ok", 'Y')));
    EXPECT_EQ(s.screen.cursorRow(), c.replyRow + 1);
    EXPECT_EQ(s.screen.cursorColumn(), 1);
  }
}

TEST(ReadLine, RedoFromStartRepeatsUntilALinePasses) {
  Session s;
  s.screen.MoveCursor(11, 1);
  // Each refusal moves the reply down three rows: 11, 14, 17, with the messages on 13 and 16. The
  // prompt is written anew each time.
  s.keys.Line("1,2").Line("\"a\" b").Line("5");
  EXPECT_EQ(s.Read("n="), "5");
  const ScreenPicture picture = PictureOf(s.screen);
  EXPECT_EQ(picture.Text(11, 1, 5), "n=1,2");
  EXPECT_EQ(picture.Text(13, 1, 15), "Redo from start");
  EXPECT_EQ(picture.Text(14, 1, 7), "n=\"a\" b");
  EXPECT_EQ(picture.Text(16, 1, 15), "Redo from start");
  EXPECT_EQ(picture.Text(17, 1, 3), "n=5");
  EXPECT_EQ(s.screen.cursorRow(), 18);
}

// Near the bottom the line ends of "Redo from start" scroll instead of
// moving down.
TEST(ReadLine, RedoFromStartOnRow24Scrolls) {
  Session s;
  FillRows(s.screen);
  s.screen.SetColors(14, 1);
  s.screen.MoveCursor(24, 1);
  s.keys.Line("1,2").Line("ok");
  EXPECT_EQ(s.Read("x? "), "ok");

  ASSERT_EQ(s.keys.waits().size(), 2u);
  const TextScreen& again = s.keys.waits()[1];
  // Three line ends scroll: Enter, the one that leaves a row free, and the one after the message.
  // The refused line moves from row 24 to 21 and the message to 23. The 74 letters are columns 7
  // to 80 of the old row 24, which the six characters "x? 1,2" did not cover.
  EXPECT_TRUE(Shows(again, LetteredRows(3, 'Y')
                               .Paint(21, 1, "x? 1,2", 'Y')
                               .Paint(21, 7, std::string(74, RowLetter(24)), 'n')
                               .Paint(23, 1, "Redo from start", 'Y')
                               .Paint(24, 1, "x? ", 'Y')));
  EXPECT_EQ(again.cursorRow(), 24);
  EXPECT_EQ(again.cursorColumn(), 4);

  // Enter after "ok" scrolls a fourth time, so each text is one row higher than at the wait above.
  EXPECT_TRUE(Shows(s.screen, LetteredRows(4, 'Y')
                                  .Paint(20, 1, "x? 1,2", 'Y')
                                  .Paint(20, 7, std::string(74, RowLetter(24)), 'n')
                                  .Paint(22, 1, "Redo from start", 'Y')
                                  .Paint(23, 1, "x? ok", 'Y')));
  EXPECT_EQ(s.screen.cursorRow(), 24);
}

std::string LowerLetters(std::size_t count) {
  std::string text;
  // Letters alone, without blanks, commas or quotes, so that the result text equals what was
  // typed.
  for (std::size_t i = 0; i < count; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

// Keys of one burst are typed faster than the echo; up to 16 printable keys
// of them go in, or are refused, as one group.
TEST(ReadLine, TypedAheadGroupsOfUpTo16AreAppliedAndRefusedTogether) {
  struct Case {
    const char* name;
    std::size_t typed;   // the line before the burst
    std::string burst;   // typed together
    std::string result;  // after the typed line
    int bells;
  };
  const std::string upper = "ABCDEFGHIJKLMNOPQRST";
  // A line holds 255 characters, and a group that would pass this is refused whole, with one bell
  // for the group and not one per key. With 240 typed, the first 16 would make 256 and are
  // refused, but the remaining four fit and give 244. With 239 typed, 16 make exactly 255 and the
  // 17th is refused alone.
  const Case cases[] = {
      {"forty keys into an empty line", 0, upper + upper, upper + upper, 0},
      {"the first group of 16 refused, the next 4 kept", 240, upper, "QRST", 1},
      {"16 fill the line, the 17th refused", 239, upper.substr(0, 17), upper.substr(0, 16), 1},
      {"5 fill the line", 250, "ABCDE", "ABCDE", 0},
      {"6 refused together", 250, "ABCDEF", "", 1},
      {"the 256th refused", 255, "A", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    const std::string line = LowerLetters(c.typed);
    if (c.typed > 0) s.keys.Type(line);
    s.keys.Type(c.burst).Press({Key::kEnter});
    EXPECT_EQ(s.Read(""), line + c.result);
    EXPECT_EQ(s.screen.TakeBells(), c.bells);
  }
}

TEST(ReadLine, KeyOtherThanAPrintableEndsATypedAheadGroup) {
  Session s;
  // With 254 characters there is room for one more: 'A' alone would have gone in, but "AB" makes
  // 256 and both are refused with one bell. Left then moves onto the last character, so 253 of the
  // old ones remain before "C".
  const std::string line = LowerLetters(254);
  s.keys.Type(line);
  // "AB" would pass the limit; Left ends that group, so "C" is a group of its
  // own and overwrites the last character.
  s.keys.Press({CharacterKey('A'), CharacterKey('B'), Key::kLeft, CharacterKey('C')});
  s.keys.Press({Key::kEnter});
  EXPECT_EQ(s.Read(""), line.substr(0, 253) + "C");
  EXPECT_EQ(s.screen.TakeBells(), 1);
}

TEST(ReadLine, KeysAfterEnterAreLeftForTheNextReply) {
  Session s;
  s.screen.MoveCursor(1, 1);
  s.keys.Type("12\r34\r");
  EXPECT_EQ(s.Read(""), "12");
  EXPECT_EQ(s.Read(""), "34");
  // Both lines came in one burst, so the second Read found its keys ready and did not wait.
  // ReadLine must not flush the keyboard at Enter or at the start of a reply, or "34" would be
  // lost.
  EXPECT_EQ(s.keys.waits().size(), 1u);
  EXPECT_EQ(s.keys.discarded(), 0u);
  EXPECT_EQ(PictureOf(s.screen).Text(2, 1, 3), "34 ");
  EXPECT_THROW(s.Read(""), testing::ScriptEnded);
}

TEST(ReadLine, BellKeysAndKeysThatDoNothing) {
  struct Case {
    std::vector<Key> keys;
    int bells;
  };
  const Case cases[] = {
      {{Key::kUp, Key::kDown, Key::kPageUp, Key::kPageDown, Key::kCtrlHome, Key::kCtrlPageDown,
        ControlKey('G'), ControlKey('L'), ControlKey('^'), ControlKey('_'), Key::kOther},
       1},
      {{Key::kF1, Key::kF5, Key::kF10, Key::kF12, ControlKey('J')}, 0},
  };
  for (const Case& c : cases) {
    for (Key key : c.keys) {
      SCOPED_TRACE("key " + std::to_string(static_cast<int>(key)));
      // A fresh session for each key, so that a missing bell of one key cannot be made up for by
      // another.
      Session s;
      s.screen.MoveCursor(2, 1);
      s.keys.Type("ab").Press({key}).Press({Key::kEnter});
      EXPECT_EQ(s.Read(""), "ab");
      EXPECT_EQ(s.screen.TakeBells(), c.bells);
      ASSERT_EQ(s.keys.waits().size(), 3u);
      // The third wait comes after the key and before Enter: the key must have changed neither the
      // text nor the cursor, which stays in column 3 behind "ab".
      EXPECT_TRUE(Shows(s.keys.waits()[2], ScreenPicture('n').Paint(2, 1, "ab", 'n')));
      EXPECT_EQ(s.keys.waits()[2].cursorColumn(), 3);
    }
  }
}

TEST(ReadLine, CtrlTShowsAndHidesTheFunctionKeyLineWhileEditingGoesOn) {
  Session s;
  s.screen.SetColors(14, 1);
  s.screen.MoveCursor(10, 1);
  s.keys.Type("ab").Press({ControlKey('T')}).Type("c").Press({Key::kEnter});
  EXPECT_EQ(s.Read(""), "abc");

  ASSERT_EQ(s.keys.waits().size(), 4u);
  const TextScreen& shown = s.keys.waits()[2];
  EXPECT_TRUE(
      Shows(shown, ScreenPicture('n').Paint(10, 1, "ab", 'Y').SetRow(kRows, kFunctionKeyRow, "Y")));
  EXPECT_EQ(shown.cursorRow(), 10);
  EXPECT_EQ(shown.cursorColumn(), 3);
  EXPECT_EQ(PictureOf(s.screen).Text(10, 1, 4), "abc ");
  // The line belongs to the screen and not to the reply: it is still shown after Enter, until
  // Ctrl+T is pressed in a later reply.
  EXPECT_TRUE(s.screen.functionKeyLineShown());

  // A later move to row 25 fails until a second Ctrl+T.
  EXPECT_EQ(FailureOf([&] { s.screen.MoveCursor(25, 1); }), kIllegalFunctionCall);
  // FailureOf gives 0 when the call does not fail. Row 24 stays usable up to its last column; just
  // row 25 is taken by the function-key line.
  EXPECT_EQ(FailureOf([&] { s.screen.MoveCursor(24, 80); }), 0);
  s.keys.Press({ControlKey('T')}).Press({Key::kEnter});
  EXPECT_EQ(s.Read(""), "");
  EXPECT_FALSE(s.screen.functionKeyLineShown());
  EXPECT_EQ(PictureOf(s.screen).Row(kRows), "");
  EXPECT_EQ(FailureOf([&] { s.screen.MoveCursor(25, 1); }), 0);
}

TEST(ReadLine, BreakOffLeavesTheCursorAtTheEndOfTheTypedText) {
  struct Case {
    const char* name;
    int row, column;
    const char* prompt;
    std::size_t length;  // characters typed before the other keys
    std::vector<Key> keys;
    int cursorRow, cursorColumn;
  };
  // The expected cursor depends on the length of the text and not on where Left or Home had put
  // the position: "? " and five letters end before column 8. Ten letters from column 75 leave four
  // on row 6, hence column 5; ten from column 71 end in column 80, so the cursor is in column 1 of
  // row 6.
  const Case cases[] = {
      {"position in the middle", 5, 1, "? ", 5, {Key::kLeft, Key::kLeft, ControlKey('C')}, 5, 8},
      {"Ctrl+Break at the start", 5, 1, "? ", 5, {Key::kHome, Key::kBreak}, 5, 8},
      {"insert mode", 5, 1, "? ", 2, {Key::kInsert, Key::kLeft, ControlKey('C')}, 5, 5},
      {"empty line", 5, 1, "? ", 0, {ControlKey('C')}, 5, 3},
      {"text over two rows", 5, 75, "", 10, {Key::kHome, ControlKey('C')}, 6, 5},
      {"text ending in column 80", 5, 71, "", 10, {Key::kLeft, ControlKey('C')}, 6, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    s.screen.MoveCursor(c.row, c.column);
    const std::string typed = LowerLetters(c.length);
    if (c.length > 0) s.keys.Type(typed);
    for (Key key : c.keys) s.keys.Press({key});
    // Ctrl+C and Ctrl+Break leave ReadLine by an exception, so no result text is returned and no
    // Enter is needed in the script.
    EXPECT_THROW(s.Read(c.prompt), BreakOff);
    EXPECT_EQ(s.screen.cursorRow(), c.cursorRow);
    EXPECT_EQ(s.screen.cursorColumn(), c.cursorColumn);
    EXPECT_FALSE(s.screen.cursorVisible());  // no reply is awaited any more
    EXPECT_TRUE(s.keys.finished());
  }
}

}  // namespace
}  // namespace partseek
