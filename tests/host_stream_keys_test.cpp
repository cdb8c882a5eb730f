// Stream input byte by byte: line ends in their three forms, split between
// reads, the bytes that stay their own codes, and the end of the stream.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "host/stream_keys.hpp"

namespace partseek::host {
namespace {

// The keys of a stream that has not ended.
std::vector<Key> TakeAll(StreamKeys& keys) {
  std::vector<Key> taken;
  while (const std::optional<Key> key = keys.Take()) taken.push_back(*key);
  return taken;
}

Key Char(char c) { return CharacterKey(static_cast<std::uint8_t>(c)); }

constexpr Key kEnter = Key::kEnter;

TEST(StreamKeys, LineEndsAndBytes) {
  struct Case {
    std::vector<std::string_view> reads;  // the bytes of each read
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {{"\r"}, {kEnter}},
      {{"\n"}, {kEnter}},
      {{"\r\n"}, {kEnter}},
      {{"\r", "\n"}, {kEnter}},
      {{"\r\r"}, {kEnter, kEnter}},
      {{"\n\n"}, {kEnter, kEnter}},
      {{"\n\r"}, {kEnter, kEnter}},
      {{"\r\n\n"}, {kEnter, kEnter}},
      {{"\r\n\r\n"}, {kEnter, kEnter}},
      {{"\r", "", "\n"}, {kEnter}},
      {{"\rx\n"}, {kEnter, Char('x'), kEnter}},
      {{"47\r00"}, {Char('4'), Char('7'), kEnter, Char('0'), Char('0')}},
      {{"\x7F"}, {Key::kBackspace}},
      {{"\b"}, {Key::kBackspace}},
      {{"\t"}, {Key::kTab}},
      {{"\x03"}, {ControlKey('C')}},
      {{"\x14"}, {ControlKey('T')}},
      {{std::string_view("\0", 1)}, {CharacterKey(0)}},
      // No sequences: Escape and what follows are keys of their own.
      {{"\x1b[A"}, {Key::kEscape, Char('['), Char('A')}},
      // No UTF-8: each byte is its code page 437 character (234 the ohm sign).
      {{"\xea"}, {CharacterKey(234)}},
      {{"\xce\xa9"}, {CharacterKey(0xCE), CharacterKey(0xA9)}},
      {{"\xff"}, {CharacterKey(255)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.reads));
    StreamKeys keys;
    for (std::string_view read : c.reads) keys.Feed(read);
    EXPECT_EQ(TakeAll(keys), c.keys);
    EXPECT_EQ(keys.Take(), std::nullopt);
  }
}

TEST(StreamKeys, EveryOtherByteIsItsOwnCode) {
  for (int byte = 0; byte <= 0xFF; ++byte) {
    if (byte == '\r' || byte == '\n' || byte == 0x7F) continue;
    SCOPED_TRACE(byte);
    StreamKeys keys;
    keys.Feed(std::string(1, static_cast<char>(byte)));
    EXPECT_EQ(keys.Take(), CharacterKey(static_cast<std::uint8_t>(byte)));
    EXPECT_EQ(keys.Take(), std::nullopt);
  }
}

TEST(StreamKeys, NothingReadIsNoKey) {
  StreamKeys keys;
  EXPECT_EQ(keys.Peek(), std::nullopt);
  EXPECT_EQ(keys.Take(), std::nullopt);
  EXPECT_FALSE(keys.ended());
}

TEST(StreamKeys, PeekKeepsTheKey) {
  StreamKeys keys;
  keys.Feed("ab");
  EXPECT_EQ(keys.Peek(), Char('a'));
  EXPECT_EQ(keys.Peek(), Char('a'));
  EXPECT_EQ(keys.Take(), Char('a'));
  EXPECT_EQ(keys.Peek(), Char('b'));
}

TEST(StreamKeys, TheEndGivesCtrlCAfterTheKeysRead) {
  StreamKeys keys;
  keys.Feed("1\r");
  keys.EndInput();
  EXPECT_TRUE(keys.ended());
  EXPECT_EQ(keys.Take(), Char('1'));
  EXPECT_EQ(keys.Take(), kEnter);
  for (int asked = 0; asked < 3; ++asked) {
    EXPECT_EQ(keys.Peek(), ControlKey('C'));
    EXPECT_EQ(keys.Take(), ControlKey('C'));
  }
}

TEST(StreamKeys, ClearDropsTheKeysButNotTheEnd) {
  StreamKeys keys;
  keys.Feed("12");
  keys.Clear();
  EXPECT_EQ(keys.Take(), std::nullopt);
  keys.Feed("3");
  keys.EndInput();
  keys.Clear();
  EXPECT_EQ(keys.Take(), ControlKey('C'));
}

TEST(StreamKeys, InterruptComesAfterTheKeysReadAndKeepsALineEndWhole) {
  StreamKeys keys;
  keys.Feed("4\r");
  keys.Interrupt();
  keys.Feed("\n5");
  EXPECT_EQ(TakeAll(keys), (std::vector<Key>{Char('4'), kEnter, ControlKey('C'), Char('5')}));
}

}  // namespace
}  // namespace partseek::host
