// Cell colours on terminals with sixteen, eight and no colours: every cell
// of the model gets a pair with the right terminal colours, bright
// foregrounds are bold where needed, and pair 0 is never a model colour.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "host/cell_look.hpp"

// After the test headers: curses.h defines short macros such as OK and ERR.
#include <curses.h>

namespace partseek::host {
namespace {

// The model's eight base colours by name, as the terminal numbers them.
constexpr int kTerminalOf[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

std::map<int, ColorPair> PairsByNumber(Palette palette) {
  std::map<int, ColorPair> byNumber;
  for (const ColorPair& pair : PairsOf(palette)) {
    EXPECT_TRUE(byNumber.emplace(pair.number, pair).second) << "pair " << pair.number << " twice";
  }
  return byNumber;
}

// Runs the check on a cell of every foreground and background, steady and
// blinking, with the colours in the trace; stops at the first fatal failure.
template <typename Check>
void ForEveryColouredCell(Check check) {
  for (int foreground = 0; foreground < 16; ++foreground) {
    for (int background = 0; background < 8; ++background) {
      for (bool blink : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << foreground << " on " << background << " blink " << blink);
        check(Cell{'A', static_cast<std::uint8_t>(foreground),
                   static_cast<std::uint8_t>(background), blink});
        if (testing::Test::HasFatalFailure()) return;
      }
    }
  }
}

TEST(CellLook, PaletteFromTheTerminalsColours) {
  struct Case {
    bool hasColors;
    int colors, pairs;
    Palette palette;
  };
  const Case cases[] = {
      {true, 256, 65536, Palette::kSixteen},    {true, 16, 256, Palette::kSixteen},
      {true, 16, 129, Palette::kSixteen},       {true, 16, 128, Palette::kEightWithBold},
      {true, 8, 64, Palette::kEightWithBold},   {true, 8, 63, Palette::kMonochrome},
      {true, 256, 64, Palette::kEightWithBold}, {false, 0, 0, Palette::kMonochrome},
      {true, 0, 0, Palette::kMonochrome},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colors << " colours, " << c.pairs << " pairs");
    EXPECT_EQ(ChoosePalette(c.hasColors, c.colors, c.pairs), c.palette);
  }
}

TEST(CellLook, PairsFitTheTerminalAndAreNeverPairZero) {
  const std::pair<Palette, int> cases[] = {{Palette::kSixteen, 129}, {Palette::kEightWithBold, 64}};
  for (const auto& [palette, pairLimit] : cases) {
    SCOPED_TRACE(static_cast<int>(palette));
    std::set<std::pair<int, int>> colours;
    for (const auto& [number, pair] : PairsByNumber(palette)) {
      EXPECT_GT(number, 0);
      EXPECT_LT(number, pairLimit);
      EXPECT_TRUE(colours.emplace(pair.foreground, pair.background).second);
    }
  }
  EXPECT_TRUE(PairsOf(Palette::kMonochrome).empty());
}

TEST(CellLook, SixteenColoursShowEveryCellExactly) {
  const auto pairs = PairsByNumber(Palette::kSixteen);
  ForEveryColouredCell([&](const Cell& cell) {
    const CellLook look = LookOf(cell, Palette::kSixteen);
    ASSERT_EQ(pairs.count(look.pair), 1u);
    const int bright = cell.foreground >= 8 ? 8 : 0;
    EXPECT_EQ(pairs.at(look.pair).foreground, kTerminalOf[cell.foreground % 8] + bright);
    EXPECT_EQ(pairs.at(look.pair).background, kTerminalOf[cell.background]);
    EXPECT_FALSE(look.bold);
    EXPECT_FALSE(look.reverse);
    EXPECT_EQ(look.blink, cell.blink);
    EXPECT_TRUE(look.glyphShown);
  });
}

TEST(CellLook, EightColoursUseBoldForBrightAndBlankForHiddenText) {
  const auto pairs = PairsByNumber(Palette::kEightWithBold);
  ForEveryColouredCell([&](const Cell& cell) {
    const CellLook look = LookOf(cell, Palette::kEightWithBold);
    ASSERT_EQ(pairs.count(look.pair), 1u);
    EXPECT_EQ(pairs.at(look.pair).background, kTerminalOf[cell.background]);
    EXPECT_FALSE(look.reverse);
    // Text in its own background colour, and bright white on white, which
    // has no pair of its own.
    const bool hidden =
        cell.foreground == cell.background || (cell.foreground == 15 && cell.background == 7);
    EXPECT_EQ(look.glyphShown, !hidden);
    if (hidden) return;
    EXPECT_EQ(pairs.at(look.pair).foreground, kTerminalOf[cell.foreground % 8]);
    EXPECT_EQ(look.bold, cell.foreground >= 8);
    EXPECT_EQ(look.blink, cell.blink);
  });
}

TEST(CellLook, WithoutColoursBrightIsBoldAndColouredGroundIsReverse) {
  for (int foreground = 0; foreground < 16; ++foreground) {
    for (int background = 0; background < 8; ++background) {
      SCOPED_TRACE(testing::Message() << foreground << " on " << background);
      const Cell cell{'A', static_cast<std::uint8_t>(foreground),
                      static_cast<std::uint8_t>(background), false};
      const CellLook look = LookOf(cell, Palette::kMonochrome);
      EXPECT_EQ(look.pair, 0);
      EXPECT_EQ(look.bold, foreground >= 8);
      EXPECT_EQ(look.reverse, background != 0);
      EXPECT_EQ(look.glyphShown, foreground != background);  // bright on its own ground shows
    }
  }
}

}  // namespace
}  // namespace partseek::host
