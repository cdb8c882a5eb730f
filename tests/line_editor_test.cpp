// The key table of line input on the line model alone: each key and its
// Ctrl equivalent in both modes, the word moves, which keys end insert mode,
// the printable set, the 255-character limit and typed-ahead groups.
//
// A line is written as its text with a bar at the editing position, so
// "ab|cd" is the text "abcd" with the position before the c.
#include "console/line_editor.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace partseek {
namespace {

// Feeds keys to a LineEditor and checks the result it returns, the text, the position and insert
// mode. Expected lines are mostly strings with a bar: EditorAt turns such a string into an editor
// by pressing real keys, and State turns an editor back into a string to compare. The setup
// therefore leans on typing, Home, Right and Insert, and a fault in one of these can show up in
// many tests at once. Tables hold the cases, and each case starts from a fresh editor so that no
// edit carries over to the next.
constexpr bool kOverwrite = false;
constexpr bool kInsert = true;

// The position may equal the length, which puts the bar last: "abc" at 3 gives "abc|". A position
// beyond the length makes substr throw std::out_of_range.
std::string Marked(std::string_view text, std::size_t position) {
  return std::string(text.substr(0, position)) + '|' + std::string(text.substr(position));
}

std::string State(const LineEditor& editor) { return Marked(editor.text(), editor.position()); }

// Builds the line by typing it, then walks to the position and sets the mode.
LineEditor EditorAt(std::string_view state, bool insert) {
  // The first bar marks the position, so the text itself must not hold an earlier one. A state
  // without a bar makes erase throw, because npos lies past the end of the string.
  const std::size_t position = state.find('|');
  std::string text(state);
  text.erase(position, 1);
  LineEditor editor;
  // A new editor is in overwrite mode with its position at the end of the line, where a typed
  // character extends the text instead of replacing any of it.
  for (char c : text) editor.Apply(CharacterKey(static_cast<std::uint8_t>(c)));
  // Home and Right both end insert mode, so Insert has to be the last key pressed. Right is
  // pressed no more often than the text is long; one press further would add a blank to the line.
  // For "ab|cd" the keys are a, b, c, d, Home, Right, Right.
  editor.Apply(Key::kHome);
  for (std::size_t i = 0; i < position; ++i) editor.Apply(Key::kRight);
  if (insert) editor.Apply(Key::kInsert);
  // The ASSERT macros of GoogleTest return without a value and cannot stand in a function that
  // returns an editor. A failed setup is reported here and the calling test goes on, so read this
  // message before the failures that follow it.
  EXPECT_EQ(State(editor), state) << "could not set up the line";
  EXPECT_EQ(editor.insertMode(), insert) << "could not set up the mode";
  return editor;
}

// The number is the enumerator's value, which also tells character keys apart, so a failing row
// with several keys shows which of them was pressed.
std::string KeyName(Key key) { return "key " + std::to_string(static_cast<int>(key)); }

std::string ModeName(bool insert) { return insert ? "insert mode" : "overwrite mode"; }

// EditorAt depends on this state: its single press of Insert turns insert mode on only because a
// new editor starts with it off.
TEST(LineEditor, StartsEmptyAtPositionZeroInOverwriteMode) {
  const LineEditor editor;
  EXPECT_EQ(editor.text(), "");
  EXPECT_EQ(editor.position(), 0u);
  EXPECT_FALSE(editor.insertMode());
}

// Insert mode expected after the key: as it was, off whatever it was, or the opposite of what it
// was.
enum class Mode { kKeeps, kOff, kToggles };

// One row of the key table. The keys are alternatives, each pressed alone on its own editor, not a
// sequence; `before` and `after` are lines with a bar at the position.
struct KeyCase {
  std::vector<Key> keys;  // the key and the Ctrl combination that acts like it
  const char* before;
  KeyResult result;
  const char* after;
  Mode mode;
};

// Keys that act the same in both modes; the mode afterwards follows `mode`.
const KeyCase kModeIndependentKeys[] = {
    {{Key::kEnter, ControlKey('M')}, "ab|cd", KeyResult::kAccept, "ab|cd", Mode::kOff},
    {{Key::kEnter}, "|", KeyResult::kAccept, "|", Mode::kOff},

    {{Key::kBackspace, ControlKey('H')}, "ab|cd", KeyResult::kEdited, "a|cd", Mode::kKeeps},
    {{Key::kBackspace, ControlKey('H')}, "abc|", KeyResult::kEdited, "ab|", Mode::kKeeps},
    // At the start of a non-empty line it deletes the character at the position.
    {{Key::kBackspace, ControlKey('H')}, "|abc", KeyResult::kEdited, "|bc", Mode::kKeeps},
    {{Key::kBackspace, ControlKey('H')}, "|", KeyResult::kEdited, "|", Mode::kKeeps},

    {{Key::kDelete}, "ab|cd", KeyResult::kEdited, "ab|d", Mode::kKeeps},
    {{Key::kDelete}, "|abc", KeyResult::kEdited, "|bc", Mode::kKeeps},
    {{Key::kDelete}, "abc|", KeyResult::kEdited, "abc|", Mode::kKeeps},
    {{Key::kDelete}, "|", KeyResult::kEdited, "|", Mode::kKeeps},

    {{Key::kLeft, ControlKey(']')}, "ab|cd", KeyResult::kEdited, "a|bcd", Mode::kOff},
    {{Key::kLeft, ControlKey(']')}, "|abc", KeyResult::kEdited, "|abc", Mode::kOff},
    {{Key::kLeft, ControlKey(']')}, "|", KeyResult::kEdited, "|", Mode::kOff},

    {{Key::kRight, ControlKey('\\')}, "ab|cd", KeyResult::kEdited, "abc|d", Mode::kOff},
    // At the end it adds a blank, like the space bar.
    {{Key::kRight, ControlKey('\\')}, "abc|", KeyResult::kEdited, "abc |", Mode::kOff},
    {{Key::kRight, ControlKey('\\')}, "|", KeyResult::kEdited, " |", Mode::kOff},

    {{Key::kCtrlLeft, ControlKey('B')}, "ab cd|", KeyResult::kEdited, "ab |cd", Mode::kOff},
    {{Key::kCtrlLeft, ControlKey('B')}, "|ab", KeyResult::kEdited, "|ab", Mode::kOff},
    {{Key::kCtrlRight, ControlKey('F')}, "|ab cd", KeyResult::kEdited, "ab |cd", Mode::kOff},
    {{Key::kCtrlRight, ControlKey('F')}, "ab |cd", KeyResult::kEdited, "ab cd|", Mode::kOff},

    {{Key::kHome, ControlKey('K')}, "ab|cd", KeyResult::kEdited, "|abcd", Mode::kOff},
    {{Key::kHome, ControlKey('K')}, "|", KeyResult::kEdited, "|", Mode::kOff},
    {{Key::kEnd, ControlKey('N')}, "ab|cd", KeyResult::kEdited, "abcd|", Mode::kOff},
    {{Key::kEnd, ControlKey('N')}, "|", KeyResult::kEdited, "|", Mode::kOff},

    {{Key::kCtrlEnd, ControlKey('E')}, "ab|cd", KeyResult::kEdited, "ab|", Mode::kOff},
    {{Key::kCtrlEnd, ControlKey('E')}, "|abcd", KeyResult::kEdited, "|", Mode::kOff},
    {{Key::kCtrlEnd, ControlKey('E')}, "abcd|", KeyResult::kEdited, "abcd|", Mode::kOff},

    {{Key::kEscape, ControlKey('U')}, "ab|cd", KeyResult::kEdited, "|", Mode::kOff},
    {{Key::kEscape, ControlKey('U')}, "|", KeyResult::kEdited, "|", Mode::kOff},

    {{Key::kInsert, ControlKey('R')}, "ab|cd", KeyResult::kEdited, "ab|cd", Mode::kToggles},

    {{ControlKey('T')}, "ab|cd", KeyResult::kToggleFunctionKeyLine, "ab|cd", Mode::kKeeps},

    {{ControlKey('C'), Key::kBreak}, "ab|cd", KeyResult::kBreakOff, "ab|cd", Mode::kOff},

    {{ControlKey('J')}, "ab|cd", KeyResult::kEdited, "ab|cd", Mode::kOff},

    {{Key::kF1, Key::kF2, Key::kF3, Key::kF4, Key::kF5, Key::kF6, Key::kF7, Key::kF8, Key::kF9,
      Key::kF10, Key::kF11, Key::kF12},
     "ab|cd",
     KeyResult::kEdited,
     "ab|cd",
     Mode::kKeeps},

    // Every other key only sounds the bell.
    {{Key::kUp, Key::kDown, Key::kPageUp, Key::kPageDown, Key::kCtrlHome, Key::kCtrlPageDown,
      Key::kCtrlPageUp, ControlKey('G'), ControlKey('L'), ControlKey('^'), ControlKey('_'),
      Key::kOther, CharacterKey(0), CharacterKey(127)},
     "ab|cd",
     KeyResult::kBell,
     "ab|cd",
     Mode::kKeeps},
};

// Each row runs once for each key in each mode, so a row with two keys makes four checks. A key
// whose edit differs between the modes cannot be listed here, since a row has a single `after`.
TEST(LineEditor, KeyTableInBothModes) {
  for (const KeyCase& c : kModeIndependentKeys) {
    for (Key key : c.keys) {
      for (bool insert : {kOverwrite, kInsert}) {
        SCOPED_TRACE(KeyName(key) + " on \"" + c.before + "\" in " + ModeName(insert));
        LineEditor editor = EditorAt(c.before, insert);
        EXPECT_EQ(editor.Apply(key), c.result);
        EXPECT_EQ(State(editor), c.after);
        // Reads as three cases: kKeeps gives the old mode, kToggles its opposite, and kOff false,
        // because the comparison with kToggles fails. Starting in insert mode, they give true,
        // false and false.
        const bool mode = c.mode == Mode::kKeeps ? insert : c.mode == Mode::kToggles && !insert;
        EXPECT_EQ(editor.insertMode(), mode);
      }
    }
  }
}

// Keys whose edit depends on the mode: they never change it.
struct ModeCase {
  // Alternatives again, each tried on a fresh editor; `insert` is the mode both before and after
  // the key.
  std::vector<Key> keys;
  bool insert;
  const char* before;
  const char* after;
};

// An overwriting Tab at 3 in "abcdefghijk" writes five blanks over d to h and stops at 8, before
// the i. From 9 it needs seven blanks to reach 16: two cover j and k, and five lengthen the line.
// On a stop already, as at 8, it goes a full eight further. Inserting writes the same number of
// blanks but moves the old characters along.
const ModeCase kModeDependentKeys[] = {
    {{CharacterKey('X')}, kOverwrite, "ab|cd", "abX|d"},
    {{CharacterKey('X')}, kOverwrite, "abcd|", "abcdX|"},
    {{CharacterKey('X')}, kOverwrite, "|", "X|"},
    {{CharacterKey('X')}, kInsert, "ab|cd", "abX|cd"},
    {{CharacterKey('X')}, kInsert, "|abcd", "X|abcd"},
    {{CharacterKey('X')}, kInsert, "abcd|", "abcdX|"},
    {{CharacterKey(' ')}, kInsert, "ab|cd", "ab |cd"},

    // Tab: blanks up to the next line position that is a multiple of 8.
    {{Key::kTab, ControlKey('I')}, kOverwrite, "|abcdefghij", "        |ij"},
    {{Key::kTab, ControlKey('I')}, kOverwrite, "abc|defghijk", "abc     |ijk"},
    {{Key::kTab, ControlKey('I')}, kOverwrite, "abcdefg|hij", "abcdefg |ij"},
    {{Key::kTab, ControlKey('I')}, kOverwrite, "abcdefgh|", "abcdefgh        |"},
    {{Key::kTab, ControlKey('I')}, kOverwrite, "abcdefghi|jk", "abcdefghi       |"},
    {{Key::kTab, ControlKey('I')}, kOverwrite, "|", "        |"},
    {{Key::kTab, ControlKey('I')}, kInsert, "abc|de", "abc     |de"},
    {{Key::kTab, ControlKey('I')}, kInsert, "|ab", "        |ab"},
    {{Key::kTab, ControlKey('I')}, kInsert, "abcdefg|h", "abcdefg |h"},
    {{Key::kTab, ControlKey('I')}, kInsert, "abcdefgh|ij", "abcdefgh        |ij"},
};

TEST(LineEditor, PrintableKeysAndTabOverwriteOrInsertByMode) {
  for (const ModeCase& c : kModeDependentKeys) {
    for (Key key : c.keys) {
      SCOPED_TRACE(KeyName(key) + " on \"" + c.before + "\" in " + ModeName(c.insert));
      LineEditor editor = EditorAt(c.before, c.insert);
      // The rows stay well below the length limit, so kEdited is the only right result; refusals
      // are tested on full lines further down.
      EXPECT_EQ(editor.Apply(key), KeyResult::kEdited);
      EXPECT_EQ(State(editor), c.after);
      EXPECT_EQ(editor.insertMode(), c.insert);
    }
  }
}

// Both keys work on one shared mode, so either undoes the other: Insert turns it on, Ctrl-R off,
// Ctrl-R on again and Insert off.
TEST(LineEditor, InsertKeySwitchesBackAndForth) {
  LineEditor editor;
  editor.Apply(Key::kInsert);
  EXPECT_TRUE(editor.insertMode());
  editor.Apply(ControlKey('R'));
  EXPECT_FALSE(editor.insertMode());
  editor.Apply(ControlKey('R'));
  EXPECT_TRUE(editor.insertMode());
  editor.Apply(Key::kInsert);
  EXPECT_FALSE(editor.insertMode());
}

// Positions in "ab  cd.ef gh": words ab (0), cd (4), ef (7), gh (10).
TEST(LineEditor, WordMovesStopAtWordStartsOrTheEnds) {
  struct Case {
    Key key;
    std::size_t from, to;
  };
  // Going left from inside a word stops at that word's own start, 5 to 4, but from a start it goes
  // to the word before, 4 to 0. Going right passes over the rest of the current word and the
  // separators, 1 to 4. From 10 or 11 no later word begins, so the move ends at 12, the length of
  // the line.
  const Case cases[] = {
      {Key::kCtrlLeft, 12, 10},  {Key::kCtrlLeft, 11, 10},  {Key::kCtrlLeft, 10, 7},
      {Key::kCtrlLeft, 9, 7},    {Key::kCtrlLeft, 7, 4},    {Key::kCtrlLeft, 6, 4},
      {Key::kCtrlLeft, 5, 4},    {Key::kCtrlLeft, 4, 0},    {Key::kCtrlLeft, 3, 0},
      {Key::kCtrlLeft, 2, 0},    {Key::kCtrlLeft, 1, 0},    {Key::kCtrlLeft, 0, 0},
      {Key::kCtrlRight, 0, 4},   {Key::kCtrlRight, 1, 4},   {Key::kCtrlRight, 2, 4},
      {Key::kCtrlRight, 3, 4},   {Key::kCtrlRight, 4, 7},   {Key::kCtrlRight, 6, 7},
      {Key::kCtrlRight, 7, 10},  {Key::kCtrlRight, 9, 10},  {Key::kCtrlRight, 10, 12},
      {Key::kCtrlRight, 11, 12}, {Key::kCtrlRight, 12, 12},
  };
  const std::string text = "ab  cd.ef gh";
  for (const Case& c : cases) {
    for (bool insert : {kOverwrite, kInsert}) {
      SCOPED_TRACE(KeyName(c.key) + " from " + std::to_string(c.from) + " in " + ModeName(insert));
      // Starting in both modes shows that the move itself ends insert mode, even where the
      // position cannot change, as with Ctrl-Left at 0.
      LineEditor editor = EditorAt(Marked(text, c.from), insert);
      EXPECT_EQ(editor.Apply(c.key), KeyResult::kEdited);
      EXPECT_EQ(editor.position(), c.to);
      EXPECT_EQ(editor.text(), text);
      EXPECT_FALSE(editor.insertMode());
    }
  }
}

TEST(LineEditor, WordMovesOverLinesWithoutWords) {
  struct Case {
    Key key;
    const char* before;
    const char* after;
  };
  // With separators only, left runs to 0 and right to the length. A single word gives the same
  // ends, since no other word start lies in the way.
  const Case cases[] = {
      {Key::kCtrlLeft, " .,;|", "| .,;"},
      {Key::kCtrlRight, "| .,;", " .,;|"},
      {Key::kCtrlRight, "|abc", "abc|"},
      {Key::kCtrlLeft, "abc|", "|abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(KeyName(c.key) + " on \"" + c.before + "\"");
    LineEditor editor = EditorAt(c.before, kOverwrite);
    editor.Apply(c.key);
    EXPECT_EQ(State(editor), c.after);
  }
}

// A word is a run of 0-9, A-Z and a-z; every other character separates.
TEST(LineEditor, WordCharactersAreDigitsAndLettersOnly) {
  for (int code = 0; code < 256; ++code) {
    const Key key = CharacterKey(static_cast<std::uint8_t>(code));
    // A code that is not printable would act as a command or ring the bell instead of being stored
    // between the two letters. The printable control codes do stay in, and count as separators.
    if (!IsPrintableKey(key)) continue;
    SCOPED_TRACE("separator code " + std::to_string(code));
    // Codes from 128 up fall outside these ranges, so they separate words too.
    const bool word = (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z') ||
                      (code >= 'a' && code <= 'z');
    LineEditor editor;
    editor.Apply(CharacterKey('a'));
    editor.Apply(key);
    editor.Apply(CharacterKey('b'));

    // The line is a, the tested character, b. If the character belongs to a word, the three form
    // one word and the move right ends at 3; otherwise b begins a word at 2.
    editor.Apply(Key::kHome);
    editor.Apply(Key::kCtrlRight);
    EXPECT_EQ(editor.position(), word ? 3u : 2u);

    // The same line from the other end: one joined word takes the move back to 0, while a
    // separator stops it at the b, position 2.
    editor.Apply(Key::kEnd);
    editor.Apply(Key::kCtrlLeft);
    EXPECT_EQ(editor.position(), word ? 0u : 2u);
  }
}

TEST(LineEditor, PrintableSetIsCodes32To126And128To255AndElevenCtrlLetters) {
  // These Ctrl letters are stored in the line like text. The other fifteen letters have a row in
  // the key tables above, as editing keys or as keys that ring the bell.
  std::string ctrlLetters = "ADOPQSVWXYZ";
  for (int code = 0; code < 256; ++code) {
    SCOPED_TRACE("code " + std::to_string(code));
    const Key key = CharacterKey(static_cast<std::uint8_t>(code));
    bool printable = (code >= 32 && code <= 126) || code >= 128;
    // The comparison works because ControlKey gives the same key as CharacterKey for the matching
    // control code, so the loop over codes meets these letters too.
    for (char letter : ctrlLetters) printable = printable || key == ControlKey(letter);
    EXPECT_EQ(IsPrintableKey(key), printable);
    if (printable) {
      // Overwrite and insert both store the code itself.
      for (bool insert : {kOverwrite, kInsert}) {
        LineEditor editor = EditorAt("a|b", insert);
        EXPECT_EQ(editor.Apply(key), KeyResult::kEdited);
        // On "a|b" overwriting replaces the b and leaves two characters, while inserting keeps it
        // as a third. The position is 2 in both modes.
        const std::string expected = insert ? std::string("a") + static_cast<char>(code) + "b"
                                            : std::string("a") + static_cast<char>(code);
        EXPECT_EQ(editor.text(), expected);
        EXPECT_EQ(editor.position(), 2u);
      }
    }
  }
  // Goes by the numeric order of the enumerators from kDelete to kOther. A named key numbered
  // outside that range would not be checked here.
  for (int code = static_cast<int>(Key::kDelete); code <= static_cast<int>(Key::kOther); ++code) {
    SCOPED_TRACE("named key " + std::to_string(code));
    EXPECT_FALSE(IsPrintableKey(static_cast<Key>(code)));
  }
}

// Repeats a to z, so a shorter result is the beginning of a longer one, and a shifted or lost
// character shows in a comparison. It contains no bar, which lets Marked and EditorAt use it
// freely.
std::string Letters(std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) text += static_cast<char>('a' + i % 26);
  return text;
}

TEST(LineEditor, TypingFillsTheLineTo255AndRefusesThe256th) {
  LineEditor editor;
  for (char c : Letters(255)) {
    // ASSERT ends the test at the first refused key, as the checks below mean nothing on a line
    // that is not full.
    ASSERT_EQ(editor.Apply(CharacterKey(static_cast<std::uint8_t>(c))), KeyResult::kEdited);
  }
  EXPECT_EQ(editor.text(), Letters(255));
  EXPECT_EQ(editor.position(), 255u);
  EXPECT_EQ(editor.Apply(CharacterKey('x')), KeyResult::kBell);
  EXPECT_EQ(editor.text(), Letters(255));
  EXPECT_EQ(editor.position(), 255u);
}

// Keys on a full line: only those that would make it longer are refused, and
// a refused key leaves the line and the position as they were.
TEST(LineEditor, FullLineRefusesOnlyKeysThatWouldLengthenIt) {
  // `position` and `insert` describe the full line before the key; for a refused key
  // `positionAfter` repeats `position`.
  struct Case {
    const char* name;
    std::size_t position;
    bool insert;
    Key key;
    bool refused;
    std::size_t positionAfter;
  };
  // What counts is the length the key would lead to. Tab from 247 writes one blank and stops at
  // 248, which fits; from 248 or 250 the next stop is 256, one past the limit. An inserting Tab
  // would make 263 characters even at the start.
  const Case cases[] = {
      {"overwrite at the end", 255, kOverwrite, CharacterKey('x'), true, 255},
      {"overwrite inside", 100, kOverwrite, CharacterKey('x'), false, 101},
      {"overwrite the last character", 254, kOverwrite, CharacterKey('x'), false, 255},
      {"insert inside", 100, kInsert, CharacterKey('x'), true, 100},
      {"insert at the start", 0, kInsert, CharacterKey('x'), true, 0},
      {"Right at the end", 255, kOverwrite, Key::kRight, true, 255},
      {"Right inside", 100, kOverwrite, Key::kRight, false, 101},
      {"Tab overwriting inside", 0, kOverwrite, Key::kTab, false, 8},
      {"Tab overwriting up to the last character", 247, kOverwrite, Key::kTab, false, 248},
      {"Tab overwriting past the end", 250, kOverwrite, Key::kTab, true, 250},
      {"Tab overwriting 8 past the end", 248, kOverwrite, Key::kTab, true, 248},
      {"Tab inserting", 0, kInsert, Key::kTab, true, 0},
      {"Right at the end in insert mode", 255, kInsert, Key::kRight, true, 255},
  };
  const std::string full = Letters(255);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineEditor editor = EditorAt(Marked(full, c.position), c.insert);
    const KeyResult result = editor.Apply(c.key);
    EXPECT_EQ(result, c.refused ? KeyResult::kBell : KeyResult::kEdited);
    // Holds for accepted keys as well: on a full line they can only replace characters or move the
    // position.
    EXPECT_EQ(editor.text().size(), 255u);
    EXPECT_EQ(editor.position(), c.positionAfter);
    // The last table row matters most here: Right normally ends insert mode, but a refused Right
    // must leave it on.
    if (c.refused) {
      EXPECT_EQ(editor.text(), full);
      EXPECT_EQ(editor.insertMode(), c.insert);  // not even the mode changes
    }
  }
}

// Turns text into the key group that ApplyPrintable takes. The cast keeps codes from 128 up in the
// range 128 to 255 where char is signed.
std::vector<Key> Keys(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(CharacterKey(static_cast<std::uint8_t>(c)));
  return keys;
}

// A typed-ahead group on a line of letters: it goes in whole, or is refused
// whole with the bell. Each accepted row says by hand where the old letters
// resume after the group (overwriting covers as many as the group is long,
// inserting covers none) and how long the line is then.
TEST(LineEditor, TypedAheadGroupGoesInWholeOrNotAtAll) {
  struct Case {
    const char* name;
    std::size_t length, position;
    bool insert;
    std::size_t group;
    bool refused;
    // The defaults let refused rows leave out the last two values, which are read only for
    // accepted groups.
    std::size_t resumeAt = 0;     // accepted: the old letters from here follow the group
    std::size_t lengthAfter = 0;  // accepted: the new length
  };
  // Overwriting 10 characters at 245 in a line of 250 covers the last five and adds five, giving
  // 255; with 11 the line would reach 256 and the whole group is refused. Inserting adds the full
  // group length wherever the position is, so 250 leaves room for exactly five.
  const Case cases[] = {
      {"into an empty line", 0, 0, kOverwrite, 16, false, 0, 16},
      {"overwriting inside a short line", 20, 5, kOverwrite, 3, false, 8, 20},
      {"inserting inside a short line", 20, 5, kInsert, 3, false, 5, 23},
      {"filling the line at the end", 250, 250, kOverwrite, 5, false, 250, 255},
      {"one too many at the end", 250, 250, kOverwrite, 6, true},
      {"sixteen past the limit", 250, 250, kOverwrite, 16, true},
      {"overwriting across the end, fitting", 250, 245, kOverwrite, 10, false, 250, 255},
      {"overwriting across the end, one too many", 250, 245, kOverwrite, 11, true},
      {"overwriting inside a full line", 255, 10, kOverwrite, 16, false, 26, 255},
      {"inserting, fitting", 250, 0, kInsert, 5, false, 0, 255},
      {"inserting, one too many", 250, 0, kInsert, 6, true},
  };
  // Capitals and digits cannot be mistaken for the lower-case letters already in the line. No row
  // may ask for more than these 16 characters, because substr would quietly return a shorter
  // group.
  const std::string typed = "QRSTUVWXYZ012345";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LineEditor editor = EditorAt(Marked(Letters(c.length), c.position), c.insert);
    const std::string before = editor.text();
    const std::string group = typed.substr(0, c.group);

    // The group goes in by one call because separate Apply calls would store the part that fits:
    // at 250, five of six characters would be in the line before the bell.
    const KeyResult result = editor.ApplyPrintable(Keys(group));

    if (c.refused) {
      EXPECT_EQ(result, KeyResult::kBell);
      EXPECT_EQ(editor.text(), before);
      EXPECT_EQ(editor.position(), c.position);
    } else {
      EXPECT_EQ(result, KeyResult::kEdited);
      // Overwriting three characters at 5 in a line of 20 must give the first five letters, QRS,
      // then the old letters from index 8. Where `resumeAt` equals the old length, the last part
      // is empty.
      EXPECT_EQ(editor.text(), before.substr(0, c.position) + group + before.substr(c.resumeAt));
      EXPECT_EQ(editor.text().size(), c.lengthAfter);
      EXPECT_EQ(editor.position(), c.position + c.group);
    }
    // Stands outside the branches because neither an accepted nor a refused group may change the
    // mode.
    EXPECT_EQ(editor.insertMode(), c.insert);
  }
}

}  // namespace
}  // namespace partseek
