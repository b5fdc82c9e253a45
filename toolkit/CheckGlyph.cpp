#include "CheckGlyph.h"

#include "Graphics.h"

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
  constexpr TColor kOutline = RGB(0, 96, 0), kFill = RGB(0, 192, 0);
  // The outline is what meets the face: where it is unreadable there, the whole mark takes the text colour.
  const bool designed = ReadableColor(kOutline, clBtnFace, clBtnText, highContrast) == kOutline;
  const COLORREF text = GetSysColor(COLOR_BTNTEXT);
  const COLORREF outline = disabled ? GetSysColor(COLOR_GRAYTEXT) : designed ? kOutline : text;
  const COLORREF fill = disabled ? GetSysColor(COLOR_BTNFACE) : designed ? kFill : text;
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
