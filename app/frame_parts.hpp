// What several screens draw alike: the frame characters of code page 437 and
// the header line of the main menu and parameter entry.
#pragma once

#include <string>
#include <string_view>

#include "console/text_ops.hpp"

namespace partseek {

inline constexpr int kDoubleHorizontal = 205;
inline constexpr int kDoubleVertical = 186;
inline constexpr int kTopLeft = 201;
inline constexpr int kTopRight = 187;
inline constexpr int kBottomLeft = 200;
inline constexpr int kBottomRight = 188;

inline constexpr std::string_view kHeader =
    "                  VORK - FIND STANDARED RESISTOR or CAPACITOR                   ";

// The one-character text of a code.
inline std::string Character(int code) { return RepeatChar(1, code); }

}  // namespace partseek
