// The lines of standard input from the pieces a read gives, of any size:
// each line whole, with its number, held in bounded memory however long it
// is.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace partseek::find {

// No value is anywhere near this long; a longer line is refused without
// being held in memory whole.
inline constexpr std::size_t kLongestLine = 4096;
// What an overlong line shows of itself.
inline constexpr std::size_t kOverlongShown = 40;

struct InputLine {
  // Without its LF and one CR before it; of an overlong line, its first
  // kOverlongShown bytes.
  std::string_view text;
  long number;    // counted from 1
  bool overlong;  // longer than kLongestLine bytes
};

// A UTF-8 byte-order mark at the start of the input is no part of the
// first line, even when its bytes arrive in different pieces. The end of
// the input ends a last line that has no line end.
class LineSplitter {
 public:
  LineSplitter() { held_.reserve(kHeldMost); }

  // The next piece of input, whose lines Next() gives; it must stay as it
  // is until Next() gives nothing.
  void Feed(std::string_view piece);
  // The next line that has ended in what has been fed, or nothing when the
  // rest of the piece is held for the next one. The text stays valid
  // until the next call.
  std::optional<InputLine> Next();
  // At the end of the input: the last line, when it has no line end.
  std::optional<InputLine> Finish();

 private:
  // The longest line with the CR that may end it, and one byte more to tell
  // a line that is too long: held, it is one even without its CR.
  static constexpr std::size_t kHeldMost = kLongestLine + 2;

  void SkipByteOrderMark();
  void Hold(std::string_view part);
  // Counts the line that has ended, its CR taken off.
  InputLine Ended(std::string_view line);
  InputLine EndHeld();

  std::string_view rest_;     // of the piece fed last
  std::string held_;          // the start of a line that began in an earlier piece
  bool heldGiven_ = false;    // held_ is the line Next() or Finish() gave last
  bool atStart_ = true;       // whether a byte-order mark may still come
  std::size_t markSeen_ = 0;  // of its bytes, at the start
  long lines_ = 0;
};

}  // namespace partseek::find
