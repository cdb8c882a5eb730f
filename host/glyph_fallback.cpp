// The fallback table, by code. Where no look-alike is obvious the choice is
// said in a comment. Codes 32 to 126 are ASCII and fall back to themselves.
#include "host/glyph_fallback.hpp"

#include <array>

namespace partseek::host {

namespace {

// clang-format off
// Codes 0 to 31: the picture glyphs.
constexpr std::array<GlyphFallback, 32> kPictures = {{
    {0, ' '},    //  0 blank
    {0, 'o'},    //  1 white smiling face: a round outline
    {0, 'O'},    //  2 black smiling face: the bolder round letter
    // The card suits have no ASCII look-alike: all four take the star.
    {0, '*'},    //  3 heart
    {'`', '*'},  //  4 diamond
    {0, '*'},    //  5 club
    {0, '*'},    //  6 spade
    {'~', '*'},  //  7 bullet: the star is ASCII's usual list bullet
    {'0', '#'},  //  8 inverse bullet: a block with a hole
    {0, 'o'},    //  9 white circle
    {'0', '#'},  // 10 inverse white circle: a block with a ring
    {0, 'm'},    // 11 male sign: the gender signs take their initials
    {0, 'f'},    // 12 female sign
    {0, 'd'},    // 13 eighth note: head and stem, as in 'd'
    {0, 'd'},    // 14 beamed eighth notes
    {0, '*'},    // 15 sun with rays
    {'+', '>'},  // 16 right-pointing pointer: the right arrow
    {',', '<'},  // 17 left-pointing pointer: the left arrow
    {0, '|'},    // 18 up down arrow: its shaft
    {0, '!'},    // 19 double exclamation mark
    {0, 'P'},    // 20 pilcrow
    {0, 'S'},    // 21 section sign
    {'r', '-'},  // 22 black rectangle: a bar below the middle, scan line 7
    {0, '|'},    // 23 up down arrow with base: its shaft
    {'-', '^'},  // 24 upwards arrow
    {'.', 'v'},  // 25 downwards arrow
    {'+', '>'},  // 26 rightwards arrow
    {',', '<'},  // 27 leftwards arrow
    {'m', 'L'},  // 28 right angle: the lower left corner
    {0, '-'},    // 29 left right arrow: its shaft
    {'-', '^'},  // 30 up-pointing triangle: the up arrow
    {'.', 'v'},  // 31 down-pointing triangle: the down arrow
}};

// Codes 127 to 255. Box lines, single or double, take the single line of
// the same shape and '-', '|' or '+'; blocks and shades take '#', the
// densest ASCII character.
constexpr std::array<GlyphFallback, 129> kUpper = {{
    {0, '^'},    // 127 house: its roof
    {0, 'C'},    // 128 C cedilla
    {0, 'u'},    // 129 u diaeresis
    {0, 'e'},    // 130 e acute
    {0, 'a'},    // 131 a circumflex
    {0, 'a'},    // 132 a diaeresis
    {0, 'a'},    // 133 a grave
    {0, 'a'},    // 134 a ring
    {0, 'c'},    // 135 c cedilla
    {0, 'e'},    // 136 e circumflex
    {0, 'e'},    // 137 e diaeresis
    {0, 'e'},    // 138 e grave
    {0, 'i'},    // 139 i diaeresis
    {0, 'i'},    // 140 i circumflex
    {0, 'i'},    // 141 i grave
    {0, 'A'},    // 142 A diaeresis
    {0, 'A'},    // 143 A ring
    {0, 'E'},    // 144 E acute
    {0, 'a'},    // 145 ae: the ligature's first letter
    {0, 'A'},    // 146 AE
    {0, 'o'},    // 147 o circumflex
    {0, 'o'},    // 148 o diaeresis
    {0, 'o'},    // 149 o grave
    {0, 'u'},    // 150 u circumflex
    {0, 'u'},    // 151 u grave
    {0, 'y'},    // 152 y diaeresis
    {0, 'O'},    // 153 O diaeresis
    {0, 'U'},    // 154 U diaeresis
    {0, 'c'},    // 155 cent sign
    {'}', 'L'},  // 156 pound sign: the letter it is drawn from
    {0, 'Y'},    // 157 yen sign
    {0, 'P'},    // 158 peseta sign
    {0, 'f'},    // 159 f with hook
    {0, 'a'},    // 160 a acute
    {0, 'i'},    // 161 i acute
    {0, 'o'},    // 162 o acute
    {0, 'u'},    // 163 u acute
    {0, 'n'},    // 164 n tilde
    {0, 'N'},    // 165 N tilde
    {0, 'a'},    // 166 feminine ordinal
    {0, 'o'},    // 167 masculine ordinal
    {0, '?'},    // 168 inverted question mark
    {'l', '-'},  // 169 reversed not sign: shaped like the upper left corner
    {'k', '-'},  // 170 not sign: shaped like the upper right corner
    {0, '/'},    // 171 one half: the fractions keep their slash
    {0, '/'},    // 172 one quarter
    {0, '!'},    // 173 inverted exclamation mark
    {0, '<'},    // 174 left guillemet
    {0, '>'},    // 175 right guillemet
    {'a', '#'},  // 176 light shade: the set has one shade, the checkerboard
    {'a', '#'},  // 177 medium shade
    {'a', '#'},  // 178 dark shade
    {'x', '|'},  // 179 vertical
    {'u', '+'},  // 180 tee to the left
    {'u', '+'},  // 181 tee to the left, double left arm
    {'u', '+'},  // 182 tee to the left, double stem
    {'k', '+'},  // 183 upper right corner, double stem
    {'k', '+'},  // 184 upper right corner, double arm
    {'u', '+'},  // 185 double tee to the left
    {'x', '|'},  // 186 double vertical
    {'k', '+'},  // 187 double upper right corner
    {'j', '+'},  // 188 double lower right corner
    {'j', '+'},  // 189 lower right corner, double stem
    {'j', '+'},  // 190 lower right corner, double arm
    {'k', '+'},  // 191 upper right corner
    {'m', '+'},  // 192 lower left corner
    {'v', '+'},  // 193 tee upwards
    {'w', '+'},  // 194 tee downwards
    {'t', '+'},  // 195 tee to the right
    {'q', '-'},  // 196 horizontal
    {'n', '+'},  // 197 cross
    {'t', '+'},  // 198 tee to the right, double right arm
    {'t', '+'},  // 199 tee to the right, double stem
    {'m', '+'},  // 200 double lower left corner
    {'l', '+'},  // 201 double upper left corner
    {'v', '+'},  // 202 double tee upwards
    {'w', '+'},  // 203 double tee downwards
    {'t', '+'},  // 204 double tee to the right
    {'q', '-'},  // 205 double horizontal
    {'n', '+'},  // 206 double cross
    {'v', '+'},  // 207 tee upwards, double arms
    {'v', '+'},  // 208 tee upwards, double stem
    {'w', '+'},  // 209 tee downwards, double arms
    {'w', '+'},  // 210 tee downwards, double stem
    {'m', '+'},  // 211 lower left corner, double stem
    {'m', '+'},  // 212 lower left corner, double arm
    {'l', '+'},  // 213 upper left corner, double arm
    {'l', '+'},  // 214 upper left corner, double stem
    {'n', '+'},  // 215 cross, double vertical
    {'n', '+'},  // 216 cross, double horizontal
    {'j', '+'},  // 217 lower right corner
    {'l', '+'},  // 218 upper left corner
    {'0', '#'},  // 219 full block
    {'s', '#'},  // 220 lower half block: the bottom scan line keeps its place
    {'0', '#'},  // 221 left half block: filled rather than a thin line
    {'0', '#'},  // 222 right half block
    {'o', '#'},  // 223 upper half block: the top scan line keeps its place
    {0, 'a'},    // 224 alpha
    {0, 'B'},    // 225 sharp s, also beta
    {0, 'r'},    // 226 capital gamma
    {'{', 'n'},  // 227 pi
    {0, 'E'},    // 228 capital sigma
    {0, 'o'},    // 229 sigma
    {0, 'u'},    // 230 micro sign
    {0, 't'},    // 231 tau
    {0, 'O'},    // 232 capital phi
    {0, 'O'},    // 233 capital theta
    {0, 'O'},    // 234 capital omega, the ohm sign
    {0, 'd'},    // 235 delta
    {0, '8'},    // 236 infinity: an eight on its side
    {0, 'o'},    // 237 phi
    {0, 'e'},    // 238 epsilon
    {0, 'n'},    // 239 intersection
    {0, '='},    // 240 identical to
    {'g', '+'},  // 241 plus-minus
    {'z', '>'},  // 242 greater-than or equal
    {'y', '<'},  // 243 less-than or equal
    {0, 'f'},    // 244 top half integral: the top of an 'f'
    {0, 'J'},    // 245 bottom half integral: the bottom of a 'J'
    {0, '/'},    // 246 division sign: what it means
    {0, '~'},    // 247 almost equal
    {'f', 'o'},  // 248 degree sign: a small circle
    {'~', '.'},  // 249 bullet operator
    {'~', '.'},  // 250 middle dot
    {0, 'v'},    // 251 square root
    {0, 'n'},    // 252 superscript n
    {0, '2'},    // 253 superscript two
    {'0', '#'},  // 254 black square
    {0, ' '},    // 255 blank
}};
// clang-format on

constexpr std::uint8_t kFirstUpper = 127;

}  // namespace

GlyphFallback FallbackOf(std::uint8_t code) {
  if (code < kPictures.size()) return kPictures[code];
  if (code < kFirstUpper) return {0, static_cast<char>(code)};
  return kUpper[code - kFirstUpper];
}

}  // namespace partseek::host
