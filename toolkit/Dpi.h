// Forms are designed at 96 DPI and laid out at the DPI of the display each stands on. The
// functions of newer systems that tell a window's DPI are looked up at run time: where one is
// missing, the system DPI stands in, as it does for a program that is not per-monitor aware.
#pragma once

#include <windows.h>

namespace toolkit {

inline constexpr int kDesignDpi = 96;

// A length of the 96-DPI design at that DPI, rounded as the system's MulDiv rounds (to the
// nearest, halves away from zero): the one place where a design becomes pixels.
int ScaledToDpi(int designed, int dpi);

// The DPI of the display the window stands on (GetDpiForWindow, Windows 10 1607).
int WindowDpi(HWND window);

// The frame that a window of these styles adds to its client area at that DPI
// (AdjustWindowRectExForDpi, Windows 10 1607).
SIZE FrameSize(DWORD style, DWORD exStyle, int dpi);

}  // namespace toolkit
