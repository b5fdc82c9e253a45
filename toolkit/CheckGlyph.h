// The OK button's picture: a green check mark of 18 x 18 pixels, and its greyed twin; in a
// contrast theme, drawn in the theme's text colour.
#pragma once

#include <windows.h>

namespace toolkit {

inline constexpr int kCheckGlyphSize = 18;

void DrawCheckGlyph(HDC dc, int left, int top, bool disabled, bool highContrast);

}  // namespace toolkit
