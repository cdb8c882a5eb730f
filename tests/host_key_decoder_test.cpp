// The key decoder fed byte by byte, with explicit time: control bytes, the
// escape sequences it knows and those of a terminal description, a lone
// Escape against a sequence, slow sequences, terminal reports consumed
// whole, unknown sequences and Alt combinations, UTF-8 valid and invalid,
// glyphs of control codes, and a single-byte character set.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/key_decoder.hpp"

namespace partseek::host {
namespace {

using namespace std::string_view_literals;

constexpr int kEscapeGap = KeyDecoder::kEscapeGapMs;
constexpr int kSequenceGap = KeyDecoder::kSequenceGapMs;

std::vector<Key> TakeAll(KeyDecoder& decoder) {
  std::vector<Key> keys;
  while (auto key = decoder.Take()) keys.push_back(*key);
  return keys;
}

// The keys that `bytes` give when the input then pauses for long.
std::vector<Key> Decode(std::string_view bytes, KeyDecoderSetup setup = {}) {
  KeyDecoder decoder(std::move(setup));
  decoder.Feed(bytes);
  decoder.NoInputFor(kSequenceGap);
  return TakeAll(decoder);
}

// Input as it comes from a slow link: bytes, then a quiet time.
struct Burst {
  std::string_view bytes;
  int quietMs;
};

// As a caller sees time pass: the quiet time grows by one millisecond at a
// time, and the decoder hears of each step.
std::vector<Key> DecodeSlowly(const std::vector<Burst>& bursts) {
  KeyDecoder decoder;
  for (const Burst& burst : bursts) {
    decoder.Feed(burst.bytes);
    for (int quiet = 1; quiet <= burst.quietMs; ++quiet) decoder.NoInputFor(quiet);
  }
  decoder.NoInputFor(kSequenceGap);
  return TakeAll(decoder);
}

Key Char(char c) { return CharacterKey(static_cast<std::uint8_t>(c)); }

// UTF-8 of a code point below U+10000.
std::string Utf8(char32_t point) {
  std::string text;
  if (point < 0x80) {
    text += static_cast<char>(point);
  } else if (point < 0x800) {
    text += static_cast<char>(0xC0 | (point >> 6));
    text += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (point >> 12));
    text += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (point & 0x3F));
  }
  return text;
}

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

TEST(KeyDecoder, WaitLimitFollowsWhatIsBegun) {
  struct Case {
    std::string_view bytes;
    int limitMs;
  };
  const Case cases[] = {
      {"", -1},
      {"a", -1},
      {"\x1b", kEscapeGap},
      {"\x1b\x1b", kEscapeGap},  // Alt with Escape, or with what follows
      {"\x1b[", kSequenceGap},
      {"\x1bO", kSequenceGap},
      {"\x1b[1;5", kSequenceGap},
      {"\x1b[[", kSequenceGap},
      {"\x1b[M", kSequenceGap},  // a mouse report's three bytes to come
      {"\x1b[M !", kSequenceGap},
      {"\x1b]", kSequenceGap},
      {"\x1b]0;title\x1b", kSequenceGap},  // a terminator half come
      {"\x1bP", kSequenceGap},
      {"\x1b_", kSequenceGap},
      {"\x1b^", kSequenceGap},
      {"\x1bX", kSequenceGap},
      {"\xc3", kSequenceGap},
      {"\xe2\x95", kSequenceGap},
      {"\x1b\xc3", kSequenceGap},  // Alt with a character begun
      {"\x1b[A", -1},
      {"\x1b[M !!", -1},
      {"\x1b]0;title\a", -1},
      {"\x1b]0;title\x1b\\", -1},
      {"\xe2\x95\x91", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    KeyDecoder decoder;
    decoder.Feed(c.bytes);
    EXPECT_EQ(decoder.WaitLimitMs(), c.limitMs);
    EXPECT_EQ(decoder.InSequence(), c.limitMs != -1);
  }
}

// Just before its gap, what is begun waits; at the gap it ends, and what is
// typed later is a key of its own.
TEST(KeyDecoder, TheGapEndsWhatIsBegun) {
  struct Case {
    std::string_view bytes;
    int gapMs;
    Key key;  // given at the gap
  };
  const Case cases[] = {
      {"\x1b", kEscapeGap, Key::kEscape},
      {"\x1b\x1b", kEscapeGap, Key::kOther},  // Alt+Escape
      {"\x1b[", kSequenceGap, Key::kOther},
      {"\x1bO", kSequenceGap, Key::kOther},
      {"\x1b[1;5", kSequenceGap, Key::kOther},
      {"\x1b[[", kSequenceGap, Key::kOther},
      {"\x1b[M", kSequenceGap, Key::kOther},
      {"\x1b[M a", kSequenceGap, Key::kOther},
      {"\x1b]0;title", kSequenceGap, Key::kOther},
      {"\x1b]0;title\x1b", kSequenceGap, Key::kOther},
      {"\x1bPq", kSequenceGap, Key::kOther},
      {"\xe2\x95", kSequenceGap, Key::kOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    KeyDecoder decoder;
    decoder.Feed(c.bytes);
    decoder.NoInputFor(c.gapMs - 1);
    EXPECT_TRUE(decoder.InSequence());
    EXPECT_EQ(decoder.Peek(), std::nullopt);
    decoder.NoInputFor(c.gapMs);
    EXPECT_FALSE(decoder.InSequence());
    decoder.Feed("[A");  // typed later: characters of their own
    EXPECT_EQ(TakeAll(decoder), (std::vector<Key>{c.key, Char('['), Char('A')}));
  }
}

TEST(KeyDecoder, AWaitingEscapeEndsAtItsOwnGapEvenWhenReportedLate) {
  KeyDecoder decoder;
  decoder.Feed(0x1B);
  decoder.NoInputFor(5 * kSequenceGap);
  EXPECT_EQ(TakeAll(decoder), std::vector<Key>{Key::kEscape});
  EXPECT_FALSE(decoder.InSequence());
}

// Once the byte after the Escape has come, a slow link may hold the rest
// back for almost the whole sequence gap, again and again.
TEST(KeyDecoder, SlowSequencesStillDecode) {
  struct Case {
    std::vector<Burst> bursts;
    std::vector<Key> keys;
  };
  const int slow = kSequenceGap - 1;
  const Case cases[] = {
      {{{"\x1b", kEscapeGap - 1}, {"[A", 0}}, {Key::kUp}},
      {{{"\x1b[", 100}, {"A", 0}}, {Key::kUp}},
      {{{"\x1b[", slow}, {"A", 0}}, {Key::kUp}},
      {{{"\x1bO", 900}, {"B", 0}}, {Key::kDown}},
      {{{"\x1b[1", slow}, {";", slow}, {"5", slow}, {"D", 0}}, {Key::kCtrlLeft}},
      {{{"\x1b[[", slow}, {"A", 0}}, {Key::kF1}},
      {{{"\x1b[2", 500}, {"4~x", 0}}, {Key::kF12, Char('x')}},
      {{{"\x1b[<0;10;", slow}, {"20M", 0}}, {Key::kOther}},
      {{{"\x1b[M", slow}, {" ", slow}, {"!!x", 0}}, {Key::kOther, Char('x')}},
      {{{"\x1b]11;rgb:0/0/0", slow}, {"\x1b", slow}, {"\\x", 0}}, {Key::kOther, Char('x')}},
      {{{"\xe2\x95", slow}, {"\x91", 0}}, {CharacterKey(186)}},
      {{{"\x1b[200~", slow}, {"ab", slow}, {"\x1b[201", slow}, {"~c", 0}},
       {Char('a'), Char('b'), Char('c')}},
  };
  for (const Case& c : cases) {
    std::string all;
    for (const Burst& burst : c.bursts) all += burst.bytes;
    SCOPED_TRACE(testing::PrintToString(all));
    EXPECT_EQ(DecodeSlowly(c.bursts), c.keys);
  }
}

TEST(KeyDecoder, EscapeFollowedWithinTheGapStartsASequence) {
  KeyDecoder decoder;
  decoder.Feed(0x1B);
  decoder.NoInputFor(kEscapeGap - 1);
  decoder.Feed("[A");
  EXPECT_EQ(TakeAll(decoder), std::vector<Key>{Key::kUp});
}

// Reports a terminal sends on its own, each followed by a typed character:
// whatever the report holds, it is one kOther and no text.
TEST(KeyDecoder, TerminalReportsAreConsumedWhole) {
  const std::string_view cases[] = {
      "\x1b[<0;10;20M"sv,                // mouse button pressed, extended form
      "\x1b[<0;10;20m"sv,                // and released
      "\x1b[<64;1;1M"sv,                 // the wheel
      "\x1b[12;40R"sv,                   // cursor position
      "\x1b[?1;2c"sv,                    // device attributes
      "\x1b[>0;95;0c"sv,                 // secondary device attributes
      "\x1b[=1;2c"sv,                    // with another private marker
      "\x1b[?2004;1$y"sv,                // a mode report, with an intermediate byte
      "\x1b[I"sv,                        // focus in
      "\x1b[O"sv,                        // focus out
      "\x1b[M !!"sv,                     // mouse, three raw bytes
      "\x1b[M\x1b[A"sv,                  // whose bytes look like a key
      "\x1b[M\xff\xc3\x80"sv,            // or are not text at all
      "\x1b[M\x00\r\x7f"sv,              // or are controls
      "\x1b]11;rgb:0000/0000/0000\a"sv,  // colour query answers
      "\x1b]11;rgb:0000/0000/0000\x1b\\"sv,
      "\x1b]2;caf\xc3\xa9\nsecond line\r\a"sv,  // a title with UTF-8 and line ends
      "\x1b]0;\xff\xfe\x80\a"sv,                // bytes that are no UTF-8
      "\x1b]52;c;\x1a\x03\x7f\x08\t\x00\a"sv,   // control bytes inside
      "\x1b]0;[A\x1b\\"sv,                      // a key's bytes inside
      "\x1bP1$r0m\x1b\\"sv,                     // a device control string
      "\x1bP>|terminal 1.0\x1b\\"sv,
      "\x1b_Gi=1;OK\x1b\\"sv,          // an application program command
      "\x1b^private message\x1b\\"sv,  // a privacy message
      "\x1bXstart of string\x1b\\"sv,  // a start-of-string string
      "\x1b]\a"sv,                     // empty
  };
  for (std::string_view bytes : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    EXPECT_EQ(Decode(std::string(bytes) + "x"), (std::vector<Key>{Key::kOther, Char('x')}));
  }
}

// However long a report or sequence runs, it ends as one kOther, and the
// part that is kept never makes it look like a key.
TEST(KeyDecoder, LongReportsAndSequences) {
  const std::string many(10000, '1');
  const std::string cases[] = {
      "\x1b[" + many + "~",
      "\x1b[1;5" + std::string(100, ';') + "D",
      "\x1b[" + std::string(200, '?') + "A",
      "\x1b[1" + std::string(40, ' ') + "~",
      "\x1bO" + many + "P",
      "\x1b]0;" + many + "\a",
      "\x1bP" + std::string(5000, '\xe9') + "\x1b\\",
      "\x1b_" + std::string(5000, '\n') + "\x1b\\",
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes.substr(0, 12)));
    EXPECT_EQ(Decode(bytes + "x"), (std::vector<Key>{Key::kOther, Char('x')}));
  }
}

TEST(KeyDecoder, PasteMarkersGiveNoKey) {
  struct Case {
    std::string_view bytes;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"\x1b[200~ab\x1b[201~c", {Char('a'), Char('b'), Char('c')}},
      {"\x1b[200~\x1b[201~", {}},
      {"\x1b[200~\r\n\t\x1b[201~", {Key::kEnter, Key::kCtrlJ, Key::kTab}},
      {"\x1b[200~\x1b[A\xc3\xa9\x1b[201~", {Key::kUp, CharacterKey(130)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(Decode(c.bytes), c.keys);
  }
}

TEST(KeyDecoder, AnEscapeOtherThanTheTerminatorEndsAString) {
  struct Case {
    std::string_view bytes;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"\x1b]0;title\x1b[A", {Key::kOther, Key::kUp}},
      {"\x1bPq\x1bx", {Key::kOther, Key::kOther}},           // then Alt+x
      {"\x1b]0;title\x1b\x1b", {Key::kOther, Key::kOther}},  // then Alt+Escape
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(Decode(c.bytes), c.keys);
  }
}

TEST(KeyDecoder, UnknownSequencesAndAltGiveOneOtherKey) {
  const std::string_view cases[] = {
      "\x1b[1;3A",                                      // Alt+Up
      "\x1b[1;2P",                                      // Shift+F1
      "\x1b[99~",                                       // no such key
      "\x1b[ q",                                        // with an intermediate byte
      "\x1b[1M",                                        // M with a parameter: no mouse report
      "\x1bOE",                                         // keypad centre
      "\x1bO5P",                                        // SS3 with a modifier
      "\x1b[[Z",                                        // Linux console form with an unknown letter
      "\x1bx",                                          // Alt+x
      "\x1b\x7f",                                       // Alt+Backspace
      "\x1b\x1b[A",                                     // Alt+Up in the old form
      "\x1b\x1b]0;t\a",                                 // Alt with a string
      "\x1b\xc3\xa9",                                   // Alt+e acute
      "\x1b[123456789012345678901234567890123456789~",  // longer than any known one
  };
  for (std::string_view bytes : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    EXPECT_EQ(Decode(std::string(bytes) + "x"), (std::vector<Key>{Key::kOther, Char('x')}));
  }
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

TEST(KeyDecoder, TerminalKeysComeBeforeTheBuiltInTable) {
  // As a terminal description might give them: function and page keys
  // without parameters, an arrow as Escape and a letter, a body outside the
  // usual grammar, and one sequence with another meaning than the table's.
  const KeyDecoderSetup setup{{{"[M", Key::kF1},
                               {"[N", Key::kF2},
                               {"[I", Key::kPageUp},
                               {"A", Key::kUp},
                               {"[7$", Key::kHome},
                               {"[4~", Key::kF4}},
                              std::nullopt};
  struct Case {
    std::string_view bytes;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"\x1b[Mabc", {Key::kF1, Char('a'), Char('b'), Char('c')}},  // no mouse report
      {"\x1b[N", {Key::kF2}},
      {"\x1b[I", {Key::kPageUp}},
      {"\033A", {Key::kUp}},  // octal: a hex escape would take in the letter
      {"\x1b[7$x", {Key::kHome, Char('x')}},
      {"\x1b[4~", {Key::kF4}},
      {"\x1b\033A", {Key::kOther}},  // with Alt
      {"\x1b[A", {Key::kUp}},        // the table still applies
      {"\x1b[1;5D", {Key::kCtrlLeft}},
      {"\x1b[8~", {Key::kEnd}},
      {"\033B", {Key::kOther}},  // Alt+B
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(Decode(c.bytes, setup), c.keys);
  }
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
      {"\xc2\xa0", CharacterKey(255)},      // no-break space
      {"\xe2\x8c\x82", Key::kOther},        // house, code 127
      {"\xc2\x9b", Key::kOther},            // a C1 control written as UTF-8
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

// Code page 437's picture glyphs of the codes 1 to 31 and 127. Only the
// codes that line input stores as characters come back as characters; the
// rest, typed as glyphs, must not act as Ctrl+C, Enter, Escape and the like.
TEST(KeyDecoder, GlyphsOfControlCodesAreNeverControlKeys) {
  struct Case {
    char32_t glyph;
    std::uint8_t code;
    bool stored;
  };
  const Case cases[] = {
      {U'\u263A', 1, true},   {U'\u263B', 2, false},   {U'\u2665', 3, false},
      {U'\u2666', 4, true},   {U'\u2663', 5, false},   {U'\u2660', 6, false},
      {U'\u2022', 7, false},  {U'\u25D8', 8, false},   {U'\u25CB', 9, false},
      {U'\u25D9', 10, false}, {U'\u2642', 11, false},  {U'\u2640', 12, false},
      {U'\u266A', 13, false}, {U'\u266B', 14, false},  {U'\u263C', 15, true},
      {U'\u25BA', 16, true},  {U'\u25C4', 17, true},   {U'\u2195', 18, false},
      {U'\u203C', 19, true},  {U'\u00B6', 20, false},  {U'\u00A7', 21, false},
      {U'\u25AC', 22, true},  {U'\u21A8', 23, true},   {U'\u2191', 24, true},
      {U'\u2193', 25, true},  {U'\u2192', 26, true},   {U'\u2190', 27, false},
      {U'\u221F', 28, false}, {U'\u2194', 29, false},  {U'\u25B2', 30, false},
      {U'\u25BC', 31, false}, {U'\u2302', 127, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    const Key expected = c.stored ? CharacterKey(c.code) : Key::kOther;
    EXPECT_EQ(KeyOfGlyph(c.glyph), expected);
    EXPECT_EQ(Decode(Utf8(c.glyph) + "x"), (std::vector<Key>{expected, Char('x')}));
  }
}

TEST(KeyDecoder, KeyOfOtherGlyphs) {
  struct Case {
    char32_t glyph;
    Key key;
  };
  const Case cases[] = {
      {U'A', Char('A')},
      {U' ', Char(' ')},
      {U'~', Char('~')},
      {U'\u00E9', CharacterKey(130)},  // e acute
      {U'\u00A0', CharacterKey(255)},  // no-break space
      {U'\u03A9', CharacterKey(234)},  // Omega
      {U'\u2551', CharacterKey(186)},  // double vertical box line
      {U'\u25A0', CharacterKey(254)},  // black square
      {U'\u20AC', Key::kOther},        // euro sign: not in code page 437
      {U'\u0003', Key::kOther},        // controls are no glyphs
      {U'\r', Key::kOther},
      {U'\u001B', Key::kOther},
      {U'\u007F', Key::kOther},
      {U'\0', Key::kOther},
      {U'\U0010FFFF', Key::kOther},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<std::uint32_t>(c.glyph));
    EXPECT_EQ(KeyOfGlyph(c.glyph), c.key);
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
  KeyDecoder decoder;
  decoder.Feed("\xe2\x95");
  decoder.NoInputFor(kSequenceGap);
  decoder.Feed(0x91);  // the rest, too late: a stray byte
  decoder.Feed('a');
  EXPECT_EQ(TakeAll(decoder), (std::vector<Key>{Key::kOther, Key::kOther, Char('a')}));
}

// A single-byte character set: each byte from 0x80 is its key in the table,
// at once, never the start of a UTF-8 character.
TEST(KeyDecoder, EightBitBytesAreLookedUp) {
  EightBitKeys table;
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = CharacterKey(static_cast<std::uint8_t>(255 - i));
  }
  const KeyDecoderSetup setup{{}, table};
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    SCOPED_TRACE(byte);
    KeyDecoder decoder(setup);
    decoder.Feed(static_cast<std::uint8_t>(byte));
    EXPECT_FALSE(decoder.InSequence());
    EXPECT_EQ(TakeAll(decoder),
              std::vector<Key>{CharacterKey(static_cast<std::uint8_t>(255 - (byte - 0x80)))});
  }
}

TEST(KeyDecoder, EightBitBytesInSequencesAndStrings) {
  EightBitKeys table;
  table.fill(Key::kOther);
  table[0xE9 - 0x80] = CharacterKey(130);  // e acute
  table[0xC7 - 0x80] = CharacterKey(128);  // C cedilla
  table[0xA0 - 0x80] = CharacterKey(255);  // no-break space
  const KeyDecoderSetup setup{{}, table};
  struct Case {
    std::string_view bytes;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"\xe9\xc7\xa0x", {CharacterKey(130), CharacterKey(128), CharacterKey(255), Char('x')}},
      {"\xc3\xa9", {Key::kOther, Key::kOther}},  // UTF-8 is two bytes of the set here
      {"\x1b\xe9", {Key::kOther}},               // Alt with a character
      {"\x1b[1\xe9", {Key::kOther, CharacterKey(130)}},
      {"\x1b]0;caf\xe9\a", {Key::kOther}},
      {"\x1b[M\xe9\xe9\xe9x", {Key::kOther, Char('x')}},
      {"\x1b[A", {Key::kUp}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
    EXPECT_EQ(Decode(c.bytes, setup), c.keys);
  }
}

TEST(KeyDecoder, PeekKeepsTheKeyAndTakeGoesInOrder) {
  KeyDecoder decoder;
  decoder.Feed("ab");
  EXPECT_EQ(decoder.Peek(), Char('a'));
  EXPECT_EQ(decoder.Peek(), Char('a'));
  EXPECT_EQ(decoder.Take(), Char('a'));
  EXPECT_EQ(decoder.Take(), Char('b'));
  EXPECT_EQ(decoder.Take(), std::nullopt);
}

TEST(KeyDecoder, ClearDropsKeysAndWhatIsBegun) {
  const std::string_view begun[] = {"\x1b",    "\x1b[",    "\x1b]0;ti",
                                    "\x1b[M ", "\xe2\x95", "\x1b\x1b"};
  for (std::string_view bytes : begun) {
    SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
    KeyDecoder decoder;
    decoder.Feed("ab");
    decoder.Feed(bytes);
    decoder.Clear();
    EXPECT_FALSE(decoder.InSequence());
    EXPECT_EQ(decoder.Peek(), std::nullopt);
    decoder.Feed("A");
    EXPECT_EQ(TakeAll(decoder), std::vector<Key>{Char('A')});
  }
}

TEST(KeyDecoder, DropUntilMakesTheKeyTheNextOne) {
  KeyDecoder decoder;
  decoder.Feed("ab\rc\r\x1b[");
  EXPECT_TRUE(decoder.DropUntil(Key::kEnter));
  EXPECT_EQ(decoder.Peek(), Key::kEnter);
  EXPECT_TRUE(decoder.DropUntil(Key::kEnter));  // already the next one
  EXPECT_EQ(decoder.Take(), Key::kEnter);
  decoder.Feed("A");  // what was begun is untouched
  EXPECT_EQ(TakeAll(decoder), (std::vector<Key>{Char('c'), Key::kEnter, Key::kUp}));
}

TEST(KeyDecoder, DropUntilAnAbsentKeyChangesNothing) {
  KeyDecoder decoder;
  EXPECT_FALSE(decoder.DropUntil(Key::kEnter));
  decoder.Feed("ab\x1b[");
  EXPECT_FALSE(decoder.DropUntil(Key::kEnter));
  EXPECT_FALSE(decoder.DropUntil(Key::kUp));  // begun, not decoded
  EXPECT_TRUE(decoder.InSequence());
  decoder.Feed("A");
  EXPECT_EQ(TakeAll(decoder), (std::vector<Key>{Char('a'), Char('b'), Key::kUp}));
}

}  // namespace
}  // namespace partseek::host
