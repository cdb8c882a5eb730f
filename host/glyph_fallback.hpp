// What to draw for a code page 437 character whose glyph the terminal's
// locale cannot show: a character of the terminal's line-drawing set, where
// one draws it well, and the nearest printable ASCII character always.
#pragma once

#include <cstdint>

namespace partseek::host {

struct GlyphFallback {
  // The letter that names the character in the VT100 special graphics set,
  // as terminal descriptions map it ('q' horizontal line, 'x' vertical line,
  // 'l' 'k' 'm' 'j' corners, 't' 'u' 'v' 'w' tees, 'n' cross, 'a'
  // checkerboard, '0' solid block, 'o' 's' top and bottom scan lines, arrows
  // ',' '+' '-' '.', 'f' degree, 'g' plus/minus, 'y' 'z' less/greater or
  // equal, '{' pi, '}' pound, '~' bullet, '`' diamond); 0 when none fits.
  // The set has single lines only: a double line takes the single one.
  char lineDrawing;
  // The nearest printable ASCII character, 32 to 126: the character itself
  // for codes 32 to 126, a blank for the blanks 0 and 255.
  char plain;
};

GlyphFallback FallbackOf(std::uint8_t code);

}  // namespace partseek::host
