// The OK button's picture: a green check mark of 18 x 18 pixels, and its greyed twin; where the
// green cannot be read on the button's face (a contrast or dark theme), drawn in the theme's button
// text colour.
#pragma once

#include <windows.h>

namespace toolkit {

inline constexpr int kCheckGlyphSize = 18;

void DrawCheckGlyph(HDC dc, int left, int top, bool disabled, bool highContrast);

}  // namespace toolkit
