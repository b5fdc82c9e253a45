// The OK button's picture: a green check mark designed as 18 x 18 pixels at 96 DPI, and its greyed
// twin; where the green cannot be read on the button's face (a contrast or dark theme), drawn in
// the theme's button text colour.
#pragma once

#include <windows.h>

namespace toolkit {

inline constexpr int kCheckGlyphSize = 18;

// Drawn at that DPI: each designed pixel covers its share of a square of the scaled size.
void DrawCheckGlyph(HDC dc, int left, int top, int dpi, bool disabled, bool highContrast);

}  // namespace toolkit
