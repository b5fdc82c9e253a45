#include "CheckGlyph.h"

#include "Dpi.h"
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

void DrawCheckGlyph(HDC dc, int left, int top, int dpi, bool disabled, bool highContrast) {
  constexpr TColor kOutline = RGB(0, 96, 0), kFill = RGB(0, 192, 0);
  // The outline is what meets the face: where it is unreadable there, the whole mark takes the text colour.
  const bool designed = ReadableColor(kOutline, clBtnFace, clBtnText, highContrast) == kOutline;
  const COLORREF text = GetSysColor(COLOR_BTNTEXT);
  const COLORREF outline = disabled ? GetSysColor(COLOR_GRAYTEXT) : designed ? kOutline : text;
  const COLORREF fill = disabled ? GetSysColor(COLOR_BTNFACE) : designed ? kFill : text;
  const int size = ScaledToDpi(kCheckGlyphSize, dpi);
  const auto drawPixels = [&](int shift, COLORREF outlineColour, bool withFill) {
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const char pixel = kCheckMark[y * kCheckGlyphSize / size][x * kCheckGlyphSize / size];
        if (pixel == '#' || (pixel == '+' && withFill)) {
          SetPixel(dc, left + x + shift, top + y + shift, pixel == '#' ? outlineColour : fill);
        }
      }
    }
  };
  // The greyed twin: an etched outline with a light shadow below and to the right.
  if (disabled) drawPixels(ScaledToDpi(1, dpi), GetSysColor(COLOR_BTNHIGHLIGHT), false);
  drawPixels(0, outline, true);
}

}  // namespace toolkit
