// The border and the shadow of a window, in the frame characters of code
// page 437.
#include "app/frame_parts.hpp"

#include <string>

#include "console/text_ops.hpp"

namespace partseek {

namespace {

constexpr int kDoubleHorizontal = 205;
constexpr int kDoubleVertical = 186;
constexpr int kTopLeft = 201;
constexpr int kTopRight = 187;
constexpr int kBottomLeft = 200;
constexpr int kBottomRight = 188;

// A row of the border: a corner, the double line, a corner.
std::string BorderRow(const Window& window, int leftCorner, int rightCorner) {
  return RepeatChar(1, leftCorner) + RepeatChar(window.right - window.left - 1, kDoubleHorizontal) +
         RepeatChar(1, rightCorner);
}

}  // namespace

void DrawBorder(Console& console, const Window& window) {
  console.PrintLineAt(window.top, window.left, BorderRow(window, kTopLeft, kTopRight));
  const std::string side = RepeatChar(1, kDoubleVertical);
  for (int row = window.top + 1; row < window.bottom; ++row) {
    console.PrintLineAt(row, window.left, side);
    console.PrintLineAt(row, window.right, side);
  }
  console.PrintLineAt(window.bottom, window.left, BorderRow(window, kBottomLeft, kBottomRight));
}

void DrawShadow(Console& console, const Window& window) {
  for (int row = window.top + 1; row <= window.bottom; ++row) {
    console.PrintLineAt(row, window.right + 1, RepeatChar(2, ' '));
  }
  console.PrintLineAt(window.bottom + 1, window.left + 2,
                      RepeatChar(window.right - window.left + 1, ' '));
}

}  // namespace partseek
