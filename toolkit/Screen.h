// The primary display, read anew at each use.
#pragma once

namespace toolkit::Screen {

int Width();
int Height();
// Pixels per logical inch of the display; forms are designed at 96.
int PixelsPerInch();

}  // namespace toolkit::Screen
