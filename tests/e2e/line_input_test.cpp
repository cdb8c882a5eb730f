// Line input at the main menu through real keys: each editing key's effect
// on the echoed line and the cursor, the line it makes the program accept,
// refused lines with "Redo from start", and quoted replies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/e2e_support.hpp"
#include "tests/e2e/program_screens.hpp"

namespace partseek::e2e {
namespace {

// Typed text, or a key named as tmux names it.
struct Input {
  // Chooses the call in Send: "Home" is one key when named, four letters when not.
  bool named;
  std::string keys;
};

Input Type(std::string text) { return {false, std::move(text)}; }
Input Press(std::string key) { return {true, std::move(key)}; }

// Sends the inputs one by one in their order and waits for nothing in between. A case that must
// see the screen change before its next key cannot go through one call of this.
void Send(TmuxSession& session, const std::vector<Input>& inputs) {
  for (const Input& input : inputs) {
    if (input.named) {
      session.SendKeys({input.keys});
    } else {
      session.SendText(input.keys);
    }
  }
}

// One row of the editing table: the inputs, the line and cursor they must leave on the screen, and
// how the program must then take that line.
struct EditCase {
  std::string name;
  std::vector<Input> inputs;
  std::string line;  // the edited line, as echoed from row 16, column 41
  int position;      // the editing position in it: the cursor's column is 41 + position
  bool ends;         // the line is read as 6 and ends the program; otherwise it is no choice
};

// GoogleTest prints a parameter with this, so a failure shows the case's name.
std::ostream& operator<<(std::ostream& out, const EditCase& c) { return out << c.name; }

// The exit is awaited first, so the picture and the terminal settings are checked only once the
// program can no longer change them.
void ExpectEnd(TmuxSession& session) {
  EXPECT_EQ(session.WaitForExit(), 0);
  AwaitScreen(session, ClearedScreen(), std::nullopt, "the screen cleared to blue");
  EXPECT_TRUE(RestoredTerminal(session));
}

class EditingKeyTest : public EndToEndTestWithParam<EditCase> {};

// Each case is checked twice: by the echoed line and cursor, then by what the program does with
// the line. The second check catches an edit that changed only the screen and not the text being
// read.
TEST_P(EditingKeyTest, EditsTheLineAndAcceptsIt) {
  const EditCase& c = GetParam();
  auto session = StartProgram();
  ReachMainMenu(*session);
  Send(*session, c.inputs);
  // The edited line must be seen before Enter, which replaces this screen. In InsertMode the line
  // is 67 with the cursor on the 7, position 1, so column 42 is expected.
  WaitForTexts(*session, MainMenu(c.line), Cursor{16, 41 + c.position, true}, "the edited line");
  session->SendKeys({"Enter"});
  // Blanks around the 6 do not matter, so "6 " and "        6" end the program. An empty line,
  // blanks alone, "67" and "6  0" lead to the notice.
  if (c.ends) {
    ExpectEnd(*session);
  } else {
    WaitForTexts(*session, InvalidSelectionNotice(), kInvalidSelectionCursor,
                 "the invalid selection notice");
  }
}

// A Ctrl key that stands for an editing key gets the same inputs and the same result as that key,
// so change such a pair together. Most lines are built so that a key without effect would leave
// something other than 6. In DeleteAfterLeft two Lefts go from behind 76 to the 7, and Delete
// leaves 6 at position 0. In LeftEndsInsertMode the Left cannot move from position 0 but switches
// inserting off, so the 6 replaces the 7. In CtrlRightGoesToTheNextWord the cursor goes from 0 to
// the 9 at position 2, and Ctrl+E leaves "6 ".
INSTANTIATE_TEST_SUITE_P(
    Keys, EditingKeyTest,
    ::testing::Values(
        EditCase{"DeleteAfterLeft",
                 {Type("76"), Press("Left"), Press("Left"), Press("DC")},
                 "6",
                 0,
                 true},
        EditCase{"CtrlBracketIsLeft",
                 {Type("76"), Press("C-]"), Press("C-]"), Press("DC")},
                 "6",
                 0,
                 true},
        EditCase{"DeleteAtTheEndDoesNothing", {Type("6"), Press("DC")}, "6", 1, true},
        EditCase{"Backspace", {Type("67"), Press("BSpace")}, "6", 1, true},
        EditCase{"CtrlHIsBackspace", {Type("67"), Press("C-h")}, "6", 1, true},
        EditCase{"BackspaceAtTheStartDeletesTheFirstCharacter",
                 {Type("6"), Press("Left"), Press("BSpace")},
                 "",
                 0,
                 false},
        EditCase{"BackspaceOnAnEmptyLineDoesNothing", {Press("BSpace"), Type("6")}, "6", 1, true},
        EditCase{"HomeThenOverwrite", {Type("7"), Press("Home"), Type("6")}, "6", 1, true},
        EditCase{"CtrlKIsHome", {Type("7"), Press("C-k"), Type("6")}, "6", 1, true},
        EditCase{"InsertMode", {Type("7"), Press("Home"), Press("IC"), Type("6")}, "67", 1, false},
        EditCase{
            "CtrlRIsInsert", {Type("7"), Press("Home"), Press("C-r"), Type("6")}, "67", 1, false},
        EditCase{"InsertTwiceIsOverwriteAgain",
                 {Type("7"), Press("Home"), Press("IC"), Press("IC"), Type("6")},
                 "6",
                 1,
                 true},
        EditCase{"LeftEndsInsertMode",
                 {Type("7"), Press("Home"), Press("IC"), Press("Left"), Type("6")},
                 "6",
                 1,
                 true},
        EditCase{"EndAfterHome",
                 {Type("689"), Press("Home"), Press("End"), Press("BSpace"), Press("BSpace")},
                 "6",
                 1,
                 true},
        EditCase{"CtrlNIsEnd",
                 {Type("689"), Press("Home"), Press("C-n"), Press("BSpace"), Press("BSpace")},
                 "6",
                 1,
                 true},
        EditCase{"CtrlEndDeletesToTheEnd",
                 {Type("6789"), Press("Home"), Press("Right"), Press("C-End")},
                 "6",
                 1,
                 true},
        EditCase{"CtrlEDeletesToTheEnd",
                 {Type("6789"), Press("Home"), Press("Right"), Press("C-e")},
                 "6",
                 1,
                 true},
        EditCase{"CtrlUDeletesTheLine", {Type("123"), Press("C-u"), Type("6")}, "6", 1, true},
        EditCase{"TabTypesBlanksToTheNextMultipleOfEight",
                 {Press("Tab"), Type("6")},
                 "        6",
                 9,
                 true},
        EditCase{"TabFromInsideTheFirstField",
                 {Type("12"), Press("Home"), Press("Tab")},
                 "        ",
                 8,
                 false},
        EditCase{"RightAtTheEndAddsABlank",
                 {Type("6"), Press("Right"), Press("Right"), Type("0")},
                 "6  0",
                 4,
                 false},
        EditCase{
            "RightAtTheEndAloneAddsTrailingBlanks", {Type("6"), Press("Right")}, "6 ", 2, true},
        EditCase{"CtrlLeftGoesToTheWordStarts",
                 {Type("9 6"), Press("C-Left"), Press("C-Left"), Press("DC"), Press("DC")},
                 "6",
                 0,
                 true},
        EditCase{"CtrlBIsCtrlLeft",
                 {Type("9 6"), Press("C-b"), Press("C-b"), Press("DC"), Press("DC")},
                 "6",
                 0,
                 true},
        EditCase{"CtrlRightGoesToTheNextWord",
                 {Type("6 9"), Press("Home"), Press("C-Right"), Press("C-e")},
                 "6 ",
                 2,
                 true},
        EditCase{"CtrlFIsCtrlRight",
                 {Type("6 9"), Press("Home"), Press("C-f"), Press("C-e")},
                 "6 ",
                 2,
                 true},
        EditCase{"UpOnlyRingsTheBell", {Type("6"), Press("Up")}, "6", 1, true},
        EditCase{"FunctionKeysDoNothing", {Type("6"), Press("F1"), Press("F12")}, "6", 1, true},
        EditCase{"CtrlJDoesNothing", {Type("6"), Press("C-j")}, "6", 1, true}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

// Stands apart from the editing table because the emptied line has to be awaited between Escape
// and the next key, which Send does not do.
TEST_F(EndToEndTest, EscapeDeletesTheWholeLine) {
  auto session = StartProgram();
  ReachMainMenu(*session);
  session->SendText("123");
  session->SendKeys({"Escape"});
  // A key right behind a lone Escape would read as an Alt combination.
  WaitForTexts(*session, MainMenu(), kMainMenuCursor, "the emptied line");
  // Shows that the line itself is empty and not just its cells: with 123 still held, the reply
  // would not be read as 6 and the program would not end.
  session->SendText("6");
  session->SendKeys({"Enter"});
  ExpectEnd(*session);
}

// An input that gives one character, with the glyph the terminal must show for it.
struct TypedCharacter {
  Input input;
  std::string glyph;  // of the code page 437 character it gives
};

std::ostream& operator<<(std::ostream& out, const TypedCharacter& c) { return out << c.input.keys; }

class TypedCharacterTest : public EndToEndTestWithParam<TypedCharacter> {};

// The character goes into the line after a 6 and shows as its glyph; the
// number read from the line ends before it, so the program ends.
TEST_P(TypedCharacterTest, IsEchoedAsItsGlyphAndKeptInTheLine) {
  auto session = StartProgram();
  ReachMainMenu(*session);
  session->SendText("6");
  Send(*session, {GetParam().input});
  // The glyph counts as one column however many bytes it has: the 6 is in column 41, the character
  // in 42, and the cursor stands in 43.
  AwaitScreen(*session, MainMenu("6" + GetParam().glyph), Cursor{16, 43, true},
              "the character's glyph");
  session->SendKeys({"Enter"});
  ExpectEnd(*session);
}

// The Ctrl keys that type a character, and a letter beyond ASCII.
INSTANTIATE_TEST_SUITE_P(
    Characters, TypedCharacterTest,
    ::testing::Values(
        TypedCharacter{Press("C-a"), "\u263a"}, TypedCharacter{Press("C-d"), "\u2666"},
        TypedCharacter{Press("C-o"), "\u263c"}, TypedCharacter{Press("C-p"), "\u25ba"},
        TypedCharacter{Press("C-q"), "\u25c4"}, TypedCharacter{Press("C-s"), "\u203c"},
        TypedCharacter{Press("C-v"), "\u25ac"}, TypedCharacter{Press("C-w"), "\u21a8"},
        TypedCharacter{Press("C-x"), "\u2191"}, TypedCharacter{Press("C-y"), "\u2193"},
        TypedCharacter{Press("C-z"), "\u2192"}, TypedCharacter{Type("\u00e9"), "\u00e9"}),
    [](const ::testing::TestParamInfo<TypedCharacter>& info) {
      // GoogleTest allows only letters, digits and underscores in a test name, so C-a becomes Ca,
      // and typed text gets a fixed word. Names must also differ within the suite, so a second
      // typed character would need a word of its own.
      std::string name = info.param.input.named ? info.param.input.keys : "Accented";
      std::erase(name, '-');
      return name;
    });

class RefusedReplyTest : public EndToEndTestWithParam<std::string> {};

// Unlike the prompt of the invalid selection notice, the menu's is not written again: the new
// reply starts at column 1 of row 19, right below the message.
TEST_P(RefusedReplyTest, SaysRedoFromStartAndReadsAgainBelow) {
  auto session = StartProgram();
  ReachMainMenu(*session);
  session->SendText(GetParam());
  session->SendKeys({"Enter"});
  // The refused reply stays on the screen, so the picture starts from the menu with that text
  // still in it.
  ScreenPicture refused = MainMenu(GetParam());
  refused.Paint(18, 1, "Redo from start", 'W');
  AwaitScreen(*session, refused, Cursor{19, 1, true}, "Redo from start");

  session->SendText("6");
  // Added to the same picture, so the old reply and the message must still be there beside the new
  // one.
  refused.Paint(19, 1, "6", 'W');
  AwaitScreen(*session, refused, Cursor{19, 2, true}, "the new reply on row 19");
  session->SendKeys({"Enter"});
  // The end shows that only the second reply counts; nothing of the refused one is put before the
  // 6.
  ExpectEnd(*session);
}

// A comma outside double quotes, or anything but blanks after the closing
// quote.
INSTANTIATE_TEST_SUITE_P(Replies, RefusedReplyTest,
                         ::testing::Values("1,2", "6,", ",", "\"6\"x", "\"6\" ,"));

class QuotedReplyTest : public EndToEndTestWithParam<std::string> {};

// The counterpart of the refused replies: the comma in "6,5" would be refused without the quotes.
// Within them it belongs to the text, and the number read stops before it, at 6.
TEST_P(QuotedReplyTest, KeepsTheCommaInsideQuotes) {
  auto session = StartProgram();
  ReachMainMenu(*session);
  session->SendText(GetParam());
  // The replies differ in length and the cursor is not the point here, so no position is given for
  // it.
  WaitForTexts(*session, MainMenu(GetParam()), std::nullopt, "the reply echoed");
  session->SendKeys({"Enter"});
  // Reaching the end proves that the quotes were taken off and that blanks outside them did no
  // harm; a refused reply would leave the program waiting on row 19.
  ExpectEnd(*session);
}

// Each accepted text begins with 6: the quoted text itself, with or without
// the closing quote.
INSTANTIATE_TEST_SUITE_P(Replies, QuotedReplyTest,
                         ::testing::Values("\"6,5\"", "  \"6,5\"  ", "\"6,5", "\"6\""));

}  // namespace
}  // namespace partseek::e2e
