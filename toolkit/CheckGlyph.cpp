#include "CheckGlyph.h"

namespace toolkit {
namespace {

// "#" dark green outline, "+" green, "." transparent.
constexpr const char* kCheckMark[kCheckGlyphSize] = {
    "..................",
    "..................",
    "..............#...",
    ".............#+#..",
    "............#++#..",
    "...........#++#...",
    "..#.......#++#....",
    ".#+#.....#++#.....",
    "#+++#...#++#......",
    ".#+++#.#++#.......",
    "..#+++#++#........",
    "...#++++#.........",
    "....#++#..........",
    ".....##...........",
    "..................",
    "..................",
    "..................",
    "..................",
};

}  // namespace

void DrawCheckGlyph(HDC dc, int left, int top, bool disabled, bool highContrast) {
  // The designed greens would vanish on a theme's dark face: the theme's text colour is seen.
  const COLORREF text = GetSysColor(COLOR_BTNTEXT);
  const COLORREF outline = disabled ? GetSysColor(COLOR_GRAYTEXT) : highContrast ? text : RGB(0, 96, 0);
  const COLORREF fill = disabled ? GetSysColor(COLOR_BTNFACE) : highContrast ? text : RGB(0, 192, 0);
  const COLORREF emboss = GetSysColor(COLOR_BTNHIGHLIGHT);
  for (int y = 0; y < kCheckGlyphSize; ++y) {
    for (int x = 0; x < kCheckGlyphSize; ++x) {
      const char pixel = kCheckMark[y][x];
      if (pixel == '.') continue;
      // The greyed twin: an etched outline with a light shadow below and to the right.
      if (disabled && pixel == '#') SetPixel(dc, left + x + 1, top + y + 1, emboss);
    }
  }
  for (int y = 0; y < kCheckGlyphSize; ++y) {
    for (int x = 0; x < kCheckGlyphSize; ++x) {
      const char pixel = kCheckMark[y][x];
      if (pixel != '.') SetPixel(dc, left + x, top + y, pixel == '#' ? outline : fill);
    }
  }
}

}  // namespace toolkit
