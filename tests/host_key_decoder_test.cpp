// The key decoder fed byte by byte, with explicit time: control bytes, KEY_*
// codes, the escape sequences it knows, a lone Escape against a sequence,
// unknown sequences and Alt combinations, and UTF-8 valid and invalid.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "host/key_decoder.hpp"

// After the test headers: curses.h defines short macros such as OK and ERR.
#include <curses.h>

namespace partseek::host {
namespace {

constexpr int kGap = KeyDecoder::kSequenceGapMs;

void FeedBytes(KeyDecoder& decoder, std::string_view bytes) {
  for (char byte : bytes) decoder.Feed(static_cast<unsigned char>(byte));
}

std::vector<Key> TakeAll(KeyDecoder& decoder) {
  std::vector<Key> keys;
  while (auto key = decoder.Take()) keys.push_back(*key);
  return keys;
}

// The keys that `bytes` give when the input then pauses.
std::vector<Key> Decode(std::string_view bytes) {
  KeyDecoder decoder({});
  FeedBytes(decoder, bytes);
  decoder.NoInputFor(kGap);
  return TakeAll(decoder);
}

Key Char(char c) { return CharacterKey(static_cast<std::uint8_t>(c)); }

TEST(KeyDecoder, EveryPlainByteIsItsOwnCode) {
  for (int byte = 0; byte < 0x7F; ++byte) {
    if (byte == 0x1B) continue;  // Escape waits for what follows
    SCOPED_TRACE(byte);
    EXPECT_EQ(Decode(std::string(1, static_cast<char>(byte))),
              std::vector<Key>{CharacterKey(static_cast<std::uint8_t>(byte))});
  }
}

TEST(KeyDecoder, NamedControlBytes) {
  struct Case {
    char byte;
    Key key;
  };
  const Case cases[] = {
      {'\x7F', Key::kBackspace},  {'\x08', Key::kBackspace}, {'\r', Key::kEnter},
      {'\n', Key::kCtrlJ},        {'\t', Key::kTab},         {'\x03', ControlKey('C')},
      {'\x01', ControlKey('A')},  {'\x1A', ControlKey('Z')}, {'\x1C', CharacterKey(28)},
      {'\x1F', CharacterKey(31)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.byte));
    EXPECT_EQ(Decode(std::string(1, c.byte)), std::vector<Key>{c.key});
  }
}

TEST(KeyDecoder, NcursesKeyCodes) {
  struct Case {
    int code;
    Key key;
  };
  const Case cases[] = {
      {KEY_UP, Key::kUp},
      {KEY_DOWN, Key::kDown},
      {KEY_LEFT, Key::kLeft},
      {KEY_RIGHT, Key::kRight},
      {KEY_HOME, Key::kHome},
      {KEY_END, Key::kEnd},
      {KEY_IC, Key::kInsert},
      {KEY_DC, Key::kDelete},
      {KEY_PPAGE, Key::kPageUp},
      {KEY_NPAGE, Key::kPageDown},
      {KEY_BACKSPACE, Key::kBackspace},
      {KEY_ENTER, Key::kEnter},
      {KEY_SUSPEND, ControlKey('Z')},
      {KEY_F(1), Key::kF1},
      {KEY_F(2), Key::kF2},
      {KEY_F(3), Key::kF3},
      {KEY_F(4), Key::kF4},
      {KEY_F(5), Key::kF5},
      {KEY_F(6), Key::kF6},
      {KEY_F(7), Key::kF7},
      {KEY_F(8), Key::kF8},
      {KEY_F(9), Key::kF9},
      {KEY_F(10), Key::kF10},
      {KEY_F(11), Key::kF11},
      {KEY_F(12), Key::kF12},
      {KEY_F(13), Key::kOther},  // Shift+F1 on xterm
      {KEY_BTAB, Key::kOther},
      {KEY_SLEFT, Key::kOther},
      {KEY_B2, Key::kOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    KeyDecoder decoder({});
    decoder.Feed(c.code);
    EXPECT_FALSE(decoder.InSequence());
    EXPECT_EQ(TakeAll(decoder), std::vector<Key>{c.key});
  }
}

TEST(KeyDecoder, ExtendedKeyCodesFromTheTable) {
  // Codes as ncurses might assign them at run time; any value works.
  KeyDecoder decoder({{KEY_MAX + 7, Key::kCtrlLeft}, {KEY_MAX + 9, Key::kCtrlEnd}});
  for (int code : {KEY_MAX + 9, KEY_MAX + 7, KEY_MAX + 8}) decoder.Feed(code);
  EXPECT_EQ(TakeAll(decoder), (std::vector<Key>{Key::kCtrlEnd, Key::kCtrlLeft, Key::kOther}));
}

// Each sequence is followed by a plain character, which must come out on its
// own: the sequence ends exactly at its final byte.
TEST(KeyDecoder, KnownEscapeSequences) {
  struct Case {
    std::string_view bytes;
    Key key;
  };
  const Case cases[] = {
      {"\x1b[A", Key::kUp},
      {"\x1b[B", Key::kDown},
      {"\x1b[C", Key::kRight},
      {"\x1b[D", Key::kLeft},
      {"\x1bOA", Key::kUp},
      {"\x1bOB", Key::kDown},
      {"\x1bOC", Key::kRight},
      {"\x1bOD", Key::kLeft},
      {"\x1b[H", Key::kHome},
      {"\x1bOH", Key::kHome},
      {"\x1b[1~", Key::kHome},
      {"\x1b[7~", Key::kHome},
      {"\x1b[F", Key::kEnd},
      {"\x1bOF", Key::kEnd},
      {"\x1b[4~", Key::kEnd},
      {"\x1b[8~", Key::kEnd},
      {"\x1b[2~", Key::kInsert},
      {"\x1b[3~", Key::kDelete},
      {"\x1b[5~", Key::kPageUp},
      {"\x1b[6~", Key::kPageDown},
      {"\x1b[1;5D", Key::kCtrlLeft},
      {"\x1b[5D", Key::kCtrlLeft},
      {"\x1bOd", Key::kCtrlLeft},
      {"\x1b[1;5C", Key::kCtrlRight},
      {"\x1b[5C", Key::kCtrlRight},
      {"\x1bOc", Key::kCtrlRight},
      {"\x1b[1;5F", Key::kCtrlEnd},
      {"\x1b[4;5~", Key::kCtrlEnd},
      {"\x1b[8^", Key::kCtrlEnd},
      {"\x1b[1;5H", Key::kCtrlHome},
      {"\x1b[1;5~", Key::kCtrlHome},
      {"\x1b[7^", Key::kCtrlHome},
      {"\x1b[5;5~", Key::kCtrlPageUp},
      {"\x1b[5^", Key::kCtrlPageUp},
      {"\x1b[6;5~", Key::kCtrlPageDown},
      {"\x1b[6^", Key::kCtrlPageDown},
      {"\x1bOP", Key::kF1},
      {"\x1bOQ", Key::kF2},
      {"\x1bOR", Key::kF3},
      {"\x1bOS", Key::kF4},
      {"\x1b[11~", Key::kF1},
      {"\x1b[12~", Key::kF2},
      {"\x1b[13~", Key::kF3},
      {"\x1b[14~", Key::kF4},
      {"\x1b[[A", Key::kF1},
      {"\x1b[[E", Key::kF5},
      {"\x1b[15~", Key::kF5},
      {"\x1b[17~", Key::kF6},
      {"\x1b[18~", Key::kF7},
      {"\x1b[19~", Key::kF8},
      {"\x1b[20~", Key::kF9},
      {"\x1b[21~", Key::kF10},
      {"\x1b[23~", Key::kF11},
      {"\x1b[24~", Key::kF12},
      {"\x1bOM", Key::kEnter},
      {"\x1bOp", Char('0')},
      {"\x1bOy", Char('9')},
      {"\x1bOn", Char('.')},
      {"\x1bOm", Char('-')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(Decode(std::string(c.bytes) + "x"), (std::vector<Key>{c.key, Char('x')}));
  }
}

TEST(KeyDecoder, LoneEscapeAfterTheGap) {
  KeyDecoder decoder({});
  decoder.Feed(0x1B);
  EXPECT_TRUE(decoder.InSequence());
  decoder.NoInputFor(kGap - 1);
  EXPECT_EQ(decoder.Peek(), std::nullopt);
  decoder.NoInputFor(kGap);
  EXPECT_FALSE(decoder.InSequence());
  decoder.Feed('[');  // typed later: a character of its own
  decoder.Feed('A');
  EXPECT_EQ(TakeAll(decoder), (std::vector<Key>{Key::kEscape, Char('['), Char('A')}));
}

TEST(KeyDecoder, EscapeFollowedWithinTheGapStartsASequence) {
  KeyDecoder decoder({});
  decoder.Feed(0x1B);
  decoder.NoInputFor(kGap - 1);
  FeedBytes(decoder, "[A");
  EXPECT_EQ(TakeAll(decoder), std::vector<Key>{Key::kUp});
}

TEST(KeyDecoder, UnknownSequencesAndAltGiveOneOtherKey) {
  const std::string_view cases[] = {
      "\x1b[1;3A",                                      // Alt+Up
      "\x1b[1;2P",                                      // Shift+F1
      "\x1b[99~",                                       // no such key
      "\x1b[?1;2c",                                     // a device report with a private marker
      "\x1b[200~",                                      // start of a paste
      "\x1b[ q",                                        // with an intermediate byte
      "\x1bOE",                                         // keypad centre
      "\x1bO5P",                                        // SS3 with a modifier
      "\x1b[[Z",                                        // Linux console form with an unknown letter
      "\x1bx",                                          // Alt+x
      "\x1b\x7f",                                       // Alt+Backspace
      "\x1b\x1b[A",                                     // Alt+Up in the old form
      "\x1b\xc3\xa9",                                   // Alt+e acute
      "\x1b[123456789012345678901234567890123456789~",  // longer than any known one
  };
  for (std::string_view bytes : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    EXPECT_EQ(Decode(std::string(bytes) + "x"), (std::vector<Key>{Key::kOther, Char('x')}));
  }
}

TEST(KeyDecoder, AltWithAnNcursesKeyIsOtherKey) {
  KeyDecoder decoder({});
  decoder.Feed(0x1B);
  decoder.Feed(KEY_UP);
  decoder.Feed('x');
  EXPECT_EQ(TakeAll(decoder), (std::vector<Key>{Key::kOther, Char('x')}));
}

TEST(KeyDecoder, RepeatedEscapes) {
  struct Case {
    std::string_view bytes;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"\x1b\x1b", {Key::kOther}},                    // Alt+Escape
      {"\x1b\x1b\x1b", {Key::kOther, Key::kEscape}},  // the third starts afresh
      {"\x1b\x1b\x1b[A", {Key::kOther, Key::kUp}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(Decode(c.bytes), c.keys);
  }
}

TEST(KeyDecoder, CutOffSequences) {
  struct Case {
    std::string_view bytes;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"\x1b[", {Key::kOther}},  // the gap ends them
      {"\x1bO", {Key::kOther}},
      {"\x1b[1;5", {Key::kOther}},
      {"\x1b[[", {Key::kOther}},
      {"\x1b[1;\r", {Key::kOther, Key::kEnter}},  // a control byte ends them
      {"\x1b[\x1b[A", {Key::kOther, Key::kUp}},
      {"\x1b[[1x", {Key::kOther, Char('1'), Char('x')}},
      {"\x1bO\xc3\xa9", {Key::kOther, CharacterKey(130)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(Decode(c.bytes), c.keys);
  }
}

TEST(KeyDecoder, NcursesKeyCutsASequenceShort) {
  KeyDecoder decoder({});
  FeedBytes(decoder, "\x1b[1");
  decoder.Feed(KEY_HOME);
  EXPECT_EQ(TakeAll(decoder), (std::vector<Key>{Key::kOther, Key::kHome}));
}

TEST(KeyDecoder, Utf8Characters) {
  struct Case {
    std::string_view bytes;
    Key key;
  };
  const Case cases[] = {
      {"\xc3\xa9", CharacterKey(130)},      // e acute
      {"\xc3\x87", CharacterKey(128)},      // C cedilla
      {"\xe2\x95\x91", CharacterKey(186)},  // double vertical box line
      {"\xce\xa9", CharacterKey(234)},      // Omega
      {"\xe2\x98\xba", CharacterKey(1)},    // smiling face
      {"\xe2\x8c\x82", CharacterKey(127)},  // house
      {"\xc2\xa0", CharacterKey(255)},      // no-break space
      {"\xe2\x82\xac", Key::kOther},        // euro sign
      {"\xe4\xb8\xad", Key::kOther},        // a CJK ideograph
      {"\xf0\x9f\x98\x80", Key::kOther},    // an emoji
      {"\xf4\x8f\xbf\xbf", Key::kOther},    // U+10FFFF
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(Decode(std::string(c.bytes) + "x"), (std::vector<Key>{c.key, Char('x')}));
  }
}

TEST(KeyDecoder, InvalidUtf8NeverSwallowsWhatFollows) {
  const Key o = Key::kOther;
  struct Case {
    std::string_view bytes;
    std::vector<Key> keys;  // before the "ab" that follows every case
  };
  const Case cases[] = {
      {"\x80", {o}},  // a stray continuation byte
      {"\xbf\xbf", {o, o}},
      {"\xc0\xaf", {o, o}},                // overlong slash
      {"\xe0\x80\x80", {o, o, o}},         // overlong
      {"\xed\xa0\x80", {o, o, o}},         // a surrogate
      {"\xf4\x90\x80\x80", {o, o, o, o}},  // above U+10FFFF
      {"\xf5", {o}},
      {"\xff", {o}},
      {"\xc3", {o}},  // cut short by a plain character
      {"\xe2\x95", {o}},
      {"\xf0\x9f\x98", {o}},
      {"\xc3\xc3\xa9", {o, CharacterKey(130)}},  // cut short by a new character
      {"\xc3\x1b[A", {o, Key::kUp}},             // cut short by a sequence
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    std::vector<Key> expected = c.keys;
    expected.push_back(Char('a'));
    expected.push_back(Char('b'));
    EXPECT_EQ(Decode(std::string(c.bytes) + "ab"), expected);
  }
}

TEST(KeyDecoder, CharacterCutShortByTheGap) {
  KeyDecoder decoder({});
  FeedBytes(decoder, "\xe2\x95");
  EXPECT_TRUE(decoder.InSequence());
  decoder.NoInputFor(kGap - 1);
  EXPECT_EQ(decoder.Peek(), std::nullopt);
  decoder.NoInputFor(kGap);
  decoder.Feed(0x91);  // the rest, too late: a stray byte
  decoder.Feed('a');
  EXPECT_EQ(TakeAll(decoder), (std::vector<Key>{Key::kOther, Key::kOther, Char('a')}));
}

TEST(KeyDecoder, PeekKeepsTheKeyAndTakeGoesInOrder) {
  KeyDecoder decoder({});
  FeedBytes(decoder, "ab");
  EXPECT_EQ(decoder.Peek(), Char('a'));
  EXPECT_EQ(decoder.Peek(), Char('a'));
  EXPECT_EQ(decoder.Take(), Char('a'));
  EXPECT_EQ(decoder.Take(), Char('b'));
  EXPECT_EQ(decoder.Take(), std::nullopt);
}

TEST(KeyDecoder, ClearDropsKeysAndTheSequenceUnderWay) {
  KeyDecoder decoder({});
  FeedBytes(decoder, "ab\x1b[");
  decoder.Clear();
  EXPECT_FALSE(decoder.InSequence());
  EXPECT_EQ(decoder.Peek(), std::nullopt);
  decoder.Feed('A');
  EXPECT_EQ(TakeAll(decoder), std::vector<Key>{Char('A')});
}

}  // namespace
}  // namespace partseek::host
