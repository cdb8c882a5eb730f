// Splitting the input into lines.
#include "find/line_splitter.hpp"

namespace partseek::find {

namespace {

constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";

}  // namespace

void LineSplitter::Feed(std::string_view piece) { rest_ = piece; }

std::optional<InputLine> LineSplitter::Next() {
  if (heldGiven_) {
    held_.clear();
    heldGiven_ = false;
  }
  if (atStart_) SkipByteOrderMark();
  if (rest_.empty()) return std::nullopt;
  const std::size_t end = rest_.find('\n');
  if (end == std::string_view::npos) {
    Hold(rest_);
    rest_ = {};
    return std::nullopt;
  }
  const std::string_view part = rest_.substr(0, end);
  rest_.remove_prefix(end + 1);
  // The usual line lies whole in one piece and is given without a copy.
  if (held_.empty()) return Ended(part);
  Hold(part);
  return EndHeld();
}

std::optional<InputLine> LineSplitter::Finish() {
  if (heldGiven_) {
    held_.clear();
    heldGiven_ = false;
  }
  // The start of a mark that the input ended in is a line of its own.
  if (atStart_) Hold(kByteOrderMark.substr(0, markSeen_));
  atStart_ = false;
  if (held_.empty()) return std::nullopt;
  return EndHeld();
}

void LineSplitter::SkipByteOrderMark() {
  while (!rest_.empty()) {
    if (rest_.front() != kByteOrderMark[markSeen_]) {
      // No mark: what looked like its start is the start of the first line.
      Hold(kByteOrderMark.substr(0, markSeen_));
      atStart_ = false;
      return;
    }
    rest_.remove_prefix(1);
    if (++markSeen_ == kByteOrderMark.size()) {
      atStart_ = false;
      return;
    }
  }
}

void LineSplitter::Hold(std::string_view part) {
  held_.append(part.substr(0, kHeldMost - held_.size()));
}

InputLine LineSplitter::Ended(std::string_view line) {
  ++lines_;
  if (line.ends_with('\r')) line.remove_suffix(1);
  if (line.size() > kLongestLine) return {line.substr(0, kOverlongShown), lines_, true};
  return {line, lines_, false};
}

InputLine LineSplitter::EndHeld() {
  heldGiven_ = true;
  return Ended(held_);
}

}  // namespace partseek::find
