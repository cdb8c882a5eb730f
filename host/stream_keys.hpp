// The keys of a byte stream, as standard input from a pipe or a file gives
// them. A script has no keyboard and no terminal that sends sequences, so
// the rules are plain: every byte is the key of its character code (0x03 is
// Ctrl+C, 0x1B Escape, a byte from 0x80 up that code page 437 character),
// with two exceptions. A line end, CR, LF or CR LF, is one Enter, so that
// text files of any origin work; Ctrl+J cannot be given. 0x7F is Backspace,
// as a terminal's Backspace key sends it and the terminal layer takes it.
// The end of the stream counts as Ctrl+C for every key asked for after it,
// so a script that runs out ends the program with a break-off.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string_view>

#include "console/key.hpp"

namespace partseek::host {

class StreamKeys {
 public:
  // Bytes as they were read; a CR LF may be split between two calls.
  void Feed(std::string_view bytes);
  // Nothing more will come.
  void EndInput();
  bool ended() const { return ended_; }
  // The keys read and not taken yet.
  std::size_t waiting() const { return keys_.size(); }

  // Ctrl+C that did not come through the stream (a signal), after the keys
  // read so far.
  void Interrupt();

  // The oldest key, kept or taken; Ctrl+C once the keys read are used up and
  // the stream has ended.
  std::optional<Key> Peek() const;
  std::optional<Key> Take();

  // Drops the keys read and not taken; an ended stream stays ended.
  void Clear();
  // When `key` comes next or later: drops the keys before it, returns true.
  bool DropUntil(Key key);

 private:
  std::deque<Key> keys_;
  bool afterCarriageReturn_ = false;  // an LF now ends no new line
  bool ended_ = false;
};

}  // namespace partseek::host
